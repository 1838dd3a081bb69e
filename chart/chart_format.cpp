/*
 * Picks the chart format from the text after a file name's last dot.
 */
#include <cctype>

#include "chart/save_chart.hpp"
#include "text/names.hpp"

namespace azelo::chart {

std::optional<ChartFormat> ChartFormatOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    // A dot before the last slash belongs to a folder: "a.b/plan" has dot 1 and slash 3, so no
    // extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return std::nullopt;
    }
    const std::string_view extension = fileName.substr(dot + 1);
    if (SameNameIgnoringCase(extension, "svg")) return ChartFormat::Svg;
    if (SameNameIgnoringCase(extension, "pdf")) return ChartFormat::Pdf;
    if (SameNameIgnoringCase(extension, "png")) return ChartFormat::Png;
    return std::nullopt;
}

}  // namespace azelo::chart
