// What the Sun Path window draws for the program's records: the worksheet's
// observer position, the astronomy model with its year, zone and height, and
// the Time of Day date.
#pragma once

#include <optional>

#include "chart/sun_path.hpp"
#include "windowed/platform/platform.hpp"

namespace azelo {

// The diagram's request for the records as they are now, with that clock for
// the hour lines; nullopt when the zone is refused (the user told, in a
// message box owned by owner).
std::optional<chart::SunPathRequest> SunPathRequestNow(win::HWND owner, chart::Hours hours);

// The caption of a classic diagram's refusal (the precise model's have their own).
inline constexpr const char* kSunPathErrorCaption = " Sun Path Error ";

// The diagram of request; nullopt when the model refuses it (the user told,
// in a message box owned by owner).
std::optional<chart::SunPath> SunPathFor(win::HWND owner, const chart::SunPathRequest& request);

}  // namespace azelo
