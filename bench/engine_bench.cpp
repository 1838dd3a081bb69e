// The cost of one solar position and of a sunrise/sunset pair, beside the cost
// of just the trigonometric and square-root calls one position makes, so the
// ratio of the engine to that floor reads off a single run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "engine/solar_engine.hpp"

namespace {

std::ostringstream gSink;
const azelo::Diagnostics kQuiet{gSink, false};

// Varying instants so nothing can be hoisted out of the loops.
double Instant(std::int64_t i) {
    return 6.0 + static_cast<double>(i % 900) / 100.0;
}

void BM_SolarPosition(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto r = azelo::SolarPosition(40.0, -75.0, 0.0, Instant(i++), 21, 6, kQuiet);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SolarPosition);

// Exactly the calls one SolarPosition makes: sin for the declination, two for
// the equation of time, sin and cos of latitude, declination and hour angle's
// cosine, the arcsine (sqrt, atan) of the elevation, cos of the elevation, sin
// of the hour angle, and the arcsine of the azimuth.
void BM_TrigonometricFloor(benchmark::State& state) {
    std::int64_t i = 0;
    for (auto _ : state) {
        const double t = Instant(i++);
        const double n = 172 + t * 1e-3;
        const double delta = std::sin(n * 0.0172);
        const double eot = std::sin(n * 0.03433) + std::sin(n * 0.01721);
        const double lat = 0.698 + eot * 1e-9;
        const double hour = t * 0.2;
        const double s1 =
            std::cos(lat) * std::cos(delta) * std::cos(hour) + std::sin(lat) * std::sin(delta);
        const double beta = std::atan(s1 * 0.5 / std::sqrt(1 - s1 * s1 * 0.25));
        const double s2 = std::sin(hour) * 0.5 / std::cos(beta);
        const double azimuth = std::atan(s2 / std::sqrt(1 - s2 * s2));
        benchmark::DoNotOptimize(beta);
        benchmark::DoNotOptimize(azimuth);
    }
}
BENCHMARK(BM_TrigonometricFloor);

void BM_SunriseAndSunset(benchmark::State& state) {
    std::int16_t day = 1;
    for (auto _ : state) {
        const auto rise = azelo::FindSunrise(40.0, -75.0, -5.0, day, 6, kQuiet);
        const auto set = azelo::FindSunset(40.0, -75.0, -5.0, day, 6, kQuiet);
        benchmark::DoNotOptimize(rise);
        benchmark::DoNotOptimize(set);
        day = static_cast<std::int16_t>(day % 28 + 1);
    }
}
BENCHMARK(BM_SunriseAndSunset);

}  // namespace

BENCHMARK_MAIN();
