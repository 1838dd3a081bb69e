// Everything a back end supplies, and nothing else: the layer's common code
// (window.cpp, dialogs.cpp, save_as.cpp, text_window.cpp) makes every decision
// and calls these primitives, so that the back ends differ only in pixels and
// input devices. Only the common code and the back ends include this; the
// program never does. A back end defines each function below in namespace
// azelo::win::backend, and the type WindowElement that HWND points to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/graphics.hpp"
#include "windowed/platform/window.hpp"

namespace azelo::win {
class SaveAsBrowser;
}

namespace azelo::win::backend {

// ---- the screen -----------------------------------------------------------

// Opens the screen before the first window is made; false when there is none.
bool OpenScreen();
// Metrics of the default font on the screen, in pixels.
TextMetrics ScreenTextMetrics();

// ---- windows ----------------------------------------------------------------

// Makes the element of window (its class already filled in); shows it when its
// style has WS_VISIBLE. nullptr when it cannot be made.
HWND CreateElement(Window& window, const WindowClass& windowClass);
void DestroyElement(HWND element);
void ShowElement(HWND element);
// The client area is to be painted again, soon, by a call of the window's Paint.
void InvalidateElement(HWND element, bool erase);
// The window's scroller moved or changed its range: put the bars where it says.
// (The common code repaints.)
void MoveScrollBars(Window& window);
// Delivers the user's input to the windows (Window::Deliver) and runs
// Application::DestroyPending after each message, until the application has
// no main window left; returns the exit code.
int RunMessageLoop(Application& application);

// ---- dialogs ----------------------------------------------------------------

// What the common code answers for a dialog: WM_INITDIALOG once before the
// dialog is shown (true: the focus goes to the first tab stop), then
// WM_COMMAND with the control number for each button the user presses (IDOK
// for Enter, IDCANCEL for Escape and the close box).
using DialogHandler = std::function<bool(HWND dialog, unsigned message, std::uint16_t wParam)>;
// Makes the dialog of a template over parent and runs it modally (other
// windows still repaint) until EndDialog; returns the result EndDialog gave.
int RunDialog(const DialogTemplate& dialog, HWND parent, const DialogHandler& handler);
// The text a control of an open dialog shows; empty for no such dialog or control.
std::string ControlText(HWND dialog, int control);
// Shows text in a control of an open dialog; nothing for no such dialog or control.
void SetControlText(HWND dialog, int control, std::string_view text);
// Whether a radio button or check box of an open dialog is checked; false for
// no such dialog or control.
bool ButtonChecked(HWND dialog, int control);
// Checks or unchecks one radio button or check box (nothing else changes; the
// common code unchecks the rest of a radio group).
void SetButtonChecked(HWND dialog, int control, bool checked);
// Ends an open dialog with result once the message being handled is done.
void EndDialog(HWND dialog, int result);

// ---- message boxes ----------------------------------------------------------

// Shows a modal message box with these buttons, in this order, the icon of
// flags' MB_ICON part and caption as its title. Escape and the close box
// answer escapeAnswer, or do nothing when it is 0. Returns the answer.
int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags,
                   std::span<const MessageBoxButton> buttons, int escapeAnswer);

// ---- the file-save dialog ---------------------------------------------------

// Runs the "File Save As" dialog of SaveAsTemplate() over parent. The browser
// says what it shows and what each of the user's actions does (it calls back
// SaveAsBrowser::Shown's handler whenever another folder is to be shown).
// Returns the path the browser chose, or nullopt when the user cancelled.
std::optional<std::string> RunSaveAsDialog(HWND parent, SaveAsBrowser& browser);

// ---- the text window --------------------------------------------------------

// Appends text to the program's text window, opening it (or showing it again)
// first when it is not on the screen.
void WriteToTextWindow(std::string_view text);

}  // namespace azelo::win::backend
