// Dialogs from templates: the back end's part of running them.
#include <string>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"

namespace azelo::win::backend {
namespace {

// The cast gives null both for a null handle and for a window that is no dialog; the functions
// below then do nothing, or return an empty string or false.
fltk::DialogWindow* DialogOf(HWND dialog) {
    return dynamic_cast<fltk::DialogWindow*>(dialog);
}

}  // namespace

// The order matters: onCommand is set before the handler sees WM_INITDIALOG, and that message
// comes before Run shows the window, so controls are filled unseen. The window is deleted on
// return, and its handle with it.
int RunDialog(const DialogTemplate& dialog, HWND parent, const DialogHandler& handler) {
    fltk::PrepareTopLevel();
    std::unique_ptr<fltk::DialogWindow> window = fltk::DialogWindow::FromTemplate(dialog);
    window->PlaceAt(parent, dialog.x, dialog.y);
    fltk::DialogWindow* self = window.get();
    // Holding the handler by reference is enough, since Run returns before this function does. A
    // button numbered -1 arrives as 65535.
    window->onCommand = [&handler, self](int id) {
        handler(self, WM_COMMAND, static_cast<std::uint16_t>(id));
    };
    const bool focus = handler(self, WM_INITDIALOG, 0);
    return window->Run(parent, focus);
}

void SetControlText(HWND dialog, int control, std::string_view text) {
    if (fltk::DialogWindow* window = DialogOf(dialog)) window->SetText(control, text);
}

std::string ControlText(HWND dialog, int control) {
    const fltk::DialogWindow* window = DialogOf(dialog);
    return window != nullptr ? window->Text(control) : "";
}

bool ButtonChecked(HWND dialog, int control) {
    const fltk::DialogWindow* window = DialogOf(dialog);
    return window != nullptr && window->Checked(control);
}

void SetButtonChecked(HWND dialog, int control, bool checked) {
    if (fltk::DialogWindow* window = DialogOf(dialog)) window->SetChecked(control, checked);
}

void EndDialog(HWND dialog, int result) {
    if (fltk::DialogWindow* window = DialogOf(dialog)) window->End(result);
}

}  // namespace azelo::win::backend
