// What the Observer Position and Time of Day dialogs share: the values they
// opened with, the refusal box, and the procedure that answers the dialog's
// opening, OK and Cancel.
#pragma once

#include <cstdint>

#include "windowed/platform/dialogs.hpp"

namespace azelo {

// Shows text in an OK box owned by dialog; false, for a check to return.
inline bool Refuse(win::HWND dialog, const char* text, const char* caption) {
    win::MessageBox(dialog, text, caption, win::MB_OK);
    return false;
}

// The time zone range error, owned by owner; false.
inline bool RefuseTimeZoneRange(win::HWND owner) {
    return Refuse(owner, "Time zone should be in range -11 to +12!", " TIme Zone Error !");
}

// A dialog that edits record, with the flag that goes with it. A failed OK has
// already stored what was typed; Cancel brings back the opening values, and a
// later OK starts again from them, so values that failed their checks never
// reach Run or the sunrise search. One copy is enough: the dialog is modal.
template <class Record>
class ParameterDialog {
  public:
    using Show = void (*)(win::HWND dialog);  // the record into the fields
    // Reads the fields into the record and checks them; ends the dialog when all pass.
    using Accept = bool (*)(win::HWND dialog);

    ParameterDialog(Record& record, bool& flag, Show show, Accept accept)
        : record_(record), flag_(flag), show_(show), accept_(accept) {}

    bool Procedure(win::HWND dialog, unsigned message, std::uint16_t wParam) {
        if (message == win::WM_INITDIALOG) {
            openingRecord_ = record_;
            openingFlag_ = flag_;
            show_(dialog);
            return true;
        }
        if (message != win::WM_COMMAND) return false;
        switch (wParam) {
            case win::IDOK:
                RestoreOpening();  // a failed OK before this one left its values in the record
                return accept_(dialog);
            case win::IDCANCEL:
                RestoreOpening();
                win::EndDialog(dialog, 1);
                return true;
            default:
                return false;
        }
    }

  private:
    void RestoreOpening() {
        record_ = openingRecord_;
        flag_ = openingFlag_;
    }

    Record& record_;
    bool& flag_;
    Show show_;
    Accept accept_;
    Record openingRecord_{};
    bool openingFlag_ = false;
};

}  // namespace azelo
