// The day's events for arrays of local dates and sites, the columns of the
// console program's events table, on nodes shared by every site and thread.
#pragma once

#include <cstdint>
#include <vector>

#include "precise/precise.hpp"
#include "python/src/broadcast.hpp"
#include "python/src/times.hpp"

namespace azelo::python {

// The time columns, in the console program's order.
inline constexpr const char* kEventTimes[] = {
    "astronomical_dawn", "nautical_dawn", "civil_dawn",       "sunrise", "noon", "sunset",
    "civil_dusk",        "nautical_dusk", "astronomical_dusk"};
inline constexpr int kEventTimeCount = 9;

struct EventsJob {
    Shape shape;          // the output's
    Operand operands[4];  // date (int64 ticks), latitude, longitude, height (double)
    TimeUnit unit;        // of the date ticks: a tick's UTC date is the local date
    precise::Zone zone;
    bool refraction = true;  // noon's elevation in the standard air at the site's height
    const precise::HorizonProfile* horizon = nullptr;  // the real horizon, or none
    std::vector<double> angles;                        // further altitudes, degrees
    // The horizon of sunrise and sunset below the level: `dip` degrees, or a
    // sea-level horizon's dip from each site's height.
    double dip = 0;
    bool dipFromHeight = false;
    std::int64_t firstDay = 0;                         // span of the valid dates, days since 1970
    std::int64_t lastDay = -1;
};

struct EventsOut {
    std::int64_t* times[kEventTimeCount];  // datetime64[ns], NaT where there is no event
    double* sunriseAzimuth;                // degrees, NaN where there is no sunrise
    double* noonElevation;
    double* sunsetAzimuth;
    char32_t* sun;                           // four code points each: "up", "down" or ""
    std::vector<std::int64_t*> rises, sets;  // one of each per angle, datetime64[ns]
    // With a horizon: the first and last direct sun (datetime64[ns]) and its
    // total (timedelta64[ns]).
    std::int64_t* firstDirect = nullptr;
    std::int64_t* lastDirect = nullptr;
    std::int64_t* directSun = nullptr;
};

// The first date (flat index over its own shape, -1 for none) whose day does
// not begin within the model's years in the zone; the span of the others.
struct DateScan {
    std::ptrdiff_t firstBad = -1;
    std::int64_t firstDay = 0, lastDay = -1;
};
DateScan ScanDates(const Shape& ownShape, const Operand& dates, const TimeUnit& unit,
                   const precise::Zone& zone);

// Fills every output (C order) on `threads` threads; inputs checked first.
void ComputeEvents(const EventsJob& job, const EventsOut& out, int threads);

}  // namespace azelo::python
