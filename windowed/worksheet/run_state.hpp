// The run state: the program-wide counters kept about the worksheet, which
// Run, the main window's view and the graph command read and change.
#pragma once

#include <cstdint>

#include "windowed/worksheet/worksheet.hpp"

namespace azelo {

extern std::int16_t LineCount;  // rows used; the last appended line's Number
extern std::int16_t BlockRow;   // row within the current heading block (1..3 headings, 4..20 data)
// A graph window exists. Set by the Graph command; cleared by Reset and New and
// by a graph window when it is closed or destroyed.
extern bool GraphOpen;

// Display metrics of the default font, in pixels, set by the main window's constructor.
extern std::int16_t CharWidth;
extern std::int16_t LineHeight;  // height of one row
extern std::int16_t ColumnUnit;  // unit of the column positions, 3/2 of CharWidth

// An empty worksheet and the counters of one: no lines, no rows used, no
// graph window counted open (one still on the screen stays there). The main
// window's constructor, Reset and New start from it.
void ResetRunState(Worksheet& worksheet);

// Advances LineCount for one more line and returns it; held at the 16-bit maximum
// so that endless Runs on a full worksheet never wrap to small row numbers.
std::int16_t NextLineNumber();

}  // namespace azelo
