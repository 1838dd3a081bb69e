// The sun's events of one local civil date in a time zone: rise and set,
// twilights, solar noon and crossings of any altitude.
#pragma once

#include <optional>

#include "precise/position.hpp"
#include "precise/status.hpp"
#include "precise/zones.hpp"

namespace azelo::precise {

// Altitudes of the sun's centre, degrees, true (geometric, without refraction).
inline constexpr double kSunriseAltitude = -0.8333;  // 34' of refraction and 16' of semi-diameter
inline constexpr double kCivilAltitude = -6;
inline constexpr double kNauticalAltitude = -12;
inline constexpr double kAstronomicalAltitude = -18;
// The sunrise altitude for a height in metres: kSunriseAltitude lowered by the
// dip of the horizon, 1.76' * sqrt(height) (no dip at or below sea level).
double SunriseAltitude(double height);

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

struct DayEvents {
    Instant midnight;                 // start of the local date (UTC instant)
    Instant nextMidnight;             // start of the next local date
    Crossings sunrise;                // at SunriseAltitude(height): rise = sunrise, set = sunset.
                                      // Its state is "up all day" / "down all day", and its
                                      // `above` the day length.
    Crossings civil;                  // -6 degrees: rise = civil dawn, set = civil dusk
    Crossings nautical;               // -12 degrees
    Crossings astronomical;           // -18 degrees
    std::optional<Crossings> custom;  // the caller's altitude, when one was given
    std::optional<Noon> noon;         // absent only when no upper transit falls in the day
};

struct EventOptions {
    Refraction refraction;                 // used for solar noon's elevation only
    std::optional<double> customAltitude;  // degrees, true altitude, -90..90
};

// All events of the local date `localDate` in `zone` for the observer. Found by
// bracketing between the elevation's extremes (around transit and antitransit)
// and TOMS Algorithm 748 (Boost.Math) on each monotonic piece; times within a
// millisecond of the model. About 200 microseconds.
// Status: observer, refraction or custom altitude out of range; NoSuchCivilTime;
// DayOutOfRange when the day's local midnight is outside the years 1900 to 2100.
Result<DayEvents> SunEvents(const Observer& observer, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options = {});

// The same on the track's observer, reusing the nodes the track already holds
// (and its shared nodes): consecutive days on one track compute about one node
// a day instead of five or six, with the same results to the bit. The track's
// own refraction is not used; options.refraction is.
Result<DayEvents> SunEvents(SunTrack& track, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options = {});

// The crossings of one altitude (degrees, true) on the local date; status as above.
Result<Crossings> AltitudeCrossings(const Observer& observer, const Zone& zone,
                                    const CivilDate& localDate, double altitude);

}  // namespace azelo::precise
