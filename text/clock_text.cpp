#include "text/clock_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace azelo {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

char* Put2(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

using Piece = std::array<char, kMostClockText>;

std::string TextOf(const Piece& piece, const char* end) {
    return std::string(piece.data(), end);
}

}  // namespace

std::int64_t DaysOf(const CivilDate& date) {
    using namespace std::chrono;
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
    std::int64_t days = clockSeconds / kSecondsPerDay;
    std::int64_t rest = clockSeconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const auto r = static_cast<int>(rest);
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
    return static_cast<std::int64_t>(std::floor(value + 0.5));
}

std::int64_t EventSecond(double utcSeconds, int offsetSeconds, const CivilDate& date) {
    const std::int64_t lastOfDate = kSecondsPerDay * (DaysOf(date) + 1) - 1 - offsetSeconds;
    return std::min(NearestWhole(utcSeconds), lastOfDate);
}

char* PutClock(char* out, int hour, int minute, int second, bool withSeconds) {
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

std::string IsoDate(const CivilDate& date) {
    Piece piece;
    return TextOf(piece, PutIsoDate(piece.data(), date));
}

std::string IsoUtc(std::int64_t utcSeconds) {
    Piece piece;
    return TextOf(piece, PutIsoUtc(piece.data(), utcSeconds));
}

std::string ClockText(std::int64_t secondsOfDay, bool withSeconds) {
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
