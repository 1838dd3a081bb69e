#include "precise/surfaces.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace azelo::precise {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kDegrees = 180 / std::numbers::pi;

struct Vector {
    double x, y, z;
};

double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The angle between two unit vectors, degrees. atan2 of the cross and dot
// products keeps its precision near 0 and 180, where acos of the dot loses it.
double AngleBetween(const Vector& a, const Vector& b) {
    const Vector cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(Dot(cross, cross)), Dot(a, b)) * kDegrees;
}

// A direction given by its compass azimuth and its angle from the zenith, as
// a unit vector of east, north and up.
Vector Direction(double azimuth, double zenith) {
    const double a = azimuth * kRadians, z = zenith * kRadians;
    return {std::sin(z) * std::sin(a), std::sin(z) * std::cos(a), std::cos(z)};
}

}  // namespace

std::optional<Shadow> PoleShadow(const Horizontal& sun, double height) {
    if (!(sun.elevation > 0)) return std::nullopt;
    const double azimuth = std::fmod(sun.azimuth + 180, 360);
    return Shadow{height / std::tan(sun.elevation * kRadians),
                  azimuth < 0 ? azimuth + 360 : azimuth};
}

double IncidenceAngle(const Horizontal& sun, const Surface& surface) {
    return AngleBetween(Direction(sun.azimuth, 90 - sun.elevation),
                        Direction(surface.azimuth, surface.tilt));
}

// The tracker's rotation, from Lorenzo, Narvarte and Muñoz, "Tracking and
// back-tracking", Progress in Photovoltaics 19 (2011) 747-753, and Anderson
// and Mikofski, "Slope-Aware Backtracking for Single-Axis Trackers", NREL
// TP-5K00-76626 (2020), on level ground. With the sun's apparent zenith
// angle Z and azimuth A, and the axis toward Ax:
//   ideal        R = atan2(sin Z sin(A - Ax), cos Z)
//   backtracking R = R - sign(R) acos(cos R / GCR)   when cos R / GCR < 1
//   limit        R clipped to -max..max
// R is the sun's direction projected on the plane across the axis, so the
// panel's normal lies in that plane at R from the zenith.
std::optional<TrackerState> TrackerAt(const Horizontal& sun, const Tracker& tracker) {
    if (sun.elevation < 0) return std::nullopt;
    // The sun in the tracker's frame: x toward the side 90 degrees clockwise
    // of the axis, y along the axis, z up.
    const double z = (90 - sun.elevation) * kRadians;
    const double relative = (sun.azimuth - tracker.axisAzimuth) * kRadians;
    const Vector toSun{std::sin(z) * std::sin(relative), std::sin(z) * std::cos(relative),
                       std::cos(z)};
    double rotation = std::atan2(toSun.x, toSun.z);
    if (tracker.groundCoverage && *tracker.groundCoverage > 0) {
        const double shade = std::cos(rotation) / *tracker.groundCoverage;
        if (shade < 1) rotation -= std::copysign(std::acos(shade), rotation);
    }
    const double limit = tracker.maxAngle * kRadians;
    rotation = std::clamp(rotation, -limit, limit);
    const Vector normal{std::sin(rotation), 0, std::cos(rotation)};
    return TrackerState{rotation * kDegrees, AngleBetween(toSun, normal)};
}

}  // namespace azelo::precise
