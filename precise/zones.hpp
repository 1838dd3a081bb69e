// Civil time: zones from IANA's database (the system's zone files, read as the
// C library reads them) or fixed UTC offsets, and conversions between UTC
// instants and local clock times.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "precise/position.hpp"
#include "precise/status.hpp"
#include "text/clock_text.hpp"

namespace azelo::precise {

struct ZoneRules;

// A calendar date (Gregorian, with leap years) and a clock time on it.
using CivilDate = azelo::CivilDate;
struct CivilTime {
    CivilDate date;
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    double second = 0;  // 0 <= second < 60
};
bool IsValid(const CivilDate& localDate);  // the date exists
bool IsValid(const CivilTime& time);       // the date exists and the clock fields are in range
CivilDate NextDay(const CivilDate& localDate);

// A time zone: an IANA zone (its rules, daylight saving time included), the
// rules of a zone file elsewhere or of a POSIX TZ string (the system's zone),
// or a fixed offset from UTC. Cheap to copy. The zone files list their changes
// up to 2037 and give the rule after that as a POSIX TZ string at their end; a
// zone follows that rule after the last listed change, so daylight saving time
// goes on until 2100.
class Zone {
  public:
    Zone() = default;  // UTC
    // The zone's name: the IANA name ("Europe/Berlin"), or the fixed offset as
    // "UTC" or "+05:30" / "-03:30"; for the system's zone see SystemZone.
    const std::string& name() const { return name_; }
    bool fixed() const { return rules_ == nullptr; }
    std::chrono::seconds fixedOffset() const { return offset_; }  // 0 for a zone with rules

  private:
    friend struct ZoneAccess;                 // the zone functions of zones.cpp
    std::shared_ptr<const ZoneRules> rules_;  // null for a fixed offset
    std::chrono::seconds offset_{0};
    std::string name_ = "UTC";
};

// A zone from what a user typed. Accepted forms:
// - an IANA name as the system's tzdata holds it ("Europe/Berlin", "Etc/GMT+3",
//   which is three hours west, as IANA has it; "Factory"), exactly as spelled,
//   case included: a zone file in $TZDIR, else in /usr/share/zoneinfo, as the
//   C library finds it, by a name that stays within that folder;
// - a fixed offset east of Greenwich: "+HH:MM", "-HH:MM", "+HH", "-HH", "+HHMM",
//   "-HHMM" (one or two hour digits), up to 18:00 either way, optionally after
//   "UTC" ("UTC+5:30"); "UTC" and "Z" are UTC. ("GMT-3" is neither: in IANA's and
//   POSIX's "GMT" names the sign counts west, so it is refused rather than guessed.)
// Status: UnknownZone for a name the database lacks, BadOffset for an offset
// out of range or malformed, UnknownZoneVersion or DamagedZoneRule for a zone
// file that the C library would misread (see ReadZoneRules).
Result<Zone> ZoneFromName(std::string_view text);
// The system's zone, found as the C library finds it. TZ, optionally after a
// ':', is first a zone file (a name in $TZDIR, default /usr/share/zoneinfo,
// or an absolute path), then a POSIX rule ("UTC0", "CET-1CEST,M3.5.0,
// M10.5.0/3"); TZ empty or ":" is UTC. Without TZ, /etc/localtime is read as
// the zone file it is, a link or a copy; without it, UTC. The name: the zone's
// name from TZ, or from the link's target ("Europe/Berlin" for a link to
// /usr/share/zoneinfo/Europe/Berlin); for a copy or another file its path; for
// a rule the rule's text. Status UnknownSystemZone for a TZ the C library
// would not understand (it would take UTC unasked) or an /etc/localtime that
// is not a zone file; UnknownZoneVersion or DamagedZoneRule for a zone file
// that the C library would misread.
Result<Zone> SystemZone();
// The same for a given value of TZ (nullptr: TZ unset) and /etc/localtime's path.
Result<Zone> SystemZoneFor(const char* tzVariable,
                           const std::string& localtimePath = "/etc/localtime");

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

// The zone's offset at t and the stretch of POSIX seconds [begin, end) over
// which it holds (at least the second of t), for a table that asks at every
// row: ToLocal's offset, without its date, clock and abbreviation.
struct OffsetSpan {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::chrono::seconds offset{0};
    bool Holds(Instant t) const {  // false for NaN
        const double s = t.time_since_epoch().count();
        return s >= static_cast<double>(begin) && s < static_cast<double>(end);
    }
};
OffsetSpan OffsetSpanAt(const Zone& zone, Instant t);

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
// hours, or what the zone's history gives; a date the zone skipped (Pacific/
// Apia's 2011-12-30) lasts no time at all. Status NoSuchCivilTime.
Result<Instant> LocalMidnight(const Zone& zone, const CivilDate& localDate);
Result<Instant> NextLocalMidnight(const Zone& zone, const CivilDate& localDate);
// Whether the zone's clock showed the date at all; false for a date it skipped
// and for a date that does not exist.
bool DateExists(const Zone& zone, const CivilDate& localDate);

}  // namespace azelo::precise
