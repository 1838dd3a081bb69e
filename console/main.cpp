// Azelo: tabulates the sun's azimuth and elevation on a text console.
#include <unistd.h>

#include <iostream>

#include "console/program.hpp"
#include "console/terminal.hpp"

int main() {
    azelo::console::Terminal terminal(std::cin, std::cout, isatty(STDOUT_FILENO) == 1);
    return azelo::console::RunProgram(terminal);
}
