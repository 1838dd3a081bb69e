// The POSIX TZ rule of a zone ("CET-1CEST,M3.5.0,M10.5.0/3"): the one that
// closes a zone file, or the whole zone when TZ gives one. Internal to the
// module.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace azelo::precise {

// Before and after every change a rule or a zone file can hold: past the
// calendar's years 1 to 9999 either way, with room for an offset on top.
inline constexpr std::int64_t kNoBegin = -(std::int64_t{1} << 40);
inline constexpr std::int64_t kNoEnd = std::int64_t{1} << 40;

// A kind of local time: its offset east of UTC, daylight saving time or not,
// and its abbreviation ("CEST", "-03").
struct LocalType {
    std::chrono::seconds offset{0};
    bool daylightSaving = false;
    std::string abbreviation;
};

// A stretch of time with one local type: from begin (included) to end
// (excluded), POSIX seconds; kNoBegin and kNoEnd when it has no such end.
struct ZoneSpan {
    std::int64_t begin = kNoBegin;
    std::int64_t end = kNoEnd;
    LocalType type;
};

struct PosixRule {
    // The day of a change: "Jn" (1..365, 29 February never counted), "n"
    // (0..365, counted) or "Mm.w.d" (weekday d of week w of month m, 5 the last),
    // at `time` on the clock in force before it (-167 to 167 hours).
    struct Day {
        enum class Kind { Julian, Zero, Month } kind = Kind::Month;
        int number = 0;  // Julian, Zero
        int month = 1, week = 1, weekday = 0;
        std::chrono::seconds time = std::chrono::hours{2};
    };
    LocalType standard;
    std::optional<LocalType> daylight;  // with start and end, when the rule has one
    Day start, end;
};

// The rule in `text`, in the form POSIX and RFC 8536 give (hours of a change
// beyond 0..24 included); nullopt when it is not one. A daylight time without
// its days of change takes the United States' (M3.2.0,M11.1.0), as the C
// library does.
std::optional<PosixRule> ReadPosixRule(std::string_view text);

// The span of the rule that holds the instant (POSIX seconds).
ZoneSpan RuleSpanAt(const PosixRule& rule, std::int64_t posixSeconds);

}  // namespace azelo::precise
