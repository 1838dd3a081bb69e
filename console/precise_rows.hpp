// The option run on the precise model: positions at elapsed-time steps of the
// local clock in a real time zone, and each date's events, as rows for a writer.
#pragma once

#include <optional>
#include <vector>

#include "console/options.hpp"
#include "console/output_sink.hpp"
#include "console/row_writers.hpp"
#include "precise/precise.hpp"

namespace azelo::console {

struct PreciseRun {
    precise::Observer observer;
    precise::Refraction refraction;  // for positions and noon's elevation
    precise::Zone zone;
    CivilDate first;
    int days = 1;
    double fromMinutes = 0;
    double toMinutes = 1440;
    double stepMinutes = 60;
    // Position rows' added columns, each when asked for.
    std::optional<double> shadowMetres;
    std::optional<precise::Surface> surface;
    std::optional<precise::Tracker> tracker;
    double dut1 = 0;  // UT1 - UTC, seconds
    // Degrees the horizon of sunrise and sunset lies below the level: 0, the
    // --dip given, or a sea-level horizon's dip from the height (--dip auto).
    double dip = 0;
    // The real horizon: `visible`, and the direct sun's events.
    std::optional<precise::HorizonProfile> horizon;
    // Events at the --angle and --azimuth values, and the columns an events
    // table shows (empty: every table's own).
    std::vector<double> angles;
    std::vector<double> azimuths;
    bool moon = false;  // the moon's place with each row, its day with each date
};

// The instant of --from on a date: the first row of that date. A clock time
// skipped by a change to daylight saving time moves forward by the gap.
precise::Result<precise::Instant> FirstRowOf(const PreciseRun& run, const CivilDate& date);
// The latest instant a row of the date may have: --to on it (24:00 being the
// next date's midnight).
precise::Result<precise::Instant> LastRowBoundOf(const PreciseRun& run, const CivilDate& date);

// The offset, in seconds east of UTC, that a date's events line is shown
// with: the one at its local noon, so that a day which begins just before a
// change is not shown with the offset it gives up at once; `fallback`'s
// where the date has no noon.
int EventsOffsetSeconds(const precise::Zone& zone, const CivilDate& date,
                        precise::Instant fallback);

// Rows from local --from in steps of elapsed time while the local clock has not
// passed --to. Stops early once the sink has lost output; a status other than Ok
// when the model refused an instant or a day.
precise::Status WritePrecisePositions(const PreciseRun& run, RowWriter& writer,
                                      const OutputSink& sink);
// The one row of the instant `t`, with the run's added columns.
precise::Status WritePrecisePositionAt(const PreciseRun& run, precise::Instant t,
                                       RowWriter& writer);
precise::Status WritePreciseEvents(const PreciseRun& run, RowWriter& writer,
                                   const OutputSink& sink);

}  // namespace azelo::console
