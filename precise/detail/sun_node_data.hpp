// The sun's daily nodes made when Azelo is built (generate_sun_nodes.cpp
// writes their definitions), and the leap seconds they were made with.
// Internal to the module.
#pragma once

#include <erfa.h>
#include <erfaextra.h>

#include <cstdint>

#include "precise/position.hpp"

namespace azelo::precise::detail {

extern const std::int64_t kSunNodeFirst;  // the day of the first node, days since 1970-01-01
extern const std::int64_t kSunNodeCount;
extern const ApparentPlace kSunNodeData[];  // ApparentSunAt at 0h UTC of each day
extern const int kSunNodeLeapSecondCount;
extern const eraLEAPSECOND kSunNodeLeapSeconds[];  // ERFA's table when the nodes were made

// The nodes that hold with ERFA's table of leap seconds `installed` (`count`
// changes of TAI - UTC, each from the first of a month): all of them when it
// is the nodes' own table, else those before the day before the first change
// where the two differ.
PreparedNodes TrustedSunNodes(const eraLEAPSECOND* installed, int count);

}  // namespace azelo::precise::detail
