// Azelo: tabulates the sun's azimuth and elevation on a text console.
#include <unistd.h>

#include <iostream>

#include "cli/command_line.hpp"
#include "console/program.hpp"
#include "console/terminal.hpp"

namespace {

constexpr const char* kHelp =
    "Usage: Azelo [--help] [--version]\n"
    "Tabulates the sun's compass azimuth and elevation over a span of hours of one\n"
    "day for an observer's longitude and latitude, on the screen or in a text file.\n"
    "It asks for every value line by line; no arguments are needed. A month below 1\n"
    "ends a run; end of input ends the program.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the program's name and version and exit\n"
    "\n"
    "Exit status: 0 after a normal end; 1 when the input ended inside a run or when\n"
    "output was lost; 2 for a wrong argument.\n"
    "See Azelo(1) for the whole dialogue.\n";

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = azelo::cli::HandleArguments(argc, argv, "Azelo", kHelp)) return *status;
    azelo::console::Terminal terminal(std::cin, std::cout, isatty(STDOUT_FILENO) == 1);
    return azelo::console::RunProgram(terminal);
}
