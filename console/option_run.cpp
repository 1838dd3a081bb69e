#include "console/option_run.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "chart/save_chart.hpp"
#include "cli/lost_screen.hpp"
#include "console/classic_rows.hpp"
#include "console/classic_rules.hpp"
#include "console/now_run.hpp"
#include "console/output_file.hpp"
#include "console/output_sink.hpp"
#include "console/phase_rows.hpp"
#include "console/place_run.hpp"
#include "console/precise_rows.hpp"
#include "console/row_writers.hpp"
#include "console/site_run.hpp"
#include "console/sites_file.hpp"
#include "console/staged_output.hpp"
#include "console/wait_clock.hpp"
#include "engine/solar_engine.hpp"
#include "text/clock_text.hpp"
#include "text/shown_text.hpp"

namespace azelo::console {
namespace {

// The classic model's tables are held to this end too, not just the precise model's.
constexpr CivilDate kLastDate{precise::kLastYear, 12, 31};

// Status 2 means that the options themselves were refused. The runs call it before they create
// their sink, so a refused run has written no rows.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "Azelo: %s\n", message.c_str());
    return 2;
}

// A failure after the options were accepted: one line, status 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "Azelo: %s\n", message.c_str());
    return 1;
}

// Strict: equal dates give false, so a table may end exactly on kLastDate.
bool After(const CivilDate& a, const CivilDate& b) {
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

std::string PastTheEnd(const Options& options, const CivilDate& first) {
    return "--days: " + std::to_string(options.days) + " days from " + IsoDate(first) +
           " run past " + IsoDate(kLastDate);
}

// The last of --days dates from `first` on the precise model's (real)
// calendar, or none when it runs past the model's last date.
std::optional<CivilDate> LastDateOf(const Options& options, const CivilDate& first) {
    CivilDate last = first;
    for (int d = 1; d < options.days; ++d) {
        last = precise::NextDay(last);
        if (After(last, kLastDate)) return std::nullopt;
    }
    return last;
}

// An instant's words when it lies outside the model's years.
std::string OutsideTheYears(precise::Instant t) {
    return IsoUtcTime(t.time_since_epoch().count()) + ", outside the years " +
           precise::YearsText() + " (UTC) that the precise model covers";
}

// Today's date on a clock `offset` ahead of UTC.
CivilDate TodayAt(std::chrono::seconds offset) {
    // Adding the offset and reading the sum as if it were UTC gives the local date: at 23:30 UTC
    // an offset of 3600 seconds gives 00:30 of the next day.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return ReadingOf((now + offset).time_since_epoch().count()).date;
}

// The date of the run: --date's, or today's (a clock `offset` ahead of
// UTC) moved by --date's words.
CivilDate RunDate(const Options& options, const CivilDate& today) {
    if (options.date) return *options.date;
    return AddDays(today, options.daysFromToday.value_or(0));
}

// Where the rows go, and what a lost write is reported as (before ": reason").
struct Destination {
    int fd;
    std::string lost;
};

int Finish(OutputSink& sink, const Destination& destination) {
    if (sink.Flush()) return 0;
    cli::EndQuietlyWhenThePipeClosed(sink.Errno());
    std::fprintf(stderr, "Azelo: %s: %s\n", destination.lost.c_str(), std::strerror(sink.Errno()));
    return 1;
}

// The end of a precise table: the sink's, or status 1 with the model's
// message when it refused an instant or a day on the way.
int FinishPrecise(precise::Status status, OutputSink& sink, const Destination& destination) {
    const int finished = Finish(sink, destination);
    if (status != precise::Status::Ok) {
        std::fprintf(stderr, "Azelo: %s\n", precise::Message(status).c_str());
        return finished == 0 ? 1 : finished;
    }
    return finished;
}

// The heading of either model's table: the place and the model as given, the
// events or positions and the clock's precision as asked.
TableHeading HeadingOf(const Options& options, double latitude, double longitude, Model model,
                       Refraction refraction) {
    TableHeading heading;
    heading.placeName = options.placeName;
    heading.latitude = latitude;
    heading.longitude = longitude;
    heading.model = model;
    heading.refraction = refraction;
    heading.events = options.events;
    heading.wholeMinutes = std::floor(options.stepMinutes) == options.stepMinutes;
    const answers::Sources sources = SourcesOf(options);
    heading.positionColumns = answers::DefaultColumns<answers::Position>(sources);
    heading.selected = options.select.has_value();
    // The options' check has refused a list that names a wrong column.
    heading.eventColumns =
        options.select
            ? answers::ChooseColumns<answers::Day>(*options.select, sources, "date").columns
            : answers::DefaultColumns<answers::Day>(sources);
    heading.header = options.header;
    heading.utc = options.utc;
    return heading;
}

// Whether a column of the table is the moon's: --moon, or --select naming one.
bool AsksForTheMoon(const TableHeading& heading) {
    const auto moon = [](const auto& column) {
        return column.answer->source == answers::Source::Moon;
    };
    return heading.events
               ? std::any_of(heading.eventColumns.begin(), heading.eventColumns.end(), moon)
               : std::any_of(heading.positionColumns.begin(), heading.positionColumns.end(), moon);
}

// A zone, or the message that refuses the --zone given.
template <class Zone>
struct ZoneOrRefusal {
    // Holds just a default value when the zone was refused, so callers test refusal before they
    // use it.
    Zone zone{};
    std::string refusal;  // empty when the zone is good
};

// The classic model's zone in hours: the longitude's (already moved off
// zero), or the fixed offset --zone gives.
ZoneOrRefusal<double> ClassicZoneHours(const Options& options, double longitude) {
    if (!options.zone) return {LongitudeZoneHours(longitude), ""};
    const precise::Result<precise::Zone> zone = precise::ZoneFromName(*options.zone);
    if (!zone) return {0, "--zone: " + precise::Message(zone.status, Shown(*options.zone))};
    // The classic run works with a single number of hours for all its dates, which a named zone
    // with changing offsets cannot supply.
    if (!zone->fixed())
        return {0, "--zone: " + Shown(*options.zone) +
                       " is a zone name; the classic model takes an offset such as -07:00"};
    // The cast makes this a floating-point division: -03:30 is -12600 seconds and gives -3.5,
    // where whole-number division would give -3.
    return {static_cast<double>(zone->fixedOffset().count()) / 3600, ""};
}

// The precise model's zone: --zone's, or the system's.
ZoneOrRefusal<precise::Zone> PreciseZone(const Options& options) {
    if (options.zone) {
        const precise::Result<precise::Zone> zone = precise::ZoneFromName(*options.zone);
        if (!zone) return {{}, "--zone: " + precise::Message(zone.status, Shown(*options.zone))};
        return {zone.value, ""};
    }
    const precise::Result<precise::Zone> zone = precise::SystemZone();
    if (zone.status == precise::Status::UnknownSystemZone)
        return {{}, "--zone: " + precise::Message(zone.status) + "; give --zone"};
    if (!zone) {  // a zone file of its own that is damaged
        std::string_view file = "/etc/localtime";
        if (const char* tz = std::getenv("TZ")) file = std::string_view(tz).substr(*tz == ':');
        return {{},
                "--zone: the system's zone " + precise::Message(zone.status, Shown(file)) +
                    "; give --zone"};
    }
    return {zone.value, ""};
}

int RunClassic(const Options& options, const Destination& destination) {
    ClassicRun run;
    run.latitude = MovedOffZero(options.latitude);
    run.longitude = MovedOffZero(options.longitude);
    const ZoneOrRefusal<double> zoneHours = ClassicZoneHours(options, run.longitude);
    if (!zoneHours.refusal.empty()) return Refuse(zoneHours.refusal);
    run.zoneHours = zoneHours.zone;
    run.first = RunDate(options, TodayAt(std::chrono::seconds{run.OffsetSeconds()}));
    if (run.first.month == 2 && run.first.day == 29)
        return Refuse("--date: " + IsoDate(run.first) +
                      " is 29 February, which the classic model's calendar does not have");
    // That calendar has 365 days in every year.
    const int dayIndex = DayOfYear(static_cast<std::int16_t>(run.first.month),
                                   static_cast<std::int16_t>(run.first.day)) -
                         1 + options.days - 1;
    if (run.first.year + dayIndex / 365 > kLastDate.year)
        return Refuse(PastTheEnd(options, run.first));
    run.days = options.days;
    run.fromMinutes = options.fromMinutes;
    run.toMinutes = options.toMinutes;
    run.stepMinutes = options.stepMinutes;

    TableHeading heading =
        HeadingOf(options, run.latitude, run.longitude, Model::Classic, Refraction::None);
    heading.offsetSeconds = run.OffsetSeconds();

    OutputSink sink(destination.fd);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(options.format, sink);
    writer->Begin(heading);
    if (options.events)
        WriteClassicEvents(run, *writer, sink);
    else
        WriteClassicPositions(run, *writer, sink);
    return Finish(sink, destination);
}

// The air of the precise model's refraction, or none.
precise::Refraction AirOf(const Options& options) {
    // An empty result means no refraction at all, which differs from refraction with standard air.
    if (options.refraction != Refraction::Standard) return std::nullopt;
    // The standard air thins with the height; a given pressure or
    // temperature replaces its own part of it.
    precise::Atmosphere air = precise::StandardAtmosphereAt(options.heightMetres);
    if (options.pressure) air.pressure = *options.pressure;
    if (options.temperature) air.temperature = *options.temperature;
    return air;
}

// What is wrong with the --horizon file, as the one line that refuses it.
std::string HorizonRefusal(const Options& options, const precise::HorizonRead& read) {
    // A line number of 0 is left out, so the message then goes from the file's name straight to
    // the reason.
    return "--horizon: " + Shown(*options.horizon) +
           (read.error.line > 0 ? ", line " + std::to_string(read.error.line) : "") + ": " +
           read.error.what;
}

// The one setting of a precise run, made from the options once: place, air,
// dip, skyline, zone, dates (--date, else today in the zone), span, the
// columns' options and UT1; the tables, the events, --now, --poll, --wait,
// the sun path and the phases all take it. Or the one line that refuses it.
struct PreciseSetting {
    PreciseRun run;
    precise::Instant now;  // the instant today was read at
    std::string refusal;   // empty when the rest holds
};
PreciseSetting PreciseSettingOf(const Options& options) {
    PreciseSetting setting;
    PreciseRun& run = setting.run;
    run.observer = {options.latitude, options.longitude, options.heightMetres};
    run.refraction = AirOf(options);
    run.dip =
        options.dipFromHeight ? precise::DipOfHorizon(options.heightMetres) : options.dipDegrees;
    run.dut1 = options.dut1;
    run.angles = options.angles;
    run.azimuths = options.azimuths;
    run.shadowMetres = options.shadowMetres;
    run.surface = options.surface;
    run.tracker = options.tracker;
    run.days = options.days;
    run.fromMinutes = options.fromMinutes;
    run.toMinutes = options.toMinutes;
    run.stepMinutes = options.stepMinutes;
    if (options.horizon) {
        const precise::HorizonRead read = precise::ReadHorizonProfile(*options.horizon);
        if (!read.ok) {
            setting.refusal = HorizonRefusal(options, read);
            return setting;
        }
        run.horizon = read.profile;
    }
    const ZoneOrRefusal<precise::Zone> zone = PreciseZone(options);
    if (!zone.refusal.empty()) {
        setting.refusal = zone.refusal;
        return setting;
    }
    run.zone = zone.zone;
    // The whole second the row's stamp shows, so that the row is the one a
    // table at that time gives.
    setting.now = std::chrono::time_point_cast<precise::Seconds>(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    run.first = RunDate(options, precise::ToLocal(run.zone, setting.now).civil.date);
    return setting;
}

// --poll: the sun's state now as one word; 0 in the day, 3 otherwise.
int RunPoll(const PreciseRun& run, precise::Instant now, const Destination& destination) {
    const SunState state = SunStateAt(run, now);
    if (state.status != precise::Status::Ok) return Refuse(precise::Message(state.status));
    OutputSink sink(destination.fd);
    sink.Append(std::string(state.word) + "\n");
    const int finished = Finish(sink, destination);
    if (finished != 0) return finished;
    return std::string_view(state.word) == "day" ? 0 : 3;
}

// --wait: the next moment of the event, slept until on the real-time clock,
// then its time on a line of its own. SIGTERM ends it with status 1 and
// nothing written.
int RunWait(const Options& options, const PreciseRun& run, const Destination& destination) {
    const std::unique_ptr<WaitClock> clock = MakeRealWaitClock();
    const WaitEventRead event = ReadWaitEvent(*options.wait, SourcesOf(options));
    const WaitMoment moment =
        NextWaitMoment(run, event, options.notBefore, options.notAfter, clock->Now());
    if (moment.status != precise::Status::Ok)
        return Refuse("--wait: " + precise::Message(moment.status));
    if (!moment.when)
        return Refuse("--wait: no " + event.column.name +
                      " at this place within a year (a polar day or night)");
    if (!WaitUntil(*clock, moment.when->utcSeconds)) return 1;
    OutputSink sink(destination.fd);
    sink.Append((options.utc ? IsoUtcTime(moment.when->utcSeconds) : IsoLocalTime(*moment.when)) +
                "\n");
    return Finish(sink, destination);
}

// --now: the row of the present instant, with the table's heading.
int RunNow(const Options& options, const PreciseRun& run, precise::Instant now,
           const Destination& destination) {
    TableHeading heading =
        HeadingOf(options, options.latitude, options.longitude, Model::Precise, options.refraction);
    heading.zoneName = run.zone.fixed() ? "" : run.zone.name();
    heading.offsetSeconds = static_cast<int>(precise::ToLocal(run.zone, now).offset.count());
    heading.wholeMinutes = false;
    PreciseRun withMoon = run;
    withMoon.moon = AsksForTheMoon(heading);
    OutputSink sink(destination.fd);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(options.format, sink);
    writer->Begin(heading);
    return FinishPrecise(WritePrecisePositionAt(withMoon, now, *writer), sink, destination);
}

int RunPrecise(const Options& options, const Destination& destination) {
    PreciseSetting setting = PreciseSettingOf(options);
    if (!setting.refusal.empty()) return Refuse(setting.refusal);
    PreciseRun& run = setting.run;
    if (options.poll) return RunPoll(run, setting.now, destination);
    if (options.wait) return RunWait(options, run, destination);
    if (options.now && !options.events) return RunNow(options, run, setting.now, destination);
    if (!precise::DateExists(run.zone, run.first))
        return Refuse("--date: " + IsoDate(run.first) + " does not exist in " + run.zone.name());
    const std::optional<CivilDate> last = LastDateOf(options, run.first);
    if (!last) return Refuse(PastTheEnd(options, run.first));
    const CivilDate& lastDate = *last;
    // The model answers for UTC instants of its years only; a table that
    // would step over either end is refused before it starts.
    const precise::Result<precise::Instant> begin =
        options.events ? precise::LocalMidnight(run.zone, run.first) : FirstRowOf(run, run.first);
    const precise::Result<precise::Instant> end =
        options.events ? precise::NextLocalMidnight(run.zone, lastDate)
                       : LastRowBoundOf(run, lastDate);
    const auto outside = [](const precise::Result<precise::Instant>& edge) {
        return !edge || precise::CheckInstant(edge.value) != precise::Status::Ok;
    };
    const auto atUtc = [](const precise::Result<precise::Instant>& edge) {
        return OutsideTheYears(edge.value);
    };
    if (outside(begin)) return Refuse("--date: the table would begin at " + atUtc(begin));
    // An events table's last day may end on the model's last instant, 2101-01-01T00:00:00Z.
    if (options.events &&
        (!end || precise::CheckInstant(end.value - precise::Seconds{1}) != precise::Status::Ok))
        return Refuse(std::string(options.days > 1 ? "--days" : "--date") +
                      ": the table's last day would end at " + atUtc(end));
    if (!options.events && outside(end))
        return Refuse("--to: the table's last row could come at " + atUtc(end) +
                      "; end it earlier");

    TableHeading heading =
        HeadingOf(options, options.latitude, options.longitude, Model::Precise, options.refraction);
    heading.zoneName = run.zone.fixed() ? "" : run.zone.name();
    // The offset the first row is shown with.
    heading.offsetSeconds =
        options.events ? EventsOffsetSeconds(run.zone, run.first, begin.value)
                       : static_cast<int>(precise::ToLocal(run.zone, begin.value).offset.count());
    run.moon = AsksForTheMoon(heading);

    OutputSink sink(destination.fd);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(options.format, sink);
    writer->Begin(heading);
    const precise::Status status = options.events ? WritePreciseEvents(run, *writer, sink)
                                                  : WritePrecisePositions(run, *writer, sink);
    return FinishPrecise(status, sink, destination);
}

// --phases: the moon's principal phases from --date's local midnight to the
// end of the last of --days dates.
int RunPhases(const Options& options, const Destination& destination) {
    const PreciseSetting setting = PreciseSettingOf(options);
    if (!setting.refusal.empty()) return Refuse(setting.refusal);
    const std::optional<CivilDate> last = LastDateOf(options, setting.run.first);
    if (!last) return Refuse(PastTheEnd(options, setting.run.first));
    const CivilDate& lastDate = *last;
    PhaseTable table;
    table.zone = setting.run.zone;
    const precise::Result<precise::Instant> from =
        precise::LocalMidnight(table.zone, setting.run.first);
    const precise::Result<precise::Instant> to = precise::NextLocalMidnight(table.zone, lastDate);
    if (!from || !to)
        return Refuse("--date: " + IsoDate(setting.run.first) + " does not exist in " +
                      table.zone.name());
    table.from = from.value;
    // The model's last instant ends the last date in a zone west of UTC.
    using namespace std::chrono;
    table.to = std::min(to.value, precise::Instant{sys_days{year{precise::kLastYear + 1} / 1 / 1}});
    if (precise::CheckInstant(table.from) != precise::Status::Ok)
        return Refuse("--date: the table would begin at " + OutsideTheYears(table.from));
    table.format = options.format;
    table.header = options.header;
    table.utc = options.utc;
    table.note = "Moon phases of " + IsoDate(setting.run.first) +
                 (options.days > 1 ? " to " + IsoDate(lastDate) : "");
    OutputSink sink(destination.fd);
    return FinishPrecise(WriteMoonPhases(table, sink), sink, destination);
}

// "date:2026-06-21" or "hour:09".
std::string CurveName(const chart::Curve& curve) {
    if (curve.kind == chart::CurveKind::Hour)
        return "hour:" + std::string(curve.hour < 10 ? "0" : "") + std::to_string(curve.hour);
    return "date:" + IsoDate(curve.date);
}

void WriteSunPath(const chart::SunPath& path, RowWriter& writer, const OutputSink& sink) {
    std::vector<const chart::Curve*> curves;
    for (const chart::Curve& curve : path.datePaths) curves.push_back(&curve);
    curves.push_back(&path.chosenPath);
    for (const chart::Curve& curve : path.hourLines) curves.push_back(&curve);
    if (path.moon) curves.push_back(&path.moon->path);
    SunPathRow row;
    for (const chart::Curve* curve : curves) {
        row.curve = path.moon && curve == &path.moon->path ? "moon:" + IsoDate(curve->date)
                                                           : CurveName(*curve);
        for (const auto& piece : curve->pieces) {
            for (const chart::SkyPoint& point : piece) {
                if (sink.Lost()) return;
                row.date = point.date;
                row.when = {point.utc.time_since_epoch().count(),
                            static_cast<int>(point.offset.count())};
                row.azimuth = point.azimuth;
                row.elevation = point.elevation;
                writer.Write(row);
            }
        }
    }
}

// The sun path diagram of --date's year: the table with --sunpath, the
// picture with --chart (drawn first, so that a picture that cannot be saved
// leaves standard output empty).
int RunSunPath(const Options& options, const Destination& destination) {
    chart::SunPathRequest request;
    request.hours = options.hours;
    TableHeading heading;
    if (options.model == Model::Classic) {
        request.model = chart::Model::Classic;
        const double latitude = MovedOffZero(options.latitude);
        const double longitude = MovedOffZero(options.longitude);
        request.observer = {latitude, longitude, 0};
        const ZoneOrRefusal<double> zoneHours = ClassicZoneHours(options, longitude);
        if (!zoneHours.refusal.empty()) return Refuse(zoneHours.refusal);
        request.classicZoneHours = zoneHours.zone;
        const int offset = static_cast<int>(std::lround(zoneHours.zone * 3600));
        request.chosen = RunDate(options, TodayAt(std::chrono::seconds{offset}));
        if (request.chosen.month == 2 && request.chosen.day == 29)
            return Refuse("--date: " + IsoDate(request.chosen) +
                          " is 29 February, which the classic model's calendar does not have");
        heading = HeadingOf(options, latitude, longitude, Model::Classic, Refraction::None);
        heading.offsetSeconds = offset;
    } else {
        const PreciseSetting setting = PreciseSettingOf(options);
        if (!setting.refusal.empty()) return Refuse(setting.refusal);
        request.observer = setting.run.observer;
        request.refraction = setting.run.refraction;
        request.dip = setting.run.dip;
        request.dut1 = options.dut1;
        if (setting.run.horizon) request.horizon = *setting.run.horizon;
        request.moon = options.moon;
        request.zone = setting.run.zone;
        request.chosen = setting.run.first;
        heading = HeadingOf(options, options.latitude, options.longitude, Model::Precise,
                            options.refraction);
        heading.zoneName = setting.run.zone.fixed() ? "" : setting.run.zone.name();
    }
    request.year = request.chosen.year;
    const precise::Result<chart::SunPath> path = chart::MakeSunPath(request);
    if (!path) return Refuse("--date: " + precise::Message(path.status, IsoDate(request.chosen)));

    if (options.chart) {
        const files::SaveResult saved =
            chart::SaveChart(*options.chart, path.value, options.projection, options.chartWidth,
                             options.chartHeight);
        if (!saved.Ok()) return Fail("--chart: " + ShownName(*options.chart) + ": " + saved.Text());
    }
    if (!options.sunPath) return 0;

    heading.sunPath = true;
    heading.wholeMinutes = false;
    heading.sunPathNote =
        "sun path of " + std::to_string(request.year) + ", hours in " +
        (options.hours == chart::Hours::Solar ? "apparent solar time" : "local standard time");
    if (!path->datePaths.empty() && !path->datePaths.front().pieces.empty()) {
        heading.offsetSeconds =
            static_cast<int>(path->datePaths.front().pieces.front().front().offset.count());
    }
    OutputSink sink(destination.fd);
    const std::unique_ptr<RowWriter> writer = MakeRowWriter(options.format, sink);
    writer->Begin(heading);
    WriteSunPath(path.value, *writer, sink);
    return Finish(sink, destination);
}

// Declared early because the two call each other: Run passes --sites to RunEverySite, whose
// callback comes back to Run for a single site.
int Run(const Options& options, const Destination& destination);

// --sites: the file read and every site's zone checked before a row is
// written, then a run of its own for each site.
int RunEverySite(const Options& options, const Destination& destination) {
    const std::string file = "--sites: " + ShownName(*options.sites);
    SitesRead read = ReadSites(*options.sites);
    if (!read.error.empty())
        return Refuse(file + (read.line > 0 ? ", line " + std::to_string(read.line) : "") + ": " +
                      read.error);
    FoundPlaces places;
    if (const PlaceRefusal refusal = FindSitePlaces(read.text, file, places);
        !refusal.message.empty()) {
        std::fprintf(stderr, "Azelo: %s\n", refusal.message.c_str());
        return refusal.status;
    }
    // Sites share few zones: each is read once.
    std::set<std::string> goodZones;
    SiteCursor sites(read.text, &places);
    for (Site site; sites.Next(site);) {
        if (!site.zone || goodZones.contains(*site.zone)) continue;
        Options one = OptionsFor(options, site);
        const std::string refusal =
            options.model == Model::Classic
                ? ClassicZoneHours(one, MovedOffZero(site.longitude)).refusal
                : PreciseZone(one).refusal;
        if (!refusal.empty())
            return Refuse(file + ", line " + std::to_string(site.line) + ": " +
                          refusal.substr(std::string_view("--").size()));
        goodZones.insert(*site.zone);
    }
    return RunSites(options, SiteCursor(read.text, &places), destination.fd, destination.lost,
                    [&](const Options& one, int fd) {
                        return Run(one, {fd, destination.lost});
                    });
}

// --places: the matches, and nothing else.
int RunPlaceList(const Options& options, const Destination& destination) {
    OutputSink sink(destination.fd);
    if (const PlaceRefusal refusal = ListPlaces(options, sink); !refusal.message.empty()) {
        std::fprintf(stderr, "Azelo: %s\n", refusal.message.c_str());
        return refusal.status;
    }
    return Finish(sink, destination);
}

int Run(const Options& options, const Destination& destination) {
    if (options.places) return RunPlaceList(options, destination);
    if (options.sites) return RunEverySite(options, destination);
    if (options.sunPath || options.chart) return RunSunPath(options, destination);
    if (options.phases) return RunPhases(options, destination);
    return options.model == Model::Classic ? RunClassic(options, destination)
                                           : RunPrecise(options, destination);
}

}  // namespace

int RunOptions(const Options& given, int outFd) {
    Options options = given;
    if (options.place) {
        if (const PlaceRefusal refusal = ApplyPlace(options, options.placeName);
            !refusal.message.empty()) {
            std::fprintf(stderr, "Azelo: %s\n", refusal.message.c_str());
            return refusal.status;
        }
    }
    if (!options.output) return Run(options, {outFd, cli::kLostScreen});
    // The file gets the whole table or keeps what it had: a refusal or a
    // failure on the way leaves it untouched.
    const std::string failed = "--output: " + ShownName(*options.output);
    StagedOutput staged;
    if (const std::string reason = staged.Open(); !reason.empty())
        return Fail(failed + ": cannot stage the table: " + reason);
    if (const int status = Run(options, {staged.Fd(), failed + ": cannot stage the table"});
        status != 0)
        return status;
    if (const std::string reason = staged.SaveAs(*options.output); !reason.empty())
        return Fail(failed + ": " + reason);
    return 0;
}

}  // namespace azelo::console
