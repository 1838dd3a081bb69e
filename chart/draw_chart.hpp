// Drawing the sun path diagram on cairo: one drawing for the console's
// files and the desktop's window alike.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "chart/label_layout.hpp"
#include "chart/projection.hpp"
#include "chart/sun_path.hpp"

namespace azelo::chart {

// Draws the diagram on cr within 0,0 .. width,height (cr's user units: pixels
// for an image, points for SVG and PDF): background, grid, horizon profile,
// date paths, hour lines, sunrise and sunset, labels on halos, title and
// legend. Leaves cr's state as it found it.
void DrawSunPath(cairo_t* cr, const SunPath& path, Projection projection, double width,
                 double height);

// A label as the drawing places it: the box it covers, its halo of paper
// included.
struct PlacedLabel {
    LabelKind kind;
    std::string text;
    Box box;
};
// The labels DrawSunPath draws on cr (measured in cr's fonts), in the order
// they are asked for; a label with no free place is left out. Draws nothing.
std::vector<PlacedLabel> SunPathLabels(cairo_t* cr, const SunPath& path, Projection projection,
                                       double width, double height);

}  // namespace azelo::chart
