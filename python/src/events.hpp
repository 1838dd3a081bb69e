// The day's events for arrays of local dates and sites, as the columns of the
// table of answers, on nodes shared by every site and thread.
#pragma once

#include <cstdint>
#include <vector>

#include "answers/answers.hpp"
#include "precise/precise.hpp"
#include "python/src/broadcast.hpp"
#include "python/src/times.hpp"

namespace azelo::python {

struct EventsJob {
    Shape shape;          // the output's
    Operand operands[4];  // date (int64 ticks), latitude, longitude, height (double)
    TimeUnit unit;        // of the date ticks: a tick's UTC date is the local date
    precise::Zone zone;
    bool refraction = true;  // noon's elevation in the standard air at the site's height
    const precise::HorizonProfile* horizon = nullptr;  // the real horizon, or none
    std::vector<double> angles;                        // further altitudes, degrees
    std::vector<double> azimuths;                      // compass degrees to pass
    // The horizon of sunrise and sunset below the level: `dip` degrees, or a
    // sea-level horizon's dip from each site's height.
    double dip = 0;
    bool dipFromHeight = false;
    std::int64_t firstDay = 0;  // span of the valid dates, days since 1970
    std::int64_t lastDay = -1;
};

// Where one answer's values go, by its kind: times as datetime64[ns] and
// spans as timedelta64[ns] (NaT where absent), angles and numbers as float64
// (NaN), flags as bool (false), words as `width` UCS-4 code points ("").
struct ColumnOut {
    const answers::DayColumn* column = nullptr;
    void* data = nullptr;
};
struct EventsOut {
    std::vector<ColumnOut> columns;  // in the table's order
};

// The code points of a word column's array: the answer's width.
std::size_t WordWidth(const answers::DayColumn& column);
// One value into its column's array at index i.
void PutValue(const ColumnOut& out, std::ptrdiff_t i, const answers::Value& value);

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
