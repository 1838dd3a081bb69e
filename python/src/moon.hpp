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

// Fills the moon's columns of the table of answers (`out`, in its order, C
// order) on `threads` threads; inputs checked first.
void ComputeMoonEvents(const EventsJob& job, const EventsOut& out, int threads);

}  // namespace azelo::python
