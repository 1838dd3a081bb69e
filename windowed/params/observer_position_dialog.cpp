// The Observer Position dialog ("WHERE"): edits latitude, longitude and time
// zone, checks them in a fixed order and offers to save a changed position.
#include <cmath>
#include <string>

#include "text/number_text.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

bool RefuseLongitude(win::HWND owner) {
    return Refuse(owner, "Longitude must be between 0 and 180!", " Longitude Error ");
}

bool RefuseLatitude(win::HWND owner) {
    return Refuse(owner, "Latitude must be between 0 and 90!", " Latitude Error ");
}

// A number field: the buffer its text is read with (one character fewer
// arrives) and the number of the record it holds.
struct NumberField {
    where::Control control;
    int bufferSize;
    PositionNumber number;
};
constexpr NumberField kLongDegField{where::LongDeg, 10, kLongDegNumber};
constexpr NumberField kLongMinField{where::LongMin, 5, kLongMinNumber};
constexpr NumberField kTimeZoneField{where::TimeZone, 6, kTimeZoneNumber};
constexpr NumberField kLatDegField{where::LatDeg, 10, kLatDegNumber};
constexpr NumberField kLatMinField{where::LatMin, 5, kLatMinNumber};
constexpr int kDesignatorBuffer = 2;  // one letter

// Reads a number field into both forms; true when the number changed.
bool ReadNumber(win::HWND dialog, const NumberField& field) {
    ObserverPosition& p = gObserver;
    const double value = RealValue(ReadFieldText(dialog, field.control, field.bufferSize));
    const bool changed = value != p.*field.number.number;
    p.*field.number.number = value;
    p.*field.number.text = RealColumns(value, field.number.columns);
    return changed;
}

// Reads a one-letter designator, upper-cased; true when it changed.
bool ReadDesignator(win::HWND dialog, where::Control control, std::string& text) {
    const std::string value = UpperCase(ReadFieldText(dialog, control, kDesignatorBuffer));
    const bool changed = value != text;
    text = value;
    return changed;
}

void ShowPosition(win::HWND dialog) {
    win::SetDlgItemText(dialog, where::LongDeg, gObserver.longDegText);
    win::SetDlgItemText(dialog, where::LongMin, gObserver.longMinText);
    win::SetDlgItemText(dialog, where::LatDeg, gObserver.latDegText);
    win::SetDlgItemText(dialog, where::LatMin, gObserver.latMinText);
    win::SetDlgItemText(dialog, where::LongEW, gObserver.longEW);
    win::SetDlgItemText(dialog, where::LatNS, gObserver.latNS);
    win::SetDlgItemText(dialog, where::TimeZone, gObserver.timeZoneText);
}

// Stores every field into the record, setting positionChanged on any difference.
void ReadPosition(win::HWND dialog) {
    ObserverPosition& p = gObserver;
    positionChanged = false;
    bool changed = ReadNumber(dialog, kLongDegField);
    changed |= ReadDesignator(dialog, where::LongEW, p.longEW);
    const double longSign = p.longEW == "E" ? 1 : -1;
    changed |= ReadNumber(dialog, kLongMinField);
    p.longitude = longSign * (p.longDeg + p.longMin / 60);
    changed |= ReadNumber(dialog, kTimeZoneField);
    changed |= ReadNumber(dialog, kLatDegField);
    changed |= ReadDesignator(dialog, where::LatNS, p.latNS);
    const double latSign = p.latNS == "S" ? -1 : 1;
    changed |= ReadNumber(dialog, kLatMinField);
    p.latitude = latSign * (p.latDeg + p.latMin / 60);
    positionChanged = changed;
}

bool CheckAll(win::HWND dialog) {
    return CheckLongitude(dialog) && CheckMinutes(dialog, gObserver.longMin) &&
           CheckLongitudeDesignator(dialog) && CheckLatitude(dialog) &&
           CheckMinutes(dialog, gObserver.latMin) && CheckLatitudeDesignator(dialog) &&
           CheckPositionOnGlobe(dialog) && CheckTimeZone(dialog);
}

// OK: the fields into the record, then the checks; a changed position is
// offered for saving once the dialog has closed.
bool Accept(win::HWND dialog) {
    ReadPosition(dialog);
    if (!CheckAll(dialog)) return false;  // stays open; the fields keep what was typed

    win::EndDialog(dialog, 1);
    if (positionChanged) {
        sunriseStale = true;
        const int answer = win::MessageBox(dialog, "Save new observer postion in AZELO.INI",
                                           "SAVE CHANGES ?", win::MB_YESNO | win::MB_ICONQUESTION);
        if (answer == win::IDYES) {
            if (const files::SaveResult saved = SaveObserverPosition(); !saved.Ok())
                win::MessageBox(dialog, SaveFailedText(saved), "* OOPS ! *", win::MB_OK);
        }
    }
    return true;
}

ParameterDialog<ObserverPosition> whereDialog(gObserver, positionChanged, ShowPosition, Accept);

}  // namespace

bool CheckLongitude(win::HWND dialog) {
    if (gObserver.longDeg >= 0 && gObserver.longDeg <= 180) return true;
    return RefuseLongitude(dialog);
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
    return RefuseLatitude(dialog);
}

bool CheckPositionOnGlobe(win::HWND owner) {
    // Written so that a value that is no number fails too.
    if (!(std::fabs(gObserver.longitude) <= 180)) return RefuseLongitude(owner);
    if (!(std::fabs(gObserver.latitude) <= 90)) return RefuseLatitude(owner);
    return true;
}

bool CheckLatitudeDesignator(win::HWND dialog) {
    if (gObserver.latNS == "N" || gObserver.latNS == "S") return true;
    return Refuse(dialog, "Latitude N(orth) or S(outh) designator error!", "Error !");
}

bool CheckTimeZone(win::HWND dialog) {
    const double zone = gObserver.timeZone;
    // -25 is let through: it tells Run to derive the zone from the longitude.
    const bool inRange = !((zone < -11 && zone != kMissingTimeZone) || zone > 12);
    if (!inRange) RefuseTimeZoneRange(dialog);

    const double expected = LongitudeZone(gObserver.longitude);
    bool confirmed = true;
    if (zone < expected - 1 || zone > expected + 1)
        confirmed =
            win::MessageBox(dialog, "Time zone value is probably incorrect! Are you sure  ?",
                            "** WARNING ! **", win::MB_YESNO) == win::IDYES;
    return inRange && confirmed;
}

bool ObserverPositionDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                            std::int32_t /*lParam*/) {
    return whereDialog.Procedure(dialog, message, wParam);
}

}  // namespace azelo
