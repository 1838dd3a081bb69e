// Writing the sun path diagram to a file: SVG, PDF or PNG by the name's
// extension, through the careful save (whole or not at all).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/projection.hpp"
#include "chart/sun_path.hpp"
#include "files/save_file.hpp"

namespace azelo::chart {

enum class ChartFormat { Svg, Pdf, Png };
// The format of a file name by its extension (".svg", ".pdf", ".png", any
// case); nullopt for any other.
std::optional<ChartFormat> ChartFormatOf(std::string_view fileName);

// Whether this program can draw (it was built with cairo, and the console
// program finds its drawing module).
bool CanDrawCharts();
// Why it cannot, as a message says it; empty when it can.
std::string NoChartsReason();

// The diagram as the bytes of a file of that format, width x height pixels
// (PNG) or points (SVG, PDF); nullopt when it cannot be drawn.
std::optional<std::string> ChartBytes(const SunPath& path, Projection projection,
                                      ChartFormat format, int width, int height);

// Draws the diagram and saves it as fileName, in the format of its
// extension. Fails without touching the file for an unknown extension or a
// build without cairo; otherwise as files::SaveFile.
files::SaveResult SaveChart(const std::string& fileName, const SunPath& path, Projection projection,
                            int width, int height);

}  // namespace azelo::chart
