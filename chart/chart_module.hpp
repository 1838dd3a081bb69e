// The chart drawing as a module of its own (azelo-chart.so), loaded by the
// console program only when it draws a chart, so that every other run starts
// without cairo and its libraries. Internal to the chart: the module and its
// loader are built together from one tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "chart/projection.hpp"
#include "chart/save_chart.hpp"
#include "chart/sun_path.hpp"

namespace azelo::chart {

struct ChartDrawing {
    const char* version;      // the Azelo version the module was built for
    std::size_t sunPathSize;  // sizeof(SunPath) there: a module of another build is refused
    std::optional<std::string> (*bytes)(const SunPath& path, Projection projection,
                                        ChartFormat format, int width, int height);
};

// The module's one exported function, found by this name.
inline constexpr const char* kChartDrawingEntry = "azelo_chart_drawing";
using ChartDrawingEntry = const ChartDrawing* (*)();

}  // namespace azelo::chart
