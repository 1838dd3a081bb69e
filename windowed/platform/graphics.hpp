// What painting is given and uses: font metrics, rectangles and pens. The
// device context that paints with them is the back end's (backend.hpp).
#pragma once

#include <cstdint>
#include <vector>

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

// A picture drawn elsewhere (the sun path diagram) for a device context to
// show: rows of 8-bit red, green and blue, top row first, no padding.
struct Picture {
    int width = 0, height = 0;      // pixels
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};
HPEN CreatePen(int style, int width, std::uint32_t color);
void DeleteObject(HPEN pen);

}  // namespace azelo::win
