// The option run on the classic model: the dialogue's table and the desktop
// program's sunrise and sunset, for a span of dates, as rows for a writer.
#pragma once

#include <cmath>

#include "console/options.hpp"
#include "console/output_sink.hpp"
#include "console/row_writers.hpp"

namespace azelo::console {

struct ClassicRun {
    double latitude = 0;   // degrees, already moved off 0 as the dialogue does
    double longitude = 0;  // likewise
    double zoneHours = 0;  // local standard time = GMT + zone
    CivilDate first;       // its month and day are what the model uses
    int days = 1;
    double fromMinutes = 0;
    double toMinutes = 1440;
    double stepMinutes = 60;

    // The zone as an offset from UTC, whole seconds.
    int OffsetSeconds() const { return static_cast<int>(std::lround(zoneHours * 3600)); }
};

// The date after `date` in the model's calendar, which has no 29 February.
CivilDate NextClassicDate(const CivilDate& date);

// Rows from local --from to --to on each date; stops early once the sink has
// lost output.
void WriteClassicPositions(const ClassicRun& run, RowWriter& writer, const OutputSink& sink);
void WriteClassicEvents(const ClassicRun& run, RowWriter& writer, const OutputSink& sink);

}  // namespace azelo::console
