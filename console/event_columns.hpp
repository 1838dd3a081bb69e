// The columns of an events table: the names --select chooses from, the
// columns --angle, --azimuth and --horizon add, and the order without --select.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/table_rows.hpp"

namespace azelo::console {

// The shortest decimal of a value as a column name shows it: 10.5, -4, 0 (never -0).
std::string DegreesName(double degrees);

// What the columns are made of: the --angle and --azimuth values in their
// order, and whether a horizon was given.
struct EventColumnSources {
    std::vector<double> angles;
    std::vector<double> azimuths;
    bool horizon = false;
};

// Every column these sources make, in the order of the full list: the fixed
// names, then rise_/set_ per angle, at_azimuth_/elevation_at_azimuth_ per
// azimuth, and the horizon's three.
std::vector<EventColumn> AllEventColumns(const EventColumnSources& sources);

// The columns without --select: the columns of every events table until now,
// then those of --angle, --azimuth and --horizon.
std::vector<EventColumn> DefaultEventColumns(const EventColumnSources& sources);

// The columns a --select list names, in its order ("date" may be named and
// stays first); or the message's words for the first name that is wrong.
struct SelectedColumns {
    std::vector<EventColumn> columns;
    std::optional<std::string> error;  // after "Azelo: --select: "
};
SelectedColumns SelectEventColumns(std::string_view list, const EventColumnSources& sources);

}  // namespace azelo::console
