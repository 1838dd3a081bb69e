// A chart saved as a file: drawn in the format of the name's extension, then
// written whole through the careful save.
#include "chart/save_chart.hpp"

namespace azelo::chart {

files::SaveResult SaveChart(const std::string& fileName, const SunPath& path, Projection projection,
                            int width, int height) {
    const std::optional<ChartFormat> format = ChartFormatOf(fileName);
    if (!format) {
        return files::SaveResult::Failed("cannot draw it",
                                         "the name does not end in .svg, .pdf or .png");
    }
    if (!CanDrawCharts()) return files::SaveResult::Failed("cannot draw it", NoChartsReason());
    const std::optional<std::string> bytes = ChartBytes(path, projection, *format, width, height);
    if (!bytes) return files::SaveResult::Failed("cannot draw it", "cairo failed");
    return files::SaveFile(fileName, *bytes);
}

}  // namespace azelo::chart
