// Dialogs from templates: the back end's part of running them.
#include <string>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"

namespace azelo::win::backend {
namespace {

// Gives null for a null handle as well as for an element that is not a dialog, so the functions
// below then do nothing or return an empty value.
fltk::DialogWindow* DialogOf(HWND dialog) {
    return dynamic_cast<fltk::DialogWindow*>(dialog);
}

}  // namespace

int RunDialog(const DialogTemplate& dialog, HWND parent, const DialogHandler& handler) {
    fltk::PrepareTopLevel();
    std::unique_ptr<fltk::DialogWindow> window = fltk::DialogWindow::FromTemplate(dialog);
    window->PlaceAt(parent, dialog.x, dialog.y);
    fltk::DialogWindow* self = window.get();
    // The handler is captured by reference, which holds because Run returns only once the dialog
    // is over, while the caller's handler still exists. The command is set before WM_INITDIALOG so
    // that it is in place when the handler first sees the dialog.
    window->onCommand = [&handler, self](int id) {
        handler(self, WM_COMMAND, static_cast<std::uint16_t>(id));
    };
    // A chosen line arrives as a command carrying the list's own number, just like a button press;
    // the handler asks ListSelection which line it was.
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind != ControlKind::ListBox) continue;
        auto* list = static_cast<fltk::ListControl*>(window->Control(control.id));
        const int id = control.id;
        if (list) list->onChoose = [self, id](int) { self->onCommand(id); };
    }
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

void SetListLines(HWND dialog, int control, std::span<const std::string> lines) {
    fltk::DialogWindow* window = DialogOf(dialog);
    auto* list = window ? dynamic_cast<fltk::ListControl*>(window->Control(control)) : nullptr;
    if (list == nullptr) return;
    // The lines replace the old ones; without this they would be appended.
    list->clear();
    for (const std::string& line : lines) list->add(line.c_str());
}

int ListSelection(HWND dialog, int control) {
    fltk::DialogWindow* window = DialogOf(dialog);
    auto* list = window ? dynamic_cast<fltk::ListControl*>(window->Control(control)) : nullptr;
    return list != nullptr ? list->Selected() - 1 : -1;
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
