// The menu's command numbers, numbered by menu: the menu template sends them
// and the main window's command table answers them.
#pragma once

namespace azelo::command {

enum : int {
    New = 101,
    SaveAs = 104,
    Exit = 105,
    ObserverPosition = 201,
    TimeOfDay = 202,
    AstronomyModel = 203,
    FindPlace = 204,
    Run = 401,
    StartupInfo = 501,
    FileInfo = 502,
    ResetInfo = 503,
    About = 504,
    TimeZoneInfo = 505,
    SunriseInfo = 506,
    GraphInfo = 507,
    LinuxInfo = 508,
    Sunrise = 610,
    Reset = 701,
    Graph = 901,
    SunPath = 902,
    // The Sun Path window's own menu.
    SunPathStereographic = 911,
    SunPathEquidistant = 912,
    SunPathCartesian = 913,
    SunPathStandardHours = 921,
    SunPathSolarHours = 922,
    SunPathSaveAs = 931,
    SunPathMoon = 941,
};

}  // namespace azelo::command
