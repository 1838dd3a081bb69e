// The cubic through four nodes of the apparent sun, shared by the track and
// the shared nodes so that both give the same bits for the same instant.
// Internal to the module.
#pragma once

#include <array>
#include <cstdint>

#include "precise/position.hpp"

namespace azelo::precise::detail {

using NodeWindow = std::array<ApparentSun, 4>;  // the nodes at -1, 0, 1, 2 around an instant

// The instant of node `index`: index * SunTrack::kNodeSpacing after 1970-01-01T00:00:00Z.
Instant NodeTime(std::int64_t index);
// Makes right ascension continuous across the window (it passes 2 pi once a year).
void Unwrap(NodeWindow& window);
// The Lagrange cubic through the window at u (0 <= u < 1 between nodes 0 and 1).
ApparentSun Interpolate(const NodeWindow& window, double u);
// Apparent sidereal time at t, radians: the earth rotation angle of UT1 = UTC
// plus the sun's stored sidereal-minus-rotation term.
double Sidereal(Instant t, const ApparentSun& sun);

}  // namespace azelo::precise::detail
