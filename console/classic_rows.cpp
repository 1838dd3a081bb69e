#include "console/classic_rows.hpp"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "console/classic_rules.hpp"
#include "engine/solar_engine.hpp"
#include "precise/events.hpp"

namespace azelo::console {
namespace {

// The engine's dump only comes for an observer exactly on the equator, which the
// nudge rules out; it would go nowhere rather than into a table.
struct NoDiagnostics {
    std::ostream stream{nullptr};
    Diagnostics diagnostics{stream, false};
};

}  // namespace

CivilDate NextClassicDate(const CivilDate& date) {
    CivilDate next = date;
    if (++next.day > MonthLength(static_cast<std::int16_t>(date.month))) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

void WriteClassicPositions(const ClassicRun& run, RowWriter& writer, const OutputSink& sink) {
    const NoDiagnostics none;
    const int offsetSeconds = run.OffsetSeconds();
    CivilDate date = run.first;
    for (int d = 0; d < run.days && !sink.Lost(); ++d, date = NextClassicDate(date)) {
        const bool last = d + 1 == run.days;
        const double midnight = DaySeconds(date);
        const auto month = static_cast<std::int16_t>(date.month);
        const auto day = static_cast<std::int16_t>(date.day);
        // As the dialogue counts them: GMT minutes from the date's midnight, not
        // folded into one day, and the engine's clock time made from them.
        const double gmtStart = run.fromMinutes - 60 * run.zoneHours;
        // As many rows as the dialogue makes for these hours.
        const double rows = TableRowCount(run.toMinutes - run.fromMinutes, run.stepMinutes);
        for (std::int64_t k = 0; k < rows && !sink.Lost(); ++k) {
            const double local = run.fromMinutes + static_cast<double>(k) * run.stepMinutes;
            // The next date's first row is that date's, not a repeat of this one's.
            if (!last && local >= run.fromMinutes + 1440) break;
            const double gmtMinutes = gmtStart + static_cast<double>(k) * run.stepMinutes;
            const SolarPositionResult sun =
                SolarPosition(run.latitude, run.longitude, 0.0, EncodeClockTime(gmtMinutes), day,
                              month, none.diagnostics);
            PositionRow row;
            row.when = {midnight + 60 * gmtMinutes, offsetSeconds};
            row.position.azimuth = ToCompassAzimuth(sun.azimuth);
            row.position.elevation = sun.BETA * DegreesPerRadian;
            writer.Write(row);
        }
    }
}

void WriteClassicEvents(const ClassicRun& run, RowWriter& writer, const OutputSink& sink) {
    const NoDiagnostics none;
    const int offsetSeconds = run.OffsetSeconds();
    CivilDate date = run.first;
    for (int d = 0; d < run.days && !sink.Lost(); ++d, date = NextClassicDate(date)) {
        const double midnight = DaySeconds(date);
        const auto month = static_cast<std::int16_t>(date.month);
        const auto day = static_cast<std::int16_t>(date.day);
        // The classic model's day: its sunrise and sunset, and the side of the
        // horizon the sun keeps on a day with neither.
        precise::DayEvents events;
        // eventTime is local standard time as HHMM; one past 24:00 is another date's.
        const auto place = [&](const SunEvent& event, std::optional<precise::Crossing>& crossing) {
            if (event.noEvent) return;
            const double hours = std::trunc(event.eventTime / 100);
            const double localMinutes = 60 * hours + (event.eventTime - 100 * hours);
            if (localMinutes < 0 || localMinutes >= 1440) return;
            const double utc = midnight + 60 * (localMinutes - 60 * run.zoneHours);
            crossing =
                precise::Crossing{precise::Instant{precise::Seconds{utc}}, event.eventAzimuth};
        };
        const SunEvent rise =
            FindSunrise(run.latitude, run.longitude, run.zoneHours, day, month, none.diagnostics);
        const SunEvent set =
            FindSunset(run.latitude, run.longitude, run.zoneHours, day, month, none.diagnostics);
        place(rise, events.sunrise.rise);
        place(set, events.sunrise.set);
        if (rise.noEvent && set.noEvent) {
            const SolarPositionResult noon = SolarPosition(
                run.latitude, run.longitude, 0.0, EncodeClockTime(720 - 60 * run.zoneHours), day,
                month, none.diagnostics);
            events.sunrise.state =
                noon.BETA > 0 ? precise::DayState::AboveAllDay : precise::DayState::BelowAllDay;
        }
        EventsRow row;
        row.date = date;
        row.offsetSeconds = offsetSeconds;
        row.events = std::move(events);
        writer.Write(row);
    }
}

}  // namespace azelo::console
