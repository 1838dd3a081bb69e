// The Time of Day dialog ("WHEN"): edits the date and the span of the position
// table and checks them in a fixed order.
#include <optional>

#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

struct Field {
    when::Control control;
    int bufferSize;
    std::int16_t TimeOfDayData::*number;
    std::string TimeOfDayData::*text;
    bool marksStale;  // a changed text means the sunrise results must be searched again
};

// In the order OK reads them.
constexpr Field kFields[] = {
    {when::Month, 5, &TimeOfDayData::month, &TimeOfDayData::monthText, true},
    {when::Day, 20, &TimeOfDayData::day, &TimeOfDayData::dayText, true},
    {when::StartHour, 20, &TimeOfDayData::startHour, &TimeOfDayData::startHourText, false},
    {when::StopHour, 20, &TimeOfDayData::stopHour, &TimeOfDayData::stopHourText, false},
    {when::Increment, 20, &TimeOfDayData::increment, &TimeOfDayData::incrementText, false},
};

// A field's whole value: 0 for a text that is not a whole number (an empty
// field, '6.5'), nullopt for a whole number that does not fit 16 bits.
std::optional<std::int16_t> FieldValue(const std::string& text) {
    if (const auto value = ParseWhole(text)) {
        if (*value < INT16_MIN || *value > INT16_MAX) return std::nullopt;
        return static_cast<std::int16_t>(*value);
    }
    // ParseWhole also gives up on digits beyond 64 bits; those are still a
    // whole number, only too large: a sign and digits, which reads as a real.
    if (text.find_first_of(".eE") == std::string::npos && ParseReal(text)) return std::nullopt;
    return 0;
}

// Stores every field into the record; false when one held a number out of range
// (that field then keeps its earlier value).
bool ReadFields(win::HWND dialog) {
    bool allFit = true;
    for (const Field& field : kFields) {
        const auto value = FieldValue(ReadFieldText(dialog, field.control, field.bufferSize));
        if (!value) {
            allFit = false;
            continue;
        }
        std::string& text = gTimeOfDay.*field.text;
        const std::string newText = WholeText(*value, 2);
        if (field.marksStale && newText != text) sunriseStale = true;
        gTimeOfDay.*field.number = *value;
        text = newText;
    }
    return allFit;
}

void ShowFields(win::HWND dialog) {
    for (const Field& field : kFields)
        win::SetDlgItemText(dialog, field.control, gTimeOfDay.*field.text);
}

// OK: the fields into the record, then the checks.
bool Accept(win::HWND dialog) {
    const bool allFit = ReadFields(dialog);
    if (!allFit) return Refuse(dialog, "Number out of range!", "ERROR !");
    if (!(CheckMonth(dialog) && CheckDay(dialog) && CheckHours(dialog) && CheckIncrement(dialog)))
        return false;  // stays open; the fields keep what was typed
    win::EndDialog(dialog, 1);
    return true;
}

// Cancel after a failed OK brings back the opening values, so a month outside
// 1..12 never stays in the record.
ParameterDialog<TimeOfDayData> whenDialog(gTimeOfDay, sunriseStale, ShowFields, Accept);

}  // namespace

bool CheckMonth(win::HWND dialog) {
    if (gTimeOfDay.month < 1) return Refuse(dialog, "Negative Month ID is Invalid!", " ???? ");
    if (gTimeOfDay.month > 12) return Refuse(dialog, "Month ID > 12. Not Valid!", "ERROR !");
    return true;
}

bool CheckDay(win::HWND dialog) {
    const std::int16_t month = gTimeOfDay.month;
    if (gTimeOfDay.day <= 0) return Refuse(dialog, "Day of month should be positive!", "ERROR!");
    // The classic calendar has no leap years; the precise model's year may.
    const int year = gModel.year;
    const bool leapDay = gModel.precise && month == 2 && gTimeOfDay.day == 29 && year % 4 == 0 &&
                         (year % 100 != 0 || year % 400 == 0);
    if (month < 1 || month > 12 ||
        (gTimeOfDay.day > daysInMonth[static_cast<std::size_t>(month)] && !leapDay))
        return Refuse(dialog, "Not that many days in selected month!", "Error !");
    return true;
}

bool CheckHours(win::HWND dialog) {
    if (gTimeOfDay.startHour < 0)
        win::MessageBox(dialog, "Negative start hour may yield errors in results.", "* WARNING * ",
                        win::MB_OK);
    if (gTimeOfDay.stopHour > 24)
        win::MessageBox(dialog, "Stop hour > 24 may yield misleading results.", "* WARNING * ",
                        win::MB_OK);
    if (gTimeOfDay.stopHour < gTimeOfDay.startHour)
        return Refuse(dialog, "Stop Hour Earlier than Start Hour!", " INPUT DATA ERROR !");
    return true;
}

bool CheckIncrement(win::HWND dialog) {
    if (gTimeOfDay.increment < 0)
        return Refuse(dialog, "Negative Increment not allowed!", " error !");
    // Run divides the span of hours by the increment.
    if (gTimeOfDay.increment == 0) return Refuse(dialog, "Zero Increment not allowed!", " error !");
    return true;
}

bool TimeOfDayDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                     std::int32_t /*lParam*/) {
    return whenDialog.Procedure(dialog, message, wParam);
}

}  // namespace azelo
