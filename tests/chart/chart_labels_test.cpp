// The diagram's labels as the drawing places them: none covers another or a
// ring or axis label, the sky's labels stay in the sky and off the date paths
// they do not label, and the chosen date's sunrise, sunset or polar day or
// night is always told; across places from the equator to the poles.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/draw_chart.hpp"
#include "chart/projection.hpp"
#include "chart/sun_path.hpp"
#include "text/clock_text.hpp"
#include "text/month_names.hpp"

namespace azelo::chart {
namespace {

constexpr ChosenDay kRises = ChosenDay::RisesOrSets;
constexpr ChosenDay kNight = ChosenDay::PolarNight;
constexpr ChosenDay kDay = ChosenDay::PolarDay;

struct Place {
    const char* name;
    double latitude, longitude;
    const char* zone;  // nullptr: the classic model at zone `classicZone`
    precise::CivilDate date;
    ChosenDay day;  // what the sun does that day
    // Whether every hour's label finds room off the date paths: near the
    // poles it does; at lower latitudes, where the paths fill the sky, a
    // label takes the place that crosses least.
    bool roomOffPaths = false;
    double classicZone = 0;
    bool moon = false;  // the moon's path and its rising and setting too
};

const Place kPlaces[] = {
    {"Svalbard, polar night", 78.22, 15.65, "Arctic/Longyearbyen", {2026, 12, 21}, kNight, true},
    {"Svalbard, polar day", 78.22, 15.65, "Arctic/Longyearbyen", {2026, 6, 21}, kDay, true},
    {"McMurdo, polar day", -77.85, 166.67, "Antarctica/McMurdo", {2026, 12, 21}, kDay, true},
    {"McMurdo, polar night", -77.85, 166.67, "Antarctica/McMurdo", {2026, 6, 21}, kNight, true},
    {"Tromso, spring", 69.65, 18.96, "Europe/Oslo", {2026, 3, 21}, kRises, true},
    {"Tromso, the night's last day", 69.65, 18.96, "Europe/Oslo", {2026, 1, 14}, kNight, true},
    {"Berlin", 52.52, 13.405, "Europe/Berlin", {2026, 6, 21}, kRises},
    {"Berlin with the moon", 52.52, 13.405, "Europe/Berlin", {2026, 6, 21}, kRises, false, 0, true},
    {"Svalbard, polar night, with the moon",
     78.22,
     15.65,
     "Arctic/Longyearbyen",
     {2026, 12, 21},
     kNight,
     true,
     0,
     true},
    {"Quito", -0.18, -78.47, "America/Guayaquil", {2026, 1, 5}, kRises},
    {"Singapore", 1.35, 103.82, "Asia/Singapore", {2026, 9, 21}, kRises},
    {"Sydney", -33.87, 151.21, "Australia/Sydney", {2026, 12, 21}, kRises},
    {"Las Cruces, classic", 32.32, -106.78, nullptr, {2026, 6, 21}, kRises, false, -7},
    {"Svalbard, classic polar night", 78.22, 15.65, nullptr, {2026, 12, 21}, kNight, true, 1},
    {"Svalbard, classic polar day", 78.22, 15.65, nullptr, {2026, 6, 21}, kDay, true, 1},
};

struct Size {
    double width, height;
};
const Size kSizes[] = {{1000, 1000}, {400, 420}, {1600, 900}, {640, 900}};

SunPath PathAt(const Place& place) {
    SunPathRequest request;
    request.observer = {place.latitude, place.longitude, 0};
    if (place.zone != nullptr) {
        request.zone = precise::ZoneFromName(place.zone).value;
    } else {
        request.model = Model::Classic;
        request.classicZoneHours = place.classicZone;
    }
    request.moon = place.moon;
    request.year = place.date.year;
    request.chosen = place.date;
    const precise::Result<SunPath> path = MakeSunPath(request);
    EXPECT_TRUE(path.ok()) << place.name;
    return path.value;
}

// The labels as drawn on an image (the fonts' metrics of a PNG).
std::vector<PlacedLabel> Labels(const SunPath& path, Projection projection, Size size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::vector<PlacedLabel> labels = SunPathLabels(cr, path, projection, size.width, size.height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return labels;
}

bool InSky(const Frame& f, const Box& b) {
    if (f.projection == Projection::Cartesian)
        return b.left >= f.left && b.right <= f.right && b.top >= f.top && b.bottom <= f.bottom;
    for (const double x : {b.left, b.right})
        for (const double y : {b.top, b.bottom})
            if (std::hypot(x - f.centreX, y - f.centreY) > f.radius + 1e-9) return false;
    return true;
}

// Whether the drawn line of a curve (halfWidth either side) passes through
// the box: its chords walked in steps of a tenth of a unit.
bool Crosses(const Frame& f, const Curve& curve, double halfWidth, const Box& box, double unit) {
    const Box wide{box.left - halfWidth, box.top - halfWidth, box.right + halfWidth,
                   box.bottom + halfWidth};
    const auto inside = [&](PlotPoint p) {
        return p.x > wide.left && p.x < wide.right && p.y > wide.top && p.y < wide.bottom;
    };
    for (const auto& piece : curve.pieces) {
        for (std::size_t i = 1; i < piece.size(); ++i) {
            const PlotPoint a = Project(f, piece[i - 1].azimuth, piece[i - 1].elevation);
            const PlotPoint b = Project(f, piece[i].azimuth, piece[i].elevation);
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (f.projection == Projection::Cartesian && length > (f.right - f.left) / 2)
                continue;  // across the plot's edges: drawn as two lines at the edges
            const int steps = static_cast<int>(std::ceil(length / (0.1 * unit))) + 1;
            for (int s = 0; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                if (inside({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)})) return true;
            }
        }
    }
    return false;
}

// The elevation of a curve's highest point; -90 for none.
double Highest(const Curve& curve) {
    double highest = -90;
    for (const auto& piece : curve.pieces)
        for (const SkyPoint& p : piece) highest = std::max(highest, p.elevation);
    return highest;
}

// Half the width a date path is drawn with, in units.
double HalfWidth(const Curve& date) {
    return date.weight == Weight::Heavy ? 1.3 : 0.7;
}

std::string Describe(const PlacedLabel& l) {
    return "\"" + l.text + "\" at " + std::to_string(l.box.left) + "," + std::to_string(l.box.top);
}

TEST(ChartLabels, NoLabelCoversAnotherAndTheSkysStayInTheSkyOffOtherPaths) {
    for (const Place& place : kPlaces) {
        const SunPath path = PathAt(place);
        for (const Projection projection :
             {Projection::Stereographic, Projection::Equidistant, Projection::Cartesian}) {
            for (const Size size : kSizes) {
                SCOPED_TRACE(std::string(place.name) + ", " +
                             std::string(ProjectionName(projection)) + ", " +
                             std::to_string(int(size.width)) + "x" +
                             std::to_string(int(size.height)));
                const std::vector<PlacedLabel> labels = Labels(path, projection, size);
                for (std::size_t i = 0; i < labels.size(); ++i)
                    for (std::size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(labels[i].box.Overlaps(labels[j].box))
                            << Describe(labels[i]) << " covers " << Describe(labels[j]);

                const double unit = std::min(size.width, size.height) / 1000;
                const Frame frame =
                    FrameFor(projection, size.width, size.height, place.latitude < 0 ? 0 : 180);
                for (const PlacedLabel& label : labels) {
                    const bool sky = label.kind == LabelKind::Hour ||
                                     label.kind == LabelKind::Date ||
                                     label.kind == LabelKind::Event;
                    if (!sky) continue;
                    EXPECT_TRUE(InSky(frame, label.box)) << Describe(label);
                    if (label.kind != LabelKind::Hour || !place.roomOffPaths) continue;
                    // An hour's label keeps the date paths whole.
                    for (const Curve& date : path.datePaths)
                        EXPECT_FALSE(Crosses(frame, date, HalfWidth(date) * unit, label.box, unit))
                            << Describe(label) << " crosses the path of " << date.date.month;
                }
            }
        }
    }
}

// Every label that has a place in the picture is there: an hour line's, a
// labelled date path's, and the chosen date's sunrise and sunset, or its
// polar night or day where sunrise and sunset go.
TEST(ChartLabels, EveryCurveAndTheChosenDaysEventsAreLabelled) {
    for (const Place& place : kPlaces) {
        const SunPath path = PathAt(place);
        std::vector<std::string> expected;
        for (const Curve& line : path.hourLines) {
            char text[4];
            std::snprintf(text, sizeof text, "%02d", line.hour);
            expected.push_back(text);
        }
        // The beginnings of the date paths' labels; a path that keeps within
        // 5 degrees of the horizon may have no room for one.
        std::vector<std::string> dates;
        for (const Curve& date : path.datePaths)
            if (date.labelled && Highest(date) >= 5)
                dates.push_back(std::to_string(date.date.day) + " " +
                                std::string(kMonthNames[date.date.month - 1]));
        std::vector<std::string> events;
        if (path.sunrise) events.push_back("Sunrise");
        if (path.sunset) events.push_back("Sunset");
        if (path.moon && path.moon->moonrise) events.push_back("Moonrise");
        if (path.moon && path.moon->moonset) events.push_back("Moonset");
        EXPECT_EQ(path.chosenDay, place.day) << place.name;
        const std::string date = IsoDate(place.date);
        if (path.chosenDay == ChosenDay::PolarNight)
            events.push_back("No sunrise on " + date + " (polar night)");
        if (path.chosenDay == ChosenDay::PolarDay) events.push_back("Sun up all day on " + date);
        for (const Projection projection :
             {Projection::Stereographic, Projection::Equidistant, Projection::Cartesian}) {
            SCOPED_TRACE(std::string(place.name) + ", " + std::string(ProjectionName(projection)));
            const std::vector<PlacedLabel> labels = Labels(path, projection, {1000, 1000});
            for (const std::string& text : expected) {
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                        [&](const PlacedLabel& l) {
                                            return l.kind == LabelKind::Hour && l.text == text;
                                        }))
                    << "no label for the hour line " << text;
            }
            for (const std::string& text : dates) {
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                        [&](const PlacedLabel& l) {
                                            return l.kind == LabelKind::Date &&
                                                   l.text.rfind(text, 0) == 0;
                                        }))
                    << "no label for the path of " << text;
            }
            for (const std::string& text : events) {
                EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                        [&](const PlacedLabel& l) {
                                            return l.kind == LabelKind::Event &&
                                                   l.text.rfind(text, 0) == 0;
                                        }))
                    << "no label " << text;
            }
        }
    }
}

}  // namespace
}  // namespace azelo::chart
