// The Sun Path window's menu "SUNPATH": the projection, the clock of the hour
// lines, and Save As.
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {

const win::MenuTemplate& SunPathMenu() {
    static const win::MenuTemplate menu = {
        {"&Projection",
         0,
         {
             {"&Stereographic", command::SunPathStereographic, {}, false},
             {"&Equidistant", command::SunPathEquidistant, {}, false},
             {"&Cartesian", command::SunPathCartesian, {}, false},
         },
         false},
        {"&Hours",
         0,
         {
             {"&Standard time", command::SunPathStandardHours, {}, false},
             {"S&olar time", command::SunPathSolarHours, {}, false},
         },
         false},
        {"&Save As...", command::SunPathSaveAs, {}, false},
    };
    return menu;
}

}  // namespace azelo::resources
