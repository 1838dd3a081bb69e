// What painting is given and uses: font metrics, rectangles and pens. The
// device context that paints with them is the back end's (backend.hpp).
#pragma once

#include <cstdint>

#include "windowed/platform/messages.hpp"

namespace azelo::win {

// Metrics of a device context's current font, in pixels.
struct TextMetrics {
    int height = 0;           // character height
    int externalLeading = 0;  // extra space between rows
    int averageCharWidth = 0;
    std::uint8_t pitchAndFamily = 0;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What the platform tells a paint response; the program reads only the rectangle.
struct PaintInfo {
    Rect update;
    bool erase = true;
};

// A pen: created with CreatePen, selected into a device context, deleted with DeleteObject.
struct Pen {
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t color = 0;
};
using HPEN = Pen*;
HPEN CreatePen(int style, int width, std::uint32_t color);
void DeleteObject(HPEN pen);

}  // namespace azelo::win
