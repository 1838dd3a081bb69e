/*
 * Walks a run's dates on the local clock, asks a sun track, and a moon track when wanted, for
 * positions at fixed steps or for each day's events, and hands the writer one finished row at a
 * time. The tracks are made once per call and shared by all its rows. A refusal by the sun track
 * ends the call with its status, while rows already written stay written. The loops over dates
 * also stop when the sink has lost output, yet still return Ok, so the caller has to ask the sink
 * as well.
 */
#include "console/precise_rows.hpp"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace azelo::console {
namespace {

using precise::Instant;
using precise::Seconds;

// Steps add up in binary fractions: a row that lands on --to within this
// counts as on it (0.1 minutes * 600 is a hair above 60).
constexpr double kSlackSeconds = 1e-6;

double SecondsOf(Instant t) {
    return t.time_since_epoch().count();
}

// Going through the zone, not adding minutes to midnight, keeps 390 minutes at 06:30 even on a day
// of 23 or 25 hours. A value of 1440 or more becomes the next date's midnight, and a fraction of a
// minute is dropped.
precise::Result<Instant> LocalClock(const precise::Zone& zone, const CivilDate& date,
                                    double minutes) {
    if (minutes >= 1440) return precise::NextLocalMidnight(zone, date);
    const auto whole = static_cast<int>(minutes);
    return precise::FromLocal(zone, precise::CivilTime{date, whole / 60, whole % 60, 0});
}

ZonedInstant Zoned(const precise::Zone& zone, Instant t) {
    return ZonedInstant{SecondsOf(t), static_cast<int>(precise::ToLocal(zone, t).offset.count())};
}

// The columns a run asks for beyond the position, prepared once for its rows.
class AddedColumns {
  public:
    explicit AddedColumns(const PreciseRun& run) : shadowMetres_(run.shadowMetres) {
        if (run.surface) surface_.emplace(*run.surface);
        if (run.tracker) tracker_.emplace(*run.tracker);
        if (run.horizon) horizon_ = &*run.horizon;
    }

    // Whether a row needs the sun's direction.
    bool Directed() const { return shadowMetres_ || surface_ || tracker_; }

    // The direction is read only when Directed() is true; otherwise the caller may pass one that
    // was never filled in.
    PositionRow RowOf(const ZonedInstant& when, const precise::Horizontal& sun,
                      const precise::SunDirection& direction) const {
        PositionRow row;
        row.when = when;
        answers::Position& p = row.position;
        p.azimuth = sun.azimuth;
        p.elevation = sun.elevation;
        // This stands before the early return because it needs only the position, not the
        // direction. Without a horizon profile `visible` is left as it was made.
        if (horizon_) p.visible = precise::AboveHorizon(*horizon_, sun);
        if (!Directed()) return row;
        if (shadowMetres_) p.shadow = precise::PoleShadow(direction, *shadowMetres_);
        if (surface_) p.incidence = surface_->Incidence(direction);
        if (tracker_) p.tracker = tracker_->At(direction);
        return row;
    }

  private:
    std::optional<double> shadowMetres_;
    std::optional<precise::FixedSurface> surface_;
    std::optional<precise::SingleAxisTracker> tracker_;
    const precise::HorizonProfile* horizon_ = nullptr;  // the run's, which outlives this
};

}  // namespace

precise::Result<Instant> FirstRowOf(const PreciseRun& run, const CivilDate& date) {
    return LocalClock(run.zone, date, run.fromMinutes);
}

precise::Result<Instant> LastRowBoundOf(const PreciseRun& run, const CivilDate& date) {
    return LocalClock(run.zone, date, run.toMinutes);
}

int EventsOffsetSeconds(const precise::Zone& zone, const CivilDate& date, Instant fallback) {
    // Local noon may not exist on a date, or may be refused; the fallback instant then supplies
    // the offset.
    const precise::Result<Instant> noon =
        precise::FromLocal(zone, precise::CivilTime{date, 12, 0, 0});
    return Zoned(zone, noon ? *noon : fallback).offsetSeconds;
}

precise::Status WritePrecisePositions(const PreciseRun& run, RowWriter& writer,
                                      const OutputSink& sink) {
    precise::Result<precise::SunTrack> track =
        precise::SunTrack::Make(run.observer, run.refraction, nullptr, run.dut1);
    if (!track) return track.status;
    std::optional<precise::MoonTrack> moon;
    if (run.moon)
        moon = precise::MoonTrack::Make(run.observer, run.refraction, nullptr, nullptr, run.dut1)
                   .value;
    const AddedColumns added(run);
    // The offset changes a few times a year at most: its span is asked again
    // only when a row leaves it.
    precise::OffsetSpan offset = precise::OffsetSpanAt(run.zone, Instant{});
    CivilDate date = run.first;
    precise::Result<Instant> start = FirstRowOf(run, date);
    for (int d = 0; d < run.days && !sink.Lost(); ++d) {
        if (!start) return start.status;
        const CivilDate next = precise::NextDay(date);
        const bool last = d + 1 == run.days;
        precise::Result<Instant> nextStart{};
        // The next first row is asked for only when another date follows, so a refusal just past
        // the run's end cannot fail the run.
        if (!last) {
            nextStart = FirstRowOf(run, next);
            if (!nextStart) return nextStart.status;
        }
        // A zone that crosses the date line can leave out a whole date, as Samoa did with 30
        // December 2011. The date and its start must move on together before the loop continues.
        if (!precise::DateExists(run.zone, date)) {
            writer.Skipped(date);
            date = next;
            start = nextStart;
            continue;
        }
        // Local clock times compare as seconds from the date's midnight on a UTC clock.
        const double toLocal = DaySeconds(date) + 60 * run.toMinutes + kSlackSeconds;
        for (std::int64_t k = 0; !sink.Lost(); ++k) {
            // Each row is counted from the start, not from the row before, so rounding does not
            // pile up. Steps are elapsed time: where clocks jump from 02:00 to 03:00, hourly rows
            // read 00:00, 01:00, 03:00. The step must be above zero, or t would never move towards
            // the breaks.
            const Instant t = *start + Seconds{60 * static_cast<double>(k) * run.stepMinutes};
            // The next date's first row is that date's, not a repeat of this one's.
            if (!last && t >= *nextStart - Seconds{kSlackSeconds}) break;
            if (!offset.Holds(t)) offset = precise::OffsetSpanAt(run.zone, t);
            const ZonedInstant when{SecondsOf(t), static_cast<int>(offset.offset.count())};
            // The bound itself still gets a row. From 0 to 1440 in steps of 60, an ordinary last
            // date runs from 00:00 to 24:00 with 25 rows, while earlier dates stop at 23:00
            // because the next date's start cuts them off.
            if (when.utcSeconds + when.offsetSeconds > toLocal) break;
            // The direction comes with the position only when a column needs it.
            precise::SunDirection direction;
            const precise::Result<precise::Horizontal> sun =
                added.Directed() ? track.value.At(t, direction) : track.value.At(t);
            if (!sun) return sun.status;
            PositionRow row = added.RowOf(when, *sun, direction);
            if (moon) row.position.moon = moon->At(t).value;
            writer.Write(row);
        }
        date = next;
        start = nextStart;
    }
    return precise::Status::Ok;
}

// The run's dates, clock bounds and step play no part here. With a single row there is no offset
// span to reuse, so the zone is asked directly.
precise::Status WritePrecisePositionAt(const PreciseRun& run, Instant t, RowWriter& writer) {
    precise::Result<precise::SunTrack> track =
        precise::SunTrack::Make(run.observer, run.refraction, nullptr, run.dut1);
    if (!track) return track.status;
    const AddedColumns added(run);
    precise::SunDirection direction;
    const precise::Result<precise::Horizontal> sun =
        added.Directed() ? track.value.At(t, direction) : track.value.At(t);
    if (!sun) return sun.status;
    PositionRow row = added.RowOf(Zoned(run.zone, t), *sun, direction);
    if (run.moon)
        row.position.moon =
            precise::MoonTrack::Make(run.observer, run.refraction, nullptr, nullptr, run.dut1)
                .value.At(t)
                .value;
    writer.Write(row);
    return precise::Status::Ok;
}

precise::Status WritePreciseEvents(const PreciseRun& run, RowWriter& writer,
                                   const OutputSink& sink) {
    precise::EventOptions options;
    options.refraction = run.refraction;
    options.dip = run.dip;
    options.altitudes = run.angles;
    options.azimuths = run.azimuths;
    // The options hold a pointer into the run, so the run must outlive every use of them.
    if (run.horizon) options.horizon = &*run.horizon;
    // One track for every day: each node is computed once, not five times.
    precise::Result<precise::SunTrack> track =
        precise::SunTrack::Make(run.observer, run.refraction, nullptr, run.dut1);
    if (!track) return track.status;
    std::optional<precise::MoonTrack> moon;
    if (run.moon)
        moon = precise::MoonTrack::Make(run.observer, run.refraction, nullptr, nullptr, run.dut1)
                   .value;
    CivilDate date = run.first;
    // The date advances in the loop's header, so the `continue` after a skipped date moves on too.
    for (int d = 0; d < run.days && !sink.Lost(); ++d, date = precise::NextDay(date)) {
        if (!precise::DateExists(run.zone, date)) {
            writer.Skipped(date);
            continue;
        }
        const precise::Result<precise::DayEvents> events =
            precise::SunEvents(track.value, run.zone, date, options);
        if (!events) return events.status;
        EventsRow row;
        row.date = date;
        row.offsetSeconds = EventsOffsetSeconds(run.zone, date, events->midnight);
        // The row only points at the run's zone; it is usable no longer than the run exists.
        row.zone = &run.zone;
        row.events = std::move(*events);
        if (moon) {
            // The moon gets the sun's refraction and dip, so both rise and set against the same
            // lowered level; the real horizon profile is not passed on.
            const precise::Result<precise::MoonDay> moonDay =
                precise::MoonEvents(*moon, run.zone, date, {run.refraction, run.dip});
            // The row is written only after this check, so a refused moon day leaves no line with
            // the sun's events alone.
            if (!moonDay) return moonDay.status;
            row.moon = *moonDay;
        }
        writer.Write(row);
    }
    return precise::Status::Ok;
}

}  // namespace azelo::console
