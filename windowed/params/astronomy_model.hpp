// The astronomy model the desktop program computes with: the classic one of
// the worksheet's first days, or the precise one, with the year, zone,
// refraction, height and horizon it needs. Kept in AZELO.INI beside the position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/profile.hpp"
#include "precise/position.hpp"
#include "windowed/platform/window.hpp"

namespace azelo {

struct AstronomyModel {
    bool precise = false;          // false: the classic model, every result as it always was
    std::string yearText;          // as shown and stored
    int year = 0;                  // 1900..2100
    std::string zone;              // IANA name or +HH:MM; empty for the position's own zone
    bool refraction = true;        // the standard atmosphere; false: the true sun
    std::string heightText = "0";  // metres, as shown and stored
    double height = 0;             // -500..9000
    // Sunrise and sunset (the moon's too) below a sea-level horizon's dip from
    // the height; false: a level horizon, whatever the height.
    bool seaHorizon = false;

    bool operator==(const AstronomyModel&) const = default;
};

// Limits the dialog and the settings loader hold the values to: the precise model's.
inline constexpr int kFirstYear = precise::kFirstYear;
inline constexpr int kLastYear = precise::kLastYear;
inline constexpr double kLowestHeight = precise::kLowestHeight;
inline constexpr double kHighestHeight = precise::kHighestHeight;

// The model of this run (owned here): classic until the settings or the dialog say otherwise.
extern AstronomyModel gModel;

// A year text's value when it is a whole number in kFirstYear..kLastYear.
std::optional<int> YearValue(const std::string& text);
// A height text's value in metres when it is a number in kLowestHeight..kHighestHeight.
std::optional<double> HeightValue(const std::string& text);

// Classic, this year (by the computer's clock), the position's zone, refraction on, height 0,
// a level horizon.
AstronomyModel DefaultModel();

// Reads the model's keys of AZELO.INI into gModel; keys that are missing take
// their defaults. A bad value is reported (owned by DialogOwner) and gModel
// becomes DefaultModel(); false then.
bool LoadAstronomyModel(const files::ProfileText& file);  // from one read of the file
bool LoadAstronomyModel();                                // reads the file itself
// Writes all six keys in one replacement of the file: done, or why not.
files::SaveResult SaveAstronomyModel();

// Dialog procedures of "MODEL" and "EVENTS".
bool AstronomyModelDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                          std::int32_t lParam);
bool EventsDialog(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t lParam);
// Dialog procedure of "PLACE": a city by its name as the position and the zone.
bool FindPlaceDialog(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t lParam);

// The dialog's checks of one candidate value; each shows its message box, owned
// by dialog, and returns true when the value passes.
bool CheckYear(win::HWND dialog, const std::string& text);
bool CheckZone(win::HWND dialog, const std::string& text);
bool CheckHeight(win::HWND dialog, const std::string& text);

}  // namespace azelo
