/*
 * Holds the run counters and changes them together: ResetRunState empties the worksheet and zeroes
 * its counts but leaves the display metrics, and NextLineNumber then counts up from 1.
 */
#include "windowed/worksheet/run_state.hpp"

namespace azelo {

std::int16_t LineCount = 0;
std::int16_t BlockRow = 0;
bool GraphOpen = false;
std::int16_t CharWidth = 0;
std::int16_t LineHeight = 0;
std::int16_t ColumnUnit = 0;

void ResetRunState(Worksheet& worksheet) {
    worksheet.Clear();
    LineCount = 0;
    BlockRow = 0;
    GraphOpen = false;
}

std::int16_t NextLineNumber() {
    if (LineCount < INT16_MAX) ++LineCount;
    return LineCount;
}

}  // namespace azelo
