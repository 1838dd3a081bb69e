/*
 * Converts a civil date to seconds through its day number.
 */
#include "console/table_rows.hpp"

#include "text/clock_text.hpp"

namespace azelo::console {

double DaySeconds(const CivilDate& date) {
    return 86400.0 * static_cast<double>(DaysOf(date));
}

}  // namespace azelo::console
