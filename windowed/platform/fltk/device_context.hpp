// A device context that draws with FLTK into the widget being drawn.
#pragma once

#include "windowed/platform/graphics.hpp"

namespace azelo::win::fltk {

class FltkDC final : public DC {
  public:
    // Logical (0, 0) lies at originX, originY of the current FLTK window;
    // drawing is kept to the clip box given in the same window coordinates.
    FltkDC(int originX, int originY, const Rect& clip);
    ~FltkDC() override;

    TextMetrics GetTextMetrics() override;
    void SetTextAlign(unsigned align) override;
    void TextOut(int x, int y, std::string_view text) override;
    HPEN SelectObject(HPEN pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

  private:
    int originX_, originY_;
    Rect clip_;
    unsigned align_ = TA_LEFT;
    HPEN pen_ = nullptr;
    int penX_ = 0, penY_ = 0;
};

}  // namespace azelo::win::fltk
