// Positions for arrays: every (time, site) of a broadcast shape, on nodes
// shared by every site and thread.
#pragma once

#include <cstdint>
#include <optional>

#include "precise/precise.hpp"
#include "python/src/broadcast.hpp"
#include "python/src/times.hpp"

namespace azelo::python {

// The air of refraction: the standard air at each site's height, with a
// pressure or temperature given in place of its own, or no refraction at all.
struct Air {
    bool refraction = true;
    std::optional<double> pressure;     // hPa
    std::optional<double> temperature;  // degrees Celsius
};
precise::Refraction RefractionAt(const Air& air, double height);

struct PositionJob {
    Shape shape;               // the output's
    Operand operands[4];       // time (int64 ticks), latitude, longitude, height (double)
    TimeUnit unit;             // of the time ticks
    Air air;                   // refraction, or none
    precise::Seconds dut1{0};  // UT1 - UTC
    TimeSpan span;             // of the valid instants (ScanTimes)
};

// Fills azimuth and elevation (degrees, C order, ElementCount(shape) each) on
// `threads` threads. Every input must have been checked; NaN or NaT in any
// input gives NaN in both outputs.
void ComputePositions(const PositionJob& job, double* azimuth, double* elevation, int threads);

}  // namespace azelo::python
