// The three output forms of the option run: CSV, JSON Lines and an aligned
// text table. Each writes a row as soon as it is given one, and keeps nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/options.hpp"
#include "console/output_sink.hpp"
#include "console/table_rows.hpp"
#include "text/clock_text.hpp"

namespace azelo::console {

class RowWriter {
  public:
    virtual ~RowWriter() = default;
    virtual void Begin(const TableHeading& heading) = 0;
    virtual void Write(const PositionRow& row) = 0;
    virtual void Write(const EventsRow& row) = 0;
    virtual void Write(const SunPathRow& row) = 0;
    // A date of the table that the zone's clock skipped; only the text form says so.
    virtual void Skipped(const CivilDate&) {}
};

std::unique_ptr<RowWriter> MakeRowWriter(Format format, OutputSink& sink);

// The pieces every form shares, exposed for tests.
// 2026-06-21T06:00:00+02:00, to the nearest second; an offset with seconds
// (local mean time before 1970 in some zones) shows them: +00:19:32.
std::string IsoLocalTime(const ZonedInstant& when);
// 2026-06-21T04:00:00Z, to the nearest second.
std::string IsoUtcTime(double utcSeconds);
// A compass azimuth with `decimals` places, in 0 <= azimuth < 360 also after
// rounding (359.99996 is 0.0000 at four places).
std::string AzimuthText(double azimuth, int decimals);
// The time an events column holds on a row; none for a column of another
// kind or an event that does not happen that day.
std::optional<ZonedInstant> EventTimeOf(const answers::DayColumn& column, const EventsRow& row);
// The text a JSON number holds, or null when text is not one (NaN, Inf).
std::string JsonNumber(const std::string& text);

}  // namespace azelo::console
