// The seam between the windowing layer's common code and its back ends:
// everything a back end supplies, and the common code's rules it must follow.
// The common code (window.cpp, dialogs.cpp, save_as.cpp, text_window.cpp,
// menus.cpp) makes every decision, so that the back ends differ only in pixels
// and input devices. The program reaches DC, HWND and the two screen functions
// through window.hpp; it never calls into namespace backend.
//
// headless/ omits only pixels and devices: its elements are records, its user is a script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "windowed/platform/graphics.hpp"
#include "windowed/platform/messages.hpp"

namespace azelo::win {

class Window;
class Application;
class SaveAsBrowser;
struct WindowClass;
struct DialogTemplate;

// ---- what a back end supplies ---------------------------------------------

// A window element: a main window, pop-up or dialog on the back end's screen.
// The back end defines the type; nullptr is "no window" (a message box
// without owner).
struct WindowElement;
using HWND = WindowElement*;

// A device context: what painting and measuring may do. The back end passes
// one to Window::Paint, its origin at PaintAreaOf's; coordinates are logical.
class DC {
  public:
    virtual ~DC() = default;
    virtual TextMetrics GetTextMetrics() = 0;
    virtual void SetTextAlign(unsigned align) = 0;  // TA_LEFT or TA_RIGHT
    // Text with its top at y; x is its left end (TA_LEFT) or right end (TA_RIGHT).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual HPEN SelectObject(HPEN pen) = 0;  // returns the pen selected before (may be null)
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;  // draws with the selected pen and moves there
    // Device pixels per logical unit: 1, or the screen's scale for a window
    // laid out in 96-dpi pixels; a picture made at this many pixels a unit is sharp.
    virtual double DeviceScale() = 0;
    // Shows picture over the logical rectangle (left, top) to (right, bottom),
    // stretched when its size in pixels is not the rectangle's in device pixels.
    virtual void DrawPicture(const Rect& area, const Picture& picture) = 0;
};

// Opens the screen the windows appear on, before the first window is made;
// false when there is none (DISPLAY unset, or naming no display that answers).
bool OpenScreen();
// Metrics of the default font on the screen, in pixels.
TextMetrics ScreenTextMetrics();

// A message box's button: its answer and its label ('&' marks the access letter).
struct MessageBoxButton {
    int id;
    const char* label;
};

// What Enter and Escape (with the close box) press; 0 for nothing.
struct DialogKeys {
    int enter = 0;
    int escape = 0;
};

namespace backend {

// Makes the element of window (its class already filled in), sized as
// DefaultWindowSize says; shows it when its style has WS_VISIBLE. nullptr when
// it cannot be made.
HWND CreateElement(Window& window, const WindowClass& windowClass);
void DestroyElement(HWND element);
void ShowElement(HWND element);
// The client area is to be painted again, soon, by a call of the window's Paint.
void InvalidateElement(HWND element, bool erase);
// Marks the radio item of the element's menu that sends command as checked,
// or takes the mark away; nothing when there is no such item.
void CheckMenuItem(HWND element, int command, bool checked);
// The window's scroller moved or changed its range: put the bars where it says.
// (The common code repaints.)
void MoveScrollBars(Window& window);
// Delivers the user's input to the windows (Window::Deliver) and runs
// Application::DestroyPending after each message, until the application has
// no main window left; returns the exit code.
int RunMessageLoop(Application& application);

// What the common code answers for a dialog: WM_INITDIALOG once before the
// dialog is shown (true: the focus goes to the first tab stop), then
// WM_COMMAND with the control number for each button the user presses,
// Enter and Escape pressing what DialogKeysOf gives.
using DialogHandler = std::function<bool(HWND dialog, unsigned message, std::uint16_t wParam)>;
// Makes the dialog of a template over parent and runs it modally (other
// windows still repaint) until EndDialog; returns the result EndDialog gave.
int RunDialog(const DialogTemplate& dialog, HWND parent, const DialogHandler& handler);
// The text a control of an open dialog shows; empty for no such dialog or control.
std::string ControlText(HWND dialog, int control);
// Shows text in a control of an open dialog; nothing for no such dialog or control.
void SetControlText(HWND dialog, int control, std::string_view text);
// A list box's lines, none selected; and its selected line, 0-based, -1 for
// none (or no such dialog or control). A line the user chooses comes to the
// handler as WM_COMMAND with the list box's number.
void SetListLines(HWND dialog, int control, std::span<const std::string> lines);
int ListSelection(HWND dialog, int control);
// Whether a radio button or check box of an open dialog is checked; false for
// no such dialog or control.
bool ButtonChecked(HWND dialog, int control);
// Checks or unchecks one radio button or check box (nothing else changes; the
// common code unchecks the rest of a radio group).
void SetButtonChecked(HWND dialog, int control, bool checked);
// Ends an open dialog with result once the message being handled is done.
void EndDialog(HWND dialog, int result);

// Shows a modal message box with these buttons, in this order, the icon of
// flags' MB_ICON part and caption as its title; keys says what Enter and
// Escape answer. Returns the answer.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags,
                   std::span<const MessageBoxButton> buttons, DialogKeys keys);

// Runs the "File Save As" dialog of SaveAsTemplate() over parent: makes it,
// opens the browser on it (SaveAsBrowser::Open, with the back end's way of
// showing a folder), and brings it the user's actions. Returns the path the
// browser chose, or nullopt when the user cancelled.
std::optional<std::string> RunSaveAsDialog(HWND parent, SaveAsBrowser& browser);

// Appends text (TextWindowText's: no NUL) to the program's text window,
// opening it with the title TextWindowTitle() (or showing it again) first
// when it is not on the screen.
void WriteToTextWindow(std::string_view text);

}  // namespace backend

// ---- the common code's rules the back ends follow ---------------------------

// A window of CW_USEDEFAULT size is this large on a screen of scale 1, menu bar
// and scroll bars included; its client area is what they leave.
inline constexpr int kDefaultWindowWidth = 640;
inline constexpr int kDefaultWindowHeight = 480;
// A menu bar is its font's height and this much more, a scroll bar this broad,
// on a screen of scale 1.
inline constexpr int kMenuBarPadding = 8;
inline constexpr int kScrollBarSize = 16;

struct Size {
    int width = 0, height = 0;
};
// The client area of a window of this outer size: what the menu bar (when its
// menu resource exists) and the scroll bars its style asks for leave, each as
// high or broad as given.
Size ClientSizeOf(const Window& window, Size outer, int menuBarHeight, int scrollBarSize);

// Where a window's logical (0, 0) lies relative to its client area's top left,
// moved by the scroll position, and the update rectangle its paint response is
// told: the whole client area, in logical coordinates.
struct PaintArea {
    int originX = 0, originY = 0;
    PaintInfo info;
};
PaintArea PaintAreaOf(const Window& window, Size client);
// A back end calls Scroller::SetPageSize (window.hpp) with the client area's
// size once an element with a scroller is made and whenever that size changes.

// Enter presses a dialog's first default button, else its OK button, else
// nothing; Escape and the close box press Cancel.
DialogKeys DialogKeysOf(const DialogTemplate& dialog);
// Enter answers a message box's first button; Escape as MessageBoxEscapeAnswer.
DialogKeys MessageBoxKeysOf(unsigned flags);

// The text window's title: the application's name, then " output".
std::string TextWindowTitle();
// Text as the text window shows it: a NUL as a blank.
std::string TextWindowText(std::string_view text);

}  // namespace azelo::win
