// The desktop program's observer position and time of day data, held once for
// the whole run. Every user-editable value has a text form (what the dialogs
// show and the settings file stores) and, but for the designators, a number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/solar_engine.hpp"
#include "files/profile.hpp"
#include "windowed/platform/window.hpp"

namespace azelo {

struct ObserverPosition {
    std::string longDegText;   // longitude degrees, 3 columns
    std::string longMinText;   // longitude minutes, 2 columns
    std::string longEW;        // "E" or "W" (upper case)
    std::string latDegText;    // latitude degrees, 2 columns
    std::string latMinText;    // latitude minutes, 2 columns
    std::string latNS;         // "N" or "S" (upper case)
    std::string timeZoneText;  // hours, 3 columns
    double longDeg = 0;        // unsigned degrees as entered
    double longMin = 0;
    double latDeg = 0;
    double latMin = 0;
    double longitude = 0;  // decimal degrees, east positive
    double latitude = 0;   // decimal degrees, north positive
    double timeZone = 0;   // local standard time = GMT + timeZone; <= -25 means "derive it"

    bool operator==(const ObserverPosition&) const = default;
};

struct TimeOfDayData {
    std::string monthText;  // 2 columns each
    std::string dayText;
    std::string startHourText;
    std::string stopHourText;
    std::string incrementText;
    std::int16_t month = 0;  // 1..12
    std::int16_t day = 0;
    std::int16_t startHour = 0;  // local standard time
    std::int16_t stopHour = 0;
    std::int16_t increment = 0;  // minutes

    bool operator==(const TimeOfDayData&) const = default;
};

// Degrees: Run moves an observer who stands closer than this to the equator or
// the zero meridian off it.
inline constexpr double kNearestToZero = 0.0001;

// The time zone value that stands for "none given": Run derives one from the longitude.
inline constexpr double kMissingTimeZone = -25;

// A number of the observer position, its text form and the columns that text is kept in.
struct PositionNumber {
    double ObserverPosition::*number;
    std::string ObserverPosition::*text;
    int columns;
};
inline constexpr PositionNumber kLongDegNumber{&ObserverPosition::longDeg,
                                               &ObserverPosition::longDegText, 3};
inline constexpr PositionNumber kLongMinNumber{&ObserverPosition::longMin,
                                               &ObserverPosition::longMinText, 2};
inline constexpr PositionNumber kLatDegNumber{&ObserverPosition::latDeg,
                                              &ObserverPosition::latDegText, 2};
inline constexpr PositionNumber kLatMinNumber{&ObserverPosition::latMin,
                                              &ObserverPosition::latMinText, 2};
inline constexpr PositionNumber kTimeZoneNumber{&ObserverPosition::timeZone,
                                                &ObserverPosition::timeZoneText, 3};

// Program-wide parameter state (owned here, filled by InitializeParameters).
extern ObserverPosition gObserver;
extern TimeOfDayData gTimeOfDay;
extern bool positionChanged;  // the last confirmed Observer Position dialog changed a value
extern bool sunriseStale;     // sunrise and sunset must be searched again
// The engine's calendar and the months' names, indexed 1..12 (0 is unused).
extern const std::array<std::int16_t, 13> daysInMonth;
extern const std::array<std::string_view, 13> monthNames;  // "Jan".."Dec"
extern double referenceLongitude;                          // 0: tables are computed in GMT
// Owner of the settings loader's and the Sunrise dialog's message boxes; none
// until the Observer Position or Time of Day command has run.
extern win::HWND DialogOwner;
// The latest sunrise and sunset searches, kept while the program runs.
extern SunEvent gSunrise;
extern SunEvent gSunset;

// The flags as at start-up, and after Reset and New: no change of position
// pending, sunrise and sunset to be searched.
void ResetParameterFlags();
// Defaults, then the observer position from the settings file (or the fallback).
void InitializeParameters();
// Numbers of the observer position from its text forms; rewrites the texts in their columns.
void ConvertObserverPosition();
// The text of a dialog's edit control (at most maxCount - 1 characters) without blanks.
std::string ReadFieldText(win::HWND dialog, int control, int maxCount);
// The characters among the first n of text that are not blanks (code 32).
std::string StripBlanks(const std::string& text, int n);
// Real to text in `columns`: rounded to a whole number, halves away from zero.
std::string RealColumns(double value, int columns);
// Letters a..z to A..Z; every other character stays.
std::string UpperCase(std::string text);
// The zone a longitude lies in: whole hours of longitude / 15 toward zero, one
// more east of Greenwich. The Observer Position dialog warns when the time zone
// is more than an hour from it.
double LongitudeZone(double longitude);
// The zone Run puts in place of the missing-zone marker for this longitude: its
// LongitudeZone, but 12 at 180, after Run's nudge of an observer on the zero
// meridian.
double DerivedTimeZone(double longitude);
// The observer's time zone, or the one Run derives where the settings file
// gave none (the missing-zone marker).
double ZoneInEffect(const ObserverPosition& observer);

// The settings file AZELO.INI: its name, its section and the caption of its
// problems, for the position's keys and the astronomy model's.
inline constexpr const char* kSettingsFile = "AZELO.INI";
inline constexpr const char* kSettingsSection = "azelo";
inline constexpr const char* kSettingsProblemCaption = "* AZELO.INI PROBLEM ENCOUNTERED ! *";
// The position from one read of the settings file (file: that read's text).
bool LoadObserverPosition(const files::ProfileText& file);
bool LoadObserverPosition();  // reads the file itself
// Writes the seven keys in one replacement of the file: done, or why not.
files::SaveResult SaveObserverPosition();
// What a failed save of the settings file shows: "Save Failed." and, on a
// line of its own, the step and the system's reason, as Save As gives them.
std::string SaveFailedText(const files::SaveResult& failed);

// Dialog procedures of the dialogs "WHERE", "WHEN" and "SUNUP".
bool ObserverPositionDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                            std::int32_t lParam);
bool TimeOfDayDialog(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t lParam);
bool SunriseDialog(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t lParam);

// Checks of the Observer Position dialog on gObserver; each shows its own
// message box, owned by dialog, and returns true when the value passes.
bool CheckLongitude(win::HWND dialog);
bool CheckMinutes(win::HWND dialog, double minutes);
bool CheckLongitudeDesignator(win::HWND dialog);
bool CheckLatitude(win::HWND dialog);
bool CheckLatitudeDesignator(win::HWND dialog);
bool CheckTimeZone(win::HWND dialog);  // range error and plausibility warning (Yes accepts)
// The decimal position on the globe: longitude within 180 degrees either side,
// latitude within 90, else the message of CheckLongitude or CheckLatitude,
// owned by owner. Those test the degrees as entered, so 90 60' N passes them,
// and a settings file's position is tested by nothing else: the dialog, Run,
// Sunrise and Sun Path ask this too.
bool CheckPositionOnGlobe(win::HWND owner);

// Checks of the Time of Day dialog on gTimeOfDay, likewise.
bool CheckMonth(win::HWND dialog);
bool CheckDay(win::HWND dialog);
bool CheckHours(win::HWND dialog);  // two warnings, then the order of the hours
bool CheckIncrement(win::HWND dialog);

}  // namespace azelo
