// AZELOWIN: the sun's azimuth and elevation over a day, on the desktop.
#include <cstdio>

#include "cli/command_line.hpp"
#include "windowed/app/azelo_application.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/window.hpp"

namespace {

constexpr const char* kHelp =
    "Usage: AZELOWIN [--help] [--version]\n"
    "Shows the sun's compass azimuth and elevation over a span of hours of one day\n"
    "in a worksheet window, with sunrise and sunset and a graph. The observer\n"
    "position is kept in $XDG_CONFIG_HOME/azelo/AZELO.INI (~/.config/azelo/AZELO.INI).\n"
    "It needs an X display (DISPLAY); the console program Azelo needs none.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the program's name and version and exit\n"
    "\n"
    "See AZELOWIN(1) for the menu commands, dialogs and keys.\n";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = azelo::cli::HandleArguments(argc, argv, "AZELOWIN", kHelp))
        return *status;
    if (!azelo::win::OpenScreen()) {
        std::fputs(
            "AZELOWIN: no display: DISPLAY is not set or cannot be opened (the console "
            "program Azelo needs no display)\n",
            stderr);
        return 1;
    }
    azelo::AzeloApplication app("Azelo");
    // The main window is already on the screen, so a message about a bad
    // settings file appears over the empty worksheet.
    azelo::InitializeParameters();
    app.Run();
    return 0;
}
