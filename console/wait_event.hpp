// --wait's event: an events table's time column, shifted by minutes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/event_columns.hpp"

namespace azelo::console {

inline constexpr double kMostWaitMinutes = 1440;  // a shift of up to a day either way

// "sunset", "sunset-30", "rise_-6+10.5": the column (one of the time columns
// that `sources` make) and the minutes after it; or the words of what is wrong.
struct WaitEventRead {
    EventColumn column;
    double minutes = 0;
    std::string error;  // after "Azelo: --wait: "; empty when the rest holds
};
WaitEventRead ReadWaitEvent(std::string_view text, const EventColumnSources& sources);

// Whether a column of an events table holds a time.
bool IsTimeColumn(EventValue value);

}  // namespace azelo::console
