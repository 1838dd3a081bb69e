/*
 * Fills the moon's event columns for an array of dates and sites. The nodes of the moon and sun
 * are built once, before any thread starts, and then only read. Each share walks its elements with
 * its own cursor and its own track, and the track is made again only when the site changes. The
 * tracks point into the shared nodes, which stay alive because the parallel call joins its threads
 * before returning.
 */
#include "python/src/moon.hpp"

#include <chrono>
#include <cstring>
#include <optional>

#include "python/src/parallel.hpp"
#include "text/clock_text.hpp"

namespace azelo::python {

namespace {

// The thread count is capped at count / 16, so 40 dates get at most two threads and 31 get one.
constexpr std::ptrdiff_t kMinimumDays = 16;

// Bits are compared, not values: 0.0 and -0.0 count as different sites, which costs a new track
// but changes no rule.
bool SameSite(const precise::Observer& observer, double lat, double lon, double h) {
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return same(observer.latitude, lat) && same(observer.longitude, lon) &&
           same(observer.height, h);
}

// The sun's nodes over the same span: prepared ones cost nothing.
struct SharedNodes {
    precise::Nodes moon, sun;
};
SharedNodes NodesFor(double first, double last, std::ptrdiff_t worth, int threads) {
    SharedNodes nodes;
    nodes.moon = MoonNodesFor(first, last, worth, threads);
    // Without moon nodes the sun's are not computed either.
    if (nodes.moon.size() == 0) return nodes;
    using precise::Instant, precise::Seconds;
    nodes.sun = precise::Nodes::Covering(Instant{Seconds{first}}, Instant{Seconds{last}},
                                         ThreadsFor(threads, worth, 1));
    return nodes;
}

void PutNothing(const EventsOut& out, std::ptrdiff_t i) {
    for (const ColumnOut& column : out.columns) PutValue(column, i, {});
}

void Put(const EventsOut& out, std::ptrdiff_t i, const precise::MoonDay& moon) {
    answers::Day day;
    // The pointer is good only while the caller's MoonDay lives, so the answers are written before
    // returning.
    day.moon = &moon;  // the moon's answers read nothing else
    for (const ColumnOut& column : out.columns) PutValue(column, i, column.column->Of(day));
}

}  // namespace

precise::Nodes MoonNodesFor(double first, double last, std::ptrdiff_t worth, int threads) {
    const double spacing = std::chrono::duration<double>(precise::kMoon.nodeSpacing).count();
    // The negated test also turns away a NaN bound. A span of 20 spacings counts as 24 nodes, so
    // `worth` must be at least 24.
    if (!(first <= last) || (last - first) / spacing + 4 > static_cast<double>(worth)) return {};
    using precise::Instant, precise::Seconds;
    return precise::Nodes::Covering(Instant{Seconds{first}}, Instant{Seconds{last}},
                                    ThreadsFor(threads, worth, 1), precise::kMoon);
}

// One date d takes the span from the start of d - 1 to the start of d + 2, three whole days.
void ComputeMoonEvents(const EventsJob& job, const EventsOut& out, int threads) {
    const std::ptrdiff_t count = ElementCount(job.shape);
    // From the day before the first date (a zone's midnight may fall on the
    // UTC day before) to the day after the last; a date alone takes about
    // seven of the moon's nodes.
    const SharedNodes nodes =
        NodesFor(86400.0 * static_cast<double>(job.firstDay - 1),
                 86400.0 * static_cast<double>(job.lastDay + 2), 7 * count, threads);
    const int workers = ThreadsFor(threads, count, kMinimumDays);
    InParallel(count, workers, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        Cursor cursor(job.shape, job.operands, 4, begin);
        std::optional<precise::MoonTrack> track;
        precise::Observer site;
        precise::MoonEventOptions options;
        for (std::ptrdiff_t i = begin; i < end; ++i, cursor.Next()) {
            const TimeAndSite element = TimeAndSiteAt(cursor);
            const double lat = element.latitude, lon = element.longitude, h = element.height;
            if (element.Missing()) {
                PutNothing(out, i);
                continue;
            }
            // Missing elements never get here, so they leave the last site and its track in place.
            if (!track || !SameSite(site, lat, lon, h)) {
                site = {lat, lon, h};
                options.refraction = job.refraction
                                         ? precise::Refraction{precise::StandardAtmosphereAt(h)}
                                         : std::nullopt;
                // Refraction and dip can both depend on the height, so they are renewed with the
                // site.
                options.dip = job.dipFromHeight ? precise::DipOfHorizon(h) : job.dip;
                track = precise::MoonTrack::Make(site, options.refraction, &nodes.moon, &nodes.sun)
                            .value;
            }
            const precise::Result<precise::MoonDay> day = precise::MoonEvents(
                *track, job.zone, CivilOf(job.unit.DayOf(element.ticks)), options);
            if (day)
                Put(out, i, *day);
            else
                PutNothing(out, i);
        }
    });
}

}  // namespace azelo::python
