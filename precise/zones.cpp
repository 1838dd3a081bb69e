// Zones and civil time: names and rules read from the zone files as the C
// library finds and reads them, and the C++20 calendar.
#include "precise/zones.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "precise/detail/zone_rules.hpp"

namespace azelo::precise {

struct ZoneAccess {
    static Zone WithRules(std::string name, ZoneRules rules);
    static Zone Fixed(std::chrono::seconds offset);
    static const ZoneRules* Rules(const Zone& zone) { return zone.rules_.get(); }
};

namespace {

using std::chrono::seconds;

constexpr int kMaxOffsetMinutes = 18 * 60;
constexpr std::string_view kZoneInfo = "/usr/share/zoneinfo/";  // the C library's default

// The folder of the zone database, as the C library finds it: $TZDIR when
// set and not empty, else its default; with a final '/'.
std::string ZoneFolder() {
    const char* folder = std::getenv("TZDIR");
    std::string path = folder != nullptr && *folder != '\0' ? folder : std::string(kZoneInfo);
    if (path.back() != '/') path += '/';
    return path;
}

// Whether the text can name a zone of the database: a relative path whose
// parts are neither empty nor "." nor "..", of the characters IANA's names
// use, so that no name leads out of the zone folder.
bool IsDatabaseName(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '+' &&
                c != '.')
                return false;
        start = end + 1;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "+05:30" (or "UTC" for 0): the name and abbreviation of a fixed offset.
std::string OffsetName(seconds offset) {
    if (offset == seconds{0}) return "UTC";
    return OffsetText(static_cast<int>(offset.count() / 60 * 60));
}

// Whether the text is meant as an offset rather than a zone name.
bool LooksLikeOffset(std::string_view text) {
    if (text == "Z" || text == "UTC") return true;
    if (text.starts_with("UTC")) text.remove_prefix(3);
    return !text.empty() && (text[0] == '+' || text[0] == '-');
}

// Parses [UTC] (+|-) H[H] [[:]MM], "UTC" or "Z"; nullopt when malformed or out of range.
std::optional<seconds> ParseOffset(std::string_view text) {
    if (text == "Z" || text == "UTC") return seconds{0};
    if (text.starts_with("UTC")) text.remove_prefix(3);
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
    std::size_t hourDigits = 0;
    while (hourDigits < text.size() && IsDigit(text[hourDigits])) ++hourDigits;
    int hours = 0, minutes = 0;
    std::string_view rest;
    if (hourDigits == 1 || hourDigits == 2) {
        for (std::size_t i = 0; i < hourDigits; ++i) hours = hours * 10 + (text[i] - '0');
        rest = text.substr(hourDigits);
        if (!rest.empty() && rest[0] == ':')
            rest.remove_prefix(1);
        else if (!rest.empty())
            return std::nullopt;                                            // "+5x"
        if (text.size() > hourDigits && rest.empty()) return std::nullopt;  // "+05:"
    } else if (hourDigits == 4) {                                           // "+0530"
        hours = (text[0] - '0') * 10 + (text[1] - '0');
        rest = text.substr(2);
    } else {
        return std::nullopt;
    }
    if (!rest.empty()) {
        if (rest.size() != 2 || !IsDigit(rest[0]) || !IsDigit(rest[1])) return std::nullopt;
        minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
        if (minutes > 59) return std::nullopt;
    }
    const int total = hours * 60 + minutes;
    if (total > kMaxOffsetMinutes) return std::nullopt;
    return seconds{sign * total * 60};
}

double SecondsOf(Instant t) {
    return t.time_since_epoch().count();
}

// The local clock time as seconds since 1970-01-01T00:00 on that clock.
double LocalSeconds(const CivilTime& time) {
    return static_cast<double>(DaysOf(time.date)) * 86400 + time.hour * 3600 + time.minute * 60 +
           time.second;
}

// The clock time of seconds since 1970-01-01T00:00 on that clock.
CivilTime CivilTimeOf(double localSeconds) {
    const double days = std::floor(localSeconds / 86400);
    double rest = localSeconds - days * 86400;
    CivilTime civil;
    civil.date = CivilOf(static_cast<std::int64_t>(days));
    civil.hour = static_cast<int>(rest / 3600);
    rest -= civil.hour * 3600;
    civil.minute = static_cast<int>(rest / 60);
    civil.second = rest - civil.minute * 60;
    return civil;
}

// A zone from the zone file at `path`, under `name`. Status UnknownZone when
// there is no zone file, or that of the file's fault.
Result<Zone> ZoneFromFile(const std::string& path, std::string name) {
    const std::optional<std::string> bytes = ReadZoneFileBytes(path);
    if (!bytes) return {Status::UnknownZone, {}};
    Result<ZoneRules> rules = ReadZoneRules(*bytes);
    if (!rules) return {rules.status, {}};
    return {Status::Ok, ZoneAccess::WithRules(std::move(name), std::move(rules.value))};
}

// A fault of a zone file found is told as it is; no zone file at all is the
// caller's `none`.
bool IsFileFault(Status status) {
    return status == Status::UnknownZoneVersion || status == Status::DamagedZoneRule;
}

// The zone a link such as /etc/localtime names: its target's path after
// "zoneinfo/" ("Europe/Berlin", also through "posix/"), following links that
// lead elsewhere first; the path itself for a plain file or any other target.
std::string LinkedName(const std::string& path) {
    std::string link = path;
    for (int hop = 0; hop < 8; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0) break;
        const std::string text(target, static_cast<std::size_t>(length));
        const std::size_t folder = text.rfind("zoneinfo/");
        if (folder != std::string::npos) {
            std::string name = text.substr(folder + 9);
            if (name.starts_with("posix/")) name.erase(0, 6);
            if (!name.empty()) return name;
            break;
        }
        link = text[0] == '/' ? text : link.substr(0, link.rfind('/') + 1) + text;
    }
    return path;
}

}  // namespace

Zone ZoneAccess::WithRules(std::string name, ZoneRules rules) {
    Zone zone;
    zone.rules_ = std::make_shared<const ZoneRules>(std::move(rules));
    zone.name_ = std::move(name);
    return zone;
}

Zone ZoneAccess::Fixed(seconds offset) {
    Zone zone;
    zone.offset_ = offset;
    zone.name_ = OffsetName(offset);
    return zone;
}

bool IsValid(const CivilDate& localDate) {
    using namespace std::chrono;
    if (localDate.year < 1 || localDate.year > 9999 || localDate.month < 1 ||
        localDate.month > 12 || localDate.day < 1 || localDate.day > 31)
        return false;
    return year_month_day{year{localDate.year}, month{static_cast<unsigned>(localDate.month)},
                          day{static_cast<unsigned>(localDate.day)}}
        .ok();
}

bool IsValid(const CivilTime& time) {
    return IsValid(time.date) && time.hour >= 0 && time.hour <= 23 && time.minute >= 0 &&
           time.minute <= 59 && time.second >= 0 && time.second < 60;  // false for NaN
}

CivilDate NextDay(const CivilDate& localDate) {
    return CivilOf(DaysOf(localDate) + 1);
}

Result<Zone> ZoneFromName(std::string_view text) {
    if (LooksLikeOffset(text)) {
        const std::optional<seconds> offset = ParseOffset(text);
        if (!offset) return {Status::BadOffset, {}};
        return {Status::Ok, ZoneAccess::Fixed(*offset)};
    }
    // Every zone file of the database by its name ("Factory" too), and never
    // a path that leads out of it.
    if (!IsDatabaseName(text)) return {Status::UnknownZone, {}};
    return ZoneFromFile(ZoneFolder() + std::string(text), std::string(text));
}

Result<Zone> SystemZoneFor(const char* tzVariable, const std::string& localtimePath) {
    if (tzVariable == nullptr) {
        // As the C library: no /etc/localtime is UTC.
        if (::access(localtimePath.c_str(), F_OK) != 0 && errno == ENOENT)
            return {Status::Ok, Zone{}};
        Result<Zone> zone = ZoneFromFile(localtimePath, LinkedName(localtimePath));
        if (!zone && !IsFileFault(zone.status)) return {Status::UnknownSystemZone, {}};
        return zone;
    }
    std::string_view tz(tzVariable);
    if (!tz.empty() && tz[0] == ':') tz.remove_prefix(1);
    if (tz.empty()) return {Status::Ok, Zone{}};  // as the C library: "" and ":" are UTC
    // A zone file first, then a rule, as the C library tries them.
    const std::string text(tz);
    Result<Zone> zone;
    if (text[0] == '/') {
        std::string name = LinkedName(text);
        if (name.starts_with(kZoneInfo)) name.erase(0, kZoneInfo.size());
        zone = ZoneFromFile(text, name);
    } else {
        zone = ZoneFromFile(ZoneFolder() + text, text);
    }
    if (zone || IsFileFault(zone.status)) return zone;
    if (std::optional<PosixRule> rule = ReadPosixRule(text)) {
        ZoneRules rules;
        rules.types.push_back(rule->standard);
        rules.closingRule = std::move(rule);
        return {Status::Ok, ZoneAccess::WithRules(text, std::move(rules))};
    }
    return {Status::UnknownSystemZone, {}};
}

Result<Zone> SystemZone() {
    return SystemZoneFor(std::getenv("TZ"));
}

LocalTime ToLocal(const Zone& zone, Instant t) {
    // Within the calendar's years 1 to 9999 whatever the offset; NaN counts as the first.
    constexpr double kFirst = -62135596800 + 86400, kLast = 253402300799 - 86400;
    if (!(SecondsOf(t) >= kFirst)) t = Instant{Seconds{kFirst}};
    if (SecondsOf(t) > kLast) t = Instant{Seconds{kLast}};
    LocalTime local;
    if (const ZoneRules* rules = ZoneAccess::Rules(zone)) {
        ZoneSpan span = SpanAt(*rules, static_cast<std::int64_t>(std::floor(SecondsOf(t))));
        local.offset = span.type.offset;
        local.abbreviation = std::move(span.type.abbreviation);
        local.daylightSaving = span.type.daylightSaving;
    } else {
        local.offset = zone.fixedOffset();
        local.abbreviation = zone.name();
    }
    local.civil = CivilTimeOf(SecondsOf(t) + static_cast<double>(local.offset.count()));
    return local;
}

OffsetSpan OffsetSpanAt(const Zone& zone, Instant t) {
    constexpr double kFirst = -62135596800 + 86400, kLast = 253402300799 - 86400;
    const double s = SecondsOf(t);
    const ZoneRules* rules = ZoneAccess::Rules(zone);
    if (rules == nullptr) return {kNoBegin, kNoEnd, zone.fixedOffset()};
    // As ToLocal takes the instant; outside the calendar's years its span is
    // that one second.
    if (!(s >= kFirst && s <= kLast)) {
        const LocalTime local = ToLocal(zone, t);
        const auto second = static_cast<std::int64_t>(std::floor(std::isnan(s) ? kFirst : s));
        return {second, second, local.offset};
    }
    const ZoneSpan span = SpanAt(*rules, static_cast<std::int64_t>(std::floor(s)));
    return {span.begin, span.end, span.type.offset};
}

Result<Instant> FromLocal(const Zone& zone, const CivilTime& time) {
    if (!IsValid(time)) return {Status::NoSuchCivilTime, {}};
    const double local = LocalSeconds(time);
    const ZoneRules* rules = ZoneAccess::Rules(zone);
    if (rules == nullptr)
        return {Status::Ok,
                Instant{Seconds{local - static_cast<double>(zone.fixedOffset().count())}}};
    // The spans are walked in order of time from well before the clock time
    // (no offset reaches a day) to well after it. The earliest span whose
    // clock shows the time gives the instant; when none does, the time lies in
    // a gap and takes the offset before the gap, which moves it forward by the
    // gap. Changes fall on whole seconds, so the whole second decides.
    constexpr std::int64_t kMargin = 2 * 86400;
    const auto whole = static_cast<std::int64_t>(std::floor(local));
    std::optional<std::int64_t> gapOffset;
    std::int64_t before = 0;  // the offset of the span whose clock ends before the time
    for (ZoneSpan span = SpanAt(*rules, whole - kMargin);;) {
        const std::int64_t offset = span.type.offset.count();
        if (span.begin + offset > whole) {
            if (!gapOffset) gapOffset = before;
        } else if (whole < span.end + offset) {
            return {Status::Ok, Instant{Seconds{local - static_cast<double>(offset)}}};
        } else {
            before = offset;
        }
        if (span.end >= kNoEnd || span.end > whole + kMargin) break;
        span = SpanAt(*rules, span.end);
    }
    return {Status::Ok, Instant{Seconds{local - static_cast<double>(gapOffset.value_or(before))}}};
}

Result<Instant> FromUtc(const CivilTime& time) {
    return FromLocal(Zone{}, time);
}

Result<Instant> LocalMidnight(const Zone& zone, const CivilDate& localDate) {
    return FromLocal(zone, CivilTime{localDate, 0, 0, 0});
}

Result<Instant> NextLocalMidnight(const Zone& zone, const CivilDate& localDate) {
    if (!IsValid(localDate)) return {Status::NoSuchCivilTime, {}};
    return LocalMidnight(zone, NextDay(localDate));
}

bool DateExists(const Zone& zone, const CivilDate& localDate) {
    const Result<Instant> start = LocalMidnight(zone, localDate);
    const Result<Instant> end = NextLocalMidnight(zone, localDate);
    return start && end && *end > *start;
}

}  // namespace azelo::precise
