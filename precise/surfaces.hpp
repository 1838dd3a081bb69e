// The sun on things that stand on the ground: a vertical pole's shadow, a
// fixed flat surface (a roof, a panel) and a horizontal single-axis tracker.
// Each takes the sun's position as the model gives it (apparent when
// refraction was asked for) and returns angles in degrees; none can fail.
// A table prepares a surface or a tracker once (FixedSurface, SingleAxisTracker)
// and the sun's direction once per row (DirectionOf), so that a row with every
// column costs little more than the position.
#pragma once

#include <optional>

#include "precise/position.hpp"

namespace azelo::precise {

// The ranges of what these take.
inline constexpr double kTallestPole = 10000;          // metres
inline constexpr double kMostTilt = 180;               // degrees from horizontal
inline constexpr double kMostTrackerAngle = 90;        // degrees either way
inline constexpr double kMostGroundCoverage = 1;       // panel width / row pitch
inline constexpr double kFullCircle = 360;             // compass degrees

// The shadow of a vertical pole on level ground.
struct Shadow {
    double length = 0;   // metres (the pole's unit), height / tan(elevation)
    double azimuth = 0;  // compass degrees the shadow points to, 0 <= azimuth < 360
};
// The shadow of a pole `height` metres tall (>= 0); none while the sun's
// elevation is not above 0.
std::optional<Shadow> PoleShadow(const Horizontal& sun, double height);

// A flat surface: its tilt from horizontal, degrees 0..180 (90 a wall, 180
// facing the ground), and the compass direction its face looks to, 0..360.
struct Surface {
    double tilt = 0;
    double azimuth = 180;
};

// A horizontal single-axis tracker.
struct Tracker {
    double axisAzimuth = 180;  // compass degrees the axis points to, 0..360
    double maxAngle = 90;      // the rotation's limit either way, degrees 0..90
    // Ground coverage ratio, 0..1 (panel width / row pitch): with one above 0
    // the tracker backtracks so that a row never shades the next; without, it
    // follows the sun as far as maxAngle.
    std::optional<double> groundCoverage;
};
struct TrackerState {
    // Degrees, positive when the panel turns toward the side 90 degrees
    // clockwise of the axis (west for an axis pointing south), 0 flat.
    double rotation = 0;
    double incidence = 0;  // degrees between the sun and the panel's normal, 0..180
};

// The angle between the sun and the surface's normal, degrees 0..180; above 90
// the sun is behind the surface (also at night: the geometry alone).
double IncidenceAngle(const Horizontal& sun, const Surface& surface);
// Where the tracker turns for the sun; none while the sun's elevation is below 0.
std::optional<TrackerState> TrackerAt(const Horizontal& sun, const Tracker& tracker);

// The direction of a position (SunDirection, position.hpp); a track gives it
// with the position itself (SunTrack::At).
SunDirection DirectionOf(const Horizontal& sun);
// As PoleShadow above.
std::optional<Shadow> PoleShadow(const SunDirection& sun, double height);

// A surface prepared for many positions.
class FixedSurface {
  public:
    explicit FixedSurface(const Surface& surface);
    double Incidence(const SunDirection& sun) const;  // as IncidenceAngle

  private:
    SunDirection normal_;
};

// A tracker prepared for many positions.
class SingleAxisTracker {
  public:
    explicit SingleAxisTracker(const Tracker& tracker);
    std::optional<TrackerState> At(const SunDirection& sun) const;  // as TrackerAt

  private:
    Tracker tracker_;
    double alongEast_ = 0, alongNorth_ = 0;  // the axis's direction
    double limitSin_ = 1, limitCos_ = 0;     // of maxAngle
};

}  // namespace azelo::precise
