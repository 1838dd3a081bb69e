/*
 * Turns sky directions into drawing coordinates in two steps: FrameFor fixes the plot area from
 * the drawing's size and projection, then Project maps points into it. Which Frame fields carry
 * meaning depends on its projection: the rectangle's edges for cartesian, centre and radius for
 * polar. No state is kept between calls.
 */
#include "chart/projection.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace azelo::chart {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

}  // namespace

std::optional<Projection> ProjectionFromName(std::string_view name) {
    for (Projection p : {Projection::Stereographic, Projection::Equidistant, Projection::Cartesian})
        if (ProjectionName(p) == name) return p;
    return std::nullopt;
}

std::string_view ProjectionName(Projection projection) {
    switch (projection) {
        case Projection::Stereographic:
            return "stereographic";
        case Projection::Equidistant:
            return "equidistant";
        case Projection::Cartesian:
            return "cartesian";
    }
    return "stereographic";
}

Frame FrameFor(Projection projection, double width, double height, double centreAzimuth) {
    // A thousandth of the shorter side, so the margins scale with the drawing: at 1000 x 1000 they
    // are 115, 85 and 50.
    const double unit = std::min(width, height) / 1000;
    // Above: the title's two lines; below: the legend; beside: the compass labels.
    const double top = 115 * unit, below = 85 * unit, side = 50 * unit;
    Frame frame;
    frame.projection = projection;
    frame.centreAzimuth = centreAzimuth;
    if (projection == Projection::Cartesian) {
        frame.left = side + 20 * unit;
        frame.right = width - side;
        frame.top = top + 20 * unit;
        frame.bottom = height - below - 20 * unit;
    } else {
        const double room = std::min(width - 2 * side, height - top - below);
        frame.radius = std::max(room, 1.0) / 2;
        frame.centreX = width / 2;
        frame.centreY = top + (height - top - below) / 2;
    }
    return frame;
}

double CartesianOffset(const Frame& frame, double azimuth) {
    // 540 is half a turn plus a full one: with centre 180, azimuth 90 gives 450, then 90, and
    // returns -90. fmod keeps the dividend's sign, hence the correction below.
    double u = std::fmod(azimuth - frame.centreAzimuth + 540, 360.0);
    if (u < 0) u += 360;
    return u - 180;
}

PlotPoint Project(const Frame& frame, double azimuth, double elevation) {
    if (frame.projection == Projection::Cartesian) {
        const double u = CartesianOffset(frame, azimuth);
        return {frame.left + (u + 180) / 360 * (frame.right - frame.left),
                frame.bottom - elevation / 90 * (frame.bottom - frame.top)};
    }
    const double zenithDistance = 90 - elevation;
    // At the horizon both give the full radius (tan 45 degrees is 1); at elevation 30 they give
    // about 0.577 and 0.667 of it.
    const double r = frame.projection == Projection::Stereographic
                         ? frame.radius * std::tan(zenithDistance / 2 * kRadians)
                         : frame.radius * zenithDistance / 90;
    return {frame.centreX + r * std::sin(azimuth * kRadians),
            frame.centreY - r * std::cos(azimuth * kRadians)};
}

}  // namespace azelo::chart
