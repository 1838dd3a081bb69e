// Turning a position function of time into curve pieces above the horizon,
// with as many points as keep straight chords on the sun's track. Internal to
// the chart module.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "chart/sun_path.hpp"

namespace azelo::chart::detail {

// Where the sun stands at a moment (compass degrees, degrees); nullopt where
// the model has no answer (outside its years).
struct Position {
    double azimuth = 0;
    double elevation = 0;
};
using PositionAt = std::function<std::optional<Position>(precise::Instant)>;
using OffsetAt = std::function<std::chrono::seconds(precise::Instant)>;

struct Sampling {
    precise::Seconds step{240};  // the first pass's spacing
    // The model's own resolution in time: the classic engine answers in whole
    // minutes of hour angle, so nothing finer than that is asked of it.
    precise::Seconds quantum{0};
};

// The pieces of the track from `from` to `to` that lie at or above the
// horizon (elevation 0), each starting and ending on it where the sun
// crosses it, refined until every chord is within kChordTolerance. The
// moments in `also` (in order; such as the transits, where the path is
// highest) are points of it too.
// Every point is given `date`.
std::vector<std::vector<SkyPoint>> SampleTrack(const PositionAt& position, const OffsetAt& offset,
                                               const precise::CivilDate& date,
                                               precise::Instant from, precise::Instant to,
                                               const Sampling& sampling,
                                               const std::vector<precise::Instant>& also = {});

// The angle between two directions of the sky, degrees.
double Separation(double azimuth1, double elevation1, double azimuth2, double elevation2);
// The angular distance of a direction from the great circle through a and b, degrees.
double DistanceFromChord(const Position& a, const Position& b, const Position& point);

}  // namespace azelo::chart::detail
