// The moon for arrays: its nodes for the positions' walk (positions.hpp,
// Kind::Moon), and the events columns for every (date, site) on nodes shared
// by every site and thread.
#pragma once

#include <cstdint>

#include "python/src/events.hpp"

namespace azelo::python {

// The moon's nodes over a span of seconds (as TimeSpan has it), when there are
// no more of them than `worth` (what the elements would compute without them);
// none otherwise. The choice depends on the whole input only, never on the threads.
precise::Nodes MoonNodesFor(double first, double last, std::ptrdiff_t worth, int threads);

inline constexpr std::size_t kPhaseNameLength = 15;  // "waxing crescent"
struct MoonEventsOut {
    std::int64_t* moonrise;    // datetime64[ns], NaT where there is none
    double* moonriseAzimuth;   // degrees, NaN where there is no moonrise
    std::int64_t* transit;     // datetime64[ns]
    double* transitElevation;  // degrees
    std::int64_t* moonset;     // datetime64[ns]
    double* moonsetAzimuth;    // degrees
    double* illumination;      // at local noon
    char32_t* phase;           // kPhaseNameLength code points each
};
// Fills every output (C order) on `threads` threads; inputs checked first.
void ComputeMoonEvents(const EventsJob& job, const MoonEventsOut& out, int threads);

}  // namespace azelo::python
