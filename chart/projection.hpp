// Where a point of the sky lands on the diagram: the three projections and
// the frame of the drawing area they fill. Pure geometry, no drawing.
#pragma once

#include <optional>
#include <string_view>

namespace azelo::chart {

enum class Projection {
    Stereographic,  // polar, zenith at the centre, horizon the outer circle
    Equidistant,    // polar, elevation linear in the radius
    Cartesian,      // azimuth along x, elevation up y
};
// "stereographic", "equidistant", "cartesian"; nullopt for any other name.
std::optional<Projection> ProjectionFromName(std::string_view name);
std::string_view ProjectionName(Projection projection);

// The drawing's size each way: pixels for PNG, points for SVG and PDF.
inline constexpr int kDefaultChartSize = 1000;  // pixels or points, each way
inline constexpr int kLargestChartSize = 5000;  // pixels or points, each way (a 100 MB image)

// A point on the drawing, in its units (pixels or points), y downward.
struct PlotPoint {
    double x = 0;
    double y = 0;
};

// The plot area within a drawing of width x height: polar projections a
// circle of `radius` about the centre; cartesian a rectangle.
struct Frame {
    Projection projection = Projection::Stereographic;
    double centreX = 0, centreY = 0, radius = 0;      // polar
    double left = 0, top = 0, right = 0, bottom = 0;  // cartesian: elevation 0..90 bottom to top
    double centreAzimuth = 180;  // cartesian: the azimuth in the middle (360 degrees across)
};
// The frame a drawing of that size (units) gives the projection, with room
// for the title, the labels and the legend. centreAzimuth: compass degrees
// in the cartesian plot's middle (180 looks south, as north of the equator).
Frame FrameFor(Projection projection, double width, double height, double centreAzimuth = 180);

// The projection of azimuth and elevation (compass degrees, degrees): north
// up and east to the right as seen from below, in the polar projections.
// In the cartesian projection an azimuth half a turn from the centre lands
// on the left edge.
PlotPoint Project(const Frame& frame, double azimuth, double elevation);

// Cartesian: the azimuth's offset from the centre, -180 <= u < 180 degrees.
double CartesianOffset(const Frame& frame, double azimuth);

}  // namespace azelo::chart
