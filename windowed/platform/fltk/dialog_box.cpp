// Dialogs from templates, run by a dialog procedure.
#include <algorithm>
#include <cstring>
#include <string>

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"

namespace azelo::win {
namespace {

fltk::DialogWindow* DialogOf(HWND dialog) {
    return dynamic_cast<fltk::DialogWindow*>(dialog);
}

}  // namespace

int DialogBox(const DialogTemplate& dialog, HWND parent, DialogProc procedure) {
    fltk::PrepareTopLevel();
    std::unique_ptr<fltk::DialogWindow> window = fltk::DialogWindow::FromTemplate(dialog);
    window->PlaceAt(parent, dialog.x, dialog.y);
    fltk::DialogWindow* self = window.get();
    window->onCommand = [procedure, self](int id) {
        if (procedure != nullptr)
            procedure(self, WM_COMMAND, static_cast<std::uint16_t>(id), 0);
        else if (id == IDOK || id == IDCANCEL)
            EndDialog(self, id);
    };
    const bool focus = procedure == nullptr || procedure(self, WM_INITDIALOG, 0, 0);
    return window->Run(parent, focus);
}

void SetDlgItemText(HWND dialog, int control, std::string_view text) {
    if (fltk::DialogWindow* window = DialogOf(dialog)) window->SetText(control, text);
}

int GetDlgItemText(HWND dialog, int control, char* buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) return 0;
    std::string text;
    if (fltk::DialogWindow* window = DialogOf(dialog)) text = window->Text(control);
    const int count = std::min(static_cast<int>(text.size()), maxCount - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

void EndDialog(HWND dialog, int result) {
    if (fltk::DialogWindow* window = DialogOf(dialog)) window->End(result);
}

}  // namespace azelo::win
