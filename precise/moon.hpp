// The moon: its geocentric apparent place (the form a track interpolates), its
// place and light for an observer, and the instants of its principal phases.
#pragma once

#include <string_view>
#include <vector>

#include "precise/position.hpp"
#include "precise/status.hpp"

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
    double phaseAngle = 0;    // degrees at the moon between the sun and the earth: 0 full, 180 new
    double illumination = 0;  // the illuminated fraction of the disc, (1 + cos phaseAngle) / 2
    double elongation = 0;    // the moon's ecliptic longitude minus the sun's, degrees, 0..360
    bool waxing = false;      // elongation below 180 degrees: the lit part grows
};
MoonLight MoonLightOf(const ApparentSun& moon, const ApparentSun& sun);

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

// The topocentric place of a geocentric apparent moon for an observer at the
// apparent sidereal time `sidereal` (radians at Greenwich): its true position
// (no refraction), distance and diameter. Light is left at its defaults.
MoonPlace TopocentricMoon(const Observer& observer, double sidereal, const ApparentSun& moon);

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
