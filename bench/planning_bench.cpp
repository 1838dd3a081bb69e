// A day's events with every planning event asked for (8 angles, 8 azimuths
// and a 360-point horizon) beside a day's events as the console has always
// asked for them: the goal is within 2x.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "precise/precise.hpp"

namespace {

namespace precise = azelo::precise;

// New York, and Tromso, where the sun stays low and long near the horizon.
precise::Observer ObserverOf(bool tromso) {
    return tromso ? precise::Observer{69.65, 18.96, 10} : precise::Observer{40.71, -74.01, 10};
}
const char* ZoneOf(bool tromso) {
    return tromso ? "Europe/Oslo" : "America/New_York";
}

// Hills of 0 to 12 degrees all around, one point a degree.
precise::HorizonProfile Hills() {
    std::vector<precise::HorizonPoint> points;
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        const double a = azimuth * 3.14159265358979 / 180;
        points.push_back(
            {static_cast<double>(azimuth), 6 + 4 * std::sin(3 * a) + 2 * std::cos(7 * a)});
    }
    return precise::HorizonProfile(std::move(points));
}

// Consecutive days, each on a track of its own (range 1: 0), or all on one
// track as the console's events tables go (range 1: 1).
void RunDays(benchmark::State& state, const precise::EventOptions& options) {
    const bool tromso = state.range(0) != 0;
    const bool shared = state.range(1) != 0;
    const precise::Zone zone = *precise::ZoneFromName(ZoneOf(tromso));
    const precise::Observer observer = ObserverOf(tromso);
    precise::SunTrack track = precise::SunTrack::Make(observer, options.refraction).value;
    precise::CivilDate date{2026, 1, 1};
    for (auto _ : state) {
        const auto events = shared ? precise::SunEvents(track, zone, date, options)
                                   : precise::SunEvents(observer, zone, date, options);
        benchmark::DoNotOptimize(events);
        date = date.month == 12 && date.day == 31 ? precise::CivilDate{2026, 1, 1}
                                                  : precise::NextDay(date);
    }
}

void BM_TodaysEvents(benchmark::State& state) {
    precise::EventOptions options;
    options.refraction = precise::kStandardAtmosphere;
    RunDays(state, options);
}
BENCHMARK(BM_TodaysEvents)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"tromso", "shared"})
    ->Unit(benchmark::kMicrosecond);

void BM_EveryPlanningEvent(benchmark::State& state) {
    static const precise::HorizonProfile hills = Hills();
    precise::EventOptions options;
    options.refraction = precise::kStandardAtmosphere;
    options.altitudes = {-10, -4, -2, 3, 6, 10.5, 20, 30};
    options.azimuths = {0, 45, 90, 135, 180, 225, 270, 315};
    options.horizon = &hills;
    RunDays(state, options);
}
BENCHMARK(BM_EveryPlanningEvent)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"tromso", "shared"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
