// --wait's event: an events table's time column, shifted by minutes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "answers/answers.hpp"

namespace azelo::console {

inline constexpr double kMostWaitMinutes = 1440;  // a shift of up to a day either way

// "sunset", "sunset-30", "rise_-6+10.5", "moonrise+5": the column (one of the time columns
// that `sources` make) and the minutes after it; or the words of what is wrong.
struct WaitEventRead {
    // The moon's rising or setting, which are no column of the sun's events.
    enum class Moon { None, Rise, Set } moon = Moon::None;
    answers::DayColumn column;  // the sun's event, or the moon's name in column.name
    double minutes = 0;
    std::string error;  // after "Azelo: --wait: "; empty when the rest holds
};
WaitEventRead ReadWaitEvent(std::string_view text, const answers::Sources& sources);

}  // namespace azelo::console
