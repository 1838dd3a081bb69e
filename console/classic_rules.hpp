// The console dialogue's own rules around the classic model, which its table
// and the option mode's classic tables both follow.
#pragma once

#include <cmath>

namespace azelo::console {

// A coordinate within this of 0 is moved to it, where the model would divide by zero.
inline constexpr double kNudge = 0.00001;

// The coordinate, or +kNudge when it lies strictly within kNudge of 0.
inline double MovedOffZero(double degrees) {
    return degrees > -kNudge && degrees < kNudge ? kNudge : degrees;
}

// The dialogue's zone: longitude / 15 truncated toward zero, in hours.
inline double LongitudeZoneHours(double longitude) {
    return std::trunc(longitude / 15);
}

// The dialogue's row count: the span over the step, plus one, rounded (halves
// away from zero), so the last row can lie up to half a step past the stop.
// Negative for a negative step.
inline double TableRowCount(double spanMinutes, double stepMinutes) {
    return std::round(spanMinutes / stepMinutes + 1);
}

}  // namespace azelo::console
