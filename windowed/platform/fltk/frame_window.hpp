// Main and pop-up windows: a client area painted by the window object, with
// the menu bar and scroll bars its style asks for.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Widget.H>

#include <cstdint>
#include <optional>

#include "windowed/platform/fltk/element.hpp"
#include "windowed/platform/fltk/menu_bar.hpp"

namespace azelo::win::fltk {

class FrameWindow;

// The area the window object paints; logical (0, 0) moves with the scroller.
class ClientArea final : public Fl_Widget {
  public:
    ClientArea(FrameWindow& frame, int x, int y, int width, int height);
    void draw() override;
    int handle(int event) override;

  private:
    FrameWindow& frame_;
};

// A scroll bar that never takes the keyboard: keys belong to the window object.
class ScrollBar final : public Fl_Scrollbar {
  public:
    ScrollBar(int x, int y, int width, int height, bool horizontal);
    int handle(int event) override;
};

class FrameWindow final : public WindowElement {
  public:
    FrameWindow(Window& object, const WindowClass& windowClass);
    ~FrameWindow() override;

    void resize(int x, int y, int width, int height) override;
    int handle(int event) override;
    void ClientOrigin(int& x, int& y) const override;

    // Moves the bars to the scroller's position and range.
    void MoveScrollBars();
    void InvalidateClient();
    void CheckMenuItem(int command, bool checked);
    // Hands a message to the window object, if it still has one.
    void Deliver(const Message& message);
    // How the window object's coordinates map to pixels: a window whose size
    // the program gives is laid out in 96-dpi pixels and drawn at the screen's
    // scale; one of default size lays itself out from the font's metrics.
    double DrawingScale() const { return drawingScale_; }

  private:
    static void CloseRequested(Fl_Widget* widget, void*);
    static void BarMoved(Fl_Widget* widget, void* frame);
    void Layout();

    MenuBar* menuBar_ = nullptr;
    ClientArea* client_ = nullptr;
    ScrollBar* verticalBar_ = nullptr;
    ScrollBar* horizontalBar_ = nullptr;
    Fl_Box* corner_ = nullptr;
    double drawingScale_ = 1.0;
    bool loneAlt_ = false;  // Alt is down and no other key or click came since
};

// Virtual-key code of an FLTK key; nullopt for keys the layer does not name.
std::optional<std::uint16_t> VirtualKey(int flKey);

}  // namespace azelo::win::fltk
