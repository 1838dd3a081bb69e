// The precise model's costs: one position through the full chain, one table
// row from a track beside one classic row (SolarPosition + ToCompassAzimuth),
// all the events of a day; and the track's interpolation error against the
// direct chain, as counters.
#include <benchmark/benchmark.h>
#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/solar_engine.hpp"
#include "precise/precise.hpp"

namespace {

namespace precise = azelo::precise;

std::ostringstream gSink;
const azelo::Diagnostics kQuiet{gSink, false};
const precise::Observer kObserver{40.0, -75.0, 100};
constexpr double kStart = 1782000000;  // 2026-06-21T00:00:00Z

precise::Instant At(double posixSeconds) {
    return precise::Instant{precise::Seconds{posixSeconds}};
}

// Instants a minute apart (as in a table), or scattered over 1900-2100: the
// earth ephemeris's thousand cosines cost more when their arguments jump.
void BM_DirectPosition(benchmark::State& state) {
    const bool scattered = state.range(0) != 0;
    std::int64_t i = 0;
    for (auto _ : state) {
        const double t =
            scattered ? -2208988800 +
                            6342969600.0 * std::fmod(0.6180339887 * static_cast<double>(i++), 1.0)
                      : kStart + 61.0 * static_cast<double>(i++);
        const auto r = precise::SunPosition(kObserver, At(t), std::nullopt);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DirectPosition)->Arg(0)->Arg(1)->ArgName("scattered")->Unit(benchmark::kMicrosecond);

// The floor of a direct position: ERFA's earth ephemeris alone.
void BM_EarthEphemeris(benchmark::State& state) {
    std::int64_t i = 0;
    double heliocentric[2][3], barycentric[2][3];
    const bool scattered = state.range(0) != 0;
    for (auto _ : state) {
        const double days = scattered
                                ? 73413.0 * std::fmod(0.6180339887 * static_cast<double>(i++), 1.0)
                                : 0.0007 * static_cast<double>(i++ % 1000);
        eraEpv00(2415020.5, days, heliocentric, barycentric);
        benchmark::DoNotOptimize(heliocentric);
    }
}
BENCHMARK(BM_EarthEphemeris)->Arg(0)->Arg(1)->ArgName("scattered")->Unit(benchmark::kMicrosecond);

// One daily node of the sun as the build computes it (ApparentSunAt at 0h
// UTC of days scattered over 1900-2100), against what a track pays for it
// now: a look-up among the prepared nodes.
void BM_SunNode(benchmark::State& state) {
    const bool prepared = state.range(0) != 0;
    const precise::PreparedNodes nodes = precise::SunPreparedNodes();
    std::int64_t i = 0;
    for (auto _ : state) {
        const std::int64_t day =
            -25567 + static_cast<std::int64_t>(
                         73413 * std::fmod(0.6180339887 * static_cast<double>(i++), 1.0));
        if (prepared) {
            benchmark::DoNotOptimize(*nodes.Find(day));
        } else {
            benchmark::DoNotOptimize(
                precise::ApparentSunAt(At(86400.0 * static_cast<double>(day))));
        }
    }
}
BENCHMARK(BM_SunNode)->Arg(0)->Arg(1)->ArgName("prepared");

// A table streamed minute by minute, as the programs write one: each row pays
// its share of the nodes (one a day, a look-up) as well as its own interpolation.
void BM_TrackRow(benchmark::State& state) {
    const precise::Refraction refraction =
        state.range(0) ? precise::Refraction{precise::kStandardAtmosphere} : std::nullopt;
    precise::SunTrack track = precise::SunTrack::Make(kObserver, refraction).value;
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto r = track.At(At(kStart + 60.0 * static_cast<double>(i++ % (36600 * 1440))));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TrackRow)->Arg(0)->Arg(1)->ArgName("refraction");

// The same row with everything --shadow, --surface and --tracker add to it,
// as the program computes it: a pole's shadow, a fixed surface's incidence and
// a backtracking tracker, prepared once, on the direction the track gives.
void BM_TrackRowWithSurfaces(benchmark::State& state) {
    precise::SunTrack track =
        precise::SunTrack::Make(kObserver, precise::kStandardAtmosphere).value;
    const precise::FixedSurface roof({30, 180});
    const precise::SingleAxisTracker tracker({180, 60, 0.4});
    std::int64_t i = 0;
    for (auto _ : state) {
        precise::SunDirection direction;
        const auto r =
            track.At(At(kStart + 60.0 * static_cast<double>(i++ % (36600 * 1440))), direction);
        const auto shadow = precise::PoleShadow(direction, 10);
        const double incidence = roof.Incidence(direction);
        const auto tracked = tracker.At(direction);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(shadow);
        benchmark::DoNotOptimize(incidence);
        benchmark::DoNotOptimize(tracked);
    }
}
BENCHMARK(BM_TrackRowWithSurfaces);

// Rows ten days apart: each interpolates on four prepared nodes, as a row of
// a minute table does (before the nodes were prepared, each cost a direct
// position, about 56 us).
void BM_TrackSparseRow(benchmark::State& state) {
    precise::SunTrack track = precise::SunTrack::Make(kObserver, std::nullopt).value;
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto r = track.At(At(-2208988800 + 864000.0 * static_cast<double>(i++ % 7300)));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TrackSparseRow);

// The classic row the precise one is measured against: the same minute steps.
void BM_ClassicRow(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        const double minutes = static_cast<double>(i++ % 1440);
        const double clock = std::floor(minutes / 60) + std::fmod(minutes, 60) / 100;
        const auto r = azelo::SolarPosition(40.0, -75.0, 0.0, clock, 21, 6, kQuiet);
        const double azimuth = azelo::ToCompassAzimuth(r.azimuth);
        benchmark::DoNotOptimize(azimuth);
        benchmark::DoNotOptimize(r.BETA);
    }
}
BENCHMARK(BM_ClassicRow);

void BM_DayEvents(benchmark::State& state) {
    const precise::Zone zone =
        *precise::ZoneFromName(state.range(0) ? "Europe/Oslo" : "America/New_York");
    const precise::Observer observer =
        state.range(0) ? precise::Observer{69.65, 18.96, 10} : kObserver;
    precise::CivilDate date{2026, 1, 1};
    for (auto _ : state) {
        const auto events = precise::SunEvents(observer, zone, date);
        benchmark::DoNotOptimize(events);
        date = date.month == 12 && date.day == 31 ? precise::CivilDate{2026, 1, 1}
                                                  : precise::NextDay(date);
    }
}
BENCHMARK(BM_DayEvents)->Arg(0)->Arg(1)->ArgName("tromso")->Unit(benchmark::kMicrosecond);

// Consecutive days on one track, as --events and sun_events run them: about
// one new node a day instead of five or six; compare with BM_DayEvents.
void BM_DayEventsOneTrack(benchmark::State& state) {
    const precise::Zone zone =
        *precise::ZoneFromName(state.range(0) ? "Europe/Oslo" : "America/New_York");
    const precise::Observer observer =
        state.range(0) ? precise::Observer{69.65, 18.96, 10} : kObserver;
    precise::SunTrack track = precise::SunTrack::Make(observer, std::nullopt).value;
    precise::CivilDate date{1950, 1, 1};
    for (auto _ : state) {
        const auto events = precise::SunEvents(track, zone, date);
        benchmark::DoNotOptimize(events);
        date = date.year == 2049 && date.month == 12 && date.day == 31
                   ? precise::CivilDate{1950, 1, 1}
                   : precise::NextDay(date);
    }
}
BENCHMARK(BM_DayEventsOneTrack)->Arg(0)->Arg(1)->ArgName("tromso")->Unit(benchmark::kMicrosecond);

// The track's interpolation against the direct chain on 20000 instants spread over 1900-2100
// and on every ten minutes of the two days around the leap second of
// 2016-12-31; worst_deg is the largest of elevation and azimuth x cos(elevation).
void BM_InterpolationError(benchmark::State& state) {
    const bool leapSecond = state.range(0) != 0;
    const int count = leapSecond ? 288 : 20000;
    double worst = 0, sum = 0;
    for (auto _ : state) {
        precise::SunTrack track = precise::SunTrack::Make(kObserver, std::nullopt).value;
        for (int k = 0; k < count; ++k) {
            const double t = leapSecond
                                 ? 1483142400 + 600.0 * k
                                 : -2208988800 + (4133980800.0 + 2208988800.0) * (k + 0.5) / count;
            const auto direct = precise::SunPosition(kObserver, At(t), std::nullopt).value;
            const auto row = track.Geometric(At(t));  // interpolated, however far apart
            const double el = std::abs(row.elevation - direct.elevation);
            const double az = std::abs(std::remainder(row.azimuth - direct.azimuth, 360.0) *
                                       std::cos(direct.elevation * M_PI / 180));
            worst = std::max({worst, el, az});
            sum += std::max(el, az);
        }
    }
    state.counters["worst_deg"] = worst;
    state.counters["mean_deg"] = sum / (count * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InterpolationError)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("leap_second")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
