// The moon's costs beside the sun's: a table row (place, distance, diameter
// and light against the sun's place), and a day's events on one track over
// consecutive dates, as --events runs them. The goal: at most twice the sun's.
#include <benchmark/benchmark.h>

#include "precise/precise.hpp"

namespace {

namespace precise = azelo::precise;

const precise::Observer kObserver{40.0, -75.0, 100};
constexpr double kStart = 1782000000;  // 2026-06-21T00:00:00Z

precise::Instant At(double posixSeconds) {
    return precise::Instant{precise::Seconds{posixSeconds}};
}

// Rows a minute apart with standard refraction, as a table streams them.
void BM_SunRow(benchmark::State& state) {
    precise::SunTrack track = *precise::SunTrack::Make(kObserver, precise::kStandardAtmosphere);
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto r = track.At(At(kStart + 60.0 * static_cast<double>(i++ % (36600 * 1440))));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SunRow);

void BM_MoonRow(benchmark::State& state) {
    precise::MoonTrack track = *precise::MoonTrack::Make(kObserver, precise::kStandardAtmosphere);
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto r = track.At(At(kStart + 60.0 * static_cast<double>(i++ % (36600 * 1440))));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MoonRow);

precise::CivilDate Next(const precise::CivilDate& date) {
    return date.year == 2049 && date.month == 12 && date.day == 31 ? precise::CivilDate{1950, 1, 1}
                                                                   : precise::NextDay(date);
}

// Every event of the sun's day (sunrise, the twilights, noon, the golden hours).
void BM_SunDay(benchmark::State& state) {
    const precise::Zone zone = *precise::ZoneFromName("America/New_York");
    precise::SunTrack track = *precise::SunTrack::Make(kObserver, std::nullopt);
    precise::EventOptions options;
    options.refraction = precise::kStandardAtmosphere;
    precise::CivilDate date{1950, 1, 1};
    for (auto _ : state) {
        const auto events = precise::SunEvents(track, zone, date, options);
        benchmark::DoNotOptimize(events);
        date = Next(date);
    }
}
BENCHMARK(BM_SunDay)->Unit(benchmark::kMicrosecond);

// Moonrise, transit, moonset, the light at noon and the phase's name.
void BM_MoonDay(benchmark::State& state) {
    const precise::Zone zone = *precise::ZoneFromName("America/New_York");
    precise::MoonTrack track = *precise::MoonTrack::Make(kObserver, std::nullopt);
    precise::CivilDate date{1950, 1, 1};
    for (auto _ : state) {
        const auto events = precise::MoonEvents(track, zone, date, {precise::kStandardAtmosphere});
        benchmark::DoNotOptimize(events);
        date = Next(date);
    }
}
BENCHMARK(BM_MoonDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
