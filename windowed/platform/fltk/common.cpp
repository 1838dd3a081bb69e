// Display set-up, font metrics and small helpers every FLTK window uses.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/element.hpp"

namespace azelo::win {
namespace fltk {
namespace {

double screenScale = 1.0;

// A positive scale of reasonable size from text, or nothing.
std::optional<double> ScaleFrom(const char* text, double divisor) {
    if (text == nullptr) return std::nullopt;
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || rest != end || !std::isfinite(value)) return std::nullopt;
    value /= divisor;
    if (value < 0.25 || value > 8.0) return std::nullopt;
    return value;
}

double ReadScale() {
    if (const auto scale = ScaleFrom(std::getenv("FLTK_SCALING_FACTOR"), 1.0)) return *scale;
    if (const auto scale = ScaleFrom(XGetDefault(fl_display, "Xft", "dpi"), 96.0)) return *scale;
    return 1.0;
}

}  // namespace

void EnsureDisplay() {
    static bool open = false;
    if (open) return;
    open = true;
    fl_open_display();
    screenScale = ReadScale();
    Fl::scrollbar_size(Scaled(kScrollBarSize));
    // Every window of the program, dialogs and the text window included, shares one class.
    Fl_Window::default_xclass(WindowClass{}.className.c_str());
}

double Scale() {
    return screenScale;
}

int Scaled(int pixels) {
    if (screenScale == 1.0) return pixels;
    const int scaled = static_cast<int>(std::lround(pixels * screenScale));
    return pixels > 0 ? std::max(1, scaled) : scaled;
}

Fl_Fontsize FontSize() {
    return Scaled(kBaseFontSize);
}

void PrepareTopLevel() {
    EnsureDisplay();
    // A window made while some group is open would become that group's child.
    Fl_Group::current(nullptr);
}

const TextMetrics& DefaultMetrics() {
    static const TextMetrics metrics = [] {
        EnsureDisplay();
        fl_font(kFont, FontSize());
        TextMetrics m;
        m.height = fl_height();
        // FLTK has no average-width query: take the alphabet's mean, rounded.
        const int alphabet = static_cast<int>(
            std::lround(fl_width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
        m.averageCharWidth = std::max(1, (alphabet / 26 + 1) / 2);
        m.externalLeading = 0;
        m.pitchAndFamily = 0;
        return m;
    }();
    return metrics;
}

std::string LabelText(std::string_view text, bool literalAmpersands) {
    std::string label;
    label.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '@' || (literalAmpersands && c == '&')) label += c;
        label += c;
    }
    return label;
}

void KeepOnScreen(int& x, int& y, int width, int height) {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh, x + width / 2, y + height / 2);
    x = std::max(sx, std::min(x, sx + sw - width));
    y = std::max(sy, std::min(y, sy + sh - height));
}

void SetOwner(Fl_Window& window, Fl_Window* owner) {
    if (owner == nullptr) return;
    while (owner->window() != nullptr) owner = owner->window();
    if (!window.shown() || !owner->shown()) return;
    XSetTransientForHint(fl_display, fl_xid(&window), fl_xid(owner));
}

void HandFocusBack(Fl_Window* owner) {
    if (owner == nullptr) return;
    while (owner->window() != nullptr) owner = owner->window();
    if (!owner->shown() || !owner->visible()) return;
    // The request of EWMH, _NET_ACTIVE_WINDOW, made here rather than with
    // FLTK's own, which sends nothing once the window that had the focus (the
    // modal one) is gone. Without a window manager nobody takes it. Stamped
    // with the key or click that closed the modal window, so that the window
    // manager grants it.
    static const Atom active = XInternAtom(fl_display, "_NET_ACTIVE_WINDOW", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = fl_xid(owner);
    request.xclient.message_type = active;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;  // from an application
    request.xclient.data.l[1] = static_cast<long>(fl_event_time);
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(fl_display);
}

void RunModal(Fl_Window& window, const bool& done) {
    while (!done && window.shown()) Fl::wait();
}

}  // namespace fltk

bool OpenScreen() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return false;
    // FLTK would end the program with a bare message of its own when the
    // display does not answer, so try it first.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    fltk::EnsureDisplay();
    return true;
}

TextMetrics ScreenTextMetrics() {
    return fltk::DefaultMetrics();
}

}  // namespace azelo::win
