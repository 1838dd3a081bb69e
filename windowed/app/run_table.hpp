// What the classic and the precise Run share about a table's times.
#pragma once

#include <cstdint>

namespace azelo {

// The number of steps from startHours to stopHours by increment minutes, plus
// one, rounded half away from zero and held where 16 bits hold it.
std::int16_t StepCount(double startHours, double stopHours, std::int16_t increment);

// A minute count as the time of day hh * 100 + mm, whole days taken off. A
// fraction of a minute is dropped, unless only rounding put it below a whole one.
int TimeOfDayHHMM(double minutes);

}  // namespace azelo
