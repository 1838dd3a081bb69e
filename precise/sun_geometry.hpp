// The sun's place as solar tables give it, beside its azimuth and elevation:
// declination, hour angle, the equation of time and the earth-sun distance.
#pragma once

#include "precise/position.hpp"

namespace azelo::precise {

struct SolarGeometry {
    double declination = 0;     // degrees, geocentric apparent, north positive
    double rightAscension = 0;  // degrees, 0..360, true equator and equinox of date
    // The local apparent hour angle, degrees, -180..180: 0 at the upper
    // transit, negative before it (the morning), positive after.
    double hourAngle = 0;
    // Apparent minus mean solar time, minutes: positive when a sundial is
    // ahead of the clock of mean time (about +16 in early November).
    double equationOfTime = 0;
    double distance = 0;  // astronomical units, from the earth's centre
};

// The geometry of `sun` (the geocentric apparent sun at t, as ApparentSunAt,
// a track or a PositionReader gives it) for an observer at east `longitude`
// (degrees), with the earth's rotation at UT1 = UTC + dut1. NaN for a NaN t.
SolarGeometry GeometryOf(const ApparentSun& sun, Instant t, double longitude, Seconds dut1 = {});

}  // namespace azelo::precise
