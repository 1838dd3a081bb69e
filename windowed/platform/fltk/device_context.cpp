/*
 * Draws text, lines and pictures through FLTK for callers that use logical coordinates. A
 * coordinate is scaled and rounded by Map, then shifted by the origin, and the clip box is
 * compared with the result. Text and lines are tested against that box before they are narrowed to
 * the integers FLTK takes. Font, colour and line style are global in FLTK, so the drawing methods
 * set what they need on each call, and the destructor puts the line style back to the default.
 */
#include "windowed/platform/fltk/device_context.hpp"

#include <FL/Enumerations.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <memory>

#include "windowed/platform/fltk/element.hpp"

namespace azelo::win::fltk {
namespace {

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
Fl_Color PenColor(HPEN pen) {
    if (pen == nullptr) return FL_BLACK;
    return fl_rgb_color(static_cast<uchar>(pen->color & 0xFF),
                        static_cast<uchar>((pen->color >> 8) & 0xFF),
                        static_cast<uchar>((pen->color >> 16) & 0xFF));
}

// Cuts the segment to box (Liang-Barsky); false when nothing of it lies inside.
// X11 takes 16-bit coordinates, so a line far outside must never reach it whole.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const Rect& box) {
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    // One entry per edge: left, right, top, bottom. A negative p means the segment enters across
    // that edge, a positive one that it leaves. From x = -10 to 30 in a box from 0 to 20, t0
    // becomes 10/40 and t1 30/40, which cuts it to 0 and 20.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - box.left, box.right - x0, y0 - box.top, box.bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, only a side to be on.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are computed from the old start, which the next lines overwrite.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

}  // namespace

FltkDC::FltkDC(int originX, int originY, const Rect& clip, double scale)
    : originX_(originX), originY_(originY), scale_(scale), clip_(clip) {
    fl_font(kFont, FontSize());
    fl_color(FL_BLACK);
    fl_line_style(FL_SOLID, 0);
}

FltkDC::~FltkDC() {
    fl_line_style(0);
}

TextMetrics FltkDC::GetTextMetrics() {
    return DefaultMetrics();
}

void FltkDC::SetTextAlign(unsigned align) {
    align_ = align;
}

void FltkDC::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    fl_font(kFont, FontSize());
    const long long width =
        static_cast<long long>(std::lround(fl_width(text.data(), static_cast<int>(text.size()))));
    long long left = static_cast<long long>(originX_) + std::llround(Map(x));
    if (align_ & TA_RIGHT) left -= width;
    const long long top = static_cast<long long>(originY_) + std::llround(Map(y));
    // Texts wholly outside the clip box are not drawn (nor do they overflow X11's coordinates).
    if (left > clip_.right || left + width < clip_.left || top > clip_.bottom ||
        top + fl_height() < clip_.top)
        return;
    fl_color(FL_BLACK);
    // FLTK places the baseline; the layer's reference point is the text's top.
    fl_draw(text.data(), static_cast<int>(text.size()), static_cast<int>(left),
            static_cast<int>(top + fl_height() - fl_descent()));
}

double FltkDC::Map(int logical) const {
    // Halves round away from zero: 3 at scale 1.5 gives 5.
    return scale_ == 1.0 ? logical : std::round(logical * scale_);
}

HPEN FltkDC::SelectObject(HPEN pen) {
    HPEN previous = pen_;
    pen_ = pen;
    return previous;
}

void FltkDC::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void FltkDC::LineTo(int x, int y) {
    const int penWidth = Scaled(pen_ != nullptr ? std::max(1, pen_->width) : 1);
    double x0 = originX_ + Map(penX_), y0 = originY_ + Map(penY_);
    double x1 = originX_ + Map(x), y1 = originY_ + Map(y);
    // Moved before the clip test can return, so the next line starts correctly even when this one
    // is invisible.
    penX_ = x;
    penY_ = y;
    // Keeps the cut ends of a thick line outside the visible box.
    const int margin = penWidth + 2;
    const Rect box{clip_.left - margin, clip_.top - margin, clip_.right + margin,
                   clip_.bottom + margin};
    if (!ClipSegment(x0, y0, x1, y1, box)) return;
    fl_color(PenColor(pen_));
    fl_line_style(FL_SOLID, penWidth > 1 ? penWidth : 0);
    fl_line(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
            static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
}

void FltkDC::DrawPicture(const Rect& area, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() < static_cast<std::size_t>(picture.width) * picture.height * 3)
        return;
    const int left = originX_ + static_cast<int>(Map(area.left));
    const int top = originY_ + static_cast<int>(Map(area.top));
    // Subtracting mapped edges lets neighbouring areas meet without gap or overlap: at scale 1.5,
    // 1 to 2 covers pixel 2, and 2 to 3 covers pixels 3 and 4.
    const int width = static_cast<int>(Map(area.right)) - static_cast<int>(Map(area.left));
    const int height = static_cast<int>(Map(area.bottom)) - static_cast<int>(Map(area.top));
    if (width <= 0 || height <= 0) return;
    if (width == picture.width && height == picture.height) {
        fl_draw_image(picture.rgb.data(), left, top, width, height, 3);
        return;
    }
    Fl_RGB_Image image(picture.rgb.data(), picture.width, picture.height, 3);
    const std::unique_ptr<Fl_Image> stretched(image.copy(width, height));
    stretched->draw(left, top);
}

}  // namespace azelo::win::fltk
