// Drawing the sun path diagram on cairo: one drawing for the console's
// files and the desktop's window alike.
#pragma once

#include <cairo.h>

#include "chart/projection.hpp"
#include "chart/sun_path.hpp"

namespace azelo::chart {

// Draws the diagram on cr within 0,0 .. width,height (cr's user units: pixels
// for an image, points for SVG and PDF): background, grid, horizon profile,
// date paths, hour lines, sunrise and sunset, labels on halos, title and
// legend. Leaves cr's state as it found it.
void DrawSunPath(cairo_t* cr, const SunPath& path, Projection projection, double width,
                 double height);

}  // namespace azelo::chart
