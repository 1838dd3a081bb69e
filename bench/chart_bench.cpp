// The sun path diagram's costs: its content on either model, and its
// drawing as SVG, PDF and a 1000 x 1000 PNG (in memory, without the save).
#include <benchmark/benchmark.h>

#include "chart/save_chart.hpp"
#include "chart/sun_path.hpp"

namespace {

namespace chart = azelo::chart;
namespace precise = azelo::precise;

// Fills in both the named zone and the classic model's fixed hours whichever model is asked for,
// so requests for the two models differ in the model field alone.
chart::SunPathRequest Berlin(chart::Model model) {
    chart::SunPathRequest request;
    request.observer = {52.52, 13.405, 34};
    request.zone = precise::ZoneFromName("Europe/Berlin").value;
    request.model = model;
    request.classicZoneHours = 1;
    request.year = 2026;
    request.chosen = {2026, 6, 21};
    return request;
}

void BM_Content(benchmark::State& state) {
    // Built before the loop, so the zone lookup is not timed. Argument 0 picks the precise model,
    // 1 the classic one.
    const chart::SunPathRequest request =
        Berlin(state.range(0) == 0 ? chart::Model::Precise : chart::Model::Classic);
    for (auto _ : state) {
        auto path = chart::MakeSunPath(request);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_Content)->ArgName("classic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Drawing(benchmark::State& state) {
    // The content is computed once, outside the timed loop, so the figures cover the drawing
    // alone, and all three formats draw the same precise path.
    const chart::SunPath path = chart::MakeSunPath(Berlin(chart::Model::Precise)).value;
    // The argument is the enumerator's own number, so the registration below has to cast it from
    // ChartFormat too.
    const auto format = static_cast<chart::ChartFormat>(state.range(0));
    for (auto _ : state) {
        auto bytes = chart::ChartBytes(path, chart::Projection::Stereographic, format, 1000, 1000);
        benchmark::DoNotOptimize(bytes);
    }
}
// 0 SVG, 1 PDF, 2 PNG.
BENCHMARK(BM_Drawing)
    ->ArgName("format")
    ->Arg(static_cast<int>(chart::ChartFormat::Svg))
    ->Arg(static_cast<int>(chart::ChartFormat::Pdf))
    ->Arg(static_cast<int>(chart::ChartFormat::Png))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
