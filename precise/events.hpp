// The sun's events of one local civil date in a time zone: rise and set,
// twilights, solar noon and crossings of any altitude.
#pragma once

#include <optional>
#include <vector>

#include "precise/horizon_profile.hpp"
#include "precise/position.hpp"
#include "precise/status.hpp"
#include "precise/zones.hpp"

namespace azelo::precise {

// Altitudes of the sun's centre, degrees, true (geometric, without refraction).
inline constexpr double kMostAltitude = 90;  // an event's altitude, up or down
inline constexpr double kSunriseAltitude = -0.8333;  // 34' of refraction and 16' of semi-diameter
inline constexpr double kCivilAltitude = -6;
inline constexpr double kNauticalAltitude = -12;
inline constexpr double kAstronomicalAltitude = -18;
// The photographers' hours: golden between -4 and +6 degrees, blue between
// kCivilAltitude and -4 degrees.
inline constexpr double kGoldenLowAltitude = -4;
inline constexpr double kGoldenHighAltitude = 6;
// The dip of a sea-level horizon seen from a height in metres, degrees:
// 1.76' * sqrt(height), none at or below sea level (1.57 degrees at 2850 m).
// The height alone never lowers the horizon: a town on a plateau sees the
// plateau's level, not the sea's; EventOptions::dip says which.
double DipOfHorizon(double height);
inline constexpr double kMostDip = 5;  // degrees; a sea-level horizon's from 9000 m is 2.78
// The sunrise altitude below a horizon `dip` degrees under the level:
// kSunriseAltitude - dip.
double SunriseAltitudeWithDip(double dip);

// How the sun stands to one altitude during the day.
enum class DayState {
    Crosses,      // it is above for part of the day and below for the rest
    AboveAllDay,  // above the altitude from midnight to midnight ("up all day" for sunrise)
    BelowAllDay,  // below it all day ("down all day" for sunrise)
};

// The moment the sun's centre passes an altitude.
struct Crossing {
    Instant time;
    double azimuth = 0;  // compass degrees at that moment
};

// The first rising and the first setting through one altitude after local
// midnight and before the next. Either may be absent (a day when the sun rises
// and does not set again before midnight); neither is ever guessed.
struct Crossings {
    double altitude = 0;           // degrees, true altitude of the centre
    std::optional<Crossing> rise;  // upward through the altitude (dawn, sunrise)
    std::optional<Crossing> set;   // downward (sunset, dusk)
    DayState state = DayState::Crosses;
    // Time above the altitude between the two midnights, seconds. It is
    // set - rise on an ordinary day, the whole day (23, 24 or 25 h) when
    // AboveAllDay, 0 when BelowAllDay, and the sum of the parts otherwise (a day
    // that begins with the sun up, sets, and rises again before midnight).
    Seconds above{0};
};

// Solar noon: the sun's upper transit across the meridian.
struct Noon {
    Instant time;
    double elevation = 0;  // degrees; apparent when refraction was asked for, else true
    double azimuth = 0;    // compass degrees (about 0 or 180)
};

// The first moment of the day when the sun's azimuth passes a given one (in
// either sense) with the sun's centre above the sunrise altitude; absent when
// that never happens.
struct AzimuthPassage {
    double azimuth = 0;           // compass degrees, as asked
    std::optional<Instant> time;  // when it passes
    double elevation = 0;         // degrees then; apparent when refraction was asked for, else true
};

// The sun against a horizon profile: its centre, apparent (refracted when
// refraction was asked for), above the profile's elevation at its azimuth.
struct DirectSun {
    std::optional<Instant> first;  // the first moment it comes out above the profile
    std::optional<Instant> last;   // the last moment it goes behind the profile
    Seconds total{0};              // every stretch above the profile between the midnights
};

struct DayEvents {
    Instant midnight;                 // start of the local date (UTC instant)
    Instant nextMidnight;             // start of the next local date
    Crossings sunrise;                // below options.dip: rise = sunrise, set = sunset.
                                      // Its state is "up all day" / "down all day", and its
                                      // `above` the day length.
    Crossings civil;                  // -6 degrees: rise = civil dawn, set = civil dusk
    Crossings nautical;               // -12 degrees
    Crossings astronomical;           // -18 degrees
    std::optional<Crossings> custom;  // the caller's altitude, when one was given
    std::optional<Noon> noon;         // absent only when no upper transit falls in the day
    Crossings goldenLow;   // -4 degrees: rise = morning golden hour's start, set = evening's end
    Crossings goldenHigh;  // +6 degrees: rise = morning golden hour's end, set = evening's start
    std::vector<Crossings> angles;         // one for each EventOptions::altitudes, in order
    std::vector<AzimuthPassage> passages;  // one for each EventOptions::azimuths, in order
    std::optional<DirectSun> directSun;    // when EventOptions::horizon was given
};

struct EventOptions {
    Refraction refraction;  // for noon's and a passage's elevation and the horizon's sun
    std::optional<double> customAltitude;     // degrees, true altitude, -90..90
    std::vector<double> altitudes{};          // degrees, true altitudes, -90..90, any number
    std::vector<double> azimuths{};           // compass degrees, 0..360, any number
    const HorizonProfile* horizon = nullptr;  // the real horizon, or none; not kept
    // UT1 - UTC, seconds, within kMostDut1, for the form that makes its own
    // track; a caller's track keeps the dut1 it was made with.
    double dut1 = 0;
    // How far the horizon lies below the level, degrees, 0..kMostDip: 0 for a
    // level horizon whatever the height, DipOfHorizon(height) for a sea-level
    // one seen from above. It lowers the sunrise altitude (sunrise, sunset,
    // the day length, an azimuth's risen sun); never the twilights, the
    // golden and blue hours, the caller's altitudes or the horizon profile.
    double dip = 0;
};

// A span of the day between two events; either end absent when that event
// does not happen on the day.
struct Period {
    std::optional<Instant> start;
    std::optional<Instant> end;
};
// The golden hours (the sun between -4 and +6 degrees) and the blue hours
// (between -6 and -4 degrees) of a day, as photographers' planners give them.
struct PhotoHours {
    Period morningBlue;    // civil dawn to the morning golden hour's start
    Period morningGolden;  // -4 degrees upward to +6 degrees upward
    Period eveningGolden;  // +6 degrees downward to -4 degrees downward
    Period eveningBlue;    // the evening golden hour's end to civil dusk
};
PhotoHours PhotoHoursOf(const DayEvents& events);

// All events of the local date `localDate` in `zone` for the observer. Found by
// bracketing between the elevation's extremes (around transit and antitransit)
// and TOMS Algorithm 748 (Boost.Math) on each monotonic piece; times within a
// millisecond of the model. About 200 microseconds, and a few more for each
// altitude and azimuth asked and the horizon (detail/planning.hpp says how).
// Status: observer, refraction, dut1, the dip, an altitude or an azimuth out of range;
// NoSuchCivilTime;
// DayOutOfRange when the day's local midnight is outside the years 1900 to 2100.
Result<DayEvents> SunEvents(const Observer& observer, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options = {});

// The same on the track's observer, reusing the nodes the track already holds
// (and its shared nodes): consecutive days on one track compute about one node
// a day instead of five or six, with the same results to the bit. The track's
// own refraction is not used; options.refraction is.
Result<DayEvents> SunEvents(Track& track, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options = {});

// An altitude to cross, degrees, true: `offset`, plus the body's own rule of
// its distance from the observer when there is one (a rise altitude, such
// as Body::riseAltitude, that follows a changing semidiameter). The dip of the
// horizon is a lowering of `offset`.
struct AltitudeRule {
    double offset = 0;                                // degrees, -90..90
    double (*ofDistance)(double distance) = nullptr;  // degrees, for the distance in AU
};
// The rising, setting and upper transit of the track's body on a local date.
struct BodyDay {
    Instant midnight;      // start of the local date (UTC instant)
    Instant nextMidnight;  // start of the next local date
    // Through the rule's altitude: rise and set, each the first of the date;
    // `altitude` is the rule's offset. Solved to a millisecond.
    Crossings crossings;
    std::optional<Noon> transit;  // the first upper transit of the date, if any
};
// The same search as SunEvents, on any body: status as for SunEvents, the
// rule's offset checked as an altitude. `refraction` is for the transit's elevation.
Result<BodyDay> BodyEvents(Track& track, const Zone& zone, const CivilDate& localDate,
                           const AltitudeRule& rule, const Refraction& refraction);

// The crossings of one altitude (degrees, true) on the local date; status as above.
Result<Crossings> AltitudeCrossings(const Observer& observer, const Zone& zone,
                                    const CivilDate& localDate, double altitude);

}  // namespace azelo::precise
