// The console program from start to end: runs until the user wants no more,
// then finishes the output file.
#pragma once

#include "console/terminal.hpp"

namespace azelo::console {

// The exit status: 0 after a normal end; 1 when the input ended inside a run,
// when a table asked for a file could not be written there (the file could
// not be opened, or output to it was lost), or when output to the screen was
// lost (also told on standard error).
int RunProgram(Terminal& terminal);

}  // namespace azelo::console
