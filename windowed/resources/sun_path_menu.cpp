// The Sun Path window's menu "SUNPATH": the projection and the clock of the
// hour lines, each a choice whose current item is marked, the moon's path on
// or off, and Save As.
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {

const win::MenuTemplate& SunPathMenu() {
    static const win::MenuTemplate menu = {
        {"&Projection",
         0,
         {
             {"&Stereographic", command::SunPathStereographic, {}, false, true},
             {"&Equidistant", command::SunPathEquidistant, {}, false, true},
             {"&Cartesian", command::SunPathCartesian, {}, false, true},
         },
         false},
        {"&Hours",
         0,
         {
             {"&Standard time", command::SunPathStandardHours, {}, false, true},
             {"S&olar time", command::SunPathSolarHours, {}, false, true},
         },
         false},
        {"&View", 0, {{"&Moon", command::SunPathMoon, {}, false, false, true}}, false},
        {"&Save As...", command::SunPathSaveAs, {}, false},
    };
    return menu;
}

}  // namespace azelo::resources
