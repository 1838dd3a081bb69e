// Compiled as C++17: date-tz 3.0.1's ptz.h names hh_mm_ss under both
// `using namespace date` and `using namespace std::chrono`, which C++20's
// <chrono> makes ambiguous.
#include "precise/detail/posix_rule.hpp"

#include <date/ptz.h>

#include <exception>

namespace azelo::precise {

class PosixRule {
  public:
    explicit PosixRule(std::string_view text) : zone_(text) {}
    const Posix::time_zone& zone() const { return zone_; }

  private:
    Posix::time_zone zone_;
};

std::shared_ptr<const PosixRule> ReadPosixRule(std::string_view text) {
    try {
        return std::make_shared<const PosixRule>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

PosixRuleInfo RuleAtInstant(const PosixRule& rule, std::int64_t posixSeconds) {
    const date::sys_info info =
        rule.zone().get_info(date::sys_seconds{std::chrono::seconds{posixSeconds}});
    return {info.offset, info.abbrev, info.save != std::chrono::minutes{0}};
}

std::chrono::seconds RuleOffsetBefore(const PosixRule& rule, std::int64_t localSeconds) {
    return rule.zone()
        .get_info(date::local_seconds{std::chrono::seconds{localSeconds}})
        .first.offset;
}

}  // namespace azelo::precise
