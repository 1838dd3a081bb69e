// A build without cairo draws no diagram: the window says so instead.
#include "windowed/graph/sun_path_picture.hpp"

namespace azelo {

win::Picture SunPathPicture(const chart::SunPath&, chart::Projection, int, int, double) {
    return {};
}

}  // namespace azelo
