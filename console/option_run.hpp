// The console program driven by options: checks what needs the zone, then
// writes the table to standard output as it is computed.
#pragma once

#include "console/options.hpp"

namespace azelo::console {

// The exit status: 0 after the whole table; 2 for options refused here (one
// line on standard error, nothing on standard output); 1 when standard output
// was lost (told on standard error as the dialogue tells it).
int RunOptions(const Options& options, int outFd);

}  // namespace azelo::console
