// Calendar dates and every text of a date, a clock time and a UTC offset that
// either program writes, in one place. Never depends on the C locale.
#pragma once

#include <cstdint>
#include <string>

namespace azelo {

// A calendar date (Gregorian, with leap years).
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// Days since 1970-01-01 (negative before it) of a date, and the date of such a day.
std::int64_t DaysOf(const CivilDate& date);
CivilDate CivilOf(std::int64_t days);

// A clock reading in whole seconds since 1970-01-01T00:00 on that clock.
struct ClockReading {
    CivilDate date;
    int hour = 0, minute = 0, second = 0;
};
ClockReading ReadingOf(std::int64_t clockSeconds);

// The nearest whole number, halves up: how every shown time is rounded, to the
// second or (of minutes) to the minute; the instant computed is never changed.
std::int64_t NearestWhole(double value);
// The whole UTC second at which an event of a local date is shown: the
// nearest, but one in the date's last half second at its last second
// (23:59:59), never on the next date. offsetSeconds: the zone's at the event.
std::int64_t EventSecond(double utcSeconds, int offsetSeconds, const CivilDate& date);

// The writers below put their text at `out` and return its end; no terminator.
// PutIsoDate's text is always this long.
inline constexpr int kIsoDateSize = 10;
// A table of a million rows spends much of its time in them.
// 2026-06-21 (years 0..9999).
char* PutIsoDate(char* out, const CivilDate& date);
// HH:MM, or HH:MM:SS withSeconds; hours of 100 or more get their digits.
char* PutClock(char* out, int hour, int minute, int second, bool withSeconds);
// 2026-06-21T06:00:00 of a clock reading.
char* PutIsoDateTime(char* out, std::int64_t clockSeconds);
// +HH:MM east of UTC, -HH:MM west, +HH:MM:SS for an offset with seconds.
char* PutOffset(char* out, int offsetSeconds);
// 2026-06-21T06:00:00+02:00: the instant (whole UTC seconds) on a clock
// offsetSeconds ahead of UTC, with that offset.
char* PutIsoLocal(char* out, std::int64_t utcSeconds, int offsetSeconds);
// 2026-06-21T04:00:00Z.
char* PutIsoUtc(char* out, std::int64_t utcSeconds);
// Room for the longest of them together: 2026-06-21T06:00:00+05:45:30Z.
inline constexpr int kMostClockText = 32;

// The same texts for a run of clock readings, such as a table's rows: the
// calendar is reckoned, and a date or an offset written, only when it changes
// (the last two dates are kept: a row's local date and its UTC one).
class ClockTexts {
  public:
    ClockReading ReadingOf(std::int64_t clockSeconds);
    // PutIsoDate of the date of a clock reading.
    char* PutIsoDate(char* out, std::int64_t clockSeconds);
    char* PutIsoLocal(char* out, std::int64_t utcSeconds, int offsetSeconds);
    char* PutIsoUtc(char* out, std::int64_t utcSeconds);

  private:
    struct Day {
        std::int64_t days = INT64_MIN;  // none yet
        CivilDate date;
        char text[kIsoDateSize];
    };
    const Day& DayOf(std::int64_t days);
    char* PutIsoDateTime(char* out, std::int64_t clockSeconds);

    Day days_[2];
    int lastDay_ = 0;  // the slot of the date asked for last
    int offset_ = 0;
    char offsetText_[kMostClockText];
    int offsetSize_ = 0;  // none yet
};

// 2026-06-21.
std::string IsoDate(const CivilDate& date);
// PutIsoUtc's text.
std::string IsoUtc(std::int64_t utcSeconds);
// HH:MM or HH:MM:SS of whole seconds after midnight, folded into one day.
std::string ClockText(std::int64_t secondsOfDay, bool withSeconds);
// HH:MM:SS of a span of whole seconds, hours not folded (25:00:00).
std::string SpanText(std::int64_t seconds);
// +HH:MM, -HH:MM, +HH:MM:SS, as PutOffset.
std::string OffsetText(int offsetSeconds);
// The HHMM number of a clock time: 1330 for 13:30.
constexpr int Hhmm(int hour, int minute) {
    return hour * 100 + minute;
}

}  // namespace azelo
