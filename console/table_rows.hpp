// What the option run hands its writers: one row per instant of a table of
// positions, or one per date of a table of the sun's events, and the heading
// that names the place, the zone and the model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "answers/answers.hpp"
#include "console/options.hpp"

namespace azelo::console {

// Midnight at the start of the date on a UTC clock, in seconds since 1970.
double DaySeconds(const CivilDate& date);

// An instant and the zone's offset from UTC at that instant.
struct ZonedInstant {
    double utcSeconds = 0;  // seconds since 1970-01-01T00:00:00Z, days of 86400 s
    int offsetSeconds = 0;  // local civil time = UTC + offset
};

struct PositionRow {
    ZonedInstant when;
    answers::Position position;  // what its columns are computed from
};

// A date's events line: its answers are computed from its events, and each
// event is shown on the zone's clock at its instant, on the date.
struct EventsRow {
    CivilDate date;
    int offsetSeconds = 0;                 // the zone's offset at the date's local noon
    const precise::Zone* zone = nullptr;   // each event's offset; null: offsetSeconds throughout
    precise::DayEvents events;             // the classic model fills only the sunrise's crossings
    std::optional<precise::MoonDay> moon;  // when a column asks for the moon
};

// A point of the sun path diagram: "date:YYYY-MM-DD" for a date's path,
// "hour:HH" for an hour line.
struct SunPathRow {
    std::string curve;
    CivilDate date;  // the path's date, or the hour line's day
    ZonedInstant when;
    double azimuth = 0;    // compass degrees
    double elevation = 0;  // degrees, at or above the horizon
};

// What the text form's first line says.
struct TableHeading {
    std::string placeName;  // the city of --place, or empty
    double latitude = 0;
    double longitude = 0;
    std::string zoneName;   // an IANA name, or the offset the zone was given as
    int offsetSeconds = 0;  // at the table's first row
    Model model = Model::Precise;
    Refraction refraction = Refraction::Standard;
    bool events = false;
    bool sunPath = false;      // rows of the sun path diagram
    std::string sunPathNote;   // its year and hour lines, "sun path of 2026, hours in ..."
    bool wholeMinutes = true;  // times shown as HH:MM, else HH:MM:SS
    // A position row's columns after its local and UTC times.
    std::vector<answers::PositionColumn> positionColumns;
    bool header = true;  // false: no CSV header, no heading lines of the text form
    bool utc = false;    // every time shown in UTC, ISO times with Z
    // An events table's columns after the date. `selected`: as --select chose
    // them (the text form then shows the columns it otherwise leaves out).
    std::vector<answers::DayColumn> eventColumns;
    bool selected = false;
};

}  // namespace azelo::console
