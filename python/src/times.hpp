// numpy's datetime64 values, of any unit, as the model's instants and dates.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "precise/precise.hpp"
#include "python/src/broadcast.hpp"

namespace azelo::python {

inline constexpr std::int64_t kNat = std::numeric_limits<std::int64_t>::min();

// One element of a walk over (time, latitude, longitude, height): the time's
// raw datetime64 value and the site. Missing when any of them is NaT or NaN.
struct TimeAndSite {
    std::int64_t ticks = kNat;
    double latitude = 0, longitude = 0, height = 0;
    bool Missing() const {
        return ticks == kNat || std::isnan(latitude) || std::isnan(longitude) || std::isnan(height);
    }
};
inline TimeAndSite TimeAndSiteAt(const Cursor& cursor) {
    return {*reinterpret_cast<const std::int64_t*>(cursor.At(0)),
            *reinterpret_cast<const double*>(cursor.At(1)),
            *reinterpret_cast<const double*>(cursor.At(2)),
            *reinterpret_cast<const double*>(cursor.At(3))};
}

// A datetime64 unit such as "ns", "s", "D", "M" with its multiplier ("10ms": 10).
class TimeUnit {
  public:
    // false for a unit numpy does not have ("generic" included: no unit at all).
    bool Parse(std::string_view unit, std::int64_t count);
    // The instant of a value: seconds since 1970 (NaN for NaT).
    precise::Instant InstantOf(std::int64_t value) const;
    // The calendar date a value falls on (UTC): days since 1970-01-01, floored.
    std::int64_t DayOf(std::int64_t value) const;
    // Whether it counts calendar months ("Y", "M"), not a fixed length.
    bool Calendar() const { return months_; }

  private:
    bool months_ = false;   // "Y" and "M": calendar months, not a fixed length
    std::int64_t num_ = 1;  // seconds = value * num_ / den_ (or months = value * num_)
    std::int64_t den_ = 1;
};

// One pass over the instants of an array (walked over its own shape): the
// first outside the model's years (flat index, -1 for none) and the span of
// the others, NaT left out (first > last when there is none).
struct TimeSpan {
    double first = std::numeric_limits<double>::infinity();  // seconds since 1970
    double last = -std::numeric_limits<double>::infinity();
};
struct TimeScan {
    std::ptrdiff_t firstBad = -1;
    TimeSpan span;
};
TimeScan ScanTimes(const Shape& ownShape, const Operand& times, const TimeUnit& unit,
                   int threads);  // threads as for the computation (0: one a core)

// datetime64[ns] of an instant, rounded to the nanosecond; NaT for NaN.
std::int64_t NanosecondsOf(precise::Instant t);

}  // namespace azelo::python
