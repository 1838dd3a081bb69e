// The steps every body's chain shares: UTC instants as ERFA's two-part dates,
// TT from them, and a geocentric direction to the true equator and equinox of
// date. Internal to the module.
#pragma once

#include "precise/position.hpp"

namespace azelo::precise::detail {

// A two-part quasi Julian date: the day's start and its fraction, the form
// eraUtctai asks for so that a day with a leap second is handled.
struct TwoPartDate {
    double day;
    double fraction;
};
TwoPartDate SplitUtc(Instant t);
// TT of a UTC date through ERFA's table of leap seconds, kept at the last one
// after it ends, with TT = UTC + 32.184 s before 1960 (ERFA's "dubious year").
TwoPartDate TerrestrialTime(const TwoPartDate& utc);
// A geocentric apparent direction in the GCRS (any length) and the distance
// (AU) as the place of date at UTC `utc` and TT `tt`: bias, precession and
// nutation (IAU 2000B), with the sidereal term of UT1 taken as UTC.
ApparentSun PlaceOfDate(const double gcrs[3], double distance, const TwoPartDate& utc,
                        const TwoPartDate& tt);
// The checks of one position's inputs, the first that fails: the instant, the
// observer, the atmosphere, dut1.
Status CheckPosition(const Observer& observer, Instant t, const Refraction& refraction,
                     double dut1);

}  // namespace azelo::precise::detail
