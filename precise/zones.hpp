// Civil time: zones from IANA's database (the system's tzdata, through
// howardhinnant date-tz) or fixed UTC offsets, and conversions between UTC
// instants and local clock times.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "precise/position.hpp"
#include "precise/status.hpp"

namespace date {
class time_zone;
}

namespace azelo::precise {

class PosixRule;

// A calendar date (Gregorian, with leap years) and a clock time on it.
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};
struct CivilTime {
    CivilDate date;
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    double second = 0;  // 0 <= second < 60
};
bool IsValid(const CivilDate& localDate);  // the date exists
bool IsValid(const CivilTime& time);       // the date exists and the clock fields are in range
CivilDate NextDay(const CivilDate& localDate);

// A time zone: an IANA zone (its rules, daylight saving time included) or a
// fixed offset from UTC. Cheap to copy; the IANA rules live in date-tz's
// database for the whole program run. The zone files list their changes up to
// 2037 and give the rule after that as a POSIX TZ string at their end, which
// date-tz's reader of the system's files passes over; a zone keeps that rule
// too and follows it after the last listed change, so daylight saving time
// goes on until 2100. (A closing rule that date-tz cannot read, such as
// Greenland's "M3.5.0/-1" with its negative hour, leaves the zone on its last
// listed offset after 2037.)
class Zone {
  public:
    Zone() = default;  // UTC
    // The zone's name: the IANA name ("Europe/Berlin"), or the fixed offset as
    // "UTC" or "+05:30" / "-03:30".
    const std::string& name() const { return name_; }
    bool fixed() const { return tz_ == nullptr; }
    std::chrono::seconds fixedOffset() const { return offset_; }  // 0 for an IANA zone

  private:
    friend struct ZoneAccess;  // the zone functions of zones.cpp
    const date::time_zone* tz_ = nullptr;
    std::shared_ptr<const PosixRule> rule_;  // the zone file's closing rule, if any
    std::int64_t ruleFrom_ = 0;  // POSIX seconds of the last listed change, where rule_ takes over
    std::chrono::seconds offset_{0};
    std::string name_ = "UTC";
};

// A zone from what a user typed. Accepted forms:
// - an IANA name as the system's tzdata holds it ("Europe/Berlin", "Etc/GMT+3",
//   which is three hours west, as IANA has it), exactly as spelled, case included;
// - a fixed offset east of Greenwich: "+HH:MM", "-HH:MM", "+HH", "-HH", "+HHMM",
//   "-HHMM" (one or two hour digits), up to 18:00 either way, optionally after
//   "UTC" ("UTC+5:30"); "UTC" and "Z" are UTC. ("GMT-3" is neither: in IANA's and
//   POSIX's "GMT" names the sign counts west, so it is refused rather than guessed.)
// Status: UnknownZone for a name the database lacks, BadOffset for an offset
// out of range or malformed.
Result<Zone> ZoneFromName(std::string_view text);
// The system's zone: from the TZ variable when it is set and not empty (an IANA
// name, optionally after ':', or a path into /usr/share/zoneinfo), otherwise
// from /etc/localtime. Status UnknownSystemZone when neither names a zone
// (a POSIX rule string such as "CET-1CEST" in TZ is not understood).
Result<Zone> SystemZone();
// The same for a given value of TZ (nullptr: TZ unset).
Result<Zone> SystemZoneFor(const char* tzVariable);

// A UTC instant on the zone's clock.
struct LocalTime {
    CivilTime civil;
    std::chrono::seconds offset{0};  // local minus UTC, daylight saving time included
    std::string
        abbreviation;  // "CEST", "AEDT", "-03"; for a fixed offset its name(): "UTC", "+05:30"
    bool daylightSaving = false;  // daylight saving time is in force
};
// An instant outside the years 1 to 9999 (or NaN) is taken as a day inside that span's
// nearer end.
LocalTime ToLocal(const Zone& zone, Instant t);

// The UTC instant of a clock time in the zone. A clock time skipped by a change
// to daylight saving time is moved forward by the gap (02:30 on a spring-forward
// day in Berlin is 03:30 CEST); a clock time that happens twice takes the earlier
// of the two (the offset before the change). Status NoSuchCivilTime when the
// date or clock fields do not exist.
Result<Instant> FromLocal(const Zone& zone, const CivilTime& time);
// The UTC instant of a clock time in UTC; status NoSuchCivilTime as above.
Result<Instant> FromUtc(const CivilTime& time);

// The first instant of the date in the zone (its local midnight, or the end of
// a gap that swallows midnight) and of the next date: a day lasts 23, 24 or 25
// hours, or what the zone's history gives. Status NoSuchCivilTime.
Result<Instant> LocalMidnight(const Zone& zone, const CivilDate& localDate);
Result<Instant> NextLocalMidnight(const Zone& zone, const CivilDate& localDate);

}  // namespace azelo::precise
