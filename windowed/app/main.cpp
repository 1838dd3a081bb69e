// AZELOWIN: the sun's azimuth and elevation over a day, on the desktop.
#include "windowed/app/azelo_application.hpp"
#include "windowed/params/parameters.hpp"

int main() {
    azelo::AzeloApplication app("Azelo");
    // The main window is already on the screen, so a message about a bad
    // settings file appears over the empty worksheet.
    azelo::InitializeParameters();
    app.Run();
    return 0;
}
