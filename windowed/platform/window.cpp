// The window-object model shared by both back ends: ownership, closing and the
// command dispatch live here so that they behave the same everywhere.
#include "windowed/platform/window.hpp"

#include <algorithm>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/resources.hpp"

namespace azelo::win {
namespace {
// Carries windows from creation to deletion and turns scroll positions into what is painted.
// Create makes an element through the back end, and Deliver feeds messages to the virtual
// handlers. Closing only queues a window in the current application's pending list; DestroyPending
// deletes it later, when no handler of it is running. Parents own their children, and the
// application owns the main window.
Application* gApplication = nullptr;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Every change of a scroller moves the bars and repaints the window.
void Changed(Window& window) {
    backend::MoveScrollBars(window);
    window.Invalidate();
}
}  // namespace

// ---- sizes and painting ---------------------------------------------------

Size ClientSizeOf(const Window& window, Size outer, int menuBarHeight, int scrollBarSize) {
    const std::uint32_t style = window.Attr.style;
    const bool hasMenu = !window.Attr.menu.empty() && LoadMenuResource(window.Attr.menu) != nullptr;
    // With 16-pixel bars on both sides and a 20-pixel menu, an outer 640 by 480 leaves 624 by 444.
    // A menu name that finds no resource takes no room.
    return {std::max(0, outer.width - ((style & WS_VSCROLL) ? scrollBarSize : 0)),
            std::max(0, outer.height - (hasMenu ? menuBarHeight : 0) -
                            ((style & WS_HSCROLL) ? scrollBarSize : 0))};
}

PaintArea PaintAreaOf(const Window& window, Size client) {
    PaintArea area;
    if (const Scroller* scroller = window.GetScroller()) {
        area.originX = -scroller->XPos * scroller->XUnit;
        area.originY = -scroller->YPos * scroller->YUnit;
    }
    // The visible part in document coordinates: with XPos 3 and XUnit 8 the origin is -24, so a
    // client 200 wide covers 24 to 224.
    area.info.update = {-area.originX, -area.originY, client.width - area.originX,
                        client.height - area.originY};
    area.info.erase = true;
    return area;
}

// ---- pens ---------------------------------------------------------------

HPEN CreatePen(int style, int width, std::uint32_t color) {
    return new Pen{style, width, color};
}
void DeleteObject(HPEN pen) {
    delete pen;
}

// ---- scroller -------------------------------------------------------------

Scroller::Scroller(Window& window, int xUnit, int yUnit, int xRange, int yRange)
    : XRange(xRange), YRange(yRange), XUnit(xUnit), YUnit(yUnit), window_(window) {}

void Scroller::SetUnits(int xUnit, int yUnit) {
    XUnit = xUnit;
    YUnit = yUnit;
    Changed(window_);
}

void Scroller::SetRange(int xRange, int yRange) {
    // A negative range becomes 0, which also keeps the bounds given to clamp in order. A position
    // beyond a shrunken range is pulled back: YPos 80 with a new range of 50 becomes 50.
    XRange = std::max(0, xRange);
    YRange = std::max(0, yRange);
    XPos = std::clamp(XPos, 0, XRange);
    YPos = std::clamp(YPos, 0, YRange);
    Changed(window_);
}

void Scroller::ScrollTo(int x, int y) {
    x = std::clamp(x, 0, XRange);
    y = std::clamp(y, 0, YRange);
    // Compared after clamping, so scrolling further at an edge causes no repaint.
    if (x == XPos && y == YPos) return;
    XPos = x;
    YPos = y;
    Changed(window_);
}

void Scroller::ScrollBy(int dx, int dy) {
    ScrollTo(XPos + dx, YPos + dy);
}

void Scroller::SetPageSize(int clientWidth, int clientHeight) {
    // Whole units only: 100 pixels at 16 a unit give a page of 6. A unit of 0 gives a page of 0
    // and avoids dividing by zero.
    XPage = XUnit > 0 ? clientWidth / XUnit : 0;
    YPage = YUnit > 0 ? clientHeight / YUnit : 0;
}

// ---- window ---------------------------------------------------------------

Window::Window(Window* parent, std::string title) : parent_(parent), title_(std::move(title)) {
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

Window::~Window() {
    while (!children_.empty()) delete children_.back();
    // The children are gone by now: each one's destructor takes it out of children_, which is what
    // ends the loop above.
    if (element_ != nullptr) backend::DestroyElement(element_);
    element_ = nullptr;
    if (parent_ != nullptr) Erase(parent_->children_, this);
    // A window deleted by its parent may still be queued; left there, DestroyPending would delete
    // it a second time.
    if (gApplication != nullptr) Erase(gApplication->pending_, this);
}

void Window::HandleDefaultMessage(const Message& message) {
    if (message.message == WM_CLOSE) CloseWindow();
}

void Window::SetWindowClassAttributes(WindowClass&) {}

void Window::Paint(DC&, const PaintInfo&) {}

bool Window::DispatchCommand(const Message&) {
    return false;
}

void Window::Create() {
    if (element_ != nullptr) return;
    WindowClass windowClass;
    SetWindowClassAttributes(windowClass);
    element_ = backend::CreateElement(*this, windowClass);
    if (element_ == nullptr) return;
    SetupWindow();
    // Runs over a copy, since creating a child may change children_. It is taken after
    // SetupWindow, so children added there are created too.
    for (Window* child : std::vector<Window*>(children_))
        if (child->AutoCreate) child->Create();
}

void Window::Show() {
    if (element_ != nullptr) backend::ShowElement(element_);
}

void Window::Invalidate(bool erase) {
    if (element_ != nullptr) backend::InvalidateElement(element_, erase);
}

void Window::CheckMenuItem(int command, bool checked) {
    if (element_ != nullptr) backend::CheckMenuItem(element_, command, checked);
}

void Window::CloseWindow() {
    if (QueryClose()) ShutDownWindow();
}

void Window::ShutDownWindow() {
    // Deleting now would pull the object from under the handler that is running.
    if (gApplication == nullptr) return;
    auto& pending = gApplication->pending_;
    // Queued once however often it is asked to close, because each entry leads to a delete.
    if (std::find(pending.begin(), pending.end(), this) == pending.end()) pending.push_back(this);
}

void Window::Deliver(const Message& message) {
    if (message.message == WM_COMMAND && DispatchCommand(message)) return;
    HandleDefaultMessage(message);
}

// ---- application ----------------------------------------------------------

Application::Application(std::string name) : name_(std::move(name)) {
    gApplication = this;
}

Application::~Application() {
    // Must happen while gApplication and pending_ still exist, as the window's destructor uses
    // both. Left to member destruction, it would run after pending_ was gone.
    mainWindow_.reset();
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::Current() {
    return gApplication;
}

void Application::InitInstance() {
    if (mainWindow_ == nullptr) return;
    // Set before Create, which shows the element according to its style.
    mainWindow_->Attr.style |= WS_VISIBLE;
    mainWindow_->Create();
}

int Application::Run() {
    return backend::RunMessageLoop(*this);
}

bool Application::MakeWindow(Window& window) {
    window.Create();
    return window.Handle() != nullptr;
}

void Application::DestroyPending() {
    while (!pending_.empty()) {
        Window* window = pending_.back();
        // Removed before deletion, and the list is read afresh each round, because a destructor
        // can take queued children out of it.
        pending_.pop_back();
        // The main window belongs to mainWindow_, so it is released through it; a plain delete
        // would leave that pointer dangling.
        if (window == mainWindow_.get())
            mainWindow_.reset();
        else
            delete window;
    }
}

}  // namespace azelo::win
