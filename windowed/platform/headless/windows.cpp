// Windows without a display: elements are records, painting is captured, and
// the message loop takes its input from the scripted user.
#include <cstdio>
#include <functional>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/headless/state.hpp"
#include "windowed/platform/menus.hpp"

namespace azelo::win {

namespace {

using headless::Current;
using headless::DrawOp;
using headless::Quoted;
using headless::Record;
using headless::Script;
using headless::WindowRecord;

// nullptr once a Reset has dropped the records, so callers must check. The pointer leads into a
// vector that grows with each new window: use it at once and don't keep it. The element itself
// must be live.
WindowRecord* RecordOf(HWND element) {
    if (element->record < 0) return nullptr;
    return &Current().windows[static_cast<std::size_t>(element->record)];
}

// A size the program gave, or the default, as the screen's back end takes it.
int OuterSize(int size, int fallback) {
    return size == CW_USEDEFAULT || size <= 0 ? fallback : size;
}

// Captures what the program draws, as it draws it.
class RecordingDC final : public DC {
  public:
    TextMetrics GetTextMetrics() override { return Current().metrics; }
    void SetTextAlign(unsigned align) override { align_ = align; }
    // A change of alignment makes no operation of its own, so each text carries the alignment in
    // force when it was drawn. The text is copied because the view need not outlast the call.
    void TextOut(int x, int y, std::string_view text) override {
        DrawOp& op = Add(DrawOp::Kind::Text, x, y);
        op.text = std::string(text);
        op.align = align_;
    }
    // Stores the pen's value, not its handle, so the operation can still be read after the program
    // has deleted the pen. Hands back the previous pen, as GDI does, for the program to restore;
    // that is nullptr the first time, and selecting nullptr is recorded with a default Pen.
    HPEN SelectObject(HPEN pen) override {
        DrawOp& op = Add(DrawOp::Kind::SelectPen, 0, 0);
        if (pen != nullptr) op.pen = *pen;
        HPEN previous = pen_;
        pen_ = pen;
        return previous;
    }
    void MoveTo(int x, int y) override { Add(DrawOp::Kind::MoveTo, x, y); }
    void LineTo(int x, int y) override { Add(DrawOp::Kind::LineTo, x, y); }
    // The scripted screen's logical units are its pixels.
    double DeviceScale() override { return 1.0; }
    void DrawPicture(const Rect& area, const Picture& picture) override {
        DrawOp& op = Add(DrawOp::Kind::Picture, area.left, area.top);
        op.area = area;
        op.picture = picture;
    }

    std::vector<DrawOp> ops;

  private:
    // The reference holds only until the next Add, which may move the vector's contents, so
    // callers fill in the operation straight away.
    DrawOp& Add(DrawOp::Kind kind, int x, int y) {
        DrawOp& op = ops.emplace_back();
        op.kind = kind;
        op.x = x;
        op.y = y;
        return op;
    }

    unsigned align_ = TA_LEFT;
    HPEN pen_ = nullptr;
};

}  // namespace

// ---- the back end seam ----------------------------------------------------

// The scripted screen is always there.
bool OpenScreen() {
    return true;
}

TextMetrics ScreenTextMetrics() {
    return Current().metrics;
}

namespace backend {

HWND CreateElement(Window& window, const WindowClass& windowClass) {
    headless::State& state = Current();
    // A planned failure leaves no trace: no element, no record and no transcript line.
    if (state.failCreations > 0) {
        --state.failCreations;
        return nullptr;
    }
    // Belongs to the back end from here on; DestroyElement deletes it.
    auto* element = new WindowElement;
    element->window = &window;
    element->title = window.Title();
    // A width or height of CW_USEDEFAULT, zero or less is replaced by the default before the
    // client area is worked out. With the default metrics, text 16 high, the menu bar height
    // passed is 16 plus kMenuBarPadding.
    const Size client = ClientSizeOf(window,
                                     {OuterSize(window.Attr.width, kDefaultWindowWidth),
                                      OuterSize(window.Attr.height, kDefaultWindowHeight)},
                                     state.metrics.height + kMenuBarPadding, kScrollBarSize);
    element->clientWidth = client.width;
    element->clientHeight = client.height;
    // Taken before the push, so it is the index the new record is about to get: 0 for the first
    // window after a Reset.
    element->record = static_cast<int>(state.windows.size());
    state.windows.push_back({window.Title(), windowClass.className, windowClass.icon, window.Attr});
    state.live.insert(element);
    if (Scroller* scroller = window.GetScroller())
        scroller->SetPageSize(element->clientWidth, element->clientHeight);
    // Must follow the insertion into live, since ShowElement ignores elements not found there.
    // Going through it keeps the element, the record and the transcript in step.
    if (window.Attr.style & WS_VISIBLE) ShowElement(element);
    return element;
}

// Calling it again, or with nullptr, does nothing, as the handle is no longer in live. A window
// that was never shown gets no "closed" line, though its record is still marked destroyed. The
// title is read for the transcript, so that has to happen before the delete.
void DestroyElement(HWND element) {
    if (!headless::IsLive(element)) return;
    if (element->visible) Record("window " + Quoted(element->title) + " closed");
    if (WindowRecord* record = RecordOf(element)) {
        record->visible = false;
        record->destroyed = true;
    }
    Current().live.erase(element);
    delete element;
}

// Showing a visible window again adds no second "opened" line.
void ShowElement(HWND element) {
    if (!headless::IsLive(element) || element->visible) return;
    element->visible = true;
    if (WindowRecord* record = RecordOf(element)) record->visible = true;
    Record("window " + Quoted(element->title) + " opened");
}

void InvalidateElement(HWND element, bool) {
    if (headless::IsLive(element)) ++element->invalidations;
}

// Marks are kept by command number, and only for commands that the window's menu has as a radio or
// check item; others are ignored. Setting one mark leaves the rest as they are, so in a radio
// group the caller must also clear the old one.
void CheckMenuItem(HWND element, int command, bool checked) {
    if (!headless::IsLive(element)) return;
    const MenuTemplate* menu =
        element->window->Attr.menu.empty() ? nullptr : LoadMenuResource(element->window->Attr.menu);
    const MenuItem* item = nullptr;
    // Goes through popups at any depth. A std::function because the lambda has to call itself by
    // name.
    const std::function<void(const MenuTemplate&)> find = [&](const MenuTemplate& items) {
        for (const MenuItem& candidate : items) {
            if ((candidate.radio || candidate.check) && candidate.command == command)
                item = &candidate;
            find(candidate.popup);
        }
    };
    if (menu != nullptr) find(*menu);
    if (item == nullptr) return;
    if (checked)
        element->checkedMenuItems.insert(command);
    else
        element->checkedMenuItems.erase(command);
}

// No bars to move: the tests read the scroller itself.
void MoveScrollBars(Window&) {}

// Feeds the script's top-level steps to the main window until the window is gone or the steps run
// out. The main window is fetched anew each round, as the step before may have destroyed it. With
// Command(401) then Enter, an Enter that nothing took while 401 was handled is at the front
// afterwards, and the loop throws.
int RunMessageLoop(Application& application) {
    Script& user = Current().user;
    while (Window* main = application.MainWindow()) {
        // An empty script ends the loop with the main window still there, so a test can go on to
        // inspect it.
        if (user.Empty()) return 0;
        // A copy, because the step is erased before it is used. It has to go first: while the
        // message is handled, the front must already be the step that follows, for any dialog that
        // opens.
        const Script::Step step = user.steps.front();
        switch (step.kind) {
            case Script::Step::Kind::Command:
                user.steps.erase(user.steps.begin());
                headless::SendCommand(*main, step.number);
                break;
            case Script::Step::Kind::Key:
                user.steps.erase(user.steps.begin());
                headless::PressKey(*main, static_cast<std::uint16_t>(step.number));
                break;
            case Script::Step::Kind::Close:
                user.steps.erase(user.steps.begin());
                headless::RequestClose(*main);
                break;
            default:
                // The step is left in the script, so Remaining still counts it.
                throw headless::UnexpectedInteraction(
                    "the script expected a dialog but none is open: its next step is " +
                    headless::DescribeStep(step));
        }
    }
    return 0;
}

}  // namespace backend

// ---- the test interface ---------------------------------------------------

namespace headless {

namespace {
std::string Target(const Window& window) {
    return DescribeOwner(window.Handle());
}

// Destruction waits until Deliver has returned, so a window isn't deleted while its own handler is
// running. The window may be gone afterwards, which is why callers write their transcript line
// first; that also puts the input ahead of what it causes.
void DeliverAndSettle(Window& window, const Message& message) {
    window.Deliver(message);
    if (Application* application = Application::Current()) application->DestroyPending();
}
}  // namespace

void SetClientSize(Window& window, int width, int height) {
    if (HWND element = window.Handle(); IsLive(element)) {
        element->clientWidth = width;
        element->clientHeight = height;
    }
    if (Scroller* scroller = window.GetScroller()) scroller->SetPageSize(width, height);
}

std::vector<DrawOp> PaintNow(Window& window) {
    RecordingDC dc;
    Size client;
    if (HWND element = window.Handle(); IsLive(element))
        client = {element->clientWidth, element->clientHeight};
    window.Paint(dc, PaintAreaOf(window, client).info);
    // A member is not moved out of a local object by itself, so without the move the whole list
    // would be copied.
    return std::move(dc.ops);
}

bool MenuItemChecked(const Window& window, int command) {
    HWND element = window.Handle();
    return IsLive(element) && element->checkedMenuItems.contains(command);
}

// The count lives in the element: Reset doesn't set it back, and a window without an element gives
// 0. Compare two readings to see what one action caused.
int InvalidateCount(const Window& window) {
    HWND element = window.Handle();
    return IsLive(element) ? element->invalidations : 0;
}

void SendCommand(Window& window, int id) {
    Record("command " + std::to_string(id) + " to " + Target(window));
    DeliverAndSettle(window, {WM_COMMAND, static_cast<std::uint16_t>(id), 0});
}

namespace {
// The window's menu, as the screen's menu bar is built from it.
const MenuTemplate& MenuOf(const Window& window, std::string_view asked) {
    const MenuTemplate* menu =
        window.Attr.menu.empty() ? nullptr : LoadMenuResource(window.Attr.menu);
    if (menu == nullptr)
        throw UnexpectedInteraction(std::string(asked) + " asked of " + Target(window) +
                                    ", which has no menu");
    return *menu;
}
}  // namespace

// Ends in SendCommand, so the transcript shows the command's number, not the path. A path that
// stops at a popup counts as no command and throws, with nothing sent.
void ChooseMenuItem(Window& window, std::string_view path) {
    const MenuItem* item = FindMenuPath(MenuOf(window, "menu item " + Quoted(path)), path);
    if (item == nullptr)
        throw UnexpectedInteraction("the menu of " + Target(window) + " has no command " +
                                    Quoted(path));
    SendCommand(window, item->command);
}

void PressAccessLetters(Window& window, std::string_view letters) {
    const MenuItem* item =
        FindAccessLetters(MenuOf(window, "access letters " + Quoted(letters)), letters);
    if (item == nullptr)
        throw UnexpectedInteraction("the access letters " + Quoted(letters) +
                                    " reach no command "
                                    "in the menu of " +
                                    Target(window));
    SendCommand(window, item->command);
}

void PressKey(Window& window, std::uint16_t virtualKey) {
    char code[8];
    // At least two digits: 5 is shown as 0x05. The longest, 0xFFFF, takes six characters and the
    // terminator, which fits.
    std::snprintf(code, sizeof code, "0x%02X", virtualKey);
    Record(std::string("key ") + code + " to " + Target(window));
    DeliverAndSettle(window, {WM_KEYDOWN, virtualKey, 0});
}

// Sends the message instead of destroying the window, so the program's own close handling runs,
// including any question it asks.
void RequestClose(Window& window) {
    Record("close to " + Target(window));
    DeliverAndSettle(window, {WM_CLOSE, 0, 0});
}

}  // namespace headless
}  // namespace azelo::win
