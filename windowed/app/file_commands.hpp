// The pieces of Save As that stand on their own.
#pragma once

#include <string>

#include "windowed/worksheet/worksheet.hpp"

namespace azelo {

// True when name, or name inside one of the ':'-separated folders of PATH,
// exists and is not a folder.
bool FoundOnSearchPath(const std::string& name);

// The worksheet as saved: each line 9 blanks, its fields and a blank before the
// last one, 54 characters and CR LF; nothing before or after.
std::string WorksheetFileText(const Worksheet& worksheet);

}  // namespace azelo
