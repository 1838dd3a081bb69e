#include "console/table_rows.hpp"

#include <chrono>

namespace azelo::console {

double DaySeconds(const CivilDate& date) {
    const std::chrono::sys_days days{std::chrono::year{date.year} /
                                     static_cast<unsigned>(date.month) /
                                     static_cast<unsigned>(date.day)};
    return 86400.0 * days.time_since_epoch().count();
}

}  // namespace azelo::console
