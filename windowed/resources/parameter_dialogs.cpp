// The parameter dialogs: observer position, time of day data and sunrise.
// Controls are listed in tab order; positions and sizes in dialog units.
#include "windowed/resources/dialog_controls.hpp"
#include "windowed/resources/resource_names.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {
namespace {

using win::ControlKind;
// For entries that read from the left: the N/S and E/W letters, the time zone, and all the fields
// of the time of day dialog.
constexpr unsigned kField = win::WS_BORDER | win::WS_TABSTOP;
// Degrees and minutes are set to the right, so that one and two digits end at the same place
// before their unit.
constexpr unsigned kNumberField = kField | win::ES_RIGHT;
// For labels that are not addressed singly; those with an id of their own can be reached by the
// program.
constexpr int kNoId = -1;

}  // namespace

// One control a line, as the tables read.
// clang-format off
const win::DialogTemplate& WhereDialog() {
    // The fields carry starting values that fit together: 106 degrees 47 minutes West is about
    // 106.8, and divided by 15 degrees an hour that gives roughly 7 hours behind the 0 meridian,
    // hence "- 7". That text has a blank after the sign, which whatever reads the field has to
    // accept. The labels can follow the buttons because they have no tab stop and no access
    // letter, so their place in the list does not affect the keyboard; the order of the fields
    // does.
    static const win::DialogTemplate dialog{
        resource_name::kWhereDialog, "Observer Position", 33, 16, 187, 99,
        {
            {where::LatDeg, ControlKind::Edit, "32", 50, 6, 13, 12, kNumberField},
            {where::LatMin, ControlKind::Edit, "19", 89, 6, 13, 12, kNumberField},
            {where::LatNS, ControlKind::Edit, "N", 130, 6, 11, 12, kField},
            {where::LongDeg, ControlKind::Edit, "106", 47, 27, 16, 12, kNumberField},
            {where::LongMin, ControlKind::Edit, "47", 89, 27, 13, 12, kNumberField},
            {where::LongEW, ControlKind::Edit, "W", 130, 27, 11, 12, kField},
            {where::TimeZone, ControlKind::Edit, "- 7", 102, 49, 18, 12, kField},
            {win::IDOK, ControlKind::DefaultButton, "&OK", 48, 76, 28, 16, win::WS_TABSTOP},
            {win::IDCANCEL, ControlKind::Button, "&Cancel", 110, 75, 32, 16, win::WS_TABSTOP},
            {where::LongitudeLabel, ControlKind::Label, "Longitude:", 4, 29, 36, 8, 0},
            {kNoId, ControlKind::Label, "deg.", 69, 30, 16, 8, 0},
            {kNoId, ControlKind::Label, "min.", 108, 29, 16, 8, 0},
            {where::LatitudeLabel, ControlKind::Label, "Latitude:", 5, 8, 35, 8, 0},
            {kNoId, ControlKind::Label, "deg.", 69, 8, 16, 8, 0},
            {kNoId, ControlKind::Label, "min.", 107, 9, 16, 8, 0},
            {kNoId, ControlKind::Label, "(E or W ?)", 147, 29, 35, 8, 0},
            {kNoId, ControlKind::Label, "(N or S ?)", 148, 9, 36, 8, 0},
            {kNoId, ControlKind::Label, "Time Zone:", 49, 52, 44, 8, 0},
        }};
    return dialog;
}

// Tab goes down the left column, month and day, then down the right one, start, stop and
// increment, and on to OK and Cancel. OK is a plain button here, while the other dialogs make it
// the default one. The ranges such as "Month (1-12)" are only label text: nothing in this table
// limits what can be typed, so the values need checking where they are read.
const win::DialogTemplate& WhenDialog() {
    // The note is split by hand into two labels, as each is one text line high; rewording it means
    // choosing the break again.
    static const win::DialogTemplate dialog{
        resource_name::kWhenDialog, "Time of Day Data", 9, 20, 238, 133,
        {
            {when::Month, ControlKind::Edit, "", 67, 9, 12, 12, kField},
            {when::Day, ControlKind::Edit, "", 67, 28, 12, 12, kField},
            {when::StartHour, ControlKind::Edit, "", 177, 6, 13, 12, kField},
            {when::StopHour, ControlKind::Edit, "", 177, 22, 12, 12, kField},
            {when::Increment, ControlKind::Edit, "", 177, 37, 14, 12, kField},
            {when::StartHourLabel, ControlKind::Label, "Start hour (hh)", 112, 9, 54, 8, 0},
            {when::StopHourLabel, ControlKind::Label, "Stop Hour (hh)", 112, 25, 47, 8, 0},
            {when::IncrementLabel, ControlKind::Label, "Increment (mins)", 109, 42, 56, 8, 0},
            {kNoId, ControlKind::Label,
             "NOTE: Use Your Local STANDARD times (NOT DAYLIGHT) for start ", 7, 65, 217, 8, 0},
            {kNoId, ControlKind::Label, "and stop hours for the output position vs time tables.",
             32, 81, 184, 8, 0},
            {win::IDOK, ControlKind::Button, "&OK", 66, 101, 28, 18, win::WS_TABSTOP},
            {kNoId, ControlKind::Label, "Month (1-12)", 6, 10, 45, 8, 0},
            {kNoId, ControlKind::Label, "Day (1-31)", 7, 29, 41, 8, 0},
            {win::IDCANCEL, ControlKind::Button, "&Cancel", 146, 99, 32, 19, win::WS_TABSTOP},
        }};
    return dialog;
}

// Two rows, sunrise at 7 and sunset at 20, each with a time and an azimuth. The results are filled
// through their ids, so it does no harm that the sunrise azimuth stands last, after OK: without a
// tab stop it takes no part in the keyboard order.
const win::DialogTemplate& SunupDialog() {
    // The result fields are read-only displays: no border, not reached with Tab.
    static const win::DialogTemplate dialog{
        resource_name::kSunupDialog, "For current observer position:", 126, 31, 160, 58,
        {
            {sunup::SunriseTime, ControlKind::Edit, "", 40, 7, 22, 11, 0},
            {sunup::SunsetTime, ControlKind::Edit, "", 40, 20, 22, 12, 0},
            {sunup::SunsetAzimuth, ControlKind::Edit, "", 107, 20, 20, 12, 0},
            {kNoId, ControlKind::Label, "Sunrise at ", 3, 7, 36, 8, 0},
            {kNoId, ControlKind::Label, "@ Azimuth:  ", 64, 7, 38, 8, 0},
            {kNoId, ControlKind::Label, "Sunset  at ", 3, 20, 36, 8, 0},
            {kNoId, ControlKind::Label, "@ Azimuth:  ", 65, 20, 39, 8, 0},
            {kNoId, ControlKind::Label, "deg.", 124, 7, 16, 8, 0},
            {kNoId, ControlKind::Label, "deg.", 125, 20, 16, 8, 0},
            {win::IDOK, ControlKind::DefaultButton, "&Ok", 65, 35, 32, 15, win::WS_TABSTOP},
            {sunup::SunriseAzimuth, ControlKind::Edit, "", 106, 7, 16, 12, 0},
        }};
    return dialog;
}

// clang-format on

}  // namespace azelo::resources
