// What the option run hands its writers: one row per instant of a table of
// positions, or one per date of a table of the sun's events, and the heading
// that names the place, the zone and the model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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
    double azimuth = 0;    // compass degrees, 0 north, 90 east, 0 <= azimuth < 360
    double elevation = 0;  // degrees above the horizon
    // The columns --shadow, --surface and --tracker add, each absent when not
    // asked for or empty in this row (no shadow, no tracking at night).
    std::optional<double> shadowLength;      // metres
    std::optional<double> shadowAzimuth;     // compass degrees
    std::optional<double> incidence;         // degrees
    std::optional<double> trackerAngle;      // degrees, + toward the axis's clockwise side
    std::optional<double> trackerIncidence;  // degrees
    std::optional<bool> visible;             // --horizon: the sun above the real horizon
};

// Which of a position row's added columns the table has.
struct PositionColumns {
    bool shadow = false;   // shadow_length, shadow_azimuth
    bool surface = false;  // incidence
    bool tracker = false;  // tracker_angle, tracker_incidence
    bool visible = false;  // visible (--horizon)
};

// Whether the sun stays on one side of the sunrise altitude all day.
enum class SunAllDay { Neither, Up, Down };

// A date's events; an event that does not happen on that local date is absent.
struct EventsRow {
    CivilDate date;
    int offsetSeconds = 0;  // the zone's offset at the date's local noon
    std::optional<ZonedInstant> astronomicalDawn, nauticalDawn, civilDawn, sunrise;
    std::optional<double> sunriseAzimuth;  // compass degrees
    std::optional<ZonedInstant> noon;
    std::optional<double> noonElevation;  // degrees
    std::optional<ZonedInstant> sunset;
    std::optional<double> sunsetAzimuth;
    std::optional<ZonedInstant> civilDusk, nauticalDusk, astronomicalDusk;
    SunAllDay sun = SunAllDay::Neither;
    // The planning columns (precise model only).
    std::optional<ZonedInstant> morningGoldenStart, morningGoldenEnd;
    std::optional<ZonedInstant> eveningGoldenStart, eveningGoldenEnd;
    std::optional<double> dayLength;                        // seconds above the sunrise altitude
    std::vector<std::optional<ZonedInstant>> rises;         // one for each --angle, in order
    std::vector<std::optional<ZonedInstant>> sets;          // one for each --angle
    std::vector<std::optional<ZonedInstant>> atAzimuth;     // one for each --azimuth
    std::vector<std::optional<double>> elevationAtAzimuth;  // degrees, one for each --azimuth
    std::optional<ZonedInstant> firstDirectSun, lastDirectSun;  // --horizon
    std::optional<double> directSun;                            // seconds, --horizon
};

// What an events table's column shows.
enum class EventValue {
    AstronomicalDawn,
    NauticalDawn,
    CivilDawn,
    MorningGoldenStart,
    Sunrise,
    SunriseAzimuth,
    MorningGoldenEnd,
    Noon,
    NoonElevation,
    EveningGoldenStart,
    Sunset,
    SunsetAzimuth,
    EveningGoldenEnd,
    CivilDusk,
    NauticalDusk,
    AstronomicalDusk,
    DayLength,
    Sun,
    Rise,                // rise_DEG of the index-th --angle
    Set,                 // set_DEG
    AtAzimuth,           // at_azimuth_DEG of the index-th --azimuth
    ElevationAtAzimuth,  // elevation_at_azimuth_DEG
    FirstDirectSun,
    LastDirectSun,
    DirectSun,
};

// One column of an events table: what it shows and its name in the CSV
// header and as a JSON key.
struct EventColumn {
    EventValue value = EventValue::Sun;
    std::size_t index = 0;  // which --angle or --azimuth
    std::string name;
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
    PositionColumns columns;   // added columns of position rows
    bool header = true;        // false: no CSV header, no heading lines of the text form
    bool utc = false;          // every time shown in UTC, ISO times with Z
    // An events table's columns after the date; empty: the columns every
    // events table has always had. `selected`: as --select chose them (the
    // text form then shows `sun` too, which it otherwise leaves to the
    // sunrise and sunset cells).
    std::vector<EventColumn> eventColumns;
    bool selected = false;
};

}  // namespace azelo::console
