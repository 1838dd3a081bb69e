// A test tool: answers questions about local times in zones, one per line of
// standard input, for zone_transitions.py to compare with Python's zoneinfo.
//   L <zone> <local seconds>  ->  the UTC instant (POSIX seconds) of that local
//                                 clock time (seconds since 1970-01-01T00:00 on it)
//   U <zone> <POSIX seconds>  ->  the zone's offset at that instant, seconds
// A zone that cannot be made answers "unknown".
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "precise/zones.hpp"

namespace {

using namespace azelo::precise;

CivilTime CivilOfLocal(std::int64_t seconds) {
    using namespace std::chrono;
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t rest = seconds - days * 86400;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
             static_cast<int>(static_cast<unsigned>(date.day()))},
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<double>(rest % 60)};
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::map<std::string, Result<Zone>> zones;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        char kind = 0;
        std::string name;
        std::int64_t seconds = 0;
        in >> kind >> name >> seconds;
        auto found = zones.find(name);
        if (found == zones.end()) found = zones.emplace(name, ZoneFromName(name)).first;
        if (!found->second) {
            std::cout << "unknown\n";
        } else if (kind == 'L') {
            const Result<Instant> t = FromLocal(*found->second, CivilOfLocal(seconds));
            if (t)
                std::cout << static_cast<std::int64_t>(std::floor(t->time_since_epoch().count()))
                          << '\n';
            else
                std::cout << "refused\n";
        } else {
            const Instant t{Seconds{static_cast<double>(seconds)}};
            std::cout << ToLocal(*found->second, t).offset.count() << '\n';
        }
    }
    return 0;
}
