// The searches behind the planning events (any azimuth, the real horizon),
// on a day seen as seconds after local midnight. Internal to the module:
// events.cpp gives them its day and its monotonic pieces.
#pragma once

#include <functional>
#include <vector>

#include "precise/events.hpp"

namespace azelo::precise::detail {

// The day as events.cpp splits it: the geometric position at x seconds after
// midnight, and the ends of the pieces on which the elevation only rises or
// only falls, with the elevations there.
struct DayCurve {
    Instant midnight;
    double length = 0;                                     // seconds
    std::function<Horizontal(double)> geometric;           // topocentric, without refraction
    const std::vector<double>* pieceEnds = nullptr;        // 0 first, length last
    const std::vector<double>* pieceElevations = nullptr;  // degrees, true
};

// The first passage of each azimuth (compass degrees) with the sun's centre
// above `lowest` (degrees, true). Samples every 20 minutes (every minute near
// the zenith, where the azimuth turns fast), then TOMS 748 on the sun's
// distance from the azimuth's vertical plane: an azimuth touched for less than
// a sample's span at the turn of the tropical sun's azimuth may be missed.
std::vector<AzimuthPassage> FirstPassages(const DayCurve& day, const std::vector<double>& azimuths,
                                          double lowest, const Refraction& refraction);

// The sun against the profile, every stretch above it whatever its length.
// The day is broken where the sun's azimuth passes a vertex of the profile
// or turns back, so that between two breaks the sun's height above the
// profile is smooth; a stretch with both ends on one side whose slopes say
// it bends toward the other is searched for its extreme (a glimpse through a
// gap, or over a ridge its arc just tops), and each change of side is solved
// with TOMS 748. Only the stretches where the apparent elevation lies between
// the profile's lowest and highest points are searched.
DirectSun DirectSunOf(const DayCurve& day, const HorizonProfile& horizon,
                      const Refraction& refraction);

}  // namespace azelo::precise::detail
