// A zone's rules as its zone file gives them: the listed changes of local
// time and the POSIX rule that follows the last of them. Internal to the module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "precise/detail/posix_rule.hpp"
#include "precise/status.hpp"

namespace azelo::precise {

struct ZoneRules {
    std::vector<std::int64_t> changes;     // POSIX seconds, increasing
    std::vector<std::uint8_t> typeAfter;   // for each change, its index into types
    std::vector<LocalType> types;          // at least one; the first holds before the first change
    std::optional<PosixRule> closingRule;  // after the last change; everywhere without changes
};

// The span that holds the instant (POSIX seconds).
ZoneSpan SpanAt(const ZoneRules& rules, std::int64_t posixSeconds);

// The rules of a zone file's bytes (TZif, RFC 8536, versions 1 to 4). Status
// UnknownZone when they are no well-formed zone file, UnknownZoneVersion for
// a version byte of none of those, DamagedZoneRule when the footer of
// version 2 and later is not one readable rule (or none) between two
// newlines at the end, which the C library would misread.
Result<ZoneRules> ReadZoneRules(std::string_view bytes);

// The bytes of the zone file at `path`, read only from a regular file of at
// most 1 MiB (a FIFO or a device is never opened for reading); nullopt otherwise.
std::optional<std::string> ReadZoneFileBytes(const std::string& path);

}  // namespace azelo::precise
