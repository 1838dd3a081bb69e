// Display set-up, font metrics and small helpers every FLTK window uses.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "windowed/platform/fltk/element.hpp"

namespace azelo::win {
namespace fltk {

void EnsureDisplay() {
    static bool open = false;
    if (open) return;
    open = true;
    fl_open_display();
    // Every window of the program, dialogs and the text window included, shares one class.
    Fl_Window::default_xclass(WindowClass{}.className.c_str());
}

void PrepareTopLevel() {
    EnsureDisplay();
    // A window made while some group is open would become that group's child.
    Fl_Group::current(nullptr);
}

const TextMetrics& DefaultMetrics() {
    static const TextMetrics metrics = [] {
        EnsureDisplay();
        fl_font(kFont, kFontSize);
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

char AccessLetter(std::string_view label) {
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
    }
    return 0;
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

void RunModal(Fl_Window& window, const bool& done) {
    while (!done && window.shown()) Fl::wait();
}

}  // namespace fltk

TextMetrics ScreenTextMetrics() {
    return fltk::DefaultMetrics();
}

}  // namespace azelo::win
