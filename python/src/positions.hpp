// Positions for arrays: every (time, site) of a broadcast shape, on nodes
// shared by every site and thread, with what a row can carry beside the
// position (the solar geometry, a surface, a tracker, a shadow, the horizon).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "precise/precise.hpp"
#include "python/src/broadcast.hpp"
#include "python/src/times.hpp"

namespace azelo::python {

// The inputs of a walk, in the order of PositionJob::operands: the time
// (int64 ticks), then doubles.
enum Slot : std::size_t {
    kTime,
    kLatitude,
    kLongitude,
    kHeight,
    kDut1,         // seconds
    kPressure,     // hPa, when PositionJob::air.pressure
    kTemperature,  // degrees Celsius, when PositionJob::air.temperature
    kParameter,    // the first of the kind's own (tilt, axis azimuth, pole height)
};

// The air of refraction: the standard air at each site's height, with a
// pressure or temperature given (an operand each) in place of its own, or no
// refraction at all.
struct Air {
    bool refraction = true;
    bool pressure = false;
    bool temperature = false;
};
// The refraction for a site's height and the given pressure and temperature
// (read only when `air` says they are given).
precise::Refraction RefractionAt(const Air& air, double height, double pressure,
                                 double temperature);

// What a walk gives besides the azimuth and elevation, with its parameters
// (operands from kParameter on) and its columns (PositionOut::columns).
enum class Kind {
    Position,  // nothing more
    // columns: true elevation, declination, right ascension, hour angle,
    // equation of time (minutes), distance (AU)
    Geometry,
    Surface,  // parameters: tilt, surface azimuth; column: incidence
    // parameters: axis azimuth, largest angle, and the ground coverage ratio
    // when `groundCoverage`; columns: tracker angle, its incidence
    Tracker,
    Shadow,   // parameter: pole height; columns: length, azimuth
    Horizon,  // columns: none; `visible` (with PositionJob::horizon)
    Moon,     // the moon's azimuth and elevation; columns: distance (km), illuminated fraction
};
inline constexpr std::size_t kMostColumns = 6;
std::size_t ColumnCount(Kind kind);  // of PositionOut::columns

struct PositionJob {
    Shape shape;  // the output's
    // By Slot, each broadcast to `shape`; the air's are empty (no data) when not given.
    Operand operands[kMaxOperands];
    TimeUnit unit;  // of the time ticks
    Air air;        // refraction, or none
    Kind kind = Kind::Position;
    bool groundCoverage = false;                       // a tracker's third parameter is given
    const precise::HorizonProfile* horizon = nullptr;  // for Kind::Horizon
    TimeSpan span;                                     // of the valid instants (ScanTimes)
};

struct PositionOut {
    double* azimuth = nullptr;  // degrees, C order, ElementCount(shape) each
    double* elevation = nullptr;
    double* columns[kMostColumns] = {};  // the kind's, in its order
    bool* visible = nullptr;             // Kind::Horizon
};

// Fills the outputs on `threads` threads. Every input must have been
// checked; NaN or NaT in any input gives NaN in every output (false in
// `visible`).
void ComputePositions(const PositionJob& job, const PositionOut& out, int threads);

}  // namespace azelo::python
