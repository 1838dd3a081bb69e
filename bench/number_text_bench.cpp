// Fixed() beside a floor of std::to_chars alone for the same values and
// decimals, and beside the exact expansion the former formatter printed for
// every number, so the ratios read off a single run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

#include "text/number_text.hpp"

namespace {

// Values like those of a table: times as HHMM, azimuths and elevations.
const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> time(-300, 2400);
        std::uniform_real_distribution<double> azimuth(0, 360);
        std::uniform_real_distribution<double> elevation(-90, 90);
        std::vector<double> v;
        for (int i = 0; i < 4096; ++i) {
            v.push_back(time(random));
            v.push_back(azimuth(random));
            v.push_back(elevation(random));
        }
        return v;
    }();
    return values;
}

void BM_Fixed(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    const std::vector<double>& values = Values();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(azelo::Fixed(values[i], 7, decimals));
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_Fixed)->Arg(0)->Arg(2);

// The least any exact formatter must do: digits into a buffer, nothing else.
void BM_ToCharsFloor(benchmark::State& state) {
    const int decimals = static_cast<int>(state.range(0));
    const std::vector<double>& values = Values();
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i],
                                          std::chars_format::fixed, decimals);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_ToCharsFloor)->Arg(0)->Arg(2);

// The single snprintf call the former formatter made for every number.
void BM_FormerExpansion(benchmark::State& state) {
    const std::vector<double>& values = Values();
    std::size_t i = 0;
    char buffer[1500];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.1100f", values[i]));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
}
BENCHMARK(BM_FormerExpansion);

}  // namespace

BENCHMARK_MAIN();
