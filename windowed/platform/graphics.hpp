// Device contexts: what painting and measuring may do.
#pragma once

#include <cstdint>
#include <string_view>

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

// A device context. Coordinates are logical: a window with a scroller has its
// painting origin already moved by the scroll position.
class DC {
  public:
    virtual ~DC() = default;
    virtual TextMetrics GetTextMetrics() = 0;
    virtual void SetTextAlign(unsigned align) = 0;  // TA_LEFT or TA_RIGHT
    // Text with its top at y; x is its left end (TA_LEFT) or right end (TA_RIGHT).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual HPEN SelectObject(HPEN pen) = 0;  // returns the pen selected before (may be null)
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;  // draws with the selected pen and moves there
};

// Metrics of the default font on a device context for the screen.
TextMetrics ScreenTextMetrics();

}  // namespace azelo::win
