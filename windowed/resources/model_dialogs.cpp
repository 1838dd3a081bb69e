// The dialogs of the astronomy model: its settings, and the day's sun events.
// Controls are listed in tab order, each label before the field its access
// letter leads to; positions and sizes in dialog units.
#include "precise/position.hpp"
#include "windowed/resources/dialog_controls.hpp"
#include "windowed/resources/resource_names.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {
namespace {

using win::ControlKind;
// Describes three dialogs as constant tables: the astronomy model's settings, the day's sun and
// moon events, and the search for a city. Each function builds its template on the first call and
// returns that same object afterwards. A row gives id, kind, text, x, y, width, height and style;
// the ids are what other code can use to reach a control, while the row order decides how the
// keyboard moves through the dialog. Positions are absolute, so inserting a row means moving the
// rows below it and enlarging the dialog by hand.
constexpr unsigned kField = win::WS_BORDER | win::WS_TABSTOP;
constexpr unsigned kDisplay = win::ES_RIGHT;  // read-only results: no border, no tab stop
// Shared by the captions that nothing needs to address. A label whose text is to change at run
// time needs an id of its own, as events::Heading and events::Polar have, because a lookup by -1
// could not tell the captions apart.
constexpr int kNoId = -1;

}  // namespace

// One control a line, as the tables read.
// clang-format off
const win::DialogTemplate& ModelDialog() {
    // A local static, so YearsText and HeightsText are called when the dialog is first asked for
    // and not during program start-up; their results then stay in the labels. The zone hint comes
    // after its field: placed between "Time &zone:" and the field, it would come between the
    // access letter and its target. Classic is written with the letter l because Cancel uses C.
    // Labels sit 2 units below the top of a bordered field, as with 26 and 24 for the year, so
    // that both texts line up.
    static const win::DialogTemplate dialog{
        resource_name::kModelDialog, "Astronomy Model", 20, 20, 214, 142,
        {
            {kNoId, ControlKind::Label, "&Model:", 8, 8, 32, 8, 0},
            {model::Classic, ControlKind::RadioButton, "C&lassic", 44, 7, 46, 10, win::WS_TABSTOP},
            {model::Precise, ControlKind::RadioButton, "&Precise", 96, 7, 46, 10, win::WS_TABSTOP},
            {kNoId, ControlKind::Label, "&Year (" + precise::YearsText("-") + "):", 8, 26, 72, 8, 0},
            {model::Year, ControlKind::Edit, "", 84, 24, 26, 12, kField},
            {kNoId, ControlKind::Label, "Time &zone:", 8, 44, 40, 8, 0},
            {model::Zone, ControlKind::Edit, "", 52, 42, 120, 12, kField},
            {kNoId, ControlKind::Label, "(such as Europe/Berlin or +05:30; empty: the position's zone)",
             8, 57, 204, 8, win::SS_NOPREFIX},
            {model::Refraction, ControlKind::CheckBox, "&Refraction (standard atmosphere)", 8, 70,
             140, 10, win::WS_TABSTOP},
            {kNoId, ControlKind::Label, "&Height (metres, " + precise::HeightsText() + "):", 8, 88, 112, 8, 0},
            {model::Height, ControlKind::Edit, "", 124, 86, 30, 12, kField},
            {model::SeaHorizon, ControlKind::CheckBox, "&Sea-level horizon (dip from height)", 8, 104,
             150, 10, win::WS_TABSTOP},
            {win::IDOK, ControlKind::DefaultButton, "&OK", 52, 120, 28, 16, win::WS_TABSTOP},
            {win::IDCANCEL, ControlKind::Button, "&Cancel", 132, 120, 32, 16, win::WS_TABSTOP},
        }};
    return dialog;
}

// Holds results only: the value fields start empty and take no tab stop, which leaves OK as the
// one control the Tab key can reach. Heading and Polar are labels with SS_NOPREFIX, so an & in the
// text put there is shown as it is and not taken for an access letter.
const win::DialogTemplate& EventsDialog() {
    // Event rows are 11 units apart, each label 1 unit below the top of its field: 20 and 19, then
    // 31 and 30. Times span 74 to 150 and the azimuth or elevation ends at 186 + 32 = 218, where
    // the wide phase field, 74 + 144, ends too. The blue and golden hours use their own columns,
    // 90 to 160 and 164 to 234, within the width of 240. One more event row moves everything below
    // it by 11 and raises the height of 282 by as much.
    static const win::DialogTemplate dialog{
        resource_name::kEventsDialog, "Sun events for current observer position", 30, 20, 240, 282,
        {
            {events::Heading, ControlKind::Label, "", 6, 5, 212, 8, win::SS_NOPREFIX},
            {kNoId, ControlKind::Label, "Astronomical dawn", 6, 20, 68, 8, 0},
            {events::AstronomicalDawn, ControlKind::Edit, "", 74, 19, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Nautical dawn", 6, 31, 68, 8, 0},
            {events::NauticalDawn, ControlKind::Edit, "", 74, 30, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Civil dawn", 6, 42, 68, 8, 0},
            {events::CivilDawn, ControlKind::Edit, "", 74, 41, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Sunrise", 6, 53, 68, 8, 0},
            {events::Sunrise, ControlKind::Edit, "", 74, 52, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "azimuth", 154, 53, 34, 8, 0},
            {events::SunriseAzimuth, ControlKind::Edit, "", 186, 52, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Solar noon", 6, 64, 68, 8, 0},
            {events::Noon, ControlKind::Edit, "", 74, 63, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "elevation", 154, 64, 34, 8, 0},
            {events::NoonElevation, ControlKind::Edit, "", 186, 63, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Sunset", 6, 75, 68, 8, 0},
            {events::Sunset, ControlKind::Edit, "", 74, 74, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "azimuth", 154, 75, 34, 8, 0},
            {events::SunsetAzimuth, ControlKind::Edit, "", 186, 74, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Civil dusk", 6, 86, 68, 8, 0},
            {events::CivilDusk, ControlKind::Edit, "", 74, 85, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Nautical dusk", 6, 97, 68, 8, 0},
            {events::NauticalDusk, ControlKind::Edit, "", 74, 96, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Astronomical dusk", 6, 108, 68, 8, 0},
            {events::AstronomicalDusk, ControlKind::Edit, "", 74, 107, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Day length", 6, 122, 68, 8, 0},
            {events::DayLength, ControlKind::Edit, "", 74, 121, 76, 10, kDisplay},
            // The hours' labels are wider than the events' and their two times
            // stand side by side, each as wide as the longest "HH:MM:SS +0545".
            {kNoId, ControlKind::Label, "start", 90, 136, 70, 8, win::SS_CENTER},
            {kNoId, ControlKind::Label, "end", 164, 136, 70, 8, win::SS_CENTER},
            {kNoId, ControlKind::Label, "Morning blue hour", 6, 147, 82, 8, 0},
            {events::MorningBlueStart, ControlKind::Edit, "", 90, 146, 70, 10, kDisplay},
            {events::MorningBlueEnd, ControlKind::Edit, "", 164, 146, 70, 10, kDisplay},
            {kNoId, ControlKind::Label, "Morning golden hour", 6, 158, 82, 8, 0},
            {events::MorningGoldenStart, ControlKind::Edit, "", 90, 157, 70, 10, kDisplay},
            {events::MorningGoldenEnd, ControlKind::Edit, "", 164, 157, 70, 10, kDisplay},
            {kNoId, ControlKind::Label, "Evening golden hour", 6, 169, 82, 8, 0},
            {events::EveningGoldenStart, ControlKind::Edit, "", 90, 168, 70, 10, kDisplay},
            {events::EveningGoldenEnd, ControlKind::Edit, "", 164, 168, 70, 10, kDisplay},
            {kNoId, ControlKind::Label, "Evening blue hour", 6, 180, 82, 8, 0},
            {events::EveningBlueStart, ControlKind::Edit, "", 90, 179, 70, 10, kDisplay},
            {events::EveningBlueEnd, ControlKind::Edit, "", 164, 179, 70, 10, kDisplay},
            {events::Polar, ControlKind::Label, "", 6, 194, 228, 8, win::SS_NOPREFIX},
            {kNoId, ControlKind::Label, "Moonrise", 6, 209, 68, 8, 0},
            {events::Moonrise, ControlKind::Edit, "", 74, 208, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "azimuth", 154, 209, 34, 8, 0},
            {events::MoonriseAzimuth, ControlKind::Edit, "", 186, 208, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Moon transit", 6, 220, 68, 8, 0},
            {events::MoonTransit, ControlKind::Edit, "", 74, 219, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "elevation", 154, 220, 34, 8, 0},
            {events::MoonTransitElevation, ControlKind::Edit, "", 186, 219, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Moonset", 6, 231, 68, 8, 0},
            {events::Moonset, ControlKind::Edit, "", 74, 230, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "azimuth", 154, 231, 34, 8, 0},
            {events::MoonsetAzimuth, ControlKind::Edit, "", 186, 230, 32, 10, kDisplay},
            {kNoId, ControlKind::Label, "Illuminated", 6, 242, 68, 8, 0},
            {events::MoonIlluminated, ControlKind::Edit, "", 74, 241, 76, 10, kDisplay},
            {kNoId, ControlKind::Label, "Phase", 6, 253, 68, 8, 0},
            {events::MoonPhase, ControlKind::Edit, "", 74, 252, 144, 10, kDisplay},
            {win::IDOK, ControlKind::DefaultButton, "&OK", 104, 264, 32, 16, win::WS_TABSTOP},
        }};
    return dialog;
}

// A city by its name: Find (or OK with nothing found yet) searches, a line of
// the list (or, with none chosen, the best) becomes the position and zone.
const win::DialogTemplate& PlaceDialog() {
    // The order follows the work: type a name, press Find, choose from the list, confirm. OK is
    // the default button and Find a plain one, so Enter in the name field goes to OK; this is why
    // OK also has to search while nothing has been found. The name field ends at 8 + 224 = 232,
    // and Find and the list both end at 292, which leaves the 8-unit margin of the left side on
    // the right as well. OK and Cancel lie evenly about the middle, 150.
    static const win::DialogTemplate dialog{
        resource_name::kPlaceDialog, "Find Place", 20, 20, 300, 156,
        {
            {kNoId, ControlKind::Label, "City &name (such as Paris, FR):", 8, 8, 160, 8, 0},
            {place::Name, ControlKind::Edit, "", 8, 18, 224, 12, kField},
            {place::Find, ControlKind::Button, "&Find", 240, 17, 52, 14, win::WS_TABSTOP},
            {kNoId, ControlKind::Label, "&Matches, best first:", 8, 36, 160, 8, 0},
            {place::Matches, ControlKind::ListBox, "", 8, 46, 284, 72, win::WS_TABSTOP},
            {kNoId, ControlKind::Label, "Cities: GeoNames (geonames.org), CC BY 4.0", 8, 121, 284,
             8, win::SS_NOPREFIX},
            {win::IDOK, ControlKind::DefaultButton, "&OK", 90, 134, 32, 16, win::WS_TABSTOP},
            {win::IDCANCEL, ControlKind::Button, "&Cancel", 178, 134, 32, 16, win::WS_TABSTOP},
        }};
    return dialog;
}

// clang-format on

}  // namespace azelo::resources
