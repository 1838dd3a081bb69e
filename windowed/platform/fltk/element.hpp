// The FLTK back end's window elements. Every window the layer puts on the
// screen (main window, pop-up, dialog, message box) is an FLTK window derived
// from WindowElement, so an HWND is simply a pointer to one of them.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Double_Window.H>

#include <string>
#include <string_view>

#include "windowed/platform/graphics.hpp"
#include "windowed/platform/window.hpp"

namespace azelo::win {

struct WindowElement : public Fl_Double_Window {
    WindowElement(int width, int height) : Fl_Double_Window(width, height) {}
    WindowElement(int x, int y, int width, int height) : Fl_Double_Window(x, y, width, height) {}

    // Top-left of the client area on the screen; dialogs are placed from it.
    virtual void ClientOrigin(int& x, int& y) const {
        x = this->x();
        y = this->y();
    }

    // The window object this element shows; null for dialogs and message boxes,
    // and once the object has let go of its element.
    Window* object = nullptr;
};

namespace fltk {

// The default font of every window, dialog and device context.
inline constexpr Fl_Font kFont = FL_HELVETICA;
// Its size on a screen of scale 1 (96 dpi).
inline constexpr Fl_Fontsize kBaseFontSize = 14;

// Opens the display once, reads its scale and gives the windows the program's
// class name.
void EnsureDisplay();

// The screen's scale: FLTK_SCALING_FACTOR when set, else the X resource
// Xft.dpi / 96, else 1. Known once the display is open.
double Scale();
// A length of pixels on a 96-dpi screen, on this screen (never below 1 when pixels > 0).
int Scaled(int pixels);
// The default font's size on this screen.
Fl_Fontsize FontSize();
// Makes sure the next window made is a top-level one (display open, no group open).
void PrepareTopLevel();

// Metrics of the default font, measured once.
const TextMetrics& DefaultMetrics();

// A label text for FLTK: '@' would start a symbol, so it is doubled; with
// literalAmpersands '&' is doubled as well so that it shows as written.
std::string LabelText(std::string_view text, bool literalAmpersands = false);

// Keeps a window of width x height at x, y within the screen's work area.
void KeepOnScreen(int& x, int& y, int width, int height);

// Makes window stay above owner (the window manager's transient-for hint).
void SetOwner(Fl_Window& window, Fl_Window* owner);
// Asks the window manager to give the keyboard back to owner's top-level
// window, once a modal window over it has closed; without a window manager
// the focus is X's own and stays as it is.
void HandFocusBack(Fl_Window* owner);

// Hides and deletes the text window, if it was ever opened.
void CloseTextWindow();

// Runs a nested event loop while window is shown and done is false; other
// windows still repaint meanwhile.
void RunModal(Fl_Window& window, const bool& done);

}  // namespace fltk
}  // namespace azelo::win
