// The last step of every position, shared by the direct chain and the track:
// hour angle, parallax and the horizon frame. Internal to the module.
#pragma once

#include "precise/position.hpp"

namespace azelo::precise {

// The observer's place on the WGS84 ellipsoid.
detail::ObserverPlace PlaceOf(const Observer& observer);

// The topocentric vector of a body toward north, east and up, astronomical units.
struct LocalVector {
    double north, east, up;
};
LocalVector TopocentricVector(const detail::ObserverPlace& place, double sidereal,
                              const ApparentPlace& body);

// The topocentric geometric position of the sun (or any body) for the apparent sidereal time
// `sidereal` (radians) at Greenwich.
Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal, const ApparentPlace& sun);
// The same, and the direction as a unit vector (east, north, up, level).
Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal, const ApparentPlace& sun,
                     SunDirection& direction);
// The same, and the body's distance from the observer, AU.
Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal, const ApparentPlace& body,
                     double& distance);
// Lifts a geometric position and its direction by the refraction in `air`.
void Refract(const Atmosphere& air, Horizontal& position, SunDirection& direction);

}  // namespace azelo::precise
