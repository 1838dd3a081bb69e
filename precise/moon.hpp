// The moon: its geocentric apparent place (the form a track interpolates), its
// place and light for an observer, and the instants of its principal phases.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "precise/events.hpp"
#include "precise/position.hpp"
#include "precise/status.hpp"
#include "precise/sun_nodes.hpp"
#include "precise/zones.hpp"

namespace azelo::precise {

// The moon's mean radius, km (IAU), for its angular diameter and its limb.
inline constexpr double kMoonRadiusKm = 1737.4;

// The geocentric apparent moon at one instant: ERFA's eraMoon98 at TT (the same
// UTC -> TT as the sun's) less the light time (about 1.3 s), turned to the true
// equator and equinox of date by the sun's bias-precession-nutation (IAU 2000B).
// No annual aberration: for a body that moves with the earth it cancels the
// light time's share of the earth's motion. Distance in astronomical units.
// Any instant; the range is the caller's to check.
ApparentSun ApparentMoonAt(Instant t);

// The moon's light from the geocentric places of the moon and the sun (both of
// date, as ApparentMoonAt and ApparentSunAt give them).
struct MoonLight {
    double illumination = 0;  // the illuminated fraction of the disc, (1 + cos phase angle) / 2
    bool waxing = false;      // the moon less than 180 degrees east of the sun: the lit part grows
};
MoonLight MoonLightOf(const ApparentSun& moon, const ApparentSun& sun);
// The phase angle, degrees at the moon between the sun and the earth: 0 full, 180 new.
double PhaseAngle(const MoonLight& light);

// Where the moon's centre stands for the observer, and its light.
struct MoonPlace {
    Horizontal position;  // topocentric; apparent with refraction when it was asked for
    double distance = 0;  // km from the observer to the moon's centre
    double diameter = 0;  // degrees: the topocentric angular diameter
    MoonLight light;
};

// The moon at one instant through the full chain, as SunPosition does for the
// sun: parallax from the observer's place (up to about a degree), the earth's
// rotation at UT1 = UTC + dut1, refraction when asked. Status as SunPosition's.
Result<MoonPlace> MoonPosition(const Observer& observer, Instant t, const Refraction& refraction,
                               double dut1 = 0);

// The true altitude of the moon's centre, degrees, when its upper limb touches
// the horizon with 34' of refraction, for its distance from the observer in AU.
double MoonRiseAltitude(double distance);

// The moon as a body of the model: its ephemeris on nodes five hours apart
// (measured against ApparentMoonAt at 60,000 instants of 1900-2100: at most
// 2.1e-5 degrees, within the sun track's 5e-5; four hours would give 8e-6,
// six 4.3e-5), its mean day of 24 h 50.5 min between upper transits, and
// MoonRiseAltitude.
extern const Body kMoon;

// The moon for one observer at many instants, as a track gives the sun: its
// place, distance, diameter and light interpolated on the moon's nodes and the
// sun's (shared ones when given, such as Nodes::Covering(first, last, threads,
// kMoon); they must outlive the track). Within 0.00005 degrees of
// MoonPosition. Not for sharing between threads.
class MoonTrack {
  public:
    MoonTrack() = default;  // an empty track: use Make
    // Status as for MoonPosition, without the instant.
    static Result<MoonTrack> Make(const Observer& observer, const Refraction& refraction,
                                  const Nodes* sharedMoon = nullptr,
                                  const Nodes* sharedSun = nullptr, double dut1 = 0);
    // The moon at t; status InstantOutOfRange outside the years 1900 to 2100.
    Result<MoonPlace> At(Instant t) { return At(t, dut1_); }
    // The same with another UT1 - UTC (seconds, within kMostDut1) than the track's.
    Result<MoonPlace> At(Instant t, double dut1);
    Track& moon() { return moon_; }  // the moon's own track, for its events
    Track& sun() { return sun_; }    // the sun's, for its light

  private:
    Track moon_, sun_;
    Refraction refraction_;
    double dut1_ = 0;
    detail::ObserverPlace place_;
};

// The moon's day on a local date: rising and setting of its upper limb,
// upper transit, and its light at local noon.
struct MoonDay {
    Instant midnight;      // start of the local date (UTC instant)
    Instant nextMidnight;  // start of the next local date
    // Rise and set, each the first of the date (absent when there is none);
    // state AboveAllDay or BelowAllDay when the moon neither rises nor sets.
    Crossings riseSet;
    // The first upper culmination of the date: its elevation apparent when
    // refraction was asked for, else true. A lunar day is 24 h 50 min, so
    // about one date a month has none.
    std::optional<Noon> transit;
    MoonLight noonLight;  // at the date's local noon (12:00, or the first instant after it)
    // The principal phase whose instant falls on the date, else
    // PhaseBetween(noonLight).
    std::string_view phase;
};
struct MoonEventOptions {
    Refraction refraction;  // for the transit's elevation
    double dip = 0;  // degrees the horizon lies below the level, 0..kMostDip (DipOfHorizon)
};
// The moon's events on the local date in `zone`, on the moon track's nodes
// (consecutive dates on one track share them). Status as for SunEvents.
Result<MoonDay> MoonEvents(MoonTrack& track, const Zone& zone, const CivilDate& localDate,
                           const MoonEventOptions& options = {});

// The principal phases: the moon's geocentric apparent ecliptic longitude minus
// the sun's at 0, 90, 180 and 270 degrees.
enum class MoonPhase { New, FirstQuarter, Full, LastQuarter };
std::string_view PhaseName(MoonPhase phase);  // "new moon", "first quarter", "full moon", ...

struct PhaseInstant {
    MoonPhase phase = MoonPhase::New;
    Instant time;         // UTC, solved to within 0.1 s of the model
    double distance = 0;  // km, geocentric, at that instant
};
// Every principal phase at or after `from` and before `to`, in order. Status
// InstantOutOfRange when either end is outside the years 1900 to 2100 (`to`
// may be the range's end itself). About 2 milliseconds a month.
Result<std::vector<PhaseInstant>> MoonPhases(Instant from, Instant to);

// The name of the moon's phase at a moment between principal phases:
// "waxing crescent", "waxing gibbous", "waning gibbous" or "waning crescent".
std::string_view PhaseBetween(const MoonLight& light);

}  // namespace azelo::precise
