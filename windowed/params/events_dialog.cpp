// The Events dialog ("EVENTS"): the day's sun events on the precise model.
#include "windowed/params/astronomy_model.hpp"
#include "windowed/platform/dialogs.hpp"

namespace azelo {

bool EventsDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                  std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) return true;
    if (message == win::WM_COMMAND && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        win::EndDialog(dialog, 1);
        return true;
    }
    return false;
}

}  // namespace azelo
