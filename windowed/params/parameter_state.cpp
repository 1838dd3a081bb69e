// The program-wide parameter records and flags, their start-up values, and the
// conversions that keep the text and number forms in step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/solar_engine.hpp"
#include "text/month_names.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/dialogs.hpp"

namespace azelo {

ObserverPosition gObserver;
TimeOfDayData gTimeOfDay;
bool positionChanged = false;
bool sunriseStale = true;
// The engine's calendar, so the day check and the day of the year never disagree.
const std::array<std::int16_t, 13> daysInMonth = [] {
    std::array<std::int16_t, 13> days{};
    for (std::int16_t month = 1; month <= 12; ++month) days[month] = MonthLength(month);
    return days;
}();
const std::array<std::string_view, 13> monthNames = [] {
    std::array<std::string_view, 13> names{};
    for (std::size_t month = 1; month <= 12; ++month) names[month] = kMonthNames[month - 1];
    return names;
}();
double referenceLongitude = 0;
win::HWND DialogOwner = nullptr;
SunEvent gSunrise;
SunEvent gSunset;

namespace {

// GCC 12 at -O3 warns falsely of overlapping copies in std::string's inlined
// code here (its bug 105329); the copies are between distinct strings.
#if defined(__GNUC__) && !defined(__clang__)  // GCC's -Wrestrict; clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void SetFallbackPosition() {
    gObserver.longDegText = "106";
    gObserver.longMinText = "47";
    gObserver.longEW = "W";
    gObserver.latDegText = "32";
    gObserver.latMinText = "19";
    gObserver.latNS = "N";
    // Exactly these, not what 106 47' and 32 19' would give.
    gObserver.longitude = -106.78;
    gObserver.latitude = 32.32;
    gObserver.timeZone = -7;
    gObserver.timeZoneText = "-7";
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace

void ResetParameterFlags() {
    positionChanged = false;
    sunriseStale = true;
}

void InitializeParameters() {
    referenceLongitude = 0;
    ResetParameterFlags();

    // One read of the settings file for the position and the model, so both
    // come from the same save.
    const files::ProfileText settings = files::ProfileText::Load(kSettingsFile);
    if (LoadObserverPosition(settings))
        ConvertObserverPosition();
    else
        SetFallbackPosition();     // the four component numbers stay as they are
    LoadAstronomyModel(settings);  // classic unless the file says otherwise

    gTimeOfDay.monthText = "06";
    gTimeOfDay.dayText = "21";
    gTimeOfDay.month = 6;
    gTimeOfDay.day = 21;
    gTimeOfDay.startHourText = "06";
    gTimeOfDay.stopHourText = "20";
    gTimeOfDay.incrementText = "60";
    gTimeOfDay.startHour = 6;
    gTimeOfDay.stopHour = 20;
    gTimeOfDay.increment = 60;
}

namespace {

// A number from its text form; the text rewritten in its columns.
void ConvertNumber(ObserverPosition& p, const PositionNumber& n) {
    p.*n.number = RealValue(p.*n.text);
    p.*n.text = RealColumns(p.*n.number, n.columns);
}

}  // namespace

void ConvertObserverPosition() {
    ObserverPosition& p = gObserver;
    for (const PositionNumber& n : {kLongDegNumber, kLongMinNumber, kLatDegNumber, kLatMinNumber})
        ConvertNumber(p, n);

    p.longitude = p.longDeg + p.longMin / 60;
    p.longEW = UpperCase(p.longEW);
    if (!p.longEW.empty() && p.longEW[0] == 'W') p.longitude = -p.longitude;
    p.latitude = p.latDeg + p.latMin / 60;
    p.latNS = UpperCase(p.latNS);
    if (!p.latNS.empty() && p.latNS[0] == 'S') p.latitude = -p.latitude;

    ConvertNumber(p, kTimeZoneNumber);
}

std::string ReadFieldText(win::HWND dialog, int control, int maxCount) {
    if (maxCount <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(maxCount), '\0');
    const int n = win::GetDlgItemText(dialog, control, buffer.data(), maxCount);
    return StripBlanks(
        std::string(buffer.data(), static_cast<std::size_t>(std::clamp(n, 0, maxCount - 1))), n);
}

std::string StripBlanks(const std::string& text, int n) {
    const std::size_t count = n <= 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(n));
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        if (text[i] != ' ') out += text[i];
    return out;
}

std::string RealColumns(double value, int columns) {
    return Fixed(value, columns, 0);
}

std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

double LongitudeZone(double longitude) {
    return std::trunc(longitude / 15) + (longitude > 0 ? 1 : 0);
}

double DerivedTimeZone(double longitude) {
    // Run moves an observer this close to the zero meridian a little east first.
    if (std::abs(longitude) < kNearestToZero) longitude = kNearestToZero;
    return longitude == 180 ? 12 : LongitudeZone(longitude);
}

double ZoneInEffect(const ObserverPosition& observer) {
    return observer.timeZone <= kMissingTimeZone ? DerivedTimeZone(observer.longitude)
                                                 : observer.timeZone;
}

}  // namespace azelo
