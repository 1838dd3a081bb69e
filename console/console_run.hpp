// One run of the console program: title and help screens, the observer, the
// output file, the date and hours, then the table of azimuth and elevation.
#pragma once

#include <cstdint>

#include "console/output_file.hpp"
#include "console/terminal.hpp"

namespace azelo::console {

// What the program keeps from run to run.
struct ProgramState {
    char fileAnswer = 'N';      // the latest run's answer to the file question, 'Y' or 'N'
    OutputFile outputFile;      // stays open from run to run
    std::int16_t quitFlag = 0;  // non-zero when the file dialogue cancelled the run
};

enum class RunEnd {
    Finished,    // after the table, a month below 1, or a cancelled file dialogue
    InputEnded,  // the input ended before the run was over
};

RunEnd ConsoleRun(Terminal& terminal, ProgramState& state);

}  // namespace azelo::console
