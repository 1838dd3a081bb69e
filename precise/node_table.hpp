// Nodes of a body prepared before the program runs: the sun's daily nodes of
// 1900-2100, made when Azelo is built with the very calls of its ephemeris.
#pragma once

#include <cstdint>

#include "precise/position.hpp"

namespace azelo::precise {

struct PreparedNodes {
    std::int64_t first = 0;  // the index of nodes[0] (time / the body's node spacing)
    std::int64_t end = 0;    // one past the last node that may be used
    const ApparentPlace* nodes = nullptr;

    // Node `index`, or nullptr when it is not prepared.
    const ApparentPlace* Find(std::int64_t index) const {
        return index >= first && index < end ? nodes + (index - first) : nullptr;
    }
};

}  // namespace azelo::precise
