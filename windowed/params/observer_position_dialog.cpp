// The Observer Position dialog ("WHERE"): edits latitude, longitude and time
// zone, checks them in a fixed order and offers to save a changed position.
#include <cmath>

#include "text/number_text.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/dialogs.hpp"

namespace azelo {
namespace {

enum Control {
    kLongDeg = 102,
    kLongMin = 103,
    kLatDeg = 105,
    kLatMin = 106,
    kLongEW = 108,
    kLatNS = 109,
    kTimeZone = 112,
};

// What the record held when the dialog opened. A failed OK has already stored
// its values; Cancel brings these back, and a later OK compares with them, so
// values that failed their checks never reach Run or the sunrise search. One
// copy is enough: the dialog is modal.
struct Opening {
    ObserverPosition observer;
    bool positionChanged = false;
};
Opening opening;

void RestoreOpening() {
    gObserver = opening.observer;
    positionChanged = opening.positionChanged;
}

bool Refuse(win::HWND dialog, const char* text, const char* caption) {
    win::MessageBox(dialog, text, caption, win::MB_OK);
    return false;
}

// Reads a number field into both forms; true when the number changed.
bool ReadNumber(win::HWND dialog, int control, int bufferSize, int columns, double& number,
                std::string& text) {
    const double value = RealValue(ReadFieldText(dialog, control, bufferSize));
    const bool changed = value != number;
    number = value;
    text = RealColumns(value, columns);
    return changed;
}

// Reads a one-letter designator, upper-cased; true when it changed.
bool ReadDesignator(win::HWND dialog, int control, std::string& text) {
    const std::string value = UpperCase(ReadFieldText(dialog, control, 2));
    const bool changed = value != text;
    text = value;
    return changed;
}

void ShowPosition(win::HWND dialog) {
    win::SetDlgItemText(dialog, kLongDeg, gObserver.longDegText);
    win::SetDlgItemText(dialog, kLongMin, gObserver.longMinText);
    win::SetDlgItemText(dialog, kLatDeg, gObserver.latDegText);
    win::SetDlgItemText(dialog, kLatMin, gObserver.latMinText);
    win::SetDlgItemText(dialog, kLongEW, gObserver.longEW);
    win::SetDlgItemText(dialog, kLatNS, gObserver.latNS);
    win::SetDlgItemText(dialog, kTimeZone, gObserver.timeZoneText);
}

// Stores every field into the record, setting positionChanged on any difference.
void ReadPosition(win::HWND dialog) {
    ObserverPosition& p = gObserver;
    positionChanged = false;
    bool changed = ReadNumber(dialog, kLongDeg, 10, 3, p.longDeg, p.longDegText);
    changed |= ReadDesignator(dialog, kLongEW, p.longEW);
    const double longSign = p.longEW == "E" ? 1 : -1;
    changed |= ReadNumber(dialog, kLongMin, 5, 2, p.longMin, p.longMinText);
    p.longitude = longSign * (p.longDeg + p.longMin / 60);
    changed |= ReadNumber(dialog, kTimeZone, 6, 3, p.timeZone, p.timeZoneText);
    changed |= ReadNumber(dialog, kLatDeg, 10, 2, p.latDeg, p.latDegText);
    changed |= ReadDesignator(dialog, kLatNS, p.latNS);
    const double latSign = p.latNS == "S" ? -1 : 1;
    changed |= ReadNumber(dialog, kLatMin, 5, 2, p.latMin, p.latMinText);
    p.latitude = latSign * (p.latDeg + p.latMin / 60);
    positionChanged = changed;
}

bool CheckAll(win::HWND dialog) {
    return CheckLongitude(dialog) && CheckMinutes(dialog, gObserver.longMin) &&
           CheckLongitudeDesignator(dialog) && CheckLatitude(dialog) &&
           CheckMinutes(dialog, gObserver.latMin) && CheckLatitudeDesignator(dialog) &&
           CheckTimeZone(dialog);
}

bool OnOK(win::HWND dialog) {
    RestoreOpening();  // a failed OK before this one left its values in the record
    ReadPosition(dialog);
    if (!CheckAll(dialog)) return false;  // stays open; the fields keep what was typed

    win::EndDialog(dialog, 1);
    if (positionChanged) {
        sunriseStale = true;
        const int answer = win::MessageBox(dialog, "Save new observer postion in AZELO.INI",
                                           "SAVE CHANGES ?", win::MB_YESNO | win::MB_ICONQUESTION);
        if (answer == win::IDYES && !SaveObserverPosition())
            win::MessageBox(dialog, "Save Failed.", "* OOPS ! *", win::MB_OK);
    }
    return true;
}

}  // namespace

bool CheckLongitude(win::HWND dialog) {
    if (gObserver.longDeg >= 0 && gObserver.longDeg <= 180) return true;
    return Refuse(dialog, "Longitude must be between 0 and 180!", " Longitude Error ");
}

bool CheckMinutes(win::HWND dialog, double minutes) {
    if (minutes < 0)
        return Refuse(dialog, "Negative Minute(s) value(s) are not valid!", "Minute Range Error !");
    if (minutes > 60)
        return Refuse(dialog, "Minute(s) value(s) > 60.0 not acceptable!", "Minute Range Error !");
    return true;
}

bool CheckLongitudeDesignator(win::HWND dialog) {
    if (gObserver.longEW == "E" || gObserver.longEW == "W") return true;
    return Refuse(dialog, "Longitude E(ast) or W(est) designator error!", "Error !");
}

bool CheckLatitude(win::HWND dialog) {
    if (gObserver.latDeg >= 0 && gObserver.latDeg <= 90) return true;
    return Refuse(dialog, "Latitude must be between 0 and 90!", " Latitude Error ");
}

bool CheckLatitudeDesignator(win::HWND dialog) {
    if (gObserver.latNS == "N" || gObserver.latNS == "S") return true;
    return Refuse(dialog, "Latitude N(orth) or S(outh) designator error!", "Error !");
}

bool CheckTimeZone(win::HWND dialog) {
    const double zone = gObserver.timeZone;
    // -25 is let through: it tells Run to derive the zone from the longitude.
    const bool inRange = !((zone < -11 && zone != kMissingTimeZone) || zone > 12);
    if (!inRange) Refuse(dialog, "Time zone should be in range -11 to +12!", " TIme Zone Error !");

    const double longitude = gObserver.longitude;
    const double expected = std::trunc(longitude / 15) + (longitude > 0 ? 1 : 0);
    bool confirmed = true;
    if (zone < expected - 1 || zone > expected + 1)
        confirmed =
            win::MessageBox(dialog, "Time zone value is probably incorrect! Are you sure  ?",
                            "** WARNING ! **", win::MB_YESNO) == win::IDYES;
    return inRange && confirmed;
}

bool ObserverPositionDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                            std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) {
        opening = {gObserver, positionChanged};
        ShowPosition(dialog);
        return true;
    }
    if (message != win::WM_COMMAND) return false;
    switch (wParam) {
        case win::IDOK:
            return OnOK(dialog);
        case win::IDCANCEL:
            RestoreOpening();
            win::EndDialog(dialog, 1);
            return true;
        default:
            return false;
    }
}

}  // namespace azelo
