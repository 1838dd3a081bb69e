// Zones and civil time on date-tz (IANA rules from the system's tzdata) and
// the C++20 calendar.
#include "precise/zones.hpp"

#include <date/tz.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>

#include "precise/detail/posix_rule.hpp"

namespace azelo::precise {

struct ZoneAccess {
    static Zone Iana(const date::time_zone* tz);
    static Zone Fixed(std::chrono::seconds offset);
    static const date::time_zone* Rules(const Zone& zone) { return zone.tz_; }
    // The closing rule when it governs the instant (POSIX seconds), else nullptr.
    static const PosixRule* RuleAt(const Zone& zone, double t) {
        return zone.rule_ && t >= static_cast<double>(zone.ruleFrom_) ? zone.rule_.get() : nullptr;
    }
};

namespace {

using std::chrono::seconds;

constexpr int kMaxOffsetMinutes = 18 * 60;
constexpr std::string_view kZoneInfo = "/usr/share/zoneinfo/";  // where date-tz reads the zones

// The POSIX TZ string that closes a version 2+ zone file ("CET-1CEST,M3.5.0,
// M10.5.0/3"), between its last two newlines; empty when there is none.
std::string ClosingRule(std::string_view name) {
    std::ifstream in(std::string(kZoneInfo) + std::string(name), std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (data.size() < 6 || data.compare(0, 4, "TZif") != 0 || data[4] < '2' || data.back() != '\n')
        return {};
    const std::size_t start = data.rfind('\n', data.size() - 2);
    if (start == std::string::npos) return {};
    return data.substr(start + 1, data.size() - start - 2);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "+05:30" (or "UTC" for 0): the name and abbreviation of a fixed offset.
std::string OffsetName(seconds offset) {
    if (offset == seconds{0}) return "UTC";
    const long minutes = std::labs(static_cast<long>(offset.count() / 60));
    std::string name(1, offset.count() < 0 ? '-' : '+');
    name += static_cast<char>('0' + minutes / 600);
    name += static_cast<char>('0' + minutes / 60 % 10);
    name += ':';
    name += static_cast<char>('0' + minutes % 60 / 10);
    name += static_cast<char>('0' + minutes % 10);
    return name;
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

// date-tz throws for an unknown name (and when it cannot read the database).
const date::time_zone* FindIana(std::string_view name) {
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

double SecondsOf(Instant t) {
    return t.time_since_epoch().count();
}

// The local clock time as seconds since 1970-01-01T00:00 on that clock.
double LocalSeconds(const CivilTime& time) {
    using namespace std::chrono;
    const sys_days day{year{time.date.year} / month{static_cast<unsigned>(time.date.month)} /
                       std::chrono::day{static_cast<unsigned>(time.date.day)}};
    return static_cast<double>(day.time_since_epoch().count()) * 86400 + time.hour * 3600 +
           time.minute * 60 + time.second;
}

CivilTime CivilOf(double localSeconds) {
    using namespace std::chrono;
    const double days = std::floor(localSeconds / 86400);
    const year_month_day ymd{sys_days{std::chrono::days{static_cast<int>(days)}}};
    double rest = localSeconds - days * 86400;
    CivilTime civil;
    civil.date = {static_cast<int>(ymd.year()),
                  static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day()))};
    civil.hour = static_cast<int>(rest / 3600);
    rest -= civil.hour * 3600;
    civil.minute = static_cast<int>(rest / 60);
    civil.second = rest - civil.minute * 60;
    return civil;
}

}  // namespace

Zone ZoneAccess::Iana(const date::time_zone* tz) {
    Zone zone;
    zone.tz_ = tz;
    zone.name_ = std::string(tz->name());
    const std::string rule = ClosingRule(zone.name_);
    // A rule date-tz cannot read leaves the listed changes alone.
    if (!rule.empty()) zone.rule_ = ReadPosixRule(rule);
    if (zone.rule_) {
        // The last change the file lists: where the closing rule takes over.
        const date::sys_info last =
            tz->get_info(date::sys_days{date::year{2200} / date::January / 1});
        zone.ruleFrom_ = last.begin.time_since_epoch().count();
    }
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
    using namespace std::chrono;
    const sys_days next =
        sys_days{year{localDate.year} / month{static_cast<unsigned>(localDate.month)} /
                 day{static_cast<unsigned>(localDate.day)}} +
        days{1};
    const year_month_day ymd{next};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Result<Zone> ZoneFromName(std::string_view text) {
    if (LooksLikeOffset(text)) {
        const std::optional<seconds> offset = ParseOffset(text);
        if (!offset) return {Status::BadOffset, {}};
        return {Status::Ok, ZoneAccess::Fixed(*offset)};
    }
    if (text.empty()) return {Status::UnknownZone, {}};
    const date::time_zone* tz = FindIana(text);
    if (tz == nullptr) return {Status::UnknownZone, {}};
    return {Status::Ok, ZoneAccess::Iana(tz)};
}

Result<Zone> SystemZoneFor(const char* tzVariable) {
    if (tzVariable != nullptr) {
        std::string_view name(tzVariable);
        if (name.empty()) return {Status::Ok, Zone{}};  // as the C library: an empty TZ is UTC
        if (name[0] == ':') name.remove_prefix(1);
        if (name.starts_with(kZoneInfo)) name.remove_prefix(kZoneInfo.size());
        // Only names: in TZ "UTC+3" is a POSIX rule meaning three hours west.
        const date::time_zone* tz = name.empty() ? nullptr : FindIana(name);
        if (tz == nullptr) return {Status::UnknownSystemZone, {}};
        return {Status::Ok, ZoneAccess::Iana(tz)};
    }
    try {
        return {Status::Ok, ZoneAccess::Iana(date::current_zone())};
    } catch (const std::exception&) {
        return {Status::UnknownSystemZone, {}};
    }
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
    const date::time_zone* tz = ZoneAccess::Rules(zone);
    if (tz == nullptr) {
        local.offset = zone.fixedOffset();
        local.abbreviation = zone.name();
    } else {
        const date::sys_seconds whole{seconds{static_cast<long long>(std::floor(SecondsOf(t)))}};
        if (const PosixRule* rule = ZoneAccess::RuleAt(zone, SecondsOf(t))) {
            PosixRuleInfo info = RuleAtInstant(*rule, whole.time_since_epoch().count());
            local.offset = info.offset;
            local.abbreviation = std::move(info.abbreviation);
            local.daylightSaving = info.daylightSaving;
        } else {
            const date::sys_info info = tz->get_info(whole);
            local.offset = info.offset;
            local.abbreviation = info.abbrev;
            local.daylightSaving = info.save != std::chrono::minutes{0};
        }
    }
    local.civil = CivilOf(SecondsOf(t) + static_cast<double>(local.offset.count()));
    return local;
}

Result<Instant> FromLocal(const Zone& zone, const CivilTime& time) {
    if (!IsValid(time)) return {Status::NoSuchCivilTime, {}};
    const double local = LocalSeconds(time);
    seconds offset = zone.fixedOffset();
    if (const date::time_zone* tz = ZoneAccess::Rules(zone)) {
        // The offset in force just before the clock time: for a unique time it is
        // the time's own; in a gap it is the offset before the change, which moves
        // the time forward by the gap; of two times it picks the earlier.
        const date::local_seconds whole{seconds{static_cast<long long>(std::floor(local))}};
        offset = tz->get_info(whole).first.offset;
        // After the listed changes the closing rule decides; around the last one
        // both agree, so which of the two is asked there does not matter.
        if (const PosixRule* rule =
                ZoneAccess::RuleAt(zone, local - static_cast<double>(offset.count())))
            offset = RuleOffsetBefore(*rule, whole.time_since_epoch().count());
    }
    return {Status::Ok, Instant{Seconds{local - static_cast<double>(offset.count())}}};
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

}  // namespace azelo::precise
