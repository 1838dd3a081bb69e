/*
 * Turns counts of seconds into ISO dates, clock times and UTC offsets by writing characters
 * straight into a caller's buffer. A count is first split into a day number and a second of the
 * day; the day goes through the chrono calendar, the rest through plain division. Each writer
 * returns the end of its text, so writers chain and the buffer must have room for all of them.
 * ClockTexts yields the same texts but keeps two dates and one offset between calls, so its
 * methods change the object and threads must not share one without a lock. The std::string
 * functions wrap the writers around a local buffer.
 */
#include "text/clock_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace azelo {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// "00" to "99": the two last digits of a value at once.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* Put2(char* out, unsigned value) {
    // The remainder keeps the index inside the table, so of a larger value only the last two
    // digits appear: 126 gives "26".
    std::memcpy(out, &kDigitPairs[2 * (value % 100)], 2);
    return out + 2;
}

struct DayAndRest {
    std::int64_t days;
    int seconds;  // 0..86399
};
// Division in C++ truncates toward zero, so a negative rest is moved up by one day to make the
// split a floor: -1 becomes day -1, second 86399.
DayAndRest SplitDay(std::int64_t clockSeconds) {
    std::int64_t days = clockSeconds / kSecondsPerDay;
    std::int64_t rest = clockSeconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    return {days, static_cast<int>(rest)};
}

using Piece = std::array<char, kMostClockText>;

// The buffer is neither initialised nor terminated, so the length comes from `end` alone, which
// must point into this same piece.
std::string TextOf(const Piece& piece, const char* end) {
    return std::string(piece.data(), end);
}

}  // namespace

std::int64_t DaysOf(const CivilDate& date) {
    using namespace std::chrono;
    // With a valid month, a day past its end counts on into the next one: April 31 gives the
    // number of May 1.
    const sys_days day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                       std::chrono::day{static_cast<unsigned>(date.day)}};
    return day.time_since_epoch().count();
}

CivilDate CivilOf(std::int64_t days) {
    using namespace std::chrono;
    const year_month_day date{sys_days{std::chrono::days{static_cast<int>(days)}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

ClockReading ReadingOf(std::int64_t clockSeconds) {
    const auto [days, r] = SplitDay(clockSeconds);
    return {CivilOf(days), r / 3600, r / 60 % 60, r % 60};
}

char* PutIsoDate(char* out, const CivilDate& date) {
    out = Put2(out, static_cast<unsigned>(date.year) / 100);
    out = Put2(out, static_cast<unsigned>(date.year) % 100);
    *out++ = '-';
    out = Put2(out, static_cast<unsigned>(date.month));
    *out++ = '-';
    return Put2(out, static_cast<unsigned>(date.day));
}

std::int64_t NearestWhole(double value) {
    // floor, unlike std::round, sends negative halves up too: -1.5 becomes -1, not -2.
    return static_cast<std::int64_t>(std::floor(value + 0.5));
}

std::int64_t EventSecond(double utcSeconds, int offsetSeconds, const CivilDate& date) {
    // The next local midnight less one second, moved to UTC. For 1970-01-01 at offset 7200 that is
    // 86400 - 1 - 7200 = 79199; an event at 79199.6 rounds to 79200, already the next local date,
    // and is held at 79199.
    const std::int64_t lastOfDate = kSecondsPerDay * (DaysOf(date) + 1) - 1 - offsetSeconds;
    return std::min(NearestWhole(utcSeconds), lastOfDate);
}

char* PutClock(char* out, int hour, int minute, int second, bool withSeconds) {
    // Only the digits above the last two go here: 125 writes "1", then Put2 adds "25". Eight
    // places suffice for any int divided by 100.
    if (hour >= 100) out = std::to_chars(out, out + 8, hour / 100).ptr;
    out = Put2(out, static_cast<unsigned>(hour) % 100);
    *out++ = ':';
    out = Put2(out, static_cast<unsigned>(minute));
    if (!withSeconds) return out;
    *out++ = ':';
    return Put2(out, static_cast<unsigned>(second));
}

char* PutIsoDateTime(char* out, std::int64_t clockSeconds) {
    const ClockReading c = ReadingOf(clockSeconds);
    out = PutIsoDate(out, c.date);
    *out++ = 'T';
    return PutClock(out, c.hour, c.minute, c.second, true);
}

char* PutOffset(char* out, int offsetSeconds) {
    *out++ = offsetSeconds < 0 ? '-' : '+';
    // The sign is already written, so the fields are split from the magnitude: -5400 gives -01:30.
    const int size = std::abs(offsetSeconds);
    return PutClock(out, size / 3600, size / 60 % 60, size % 60, size % 60 != 0);
}

char* PutIsoLocal(char* out, std::int64_t utcSeconds, int offsetSeconds) {
    return PutOffset(PutIsoDateTime(out, utcSeconds + offsetSeconds), offsetSeconds);
}

char* PutIsoUtc(char* out, std::int64_t utcSeconds) {
    out = PutIsoDateTime(out, utcSeconds);
    *out++ = 'Z';
    return out;
}

// The reference points into a slot that a later call may overwrite, so use it before asking for
// another day. An empty slot's INT64_MIN never matches, since a day number is a quotient by 86400.
const ClockTexts::Day& ClockTexts::DayOf(std::int64_t days) {
    if (days_[lastDay_].days == days) return days_[lastDay_];
    // Switching slots first means a miss overwrites the older date and spares the last one used.
    // Rows that alternate between days 10 and 9 thus find both without reckoning either again.
    lastDay_ = 1 - lastDay_;
    Day& day = days_[lastDay_];
    if (day.days != days) {
        day.days = days;
        day.date = CivilOf(days);
        // Qualified because the member PutIsoDate hides the free function here.
        azelo::PutIsoDate(day.text, day.date);
    }
    return day;
}

ClockReading ClockTexts::ReadingOf(std::int64_t clockSeconds) {
    const auto [days, r] = SplitDay(clockSeconds);
    return {DayOf(days).date, r / 3600, r / 60 % 60, r % 60};
}

char* ClockTexts::PutIsoDate(char* out, std::int64_t clockSeconds) {
    const Day& day = DayOf(SplitDay(clockSeconds).days);
    std::memcpy(out, day.text, kIsoDateSize);
    return out + kIsoDateSize;
}

char* ClockTexts::PutIsoDateTime(char* out, std::int64_t clockSeconds) {
    const auto [days, r] = SplitDay(clockSeconds);
    const Day& day = DayOf(days);
    std::memcpy(out, day.text, kIsoDateSize);
    out += kIsoDateSize;
    *out++ = 'T';
    return PutClock(out, r / 3600, r / 60 % 60, r % 60, true);
}

char* ClockTexts::PutIsoLocal(char* out, std::int64_t utcSeconds, int offsetSeconds) {
    out = PutIsoDateTime(out, utcSeconds + offsetSeconds);
    // The size check is needed because offset_ starts at 0: a first call with offset 0 would
    // otherwise match and copy no text.
    if (offsetSize_ == 0 || offset_ != offsetSeconds) {
        offset_ = offsetSeconds;
        offsetSize_ = static_cast<int>(PutOffset(offsetText_, offsetSeconds) - offsetText_);
    }
    std::memcpy(out, offsetText_, static_cast<std::size_t>(offsetSize_));
    return out + offsetSize_;
}

char* ClockTexts::PutIsoUtc(char* out, std::int64_t utcSeconds) {
    out = PutIsoDateTime(out, utcSeconds);
    *out++ = 'Z';
    return out;
}

std::string IsoDate(const CivilDate& date) {
    Piece piece;
    return TextOf(piece, PutIsoDate(piece.data(), date));
}

std::string IsoUtc(std::int64_t utcSeconds) {
    Piece piece;
    return TextOf(piece, PutIsoUtc(piece.data(), utcSeconds));
}

std::string ClockText(std::int64_t secondsOfDay, bool withSeconds) {
    // Splitting off the day does the folding: 90000 reads 01:00 and -60 reads 23:59; the date is
    // ignored.
    const ClockReading c = ReadingOf(secondsOfDay);
    Piece piece;
    return TextOf(piece, PutClock(piece.data(), c.hour, c.minute, c.second, withSeconds));
}

std::string SpanText(std::int64_t seconds) {
    Piece piece;
    return TextOf(
        piece, PutClock(piece.data(), static_cast<int>(seconds / 3600),
                        static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), true));
}

std::string OffsetText(int offsetSeconds) {
    Piece piece;
    return TextOf(piece, PutOffset(piece.data(), offsetSeconds));
}

}  // namespace azelo
