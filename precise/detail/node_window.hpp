// The cubic through four nodes of a body's apparent place, shared by the track
// and the shared nodes so that both give the same bits for the same instant.
// Internal to the module.
#pragma once

#include <array>
#include <cstdint>

#include "precise/position.hpp"

namespace azelo::precise::detail {

using NodeWindow = std::array<ApparentPlace, 4>;  // the nodes at -1, 0, 1, 2 around an instant

// The instant of node `index`: index * spacing (seconds) after 1970-01-01T00:00:00Z.
inline Instant NodeTime(std::int64_t index, double spacing) {
    return Instant{Seconds{static_cast<double>(index) * spacing}};
}
// Makes right ascension continuous across the window (the sun's passes 2 pi once a year).
void Unwrap(NodeWindow& window);
// The Lagrange cubic through the window at u (0 <= u < 1 between nodes 0 and 1).
ApparentPlace Interpolate(const NodeWindow& window, double u);
// Apparent sidereal time at t, radians: the earth rotation angle of UT1 = UTC
// plus the stored sidereal-minus-rotation term.
double Sidereal(Instant t, const ApparentPlace& sun);

}  // namespace azelo::precise::detail
