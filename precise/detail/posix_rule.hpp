// The POSIX TZ rule that closes a zone file ("CET-1CEST,M3.5.0,M10.5.0/3"),
// read by date-tz's Posix::time_zone. Internal to the module; compiled as
// C++17 in a file of its own (posix_rule.cpp says why), so only plain types
// cross this interface.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace azelo::precise {

class PosixRule;  // opaque

// The rule in `text`; nullptr when date-tz cannot read it.
std::shared_ptr<const PosixRule> ReadPosixRule(std::string_view text);

// What the rule says at an instant, POSIX seconds.
struct PosixRuleInfo {
    std::chrono::seconds offset{0};  // local minus UTC
    std::string abbreviation;
    bool daylightSaving = false;
};
PosixRuleInfo RuleAtInstant(const PosixRule& rule, std::int64_t posixSeconds);

// The offset in force just before a local clock time (seconds since
// 1970-01-01T00:00 on that clock): the time's own when it happens once, the
// one before the change in a gap or of two.
std::chrono::seconds RuleOffsetBefore(const PosixRule& rule, std::int64_t localSeconds);

}  // namespace azelo::precise
