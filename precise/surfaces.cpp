#include "precise/surfaces.hpp"

#include <cmath>
#include <numbers>

namespace azelo::precise {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

std::optional<Shadow> PoleShadow(const SunDirection& sun, double height) {
    if (!(sun.elevation > 0)) return std::nullopt;
    const double azimuth = sun.azimuth + 180;
    return Shadow{height * sun.level / sun.up, azimuth >= 360 ? azimuth - 360 : azimuth};
}

SunDirection DirectionOf(const Horizontal& sun) {
    const double elevation = sun.elevation * kRadians, azimuth = sun.azimuth * kRadians;
    const double level = std::cos(elevation);
    return {level * std::sin(azimuth),
            level * std::cos(azimuth),
            std::sin(elevation),
            level,
            sun.azimuth,
            sun.elevation};
}

FixedSurface::FixedSurface(const Surface& surface)
    : normal_(DirectionOf({surface.azimuth, 90 - surface.tilt})) {}

double FixedSurface::Incidence(const SunDirection& sun) const {
    const double cosine = sun.east * normal_.east + sun.north * normal_.north + sun.up * normal_.up;
    return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * kDegrees;
}

SingleAxisTracker::SingleAxisTracker(const Tracker& tracker)
    : tracker_(tracker),
      alongEast_(std::sin(tracker.axisAzimuth * kRadians)),
      alongNorth_(std::cos(tracker.axisAzimuth * kRadians)),
      limitSin_(std::sin(tracker.maxAngle * kRadians)),
      limitCos_(std::cos(tracker.maxAngle * kRadians)) {}

// The tracker's rotation, from Lorenzo, Narvarte and Muñoz, "Tracking and
// back-tracking", Progress in Photovoltaics 19 (2011) 747-753, and Anderson
// and Mikofski, "Slope-Aware Backtracking for Single-Axis Trackers", NREL
// TP-5K00-76626 (2020), on level ground. With the sun's apparent zenith
// angle Z and azimuth A, and the axis toward Ax:
//   ideal        R = atan2(sin Z sin(A - Ax), cos Z)
//   backtracking R = R - sign(R) acos(cos R / GCR)   when cos R / GCR < 1
//   limit        R clipped to -max..max
// R is the sun's direction projected on the plane across the axis, so the
// panel's normal lies in that plane at R from the zenith. The sines and
// cosines of R follow from the projection itself, without more trigonometry.
std::optional<TrackerState> SingleAxisTracker::At(const SunDirection& sun) const {
    if (sun.elevation < 0) return std::nullopt;
    // The sun in the tracker's frame: x toward the side 90 degrees clockwise
    // of the axis, z up (the third, along the axis, is not needed).
    const double x = sun.east * alongNorth_ - sun.north * alongEast_;
    const double z = sun.up;
    double rotation = std::atan2(x, z);
    const double across = std::sqrt(x * x + z * z);
    double sinR = across > 0 ? x / across : 0;
    double cosR = across > 0 ? z / across : 1;
    if (tracker_.groundCoverage && *tracker_.groundCoverage > 0) {
        const double shade = cosR / *tracker_.groundCoverage;
        if (shade < 1) {
            const double back = std::copysign(std::acos(shade), rotation);
            const double sinBack = std::copysign(std::sqrt(1 - shade * shade), rotation);
            rotation -= back;
            const double sinNew = sinR * shade - cosR * sinBack;
            cosR = cosR * shade + sinR * sinBack;
            sinR = sinNew;
        }
    }
    const double limit = tracker_.maxAngle * kRadians;
    if (std::fabs(rotation) > limit) {
        rotation = std::copysign(limit, rotation);
        sinR = std::copysign(limitSin_, rotation);
        cosR = limitCos_;
    }
    // The angle to the panel's normal (sin R, 0, cos R).
    const double cosine = x * sinR + z * cosR;
    return TrackerState{rotation * kDegrees,
                        std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) * kDegrees};
}

std::optional<Shadow> PoleShadow(const Horizontal& sun, double height) {
    return PoleShadow(DirectionOf(sun), height);
}

double IncidenceAngle(const Horizontal& sun, const Surface& surface) {
    return FixedSurface(surface).Incidence(DirectionOf(sun));
}

std::optional<TrackerState> TrackerAt(const Horizontal& sun, const Tracker& tracker) {
    return SingleAxisTracker(tracker).At(DirectionOf(sun));
}

}  // namespace azelo::precise
