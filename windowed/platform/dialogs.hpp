// Modal dialogs from templates, message boxes and the file-save dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "windowed/platform/window.hpp"

namespace azelo::win {

enum class ControlKind {
    Edit,           // one-line text field
    Label,          // static text; '&' marks the access letter
    Button,         // push button
    DefaultButton,  // push button pressed by Enter
    ListBox,        // list of lines (the file-save dialog's folders and files)
    RadioButton,    // one of a group: consecutive radio buttons of a template
    CheckBox,       // on or off by itself
};

// Control styles.
inline constexpr unsigned ES_RIGHT = 0x0002;     // edit text right-aligned
inline constexpr unsigned SS_NOPREFIX = 0x0080;  // label shows '&' as written
inline constexpr unsigned WS_BORDER = 0x0100;    // edit with a border
inline constexpr unsigned WS_TABSTOP = 0x0200;   // reached with Tab
inline constexpr unsigned SS_CENTER = 0x0400;    // centred label

// A push button, default or not.
inline bool IsButton(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::DefaultButton;
}

// Positions and sizes in dialog units: x units are a quarter of the dialog
// font's average character width, y units an eighth of its height.
struct ControlTemplate {
    int id = -1;  // -1 for labels nobody addresses
    ControlKind kind = ControlKind::Label;
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    unsigned style = 0;
};

// Controls are listed in tab order.
struct DialogTemplate {
    std::string name;
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<ControlTemplate> controls;
};

// A dialog procedure: WM_INITDIALOG when the dialog opens (true lets the focus
// go to the first tab stop), WM_COMMAND with the control number in wParam for
// buttons (IDOK for OK and Enter, IDCANCEL for Cancel, Escape and Close).
using DialogProc = bool (*)(HWND dialog, unsigned message, std::uint16_t wParam,
                            std::int32_t lParam);

// Runs the dialog modally over parent (windows still repaint meanwhile) and
// returns the result its procedure passed to EndDialog. Without a procedure
// (nullptr) OK and Cancel end it with IDOK and IDCANCEL.
int DialogBox(const DialogTemplate& dialog, HWND parent, DialogProc procedure);
void SetDlgItemText(HWND dialog, int control, std::string_view text);
// Copies at most maxCount - 1 characters of the control's text and a terminator
// into buffer; returns the number of characters copied.
int GetDlgItemText(HWND dialog, int control, char* buffer, int maxCount);
void EndDialog(HWND dialog, int result);

// List boxes: their lines, replacing what was shown, none selected; and the
// selected line, 0-based, or -1 when none. A line chosen (double click, or
// Enter on it) sends WM_COMMAND with the list box's number.
void SetDlgListLines(HWND dialog, int control, const std::vector<std::string>& lines);
int GetDlgListSelection(HWND dialog, int control);

// Radio buttons and check boxes: whether one is checked, and checking it. The
// user's click on a radio button unchecks the rest of its group; the program
// does the same with CheckRadioButton.
void CheckDlgButton(HWND dialog, int control, bool checked);
bool IsDlgButtonChecked(HWND dialog, int control);
// The controls first..last that are radio buttons: check, and no other, checked.
void CheckRadioButton(HWND dialog, int first, int last, int check);
// The radio buttons of the group of control in a template (the run of radio
// buttons it stands in); empty when control is no radio button.
std::vector<int> RadioGroup(const DialogTemplate& dialog, int control);
// What a click (or the space bar, or the access letter) does to a button that
// is checked: a radio button stays on, a check box turns over.
bool CheckedAfterClick(ControlKind kind, bool checked);

// Shows a modal message box; flags are one MB_ button set and at most one MB_ICON.
// Returns IDOK, IDYES, IDNO or IDCANCEL.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags);

// The buttons of a message box with these flags, left to right: OK; Yes, No;
// Yes, No, Cancel. An MB_ button set the layer does not know shows OK.
std::span<const MessageBoxButton> MessageBoxButtons(unsigned flags);

// What Escape and the close box answer on a message box with these flags: OK for
// an OK box, Cancel where there is one, and 0 (nothing: the box stays) on a Yes/No
// box, which has no Cancel, so that work is never thrown away by a stray key.
int MessageBoxEscapeAnswer(unsigned flags);

// The "File Save As" dialog (its rules in save_as.hpp). Returns the full path
// chosen, or nullopt when cancelled.
std::optional<std::string> GetSaveFileName(HWND parent);

}  // namespace azelo::win
