// UTC instants as ERFA's two-part dates, and TT from them: one conversion for
// every body's chain. Internal to the module.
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

}  // namespace azelo::precise::detail
