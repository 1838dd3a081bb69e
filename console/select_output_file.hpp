// The dialogue that names the output file and opens it: a new file, an existing
// one emptied or extended, or no file at all when the user gives up.
#pragma once

#include <cstdint>

#include "console/output_file.hpp"
#include "console/terminal.hpp"

namespace azelo::console {

// Closes a file still open from an earlier run, then asks for a name and opens
// it. Afterwards either outputFile is open and quitFlag is 0, or quitFlag is
// non-zero and the run is to be cancelled. False when the input ended first.
[[nodiscard]] bool SelectOutputFile(Terminal& terminal, OutputFile& outputFile,
                                    std::int16_t& quitFlag);

}  // namespace azelo::console
