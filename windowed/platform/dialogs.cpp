// What dialogs and message boxes do, the same on every back end: a dialog
// without a procedure, how much of a field a buffer receives, which buttons a
// message box has and what Enter and Escape press on both.
#include "windowed/platform/dialogs.hpp"

#include "text/text_buffer.hpp"
#include "windowed/platform/backend.hpp"

namespace azelo::win {

// Calls that act on an open dialog check the handle first and then go to the backend, so a null
// handle changes nothing and reads as empty, unchecked or unselected. What does not depend on a
// screen is worked out here from the template or the flags alone: radio groups, button sets and
// the keys' answers. DialogBox wraps its procedure in a callback for the backend's dialog loop,
// and EndDialog supplies the result.
int DialogBox(const DialogTemplate& dialog, HWND parent, DialogProc procedure) {
    return backend::RunDialog(
        dialog, parent, [procedure](HWND self, unsigned message, std::uint16_t wParam) {
            // The procedure's own answer goes back unchanged, and its lParam is 0 for every
            // message.
            if (procedure != nullptr) return procedure(self, message, wParam, 0);
            // Without a procedure OK and Cancel end the dialog, and the focus
            // goes to the first tab stop.
            if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
                EndDialog(self, wParam);
            return true;
        });
}

void SetDlgItemText(HWND dialog, int control, std::string_view text) {
    if (dialog != nullptr) backend::SetControlText(dialog, control, text);
}

int GetDlgItemText(HWND dialog, int control, char* buffer, int maxCount) {
    const std::string text = dialog != nullptr ? backend::ControlText(dialog, control) : "";
    return CopyToBuffer(text, buffer, maxCount);
}

void EndDialog(HWND dialog, int result) {
    if (dialog != nullptr) backend::EndDialog(dialog, result);
}

void CheckDlgButton(HWND dialog, int control, bool checked) {
    if (dialog != nullptr) backend::SetButtonChecked(dialog, control, checked);
}

void SetDlgListLines(HWND dialog, int control, const std::vector<std::string>& lines) {
    if (dialog != nullptr) backend::SetListLines(dialog, control, lines);
}

int GetDlgListSelection(HWND dialog, int control) {
    return dialog != nullptr ? backend::ListSelection(dialog, control) : -1;
}

bool IsDlgButtonChecked(HWND dialog, int control) {
    return dialog != nullptr && backend::ButtonChecked(dialog, control);
}

void CheckRadioButton(HWND dialog, int first, int last, int check) {
    // The range is over control numbers, not template order. With 10, 12 and check 11, it clears
    // 10 and 12, then sets 11, which is set even when it lies outside the range.
    for (int control = first; control <= last; ++control)
        if (control != check) CheckDlgButton(dialog, control, false);
    CheckDlgButton(dialog, check, true);
}

std::vector<int> RadioGroup(const DialogTemplate& dialog, int control) {
    std::vector<int> run;
    bool found = false;
    for (const ControlTemplate& c : dialog.controls) {
        if (c.kind != ControlKind::RadioButton) {
            if (found) break;
            // A run that ended before control turned up belongs to another group. For radio
            // buttons 1, 2, a label, then 3, 4, asking for 4 drops {1, 2} here and returns {3, 4};
            // asking for 1 stops at the label with {1, 2}.
            run.clear();
            continue;
        }
        run.push_back(c.id);
        found = found || c.id == control;
    }
    // When control was not found, run may still hold the template's last group, so it must not be
    // returned.
    return found ? run : std::vector<int>{};
}

bool CheckedAfterClick(ControlKind kind, bool checked) {
    return kind == ControlKind::RadioButton ? true : !checked;
}

std::span<const MessageBoxButton> MessageBoxButtons(unsigned flags) {
    // The arrays are static because the returned span only points at them. Their order matters
    // too: MessageBoxKeysOf takes the first button as Enter's answer.
    static constexpr MessageBoxButton kOk[] = {{IDOK, "OK"}};
    static constexpr MessageBoxButton kYesNo[] = {{IDYES, "&Yes"}, {IDNO, "&No"}};
    static constexpr MessageBoxButton kYesNoCancel[] = {
        {IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    switch (flags & MB_BUTTONMASK) {
        case MB_YESNO:
            return kYesNo;
        case MB_YESNOCANCEL:
            return kYesNoCancel;
        default:
            return kOk;
    }
}

int MessageBoxEscapeAnswer(unsigned flags) {
    switch (flags & MB_BUTTONMASK) {
        case MB_YESNO:
            return 0;
        case MB_YESNOCANCEL:
            return IDCANCEL;
        // Must stay in step with the default in MessageBoxButtons, which shows only OK.
        default:
            return IDOK;
    }
}

DialogKeys DialogKeysOf(const DialogTemplate& dialog) {
    DialogKeys keys{0, IDCANCEL};
    for (const ControlTemplate& control : dialog.controls) {
        // A default button wins wherever it stands, even after a plain OK button has set enter;
        // with neither, enter stays 0.
        if (control.kind == ControlKind::DefaultButton) {
            keys.enter = control.id;
            break;
        }
        if (control.kind == ControlKind::Button && control.id == IDOK) keys.enter = IDOK;
    }
    return keys;
}

DialogKeys MessageBoxKeysOf(unsigned flags) {
    // Every button set has at least one entry, so front() is valid; MB_YESNO gives IDYES and 0.
    return {MessageBoxButtons(flags).front().id, MessageBoxEscapeAnswer(flags)};
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags) {
    return backend::ShowMessageBox(owner, text, caption, flags, MessageBoxButtons(flags),
                                   MessageBoxKeysOf(flags));
}

}  // namespace azelo::win
