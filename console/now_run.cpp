/*
 * Answers two questions about a place: how light it is at one instant, and when a chosen sun or
 * moon event next comes. The first compares the sun's altitude with descending limits. The second
 * turns the present into a local date, gathers the event's instant for each date of a short span
 * around it, and tries a year-long span only when the short one yields nothing. Each instant is
 * shifted, then held to the clock bounds, then compared with the present. Failures travel back as
 * a status beside an empty result.
 */
#include "console/now_run.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "precise/moon.hpp"
#include "text/clock_text.hpp"

namespace azelo::console {
namespace {

// The rows of an events table, kept.
class KeptRows final : public RowWriter {
  public:
    void Begin(const TableHeading&) override {}
    void Write(const PositionRow&) override {}
    void Write(const EventsRow& row) override { rows.push_back(row); }
    void Write(const SunPathRow&) override {}
    std::vector<EventsRow> rows;
};

bool Before(const CivilDate& a, const CivilDate& b) {
    return DaySeconds(a) < DaySeconds(b);
}

// A local clock time of a date as an instant; a time the clock skips moves
// forward by the gap.
std::optional<double> LocalClockSeconds(const precise::Zone& zone, const CivilDate& date,
                                        int minutes) {
    const precise::Result<precise::Instant> t =
        precise::FromLocal(zone, precise::CivilTime{date, minutes / 60, minutes % 60, 0});
    // None makes the caller leave this bound out for the date.
    if (!t) return std::nullopt;
    return t.value.time_since_epoch().count();
}

// An event's instant on each date of a run, seconds since 1970; none on a
// date without it.
struct DatedTime {
    CivilDate date;
    std::optional<double> utcSeconds;
};

precise::Status EventTimes(const PreciseRun& run, const WaitEventRead& event,
                           std::vector<DatedTime>& times) {
    if (event.moon == WaitEventRead::Moon::None) {
        // The sun's events come from the same routine as the events table, with the rows caught in
        // memory instead of printed.
        KeptRows kept;
        OutputSink unused(-1, 1);
        const precise::Status status = WritePreciseEvents(run, kept, unused);
        for (const EventsRow& row : kept.rows) {
            const std::optional<ZonedInstant> when = EventTimeOf(event.column, row);
            // A date without the event still gets an entry, which the search passes over.
            times.push_back({row.date, when ? std::optional(when->utcSeconds) : std::nullopt});
        }
        return status;
    }
    // The moon's rising and setting of its upper limb, as its events give them.
    precise::Result<precise::MoonTrack> track =
        precise::MoonTrack::Make(run.observer, run.refraction, nullptr, nullptr, run.dut1);
    if (!track) return track.status;
    CivilDate date = run.first;
    for (int d = 0; d < run.days; ++d, date = precise::NextDay(date)) {
        // A zone can skip a whole date when it changes its offset by a day.
        if (!precise::DateExists(run.zone, date)) continue;
        const precise::Result<precise::MoonDay> day =
            precise::MoonEvents(track.value, run.zone, date, {run.refraction, run.dip});
        if (!day) return day.status;
        const std::optional<precise::Crossing>& crossing =
            event.moon == WaitEventRead::Moon::Rise ? day->riseSet.rise : day->riseSet.set;
        times.push_back({date, crossing ? std::optional(crossing->time.time_since_epoch().count())
                                        : std::nullopt});
    }
    return precise::Status::Ok;
}

}  // namespace

CivilDate AddDays(const CivilDate& date, int days) {
    // The 64-bit factor keeps the product from overflowing an int, which it would beyond 24855
    // days.
    return ReadingOf(static_cast<std::int64_t>(DaySeconds(date)) + std::int64_t{86400} * days).date;
}

SunState SunStateAt(const PreciseRun& run, precise::Instant t) {
    SunState state;
    const precise::Result<precise::Horizontal> sun =
        precise::SunPosition(run.observer, t, std::nullopt, run.dut1);
    if (!sun) {
        // The word is still "night" here, so the status must be looked at first.
        state.status = sun.status;
        return state;
    }
    const double altitude = sun->elevation;
    // The first limit exceeded decides, so the order must stay descending. The comparisons are
    // strict: a sun exactly on a limit gets the darker word.
    state.word = altitude > precise::SunriseAltitudeWithDip(run.dip) ? "day"
                 : altitude > precise::kCivilAltitude                ? "civil"
                 : altitude > precise::kNauticalAltitude             ? "nautical"
                 : altitude > precise::kAstronomicalAltitude         ? "astronomical"
                                                                     : "night";
    return state;
}

WaitMoment NextWaitMoment(const PreciseRun& run, const WaitEventRead& event,
                          std::optional<int> notBefore, std::optional<int> notAfter, double now) {
    WaitMoment moment;
    const precise::Instant nowInstant{precise::Seconds{now}};
    const CivilDate today = precise::ToLocal(run.zone, nowInstant).civil.date;
    const CivilDate firstDate{precise::kFirstYear, 1, 1};
    const CivilDate lastDate{precise::kLastYear, 12, 31};
    // A shift of up to a day can bring yesterday's event into today; a year
    // and a day ahead is as far as a polar night lasts.
    const int kSpans[2][2] = {{-1, 3}, {2, 366}};
    // Days the model's years end before: none found then is no polar night.
    bool cut = false;
    // With today 21 June, the first span is 20 to 22 June and the second starts on 23 June.
    for (const auto& span : kSpans) {
        PreciseRun days = run;
        days.first = AddDays(today, span[0]);
        // The day count stays as it is, so the spans may then overlap, which only repeats dates
        // already passed over.
        if (Before(days.first, firstDate)) days.first = firstDate;
        days.days = span[1];
        // With today 30 December of the last year, the second span would start on 1 January,
        // shrinks to nothing and sets the flag.
        while (days.days > 0 && Before(lastDate, AddDays(days.first, days.days - 1))) {
            --days.days;
            cut = true;
        }
        if (days.days <= 0) break;
        std::vector<DatedTime> times;
        moment.status = EventTimes(days, event, times);
        if (moment.status != precise::Status::Ok) return moment;
        for (const DatedTime& row : times) {
            if (!row.utcSeconds) continue;
            // The shift comes before the bounds: an event at 21:30 with -30 minutes and a notAfter
            // of 20:00 gives 20:00. Both bounds belong to the event's own date, even if the shift
            // crosses midnight, and notAfter wins if they conflict.
            double t = *row.utcSeconds + 60 * event.minutes;
            if (notBefore)
                if (const auto bound = LocalClockSeconds(run.zone, row.date, *notBefore))
                    t = std::max(t, *bound);
            if (notAfter)
                if (const auto bound = LocalClockSeconds(run.zone, row.date, *notAfter))
                    t = std::min(t, *bound);
            // A moment equal to now still counts; one that a bound pulled into the past gives way
            // to the next date.
            if (t < now) continue;
            const precise::Instant at{precise::Seconds{t}};
            // The offset is taken at the final moment, since a clock change may lie between it and
            // the event.
            moment.when =
                ZonedInstant{t, static_cast<int>(precise::ToLocal(run.zone, at).offset.count())};
            return moment;
        }
    }
    if (cut) moment.status = precise::Status::DayOutOfRange;
    return moment;
}

}  // namespace azelo::console
