// The sun's prepared nodes, and whether ERFA's table of leap seconds still
// agrees with the one they were made with.
#include <erfa.h>
#include <erfaextra.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "precise/detail/sun_node_data.hpp"
#include "precise/position.hpp"

namespace azelo::precise {

namespace detail {

PreparedNodes TrustedSunNodes(const eraLEAPSECOND* installed, int count) {
    PreparedNodes nodes{kSunNodeFirst, kSunNodeFirst + kSunNodeCount, kSunNodeData};
    if (count == kSunNodeLeapSecondCount &&
        std::memcmp(installed, kSunNodeLeapSeconds, sizeof *installed * count) == 0)
        return nodes;  // the table itself, as nearly always
    const auto same = [](const eraLEAPSECOND& a, const eraLEAPSECOND& b) {
        return a.iyear == b.iyear && a.month == b.month && a.delat == b.delat;
    };
    int i = 0;
    while (i < count && i < kSunNodeLeapSecondCount && same(installed[i], kSunNodeLeapSeconds[i]))
        ++i;
    if (i == count && i == kSunNodeLeapSecondCount) return nodes;
    // The first change the two tables see differently: TT moves from its
    // first day on. The node at 0h of the day before keeps its value (ERFA
    // spreads a leap second over the day's end), but it is left out too.
    const auto months = [](const eraLEAPSECOND& c) { return c.iyear * 12 + c.month; };
    const eraLEAPSECOND& change = i == count                     ? kSunNodeLeapSeconds[i]
                                  : i == kSunNodeLeapSecondCount ? installed[i]
                                  : months(installed[i]) < months(kSunNodeLeapSeconds[i])
                                      ? installed[i]
                                      : kSunNodeLeapSeconds[i];
    using namespace std::chrono;
    const std::int64_t day =
        sys_days{year{change.iyear} / month{static_cast<unsigned>(change.month)} / 1}
            .time_since_epoch()
            .count();
    nodes.end = std::clamp(day - 1, nodes.first, nodes.end);
    return nodes;
}

}  // namespace detail

PreparedNodes SunPreparedNodes() {
    eraLEAPSECOND* table = nullptr;
    const int count = eraGetLeapSeconds(&table);
    return detail::TrustedSunNodes(table, count);
}

}  // namespace azelo::precise
