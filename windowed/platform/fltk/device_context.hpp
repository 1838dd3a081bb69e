// A device context that draws with FLTK into the widget being drawn.
#pragma once

#include "windowed/platform/backend.hpp"

namespace azelo::win::fltk {

class FltkDC final : public DC {
  public:
    // Logical (0, 0) lies at originX, originY of the current FLTK window;
    // drawing is kept to the clip box given in the same window coordinates.
    // Logical coordinates are multiplied by scale (a window laid out in
    // 96-dpi pixels on a larger screen); the text metrics are the screen's.
    FltkDC(int originX, int originY, const Rect& clip, double scale = 1.0);
    ~FltkDC() override;

    TextMetrics GetTextMetrics() override;
    void SetTextAlign(unsigned align) override;
    void TextOut(int x, int y, std::string_view text) override;
    HPEN SelectObject(HPEN pen) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    double DeviceScale() override { return scale_; }
    void DrawPicture(const Rect& area, const Picture& picture) override;

  private:
    double Map(int logical) const;

    int originX_, originY_;
    double scale_;
    Rect clip_;
    unsigned align_ = TA_LEFT;
    HPEN pen_ = nullptr;
    int penX_ = 0, penY_ = 0;
};

}  // namespace azelo::win::fltk
