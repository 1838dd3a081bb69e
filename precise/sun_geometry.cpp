#include "precise/sun_geometry.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/detail/node_window.hpp"

namespace azelo::precise {

namespace {

constexpr double kMinutesPerRadian = 1440 / ERFA_D2PI;

}  // namespace

SolarGeometry GeometryOf(const ApparentSun& sun, Instant t, double longitude, Seconds dut1) {
    const Instant ut1 = t + dut1;
    const double sidereal = detail::Sidereal(ut1, sun);
    // Greenwich's apparent solar time is the sun's hour angle there plus 12 h;
    // its mean solar time is UT1's time of day.
    const double day = ut1.time_since_epoch().count() / ERFA_DAYSEC;
    const double meanSolar = ERFA_D2PI * (day - std::floor(day));
    const double apparentSolar = sidereal - sun.rightAscension + ERFA_DPI;
    return {sun.declination * ERFA_DR2D, eraAnp(sun.rightAscension) * ERFA_DR2D,
            eraAnpm(sidereal + longitude * ERFA_DD2R - sun.rightAscension) * ERFA_DR2D,
            eraAnpm(apparentSolar - meanSolar) * kMinutesPerRadian, sun.distance};
}

}  // namespace azelo::precise
