#include "windowed/params/precise_model.hpp"

namespace azelo {

std::string ZoneProblem(const std::string& /*text*/) {
    return {};
}

}  // namespace azelo
