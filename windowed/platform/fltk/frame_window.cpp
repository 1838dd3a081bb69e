/*
 * Builds main and pop-up windows from a window object's attributes and carries traffic between
 * that object and FLTK. Keys, menu choices and the close box become messages that go through
 * Deliver, while the scroll bars and the wheel act on the object's scroller directly. Every resize
 * ends in Layout, which places the parts, tells the scroller its page size and then sets the bars.
 * The back-end functions at the end create, show and destroy these elements and run the event
 * loop. An element can outlive its object for a short time, so the event and drawing code tests
 * the object pointer before using it.
 */
#include "windowed/platform/fltk/frame_window.hpp"

#include <FL/Fl.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/device_context.hpp"
#include "windowed/platform/resources.hpp"

namespace azelo::win::fltk {
namespace {

constexpr int kMinimumWidth = 160;
constexpr int kMinimumHeight = 120;

// A size the program gave, or the default, on this screen.
int SizeOr(int size, int fallback) {
    // The fallback is chosen before scaling, so both sizes count as 96-dpi pixels: at scale 1.5 a
    // given 400 becomes 600, and a zero or negative size takes the scaled fallback.
    return Scaled(size == CW_USEDEFAULT || size <= 0 ? fallback : size);
}

// The window icon of a resource at each of its sizes, read once and kept for
// the run; empty for none, or for images that cannot be read.
const std::vector<const Fl_RGB_Image*>& IconsFor(const std::string& name) {
    // The first map owns the images and the second holds plain pointers to them, in the array form
    // that FLTK's icons() takes. Map entries do not move when others are added, so a returned
    // reference stays valid.
    static std::map<std::string, std::vector<std::unique_ptr<Fl_PNG_Image>>> read;
    static std::map<std::string, std::vector<const Fl_RGB_Image*>> icons;
    if (auto found = icons.find(name); found != icons.end()) return found->second;
    // The entry is made before loading, so a name without a usable icon is remembered as empty and
    // not looked up again.
    std::vector<const Fl_RGB_Image*>& shown = icons[name];
    if (const IconImage* icon = name.empty() ? nullptr : LoadIconResource(name)) {
        for (const IconImage::Image& image : icon->images) {
            auto png = std::make_unique<Fl_PNG_Image>(name.c_str(), image.png.data(),
                                                      static_cast<int>(image.png.size()));
            // An image that cannot be decoded has width and height 0, so this test drops it along
            // with one whose size differs from the resource's entry.
            if (png->w() != image.size || png->h() != image.size) continue;
            shown.push_back(png.get());
            read[name].push_back(std::move(png));
        }
    }
    return shown;
}

FrameWindow* FrameOf(HWND element) {
    return dynamic_cast<FrameWindow*>(element);
}

// The window is shown first because the owner hint is set on the native window, which FLTK creates
// in show().
void ShowFrame(WindowElement& element) {
    element.show();
    if (element.object != nullptr && element.object->Parent() != nullptr)
        SetOwner(element, element.object->Parent()->Handle());
}

}  // namespace

// Letters, digits, function keys and keypad digits are converted by arithmetic, the rest one by
// one. Left and right Shift or Control give the same code, as do the two Enter keys. Alt and
// punctuation give nullopt, which makes FrameWindow::handle leave the key to FLTK.
std::optional<std::uint16_t> VirtualKey(int key) {
    if (key >= 'a' && key <= 'z') return static_cast<std::uint16_t>(key - 'a' + 'A');
    if (key >= '0' && key <= '9') return static_cast<std::uint16_t>(key);
    // F1 is FL_F + 1, hence the strict comparison and the subtraction: FL_F + 10 gives VK_F1 + 9,
    // which is F10.
    if (key > FL_F && key <= FL_F + 24) return static_cast<std::uint16_t>(VK_F1 + key - FL_F - 1);
    if (key >= FL_KP + '0' && key <= FL_KP + '9')
        return static_cast<std::uint16_t>(VK_NUMPAD0 + key - FL_KP - '0');
    switch (key) {
        case FL_BackSpace:
            return VK_BACK;
        case FL_Tab:
            return VK_TAB;
        case FL_Enter:
        case FL_KP_Enter:
            return VK_RETURN;
        case FL_Shift_L:
        case FL_Shift_R:
            return VK_SHIFT;
        case FL_Control_L:
        case FL_Control_R:
            return VK_CONTROL;
        case FL_Pause:
            return VK_PAUSE;
        case FL_Caps_Lock:
            return VK_CAPITAL;
        case FL_Escape:
            return VK_ESCAPE;
        case ' ':
            return VK_SPACE;
        case FL_Page_Up:
            return VK_PRIOR;
        case FL_Page_Down:
            return VK_NEXT;
        case FL_End:
            return VK_END;
        case FL_Home:
            return VK_HOME;
        case FL_Left:
            return VK_LEFT;
        case FL_Up:
            return VK_UP;
        case FL_Right:
            return VK_RIGHT;
        case FL_Down:
            return VK_DOWN;
        case FL_Print:
            return VK_SNAPSHOT;
        case FL_Insert:
            return VK_INSERT;
        case FL_Delete:
            return VK_DELETE;
        case FL_KP + '*':
            return VK_MULTIPLY;
        case FL_KP + '+':
            return VK_ADD;
        case FL_KP + '-':
            return VK_SUBTRACT;
        case FL_KP + '.':
            return VK_DECIMAL;
        case FL_KP + '/':
            return VK_DIVIDE;
        case FL_Num_Lock:
            return VK_NUMLOCK;
        case FL_Scroll_Lock:
            return VK_SCROLL;
        default:
            return std::nullopt;
    }
}

// ---- client area --------------------------------------------------------------

ClientArea::ClientArea(FrameWindow& frame, int x, int y, int width, int height)
    : Fl_Widget(x, y, width, height), frame_(frame) {}

void ClientArea::draw() {
    // Keeps painting off the menu bar and scroll bars; each push needs the pop at the end, or
    // later drawing would stay clipped.
    fl_push_clip(x(), y(), w(), h());
    fl_color(FL_WHITE);
    fl_rectf(x(), y(), w(), h());
    if (Window* object = frame_.object) {
        // The update rectangle is logical: a window drawn at the screen's
        // scale is that much smaller in its own units than in pixels.
        const double scale = frame_.DrawingScale();
        // At scale 1.5 a client area 900 pixels wide is reported as 600 units.
        const Size logical{static_cast<int>(std::lround(w() / scale)),
                           static_cast<int>(std::lround(h() / scale))};
        const PaintArea area = PaintAreaOf(*object, logical);
        // FLTK draws in window coordinates, so the client area's own position is added to the
        // origin; below a menu bar 25 pixels high, y() contributes 25. The clip box holds right
        // and bottom edges, not a width and height.
        FltkDC dc(x() + area.originX, y() + area.originY, Rect{x(), y(), x() + w(), y() + h()},
                  frame_.DrawingScale());
        object->Paint(dc, area.info);
    }
    fl_pop_clip();
}

int ClientArea::handle(int event) {
    switch (event) {
        case FL_PUSH:
            if (Fl::focus() != this) Fl::focus(this);
            return 1;
        // Accepting the focus lets the client area hold the keyboard. It does not handle keys
        // itself, so FLTK passes them up to FrameWindow::handle.
        case FL_FOCUS:
        case FL_UNFOCUS:
            return 1;
        case FL_MOUSEWHEEL:
            if (frame_.object != nullptr) {
                if (Scroller* scroller = frame_.object->GetScroller()) {
                    // One wheel notch moves three units vertically but one horizontally. Without a
                    // scroller the event is left unhandled.
                    scroller->ScrollBy(Fl::event_dx(), 3 * Fl::event_dy());
                    return 1;
                }
            }
            return 0;
        default:
            return Fl_Widget::handle(event);
    }
}

// ---- scroll bar ---------------------------------------------------------------

ScrollBar::ScrollBar(int x, int y, int width, int height, bool horizontal)
    : Fl_Scrollbar(x, y, width, height) {
    type(horizontal ? FL_HORIZONTAL : FL_VERTICAL);
    // The bar's values are scroller units, not pixels, so an arrow click moves by one unit instead
    // of FLTK's larger default.
    linesize(1);
    clear_visible_focus();
}

int ScrollBar::handle(int event) {
    if (event == FL_FOCUS || event == FL_UNFOCUS || event == FL_KEYBOARD) return 0;
    return Fl_Scrollbar::handle(event);
}

// ---- frame window -------------------------------------------------------------

FrameWindow::FrameWindow(Window& window, const WindowClass& windowClass)
    : WindowElement(SizeOr(window.Attr.width, kDefaultWindowWidth),
                    SizeOr(window.Attr.height, kDefaultWindowHeight)) {
    // Must be set before Layout is called below, as Layout does nothing without an object.
    object = &window;
    const WindowAttributes& attributes = window.Attr;
    // The width alone decides: with a default width the scale stays 1.0 even if a height was
    // given.
    if (attributes.width != CW_USEDEFAULT && attributes.width > 0) drawingScale_ = Scale();
    copy_label(window.Title().c_str());
    xclass(windowClass.className.c_str());

    // Widgets made between begin() and end() become children of this window, which deletes them;
    // the member pointers do not own them.
    begin();
    if (!attributes.menu.empty()) {
        // If the menu cannot be loaded, menuBar_ stays null and the window simply has no menu.
        if (const MenuTemplate* menu = LoadMenuResource(attributes.menu))
            menuBar_ =
                new MenuBar(0, 0, w(), MenuBar::PreferredHeight(), *menu, [this](int command) {
                    Deliver(Message{WM_COMMAND, static_cast<std::uint16_t>(command), 0});
                });
    }
    // The sizes given to the client area, bars and corner are placeholders until Layout places
    // them.
    client_ = new ClientArea(*this, 0, 0, w(), h());
    if (attributes.style & WS_VSCROLL) {
        verticalBar_ = new ScrollBar(0, 0, 1, 1, false);
        verticalBar_->callback(BarMoved, this);
    }
    if (attributes.style & WS_HSCROLL) {
        horizontalBar_ = new ScrollBar(0, 0, 1, 1, true);
        horizontalBar_->callback(BarMoved, this);
    }
    // Fills the square where the two bars meet, so it is needed only when both exist.
    if (verticalBar_ != nullptr && horizontalBar_ != nullptr)
        corner_ = new Fl_Box(FL_FLAT_BOX, 0, 0, 1, 1, nullptr);
    end();

    if (attributes.style & WS_POPUP) {
        // A pop-up keeps the size it was made with.
        size_range(w(), h(), w(), h());
        if (!(attributes.style & WS_CAPTION)) clear_border();
    } else {
        resizable(client_);
        size_range(Scaled(kMinimumWidth), Scaled(kMinimumHeight));
    }
    // A position counts only when both coordinates are given; otherwise the placement is left to
    // the system.
    if (attributes.x != CW_USEDEFAULT && attributes.y != CW_USEDEFAULT)
        position(Scaled(attributes.x), Scaled(attributes.y));
    if (const auto& images = IconsFor(windowClass.icon); !images.empty())
        icons(const_cast<const Fl_RGB_Image**>(images.data()), static_cast<int>(images.size()));
    callback(CloseRequested);
    Layout();
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::ClientOrigin(int& x, int& y) const {
    x = this->x();
    // The client area starts below the menu bar, so its offset within the window is added to the
    // window's position.
    y = this->y() + (client_ != nullptr ? client_->y() : 0);
}

void FrameWindow::resize(int x, int y, int width, int height) {
    // The base class stretches the children in its own way, so Layout has to run afterwards to put
    // them at their exact places.
    WindowElement::resize(x, y, width, height);
    Layout();
}

void FrameWindow::Layout() {
    if (client_ == nullptr || object == nullptr) return;
    const int top = menuBar_ != nullptr ? MenuBar::PreferredHeight() : 0;
    const int bar = Fl::scrollbar_size();
    const Size client = ClientSizeOf(*object, {w(), h()}, top, bar);
    // With a client of 484 by 359 below a 25-pixel menu bar, the vertical bar starts at x 484, the
    // horizontal one at y 384, and the corner at both.
    const int clientWidth = client.width, clientHeight = client.height;
    if (menuBar_ != nullptr) menuBar_->resize(0, 0, w(), top);
    client_->resize(0, top, clientWidth, clientHeight);
    if (verticalBar_ != nullptr) verticalBar_->resize(clientWidth, top, bar, clientHeight);
    if (horizontalBar_ != nullptr) horizontalBar_->resize(0, top + clientHeight, clientWidth, bar);
    if (corner_ != nullptr) corner_->resize(clientWidth, top + clientHeight, bar, bar);
    // The page size must be current before MoveScrollBars, which computes the slider from it.
    if (Scroller* scroller = object->GetScroller())
        scroller->SetPageSize(clientWidth, clientHeight);
    MoveScrollBars();
    InvalidateClient();
}

int FrameWindow::handle(int event) {
    const int key = Fl::event_key();
    const bool isAlt = key == FL_Alt_L || key == FL_Alt_R;
    // F10, and Alt pressed and released alone, highlight the menu bar.
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
        // Any other key pressed while Alt is down clears the flag, so releasing Alt after Alt+F
        // does not highlight the menu bar.
        loneAlt_ = isAlt;
        if (key == FL_F + 10 && menuBar_ != nullptr &&
            !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT | FL_META)) {
            menuBar_->ToggleHighlight();
            return 1;
        }
    } else if (event == FL_KEYUP && isAlt && loneAlt_) {
        loneAlt_ = false;
        if (menuBar_ != nullptr) menuBar_->ToggleHighlight();
        return 1;
    } else if (event == FL_PUSH) {
        loneAlt_ = false;
    }
    // Keys the focus did not take are the window object's; Alt+letter stays with the menu bar.
    if (event == FL_KEYBOARD) {
        // Returning 0 makes FLTK offer the key again as a shortcut, and that event goes through
        // the base class to the menu bar. Keys without a virtual-key code take the same way.
        if (Fl::event_alt() || isAlt) return 0;
        const std::optional<std::uint16_t> virtualKey = VirtualKey(key);
        if (!virtualKey) return 0;
        Deliver(Message{WM_KEYDOWN, *virtualKey, 0});
        return 1;
    }
    return WindowElement::handle(event);
}

void FrameWindow::Deliver(const Message& message) {
    if (object != nullptr) object->Deliver(message);
}

void FrameWindow::CloseRequested(Fl_Widget* widget, void*) {
    // FLTK closes a window on an Escape nobody took; only the close box closes ours.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    // The window is not hidden here; the object receives WM_CLOSE and decides what happens.
    static_cast<FrameWindow*>(widget)->Deliver(Message{WM_CLOSE, 0, 0});
}

void FrameWindow::BarMoved(Fl_Widget*, void* data) {
    auto* frame = static_cast<FrameWindow*>(data);
    if (frame->object == nullptr) return;
    Scroller* scroller = frame->object->GetScroller();
    if (scroller == nullptr) return;
    // A direction without a bar keeps the scroller's present position, so moving one bar does not
    // reset the other direction.
    const int x = frame->horizontalBar_ != nullptr
                      ? static_cast<int>(std::lround(frame->horizontalBar_->value()))
                      : scroller->XPos;
    const int y = frame->verticalBar_ != nullptr
                      ? static_cast<int>(std::lround(frame->verticalBar_->value()))
                      : scroller->YPos;
    scroller->ScrollTo(x, y);
}

void FrameWindow::MoveScrollBars() {
    const Scroller* scroller = object != nullptr ? object->GetScroller() : nullptr;
    if (scroller != nullptr) {
        // FLTK takes position, visible size, first value and total, and ends the travel at total
        // minus visible size. With YRange 100 and YPage 20 the total is 120, so the last position
        // is 100 and the slider fills a sixth of the bar. Setting a value does not run the
        // callback, so BarMoved is not called from here.
        if (verticalBar_ != nullptr)
            verticalBar_->value(scroller->YPos, scroller->YPage, 0,
                                scroller->YRange + scroller->YPage);
        if (horizontalBar_ != nullptr)
            horizontalBar_->value(scroller->XPos, scroller->XPage, 0,
                                  scroller->XRange + scroller->XPage);
    }
}

void FrameWindow::CheckMenuItem(int command, bool checked) {
    if (menuBar_ != nullptr) menuBar_->Check(command, checked);
}

void FrameWindow::InvalidateClient() {
    if (client_ != nullptr) client_->redraw();
}

}  // namespace azelo::win::fltk

// ---- the back end's seam ------------------------------------------------------

namespace azelo::win::backend {

// The caller holds the element until it passes it to DestroyElement. Without WS_VISIBLE it stays
// hidden until ShowElement.
HWND CreateElement(Window& window, const WindowClass& windowClass) {
    fltk::PrepareTopLevel();
    auto* frame = new fltk::FrameWindow(window, windowClass);
    if (window.Attr.style & WS_VISIBLE) fltk::ShowFrame(*frame);
    return frame;
}

void DestroyElement(HWND element) {
    if (element == nullptr) return;
    // Cut first, so that events arriving during hide() or before the deletion no longer reach the
    // object.
    element->object = nullptr;
    element->hide();
    // The element may be the one whose event is being handled: FLTK deletes it later.
    Fl::delete_widget(element);
}

void ShowElement(HWND element) {
    if (element != nullptr) fltk::ShowFrame(*element);
}

// The flag is ignored, since the client area repaints its background each time. Elements other
// than frames are redrawn whole.
void InvalidateElement(HWND element, bool) {
    if (fltk::FrameWindow* frame = fltk::FrameOf(element))
        frame->InvalidateClient();
    else if (element != nullptr)
        element->redraw();
}

void CheckMenuItem(HWND element, int command, bool checked) {
    if (fltk::FrameWindow* frame = fltk::FrameOf(element)) frame->CheckMenuItem(command, checked);
}

void MoveScrollBars(Window& window) {
    if (fltk::FrameWindow* frame = fltk::FrameOf(window.Handle())) frame->MoveScrollBars();
}

int RunMessageLoop(Application& application) {
    for (;;) {
        // Runs between events and before the test below, so a main window closed by the last event
        // ends the loop instead of leaving it waiting for another.
        application.DestroyPending();
        const Window* main = application.MainWindow();
        // The loop ends when there is no main window, when it has no element, or when its element
        // is hidden.
        if (main == nullptr || main->Handle() == nullptr || !main->Handle()->shown()) break;
        Fl::wait();
    }
    // Each hide() takes a window off FLTK's list, so the loop below ends once first_window() finds
    // none.
    fltk::CloseTextWindow();
    while (Fl_Window* window = Fl::first_window()) window->hide();
    Fl::wait(0);  // lets FLTK delete the elements it was holding back
    return 0;
}

}  // namespace azelo::win::backend
