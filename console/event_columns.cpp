/*
 * Builds the columns of an events table: the full list, the list used without --select, or the
 * ones a comma-separated text names. A column carries the kind of value, an index into the angles
 * or azimuths it was made from, and the name shown. The fixed names and the columns made from the
 * sources feed both lists, so the two agree on names and indexes. A selection is looked up in the
 * full list, so a column of an angle, an azimuth or the horizon is known only when its source was
 * given.
 */
#include "console/event_columns.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace azelo::console {
namespace {

// A column that depends on no source; the builders give it index 0.
struct FixedColumn {
    const char* name;
    EventValue value;
};
// The full list of --select, in its order.
constexpr std::array<FixedColumn, 18> kFixedColumns = {{
    {"astronomical_dawn", EventValue::AstronomicalDawn},
    {"nautical_dawn", EventValue::NauticalDawn},
    {"civil_dawn", EventValue::CivilDawn},
    {"morning_golden_start", EventValue::MorningGoldenStart},
    {"sunrise", EventValue::Sunrise},
    {"sunrise_azimuth", EventValue::SunriseAzimuth},
    {"morning_golden_end", EventValue::MorningGoldenEnd},
    {"noon", EventValue::Noon},
    {"noon_elevation", EventValue::NoonElevation},
    {"evening_golden_start", EventValue::EveningGoldenStart},
    {"sunset", EventValue::Sunset},
    {"sunset_azimuth", EventValue::SunsetAzimuth},
    {"evening_golden_end", EventValue::EveningGoldenEnd},
    {"civil_dusk", EventValue::CivilDusk},
    {"nautical_dusk", EventValue::NauticalDusk},
    {"astronomical_dusk", EventValue::AstronomicalDusk},
    {"day_length", EventValue::DayLength},
    {"sun", EventValue::Sun},
}};

// Lists only the exceptions, so a fixed column added later appears in tables without --select
// unless its value is named here.
bool EveryTableHasIt(EventValue value) {
    switch (value) {
        case EventValue::MorningGoldenStart:
        case EventValue::MorningGoldenEnd:
        case EventValue::EveningGoldenStart:
        case EventValue::EveningGoldenEnd:
        case EventValue::DayLength:
            return false;
        default:
            return true;
    }
}

// The index is the position in sources.angles or sources.azimuths, so whoever reads the columns
// must hold those lists in the same order. Angles 10.5 and -4 give rise_10.5 and set_10.5 with
// index 0, then rise_-4 and set_-4 with index 1.
std::vector<EventColumn> AddedColumns(const EventColumnSources& sources) {
    std::vector<EventColumn> columns;
    for (std::size_t i = 0; i < sources.angles.size(); ++i) {
        const std::string degrees = DegreesName(sources.angles[i]);
        columns.push_back({EventValue::Rise, i, "rise_" + degrees});
        columns.push_back({EventValue::Set, i, "set_" + degrees});
    }
    for (std::size_t i = 0; i < sources.azimuths.size(); ++i) {
        const std::string degrees = DegreesName(sources.azimuths[i]);
        columns.push_back({EventValue::AtAzimuth, i, "at_azimuth_" + degrees});
        columns.push_back({EventValue::ElevationAtAzimuth, i, "elevation_at_azimuth_" + degrees});
    }
    if (sources.horizon) {
        columns.push_back({EventValue::FirstDirectSun, 0, "first_direct_sun"});
        columns.push_back({EventValue::LastDirectSun, 0, "last_direct_sun"});
        columns.push_back({EventValue::DirectSun, 0, "direct_sun"});
    }
    return columns;
}

}  // namespace

std::string DegreesName(double degrees) {
    // -0 compares equal to 0 but to_chars would write its sign, giving one angle two column names.
    if (degrees == 0) degrees = 0;  // -0 is 0
    char buffer[32];
    // The shortest form of a double needs at most 24 characters, so the buffer suffices. to_chars
    // writes no closing zero, hence the string built from the end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees).ptr;
    return std::string(buffer, end);
}

std::vector<EventColumn> AllEventColumns(const EventColumnSources& sources) {
    std::vector<EventColumn> columns;
    for (const FixedColumn& fixed : kFixedColumns) columns.push_back({fixed.value, 0, fixed.name});
    for (EventColumn& added : AddedColumns(sources)) columns.push_back(std::move(added));
    return columns;
}

std::vector<EventColumn> DefaultEventColumns(const EventColumnSources& sources) {
    std::vector<EventColumn> columns;
    for (const FixedColumn& fixed : kFixedColumns)
        if (EveryTableHasIt(fixed.value)) columns.push_back({fixed.value, 0, fixed.name});
    for (EventColumn& added : AddedColumns(sources)) columns.push_back(std::move(added));
    return columns;
}

// Splits the whole list first, then checks the names from left to right and stops at the first
// wrong one. On an error the columns found before it stay in the result, so callers look at error
// first.
SelectedColumns SelectEventColumns(std::string_view list, const EventColumnSources& sources) {
    const std::vector<EventColumn> all = AllEventColumns(sources);
    SelectedColumns selected;
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma the count is huge and substr stops at the end of the list.
        // "noon," gives "noon" and then an empty name, which is refused below.
        std::string_view name = list.substr(start, comma - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names.push_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (const std::string_view name : names) {
        if (name.empty()) {
            selected.error = "an empty name in '" + Shown(list) + "'";
            return selected;
        }
        // Counted after the blanks are trimmed, so "noon, noon" is refused, and so is "date" given
        // twice.
        if (std::count(names.begin(), names.end(), name) > 1) {
            selected.error = "'" + Shown(name) + "' is named twice";
            return selected;
        }
        if (name == "date") continue;  // always the first column
        // The match is exact: --angle 10.50 makes rise_10.5, and rise_10.50 is not found.
        const auto column = std::find_if(all.begin(), all.end(),
                                         [&](const EventColumn& c) { return c.name == name; });
        if (column == all.end()) {
            std::string what = "'" + Shown(name) + "' is not an event column";
            if (name.starts_with("rise_") || name.starts_with("set_"))
                what += " (an angle's columns need its --angle)";
            else if (name.starts_with("at_azimuth_") || name.starts_with("elevation_at_azimuth_"))
                what += " (an azimuth's columns need its --azimuth)";
            else if (name.find("direct_sun") != std::string_view::npos)
                what += " (the direct sun's columns need --horizon)";
            else
                what += "; see Azelo --help";
            selected.error = what;
            return selected;
        }
        selected.columns.push_back(*column);
    }
    return selected;
}

}  // namespace azelo::console
