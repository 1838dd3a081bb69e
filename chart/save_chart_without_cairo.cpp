// The stand-in for a build without cairo: it knows the formats and refuses
// to draw.
#include "chart/save_chart.hpp"

namespace azelo::chart {

bool CanDrawCharts() {
    return false;
}

std::string NoChartsReason() {
    return "this Azelo was built without cairo and draws no charts";
}

std::optional<std::string> ChartBytes(const SunPath&, Projection, ChartFormat, int, int) {
    return std::nullopt;
}

files::SaveResult SaveChart(const std::string&, const SunPath&, Projection, int, int) {
    return files::SaveResult::Failed("cannot draw it", "this build of Azelo has no cairo");
}

}  // namespace azelo::chart
