/*
 * Computes sun and moon events for broadcast arrays of dates and sites and writes them into typed
 * output columns. A scan of the dates finds the first unusable one, or else the range of days they
 * span. The main computation takes such a range in its job, prepares solar nodes shared by every
 * site, then splits the flat output indices among workers. Each worker walks its share with its
 * own cursor, reuses tracks while the site stays the same, and writes one element of every column
 * per step.
 */
#include "python/src/events.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "python/src/parallel.hpp"
#include "text/clock_text.hpp"

namespace azelo::python {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr std::ptrdiff_t kMinimumShare = 16;

precise::CivilDate DateOf(std::int64_t day) {
    return CivilOf(day);
}

// Compares representations, so a NaN matches itself and does not force a new track at every
// element; 0.0 and -0.0 differ, which costs only a rebuild.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// The column's kind decides the element type behind out.data, so the buffer must have been
// allocated for that kind. An absent value becomes NaT, false, an empty word or NaN.
void PutValue(const ColumnOut& out, std::ptrdiff_t i, const answers::Value& value) {
    using answers::Kind;
    const Kind kind = out.column->answer->kind;
    if (kind == Kind::Time || kind == Kind::Span) {
        // Times and spans are both stored as whole nanoseconds: a span of 1.5 seconds becomes
        // 1500000000.
        static_cast<std::int64_t*>(out.data)[i] =
            !value.present       ? kNat
            : kind == Kind::Time ? NanosecondsOf(precise::Instant{precise::Seconds{value.number}})
                                 : std::llround(value.number * 1e9);
    } else if (kind == Kind::Flag) {
        static_cast<bool*>(out.data)[i] = value.present && value.number != 0;
    } else if (kind == Kind::Text) {
        const std::size_t width = WordWidth(*out.column);
        // Words lie end to end at a fixed width: with width 4, element 3 starts at character 12.
        // Shorter words are padded with NULs, longer ones are cut, and one that fills the width
        // has no terminator.
        char32_t* word = static_cast<char32_t*>(out.data) + width * static_cast<std::size_t>(i);
        const std::string_view text = value.present ? value.word : "";
        for (std::size_t k = 0; k < width; ++k)  // our own words are ASCII
            word[k] = k < text.size() ? static_cast<char32_t>(text[k]) : U'\0';
    } else {
        static_cast<double*>(out.data)[i] = value.present ? value.number : kNan;
    }
}

namespace {

void PutNothing(const EventsOut& out, std::ptrdiff_t i) {
    for (const ColumnOut& column : out.columns) PutValue(column, i, {});
}

void Put(const EventsOut& out, std::ptrdiff_t i, const precise::DayEvents& e,
         const precise::MoonDay* moon) {
    const answers::Day day = answers::DayOf(e, moon);
    for (const ColumnOut& column : out.columns) PutValue(column, i, column.column->Of(day));
}

}  // namespace

std::size_t WordWidth(const answers::DayColumn& column) {
    return static_cast<std::size_t>(column.answer->width);
}

// On a bad date the scan stops at once, so firstBad is a flat index in the dates' own shape, and
// the day range covers only the elements before it.
DateScan ScanDates(const Shape& ownShape, const Operand& dates, const TimeUnit& unit,
                   const precise::Zone& zone) {
    DateScan scan;
    const std::ptrdiff_t n = ElementCount(ownShape);
    Cursor cursor(ownShape, &dates, 1, 0);
    bool any = false;
    for (std::ptrdiff_t i = 0; i < n; ++i, cursor.Next()) {
        const auto value = *reinterpret_cast<const std::int64_t*>(cursor.At(0));
        // NaT is a marker, not a date: it must be skipped before the conversion to a day, and it
        // neither fails the scan nor widens the range.
        if (value == kNat) continue;
        const std::int64_t day = unit.DayOf(value);
        // A day's bounds, as the model finds them; far-off values never reach the calendar.
        const bool near = day > -30000 && day < 60000;
        // A far-off day gets a failed result here, so the test below rejects it like a midnight
        // that could not be found.
        const precise::Result<precise::Instant> midnight =
            near ? precise::LocalMidnight(zone, DateOf(day))
                 : precise::Result<precise::Instant>{precise::Status::DayOutOfRange, {}};
        if (!midnight || precise::CheckInstant(*midnight) != precise::Status::Ok) {
            scan.firstBad = i;
            return scan;
        }
        // The first real date sets both bounds, so the initial values of the struct never enter
        // the range.
        scan.firstDay = any ? std::min(scan.firstDay, day) : day;
        scan.lastDay = any ? std::max(scan.lastDay, day) : day;
        any = true;
    }
    return scan;
}

void ComputeEvents(const EventsJob& job, const EventsOut& out, int threads) {
    const std::ptrdiff_t count = ElementCount(job.shape);
    // Every site's days on the same nodes: from the day before the first date
    // (a zone's midnight may fall on the UTC day before) to the day after the last.
    precise::SunNodes nodes;
    const std::int64_t days = job.lastDay - job.firstDay + 1;
    // Shared nodes are built only when the range is short for the number of elements: 3650 days
    // are covered for 1000 elements, but not for 10.
    if (days > 0 && static_cast<double>(days) < 6.0 * static_cast<double>(count)) {
        using precise::Instant, precise::Seconds;
        // For days 100 to 102 this covers the start of day 99 to the start of day 104, which is
        // the end of day 103.
        nodes = precise::SunNodes::Covering(
            Instant{Seconds{86400.0 * static_cast<double>(job.firstDay - 1)}},
            Instant{Seconds{86400.0 * static_cast<double>(job.lastDay + 2)}},
            ThreadsFor(threads, days, 1));  // 0: every core
    }
    // The moon's day only when a chosen column is the moon's.
    const bool moonAsked = std::any_of(out.columns.begin(), out.columns.end(), [](const auto& c) {
        return c.column->answer->source == answers::Source::Moon;
    });
    const int workers = ThreadsFor(threads, count, kMinimumShare);
    InParallel(count, workers, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        Cursor cursor(job.shape, job.operands, 4, begin);
        // Tracks and options last from one element to the next, so consecutive dates of one site
        // are cheap, while sites that alternate rebuild at every element.
        std::optional<precise::SunTrack> track;
        std::optional<precise::MoonTrack> moon;
        precise::EventOptions options;
        options.altitudes = job.angles;
        options.azimuths = job.azimuths;
        options.horizon = job.horizon;
        for (std::ptrdiff_t i = begin; i < end; ++i, cursor.Next()) {
            const TimeAndSite element = TimeAndSiteAt(cursor);
            const auto ticks = element.ticks;
            const double lat = element.latitude, lon = element.longitude, h = element.height;
            // Tested before the track is compared, so a missing element inside a run leaves the
            // current track usable for the next one.
            if (element.Missing()) {
                PutNothing(out, i);
                continue;
            }
            // One track per run of one site's dates; the nodes are the same values
            // whichever track computes or shares them, so results never depend on
            // the split.
            if (!track || !SameBits(track->observer().latitude, lat) ||
                !SameBits(track->observer().longitude, lon) ||
                !SameBits(track->observer().height, h)) {
                options.refraction = job.refraction
                                         ? precise::Refraction{precise::StandardAtmosphereAt(h)}
                                         : std::nullopt;
                track = precise::SunTrack::Make({lat, lon, h}, options.refraction, &nodes).value;
                // Refraction and dip can depend on height, so they are renewed together with the
                // track and stay valid until the site changes.
                options.dip = job.dipFromHeight ? precise::DipOfHorizon(h) : job.dip;
                if (moonAsked)
                    moon = precise::MoonTrack::Make({lat, lon, h}, options.refraction).value;
            }
            const precise::CivilDate date = DateOf(job.unit.DayOf(ticks));
            const precise::Result<precise::DayEvents> events =
                precise::SunEvents(*track, job.zone, date, options);
            // Starts as Ok so that without a moon track the sun's result alone decides below; with
            // one, a failure of either blanks the whole element.
            precise::Result<precise::MoonDay> moonDay{precise::Status::Ok, {}};
            if (moon)
                moonDay =
                    precise::MoonEvents(*moon, job.zone, date, {options.refraction, options.dip});
            if (events && moonDay) {
                Put(out, i, *events, moon ? &moonDay.value : nullptr);
            } else {
                PutNothing(out, i);
            }
        }
    });
}

}  // namespace azelo::python
