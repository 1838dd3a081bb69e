// The main window's menu "AZELO".
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {

// Builds the main window's menu bar once, as a constant tree, and returns the same tree on each
// call. Popups carry command 0 and a list of items, while the items that act carry a number from
// menu_commands.hpp and an empty list.
const win::MenuTemplate& MainMenu() {
    // The fourth value marks a separator, as in the File popup. Access letters differ within each
    // level: Run takes R on the bar, so Reset uses e and Sunrise n. A new item needs a letter
    // still free in its own popup or bar.
    static const win::MenuTemplate menu = {
        {"&File",
         0,
         {
             {"&New", command::New, {}, false},
             {"Save&As", command::SaveAs, {}, false},
             {"", 0, {}, true},
             {"E&xit", command::Exit, {}, false},
         },
         false},
        {"&Control Data",
         0,
         {
             {"&Observer Position Data...", command::ObserverPosition, {}, false},
             {"&Time of Day Data", command::TimeOfDay, {}, false},
             {"&Astronomy Model...", command::AstronomyModel, {}, false},
             {"&Find Place...", command::FindPlace, {}, false},
         },
         false},
        {"&Run", command::Run, {}, false},
        {"Su&nrise", command::Sunrise, {}, false},
        {"R&eset", command::Reset, {}, false},
        {"&Graph", command::Graph, {}, false},
        {"Sun &Path", command::SunPath, {}, false},
        {"&Help",
         0,
         {
             {"&Startup info", command::StartupInfo, {}, false},
             {"&File info", command::FileInfo, {}, false},
             {"&Graph info", command::GraphInfo, {}, false},
             {"&Reset info", command::ResetInfo, {}, false},
             {"Su&nrise info", command::SunriseInfo, {}, false},
             {"&Time Zone info", command::TimeZoneInfo, {}, false},
             {"Azelo on &Linux", command::LinuxInfo, {}, false},
             {"&About Azelo...", command::About, {}, false},
         },
         false},
    };
    return menu;
}

}  // namespace azelo::resources
