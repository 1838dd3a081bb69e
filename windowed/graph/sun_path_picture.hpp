// The sun path diagram as the Sun Path window shows it: the chart module's
// drawing, made into pixels for the device context.
#pragma once

#include "chart/projection.hpp"
#include "chart/sun_path.hpp"
#include "windowed/platform/graphics.hpp"

namespace azelo {

// The diagram drawn over width x height pixels, laid out in units of scale
// pixels (the screen's scale); an empty picture when this build cannot draw
// or the size is none.
win::Picture SunPathPicture(const chart::SunPath& path, chart::Projection projection, int width,
                            int height, double scale);

}  // namespace azelo
