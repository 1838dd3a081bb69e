// The sun at the present instant, for scripts and home automation: its state
// now (--poll), and the next moment of an event (--wait).
#pragma once

#include <optional>
#include <string>

#include "console/precise_rows.hpp"
#include "console/wait_event.hpp"

namespace azelo::console {

// The date `days` after `date` (before it when negative).
CivilDate AddDays(const CivilDate& date, int days);

// The sun's state at `t`, by the true altitude of its centre as the events
// table counts it: "day" above the sunrise altitude, then "civil", "nautical",
// "astronomical" down to their twilights' altitudes, and "night" below.
struct SunState {
    const char* word = "night";
    precise::Status status = precise::Status::Ok;
};
SunState SunStateAt(const PreciseRun& run, precise::Instant t);

// The first moment at or after `now` of the event shifted by its minutes and
// held inside the local clock times notBefore..notAfter (minutes after
// midnight) of the event's date. None when the place has no such event
// within a year (a polar day or night), or the status that stopped the search
// (DayOutOfRange when the model's years end before one comes).
struct WaitMoment {
    std::optional<ZonedInstant> when;
    precise::Status status = precise::Status::Ok;
};
WaitMoment NextWaitMoment(const PreciseRun& run, const WaitEventRead& event,
                          std::optional<int> notBefore, std::optional<int> notAfter, double now);

}  // namespace azelo::console
