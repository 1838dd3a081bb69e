// Azelo: tabulates the sun's azimuth and elevation on a text console, in a
// dialogue or, driven by options, for scripts.
#include <unistd.h>

#include <csignal>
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

// Before the options.
constexpr const char* kHelpBegin =
    "Tabulates the sun's compass azimuth and elevation over a span of hours for an\n"
    "observer's latitude and longitude. Without arguments it asks for every value\n"
    "line by line and writes the table on the screen or in a text file (a month\n"
    "below 1 ends a run; end of input ends the program). With options it writes a\n"
    "table of positions, or of each date's sunrise, sunset, twilights and noon, on\n"
    "standard output for scripts.\n"
    "\n";

// After the options.
constexpr const char* kHelpEnd =
    "\n"
    "Example: Azelo --latitude 52.52 --longitude 13.405 --zone Europe/Berlin \\\n"
    "           --date 2026-06-21 --step 30 --format csv\n"
    "\n"
    "Exit status: 0 after a normal end; 1 when the input ended inside a run or when\n"
    "output was lost; 2 for a wrong argument. A pipe whose reader has gone ends the\n"
    "program quietly by SIGPIPE, as it ends the other programs of a pipeline.\n"
    "See Azelo(1) for the dialogue, the output forms and the two models.\n"
    "\n"
    "--place and --places need the package azelo-places. Place names: GeoNames\n"
    "(geonames.org), CC BY 4.0, through libgeonames.\n";

// The options' part is generated from the option table, so a new row shows up here by itself. The
// joined string is a temporary that lives until Print returns, and Print's result becomes the exit
// status.
int ShowHelp() {
    return azelo::cli::Print((std::string(azelo::console::kUsage) + kHelpBegin +
                              azelo::console::OptionsHelp() + kHelpEnd)
                                 .c_str(),
                             "Azelo");
}

int ShowVersion() {
    return azelo::cli::Print((std::string("Azelo ") + AZELO_VERSION + "\n").c_str(), "Azelo");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace azelo::console;
    // A pipe whose reader went away fails a write (EPIPE) instead of killing
    // the program: a pipe named as the output file is reported as any file
    // is, and standard output's ends the program quietly once the rest is
    // finished (cli::EndQuietlyWhenThePipeClosed).
    std::signal(SIGPIPE, SIG_IGN);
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
