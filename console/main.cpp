// Azelo: tabulates the sun's azimuth and elevation on a text console, in a
// dialogue or, driven by options, for scripts.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "azelo_version.hpp"
#include "cli/command_line.hpp"
#include "console/option_run.hpp"
#include "console/options.hpp"
#include "console/program.hpp"
#include "console/terminal.hpp"

namespace {

constexpr const char* kHelp =
    "Tabulates the sun's compass azimuth and elevation over a span of hours for an\n"
    "observer's latitude and longitude. Without arguments it asks for every value\n"
    "line by line and writes the table on the screen or in a text file (a month\n"
    "below 1 ends a run; end of input ends the program). With options it writes a\n"
    "table of positions, or of each date's sunrise, sunset, twilights and noon, on\n"
    "standard output for scripts.\n"
    "\n"
    "  --latitude DEG       decimal degrees, north positive, -90 to 90 (required)\n"
    "  --longitude DEG      decimal degrees, east positive, -180 to 180 (required)\n"
    "  --date YYYY-MM-DD    the first local date, 1900 to 2100 (default: today)\n"
    "  --days N             how many consecutive dates, 1 to 36600 (default 1)\n"
    "  --from HH:MM         local civil time of the first row of each date (00:00)\n"
    "  --to HH:MM           rows while the local time has not passed it (24:00)\n"
    "  --step MINUTES       elapsed time between rows, one second or more (60)\n"
    "  --zone NAME|+HH:MM   an IANA zone name or a fixed offset (default: the\n"
    "                       system's zone; classic: the longitude / 15, in hours)\n"
    "  --model precise|classic\n"
    "                       the precise model (default) or the dialogue's own\n"
    "  --refraction standard|none\n"
    "                       precise positions and noon elevation (standard)\n"
    "  --height METRES      the observer's height, -500 to 9000 (precise; 0)\n"
    "  --events             one line per date with the day's events\n"
    "  --format text|csv|json\n"
    "                       an aligned table, CSV, or JSON Lines (text)\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the program's name and version and exit\n"
    "\n"
    "Example: Azelo --latitude 52.52 --longitude 13.405 --zone Europe/Berlin \\\n"
    "           --date 2026-06-21 --step 30 --format csv\n"
    "\n"
    "Exit status: 0 after a normal end; 1 when the input ended inside a run or when\n"
    "output was lost; 2 for a wrong argument.\n"
    "See Azelo(1) for the dialogue, the output forms and the two models.\n";

int ShowHelp() {
    return azelo::cli::Print((std::string(azelo::console::kUsage) + kHelp).c_str(), "Azelo");
}

int ShowVersion() {
    return azelo::cli::Print((std::string("Azelo ") + AZELO_VERSION + "\n").c_str(), "Azelo");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace azelo::console;
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (const auto* error = std::get_if<UsageError>(&commandLine)) {
        std::fprintf(stderr, "%s\n", error->message.c_str());
        return 2;
    }
    if (std::holds_alternative<HelpRequest>(commandLine)) return ShowHelp();
    if (std::holds_alternative<VersionRequest>(commandLine)) return ShowVersion();
    if (const auto* options = std::get_if<Options>(&commandLine))
        return RunOptions(*options, STDOUT_FILENO);
    Terminal terminal(std::cin, std::cout, isatty(STDOUT_FILENO) == 1);
    return RunProgram(terminal);
}
