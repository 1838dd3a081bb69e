// The names by which the program asks the layer for its menu, icon, dialogs
// and help boxes; the tables that define those resources carry the same names.
// Names match without regard to case.
#pragma once

namespace azelo::resource_name {

inline constexpr const char* kMainMenu = "AZELO";
inline constexpr const char* kIcon = "AZELO";
inline constexpr const char* kSunPathMenu = "SUNPATH";  // the Sun Path window's

inline constexpr const char* kWhereDialog = "WHERE";    // Observer Position
inline constexpr const char* kWhenDialog = "WHEN";      // Time of Day Data
inline constexpr const char* kSunupDialog = "SUNUP";    // sunrise and sunset
inline constexpr const char* kModelDialog = "MODEL";    // Astronomy Model
inline constexpr const char* kEventsDialog = "EVENTS";  // the precise model's day
inline constexpr const char* kPlaceDialog = "PLACE";    // Find Place

inline constexpr const char* kStartupInfo = "STARTUP";
inline constexpr const char* kFileInfo = "FILEINFO";
inline constexpr const char* kGraphInfo = "GRAFINFO";
inline constexpr const char* kResetInfo = "RESET";
inline constexpr const char* kSunriseInfo = "SUNHLP1";
inline constexpr const char* kTimeZoneInfo = "TIMEZONE";
inline constexpr const char* kAbout = "ABOUTBOX";
inline constexpr const char* kLinuxInfo = "LINUXINFO";

}  // namespace azelo::resource_name
