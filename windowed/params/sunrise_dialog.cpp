// The Sunrise dialog ("SUNUP"): sunrise and sunset for the current position
// and date, searched again only when the position or date changed.
#include <cmath>

#include "text/number_text.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/text_window.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

// The search's clock holds whole hours in 16 bits and runs about a day and a
// half beyond the zone's midnight; a zone this large only comes from a damaged
// settings file that no dialog has checked yet.
constexpr double kLargestSearchZone = 30000;

// The zone the search runs with: the marker stands for the zone Run derives,
// so the results stay right after Run has put that zone in its place.
double SearchZone() {
    return ZoneInEffect(gObserver);
}

void Search() {
    const Diagnostics diagnostics{win::TextWindowStream(), true};
    const double zone = SearchZone();
    gSunrise = FindSunrise(gObserver.latitude, gObserver.longitude, zone, gTimeOfDay.day,
                           gTimeOfDay.month, diagnostics);
    gSunset = FindSunset(gObserver.latitude, gObserver.longitude, zone, gTimeOfDay.day,
                         gTimeOfDay.month, diagnostics);
    sunriseStale = false;
}

bool OnOpen(win::HWND dialog) {
    if (sunriseStale) {
        if (!(std::fabs(SearchZone()) <= kLargestSearchZone)) {
            RefuseTimeZoneRange(DialogOwner);
            win::EndDialog(dialog, 1);
            return false;
        }
        Search();
    }
    if (gSunrise.noEvent || gSunset.noEvent) {
        win::MessageBox(DialogOwner, "Sun either up all day or not up at all!",
                        "Land of midnight sun ?", win::MB_OK | win::MB_ICONEXCLAMATION);
        win::EndDialog(dialog, 1);
        return false;
    }
    win::SetDlgItemText(dialog, sunup::SunriseTime, Fixed(gSunrise.eventTime, 4, 0));
    win::SetDlgItemText(dialog, sunup::SunriseAzimuth, Fixed(gSunrise.eventAzimuth, 3, 0));
    win::SetDlgItemText(dialog, sunup::SunsetTime, Fixed(gSunset.eventTime, 4, 0));
    win::SetDlgItemText(dialog, sunup::SunsetAzimuth, Fixed(gSunset.eventAzimuth, 3, 0));
    return true;
}

}  // namespace

bool SunriseDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                   std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) return OnOpen(dialog);
    if (message == win::WM_COMMAND && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        win::EndDialog(dialog, 1);
        return true;
    }
    return false;
}

}  // namespace azelo
