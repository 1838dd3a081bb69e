// POSIX TZ rules read and followed by hand: date-tz's reader of them refuses
// the hours of a change outside 0..24 that RFC 8536 allows and zone files use
// (America/Nuuk's "M3.5.0/-1"), and it cannot start a zone from a rule alone.
#include "precise/detail/posix_rule.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace azelo::precise {
namespace {

using std::chrono::seconds;

constexpr std::int64_t kSecondsPerDay = 86400;

class RuleReader {
  public:
    explicit RuleReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return i_ == text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[i_] != c) return false;
        ++i_;
        return true;
    }
    bool Peek(char c) const { return !AtEnd() && text_[i_] == c; }

    // An abbreviation: three or more letters, or "<...>" of letters, digits, '+' and '-'.
    std::optional<std::string> Name() {
        std::string name;
        if (Take('<')) {
            while (!AtEnd() && text_[i_] != '>') {
                const char c = text_[i_++];
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-')
                    return std::nullopt;
                name += c;
            }
            if (!Take('>')) return std::nullopt;
        } else {
            while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[i_])))
                name += text_[i_++];
        }
        if (name.size() < 3) return std::nullopt;
        return name;
    }

    // [+-]h[h...][:mm[:ss]] with at most `maxHours` hours, in seconds.
    std::optional<seconds> Time(int maxHours) {
        const bool negative = Take('-');
        if (!negative) Take('+');
        const std::optional<int> hours = Number(3);
        if (!hours || *hours > maxHours) return std::nullopt;
        int total = *hours * 3600;
        for (int unit : {60, 1}) {
            if (!Take(':')) break;
            const std::optional<int> part = Number(2);
            if (!part || *part > 59) return std::nullopt;
            total += *part * unit;
        }
        return seconds{negative ? -total : total};
    }

    // A day of change with its optional "/time".
    std::optional<PosixRule::Day> Day() {
        PosixRule::Day day;
        if (Take('J')) {
            day.kind = PosixRule::Day::Kind::Julian;
            const std::optional<int> n = Number(3);
            if (!n || *n < 1 || *n > 365) return std::nullopt;
            day.number = *n;
        } else if (Take('M')) {
            day.kind = PosixRule::Day::Kind::Month;
            const std::optional<int> month = Number(2);
            if (!month || *month < 1 || *month > 12 || !Take('.')) return std::nullopt;
            const std::optional<int> week = Number(1);
            if (!week || *week < 1 || *week > 5 || !Take('.')) return std::nullopt;
            const std::optional<int> weekday = Number(1);
            if (!weekday || *weekday > 6) return std::nullopt;
            day.month = *month;
            day.week = *week;
            day.weekday = *weekday;
        } else {
            day.kind = PosixRule::Day::Kind::Zero;
            const std::optional<int> n = Number(3);
            if (!n || *n > 365) return std::nullopt;
            day.number = *n;
        }
        if (Take('/')) {
            const std::optional<seconds> time = Time(167);
            if (!time) return std::nullopt;
            day.time = *time;
        }
        return day;
    }

  private:
    std::optional<int> Number(std::size_t maxDigits) {
        std::size_t digits = 0;
        int value = 0;
        while (!AtEnd() && digits < maxDigits && text_[i_] >= '0' && text_[i_] <= '9') {
            value = value * 10 + (text_[i_++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    std::string_view text_;
    std::size_t i_ = 0;
};

// The first second of the day of change in `year` on the local clock, plus
// its time: seconds since 1970-01-01T00:00 on that clock.
std::int64_t LocalChange(const PosixRule::Day& day, int year) {
    using namespace std::chrono;
    const std::chrono::year y{year};
    sys_days date;
    switch (day.kind) {
        case PosixRule::Day::Kind::Julian:
            date = sys_days{y / January / 1} + days{day.number - 1} +
                   days{y.is_leap() && day.number >= 60 ? 1 : 0};
            break;
        case PosixRule::Day::Kind::Zero:
            date = sys_days{y / January / 1} + days{day.number};
            break;
        case PosixRule::Day::Kind::Month: {
            const std::chrono::month m{static_cast<unsigned>(day.month)};
            const weekday wd{static_cast<unsigned>(day.weekday)};
            date = day.week == 5 ? sys_days{y / m / wd[last]}
                                 : sys_days{y / m / wd[static_cast<unsigned>(day.week)]};
            break;
        }
    }
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * kSecondsPerDay +
           day.time.count();
}

}  // namespace

std::optional<PosixRule> ReadPosixRule(std::string_view text) {
    RuleReader in(text);
    PosixRule rule;
    const std::optional<std::string> standardName = in.Name();
    if (!standardName) return std::nullopt;
    const std::optional<seconds> west = in.Time(24);
    if (!west) return std::nullopt;
    rule.standard = {-*west, false, *standardName};
    if (in.AtEnd()) return rule;
    const std::optional<std::string> daylightName = in.Name();
    if (!daylightName) return std::nullopt;
    LocalType daylight{rule.standard.offset + std::chrono::hours{1}, true, *daylightName};
    if (!in.AtEnd() && !in.Peek(',')) {
        const std::optional<seconds> daylightWest = in.Time(24);
        if (!daylightWest) return std::nullopt;
        daylight.offset = -*daylightWest;
    }
    rule.daylight = daylight;
    if (in.AtEnd()) {
        rule.start = {PosixRule::Day::Kind::Month, 0, 3, 2, 0};
        rule.end = {PosixRule::Day::Kind::Month, 0, 11, 1, 0};
        return rule;
    }
    if (!in.Take(',')) return std::nullopt;
    const std::optional<PosixRule::Day> start = in.Day();
    if (!start || !in.Take(',')) return std::nullopt;
    const std::optional<PosixRule::Day> end = in.Day();
    if (!end || !in.AtEnd()) return std::nullopt;
    rule.start = *start;
    rule.end = *end;
    return rule;
}

ZoneSpan RuleSpanAt(const PosixRule& rule, std::int64_t posixSeconds) {
    if (!rule.daylight) return {kNoBegin, kNoEnd, rule.standard};
    // The changes of the years around the instant, in order of time; a change
    // can lie up to a week outside its own year. Of changes at one moment the
    // later year's counts, so that a rule of daylight time all year ("J1/0,
    // J365/25") never drops out of it.
    struct Change {
        std::int64_t at;
        bool toDaylight;
    };
    using namespace std::chrono;
    const int year =
        static_cast<int>(year_month_day{sys_days{days{posixSeconds / kSecondsPerDay}}}.year());
    std::array<Change, 10> changes;
    std::size_t n = 0;
    for (int y = year - 2; y <= year + 2; ++y) {
        changes[n++] = {LocalChange(rule.start, y) - rule.standard.offset.count(), true};
        changes[n++] = {LocalChange(rule.end, y) - rule.daylight->offset.count(), false};
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.at < b.at; });
    std::size_t k = 0;
    while (k + 1 < changes.size() && changes[k + 1].at <= posixSeconds) ++k;
    ZoneSpan span;
    span.begin = changes[k].at;
    span.end = k + 1 < changes.size() ? changes[k + 1].at : kNoEnd;
    span.type = changes[k].toDaylight ? *rule.daylight : rule.standard;
    return span;
}

}  // namespace azelo::precise
