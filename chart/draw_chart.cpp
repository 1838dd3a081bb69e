// The diagram in layers: paper, grid, curves, skyline, then every text on a
// halo of paper colour, so that no line runs through a label, each placed
// where it covers no other label.
#include "chart/draw_chart.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "text/clock_text.hpp"
#include "text/month_names.hpp"
#include "text/number_text.hpp"

namespace azelo::chart {
namespace {

struct Colour {
    double r, g, b, a = 1;
};
constexpr Colour kPaper{1, 1, 1};
constexpr Colour kInk{0.1, 0.1, 0.12};
constexpr Colour kGrid{0.78, 0.8, 0.84};
constexpr Colour kHorizonLine{0.35, 0.37, 0.4};
constexpr Colour kDatePath{0.13, 0.4, 0.72};
constexpr Colour kChosen{0.86, 0.3, 0.05};
constexpr Colour kHourLine{0.45, 0.45, 0.5};
constexpr Colour kSkyline{0.42, 0.36, 0.28, 0.8};
constexpr Colour kMoon{0.45, 0.38, 0.68};

// What the drawing is laid out by: the frame and the size of a unit (a
// thousandth of the drawing's smaller side).
struct Layout {
    Frame frame;
    double unit = 1;
    double width = 0, height = 0;
};

void SetColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

std::string DateLabel(const precise::CivilDate& date) {
    return std::to_string(date.day) + " " + std::string(kMonthNames[date.month - 1]);
}

// The sign is dropped, as Title gives it by letter: latitude -33.9 ends in S, and 0 counts as N.
std::string Degrees(double value, int decimals) {
    return Fixed(std::fabs(value), 0, decimals);
}

// HH:MM of the local clock, to the nearest minute.
std::string ClockText(precise::Instant utc, std::chrono::seconds offset) {
    const double localSeconds = (utc.time_since_epoch() + offset).count();
    return azelo::ClockText(60 * NearestWhole(localSeconds / 60), false);
}

std::string Title(const SunPath& path) {
    const precise::Observer& o = path.request.observer;
    return "Sun path  " + Degrees(o.latitude, 4) + "\u00b0 " + (o.latitude < 0 ? "S" : "N") + ", " +
           Degrees(o.longitude, 4) + "\u00b0 " + (o.longitude < 0 ? "W" : "E") + "  " +
           path.zoneName + "  " + std::to_string(path.request.year);
}

std::string Subtitle(const SunPath& path) {
    const bool classic = path.request.model == Model::Classic;
    std::string text = classic ? "classic model" : "precise model";
    text += path.request.hours == Hours::Solar ? ", hours in apparent solar time"
                                               : ", hours in local standard time";
    return text;
}

// Curves by number, for the lines a label should not cross: the hour lines
// are their hours, then the date paths, the chosen date's, the horizon and
// the moon's path.
constexpr int kDatePathCurve = 24;  // + month - 1
constexpr int kChosenCurve = 36;
constexpr int kHorizonCurve = 37;
constexpr int kMoonCurve = 38;
constexpr std::uint64_t Bit(int curve) {
    return std::uint64_t{1} << curve;
}
// What crossing a curve costs a label: a path's line is worth keeping whole.
constexpr double kHourWeight = 1, kPathWeight = 4, kHorizonWeight = 2;

// A text of the drawing and where it may go; placed once every line is
// drawn, and drawn on a halo of paper colour.
struct Label {
    std::string text;
    LabelKind kind = LabelKind::Date;
    double size = 12;
    Colour colour = kInk;
    bool bold = false;
    std::vector<detail::Spot> spots;  // in order of preference; fixed kinds: the one
    std::uint64_t ownCurves = 0;      // the curves it labels, which it may cross
    double heeds = 0;                 // the least weight of a line it keeps off
};

// What the drawing holds besides the paper, grid and skyline: the curves'
// lines, the marks of sunrise and sunset, and the labels.
struct Scene {
    Layout layout;
    struct Stroke {
        std::vector<std::vector<PlotPoint>> lines;
        Colour colour;
        double width;
    };
    std::vector<Stroke> strokes;  // in the order drawn, within the sky
    struct Mark {
        PlotPoint at;
        Colour colour;
    };
    std::vector<Mark> marks;
    std::vector<Label> labels;
    detail::LineIndex lines;

    explicit Scene(const Layout& l) : layout(l), lines(l.width, l.height, 40 * l.unit) {}
};

void SelectFont(cairo_t* cr, const Label& label) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           label.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, label.size);
}

double MarkRadius(const Layout& layout) {
    return 6 * layout.unit;
}

// The paper kept round a label's text, each side.
double LabelPad(double unit) {
    return 2.5 * unit;
}

// The labels' boxes, measured with cr's fonts (nullopt: no free place).
std::vector<std::optional<Box>> PlaceSceneLabels(cairo_t* cr, const Scene& scene) {
    const double u = scene.layout.unit;
    std::vector<detail::LabelRequest> requests;
    for (const Label& label : scene.labels) {
        SelectFont(cr, label);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.text.c_str(), &extents);
        requests.push_back({label.kind, extents.width, extents.height, LabelPad(u), label.spots,
                            label.ownCurves, label.heeds});
    }
    std::vector<Box> marks;
    const double r = MarkRadius(scene.layout);
    for (const Scene::Mark& m : scene.marks)
        marks.push_back({m.at.x - r, m.at.y - r, m.at.x + r, m.at.y + r});
    const Frame& f = scene.layout.frame;
    const auto inSky = [&f](const Box& b) {
        if (f.projection == Projection::Cartesian)
            return b.left >= f.left && b.right <= f.right && b.top >= f.top && b.bottom <= f.bottom;
        for (const double x : {b.left, b.right})
            for (const double y : {b.top, b.bottom})
                if (std::hypot(x - f.centreX, y - f.centreY) > f.radius) return false;
        return true;
    };
    return detail::PlaceLabels(requests, marks, scene.lines, inSky);
}

// Draws the label in its box: first the halo, a gap of paper that every line
// stops at, then the text.
void DrawLabel(cairo_t* cr, const Label& label, const Box& box, double unit) {
    SelectFont(cr, label);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.text.c_str(), &extents);
    const double pad = LabelPad(unit);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    SetColour(cr, kPaper);
    cairo_fill(cr);
    SetColour(cr, label.colour);
    cairo_move_to(cr, box.left + pad - extents.x_bearing, box.top + pad - extents.y_bearing);
    cairo_show_text(cr, label.text.c_str());
}

// The sky's outline: the horizon circle or the plot's rectangle.
void SkyOutline(cairo_t* cr, const Frame& f) {
    // Leaves the outline as the current path for the caller to stroke or clip with. A path already
    // begun is dropped, or it would become part of the outline.
    cairo_new_path(cr);
    if (f.projection == Projection::Cartesian) {
        cairo_rectangle(cr, f.left, f.top, f.right - f.left, f.bottom - f.top);
    } else {
        cairo_arc(cr, f.centreX, f.centreY, f.radius, 0, 2 * std::numbers::pi);
    }
}

// The lines through sky points, as drawn. In the cartesian plot a step
// across the azimuth half a turn from the centre goes out at one edge and in
// at the other, ending one line and starting the next. A point closer than
// `finest` to the last one kept adds nothing to be seen and is left out (the
// files stay small and quick to write).
std::vector<std::vector<PlotPoint>> Polylines(const Frame& f, const std::vector<SkyPoint>& points,
                                              bool closed, double finest) {
    std::vector<std::vector<PlotPoint>> lines;
    if (points.empty()) return lines;
    const auto at = [&](const SkyPoint& p) { return Project(f, p.azimuth, p.elevation); };
    PlotPoint last = at(points.front());
    lines.push_back({last});
    const std::size_t n = points.size() + (closed ? 1 : 0);
    std::size_t drawn = 0;  // the index of the last point kept
    for (std::size_t i = 1; i < n; ++i) {
        const SkyPoint& a = points[drawn];
        const SkyPoint& b = points[i % points.size()];
        const PlotPoint p = at(b);
        if (i + 1 < n && std::hypot(p.x - last.x, p.y - last.y) < finest) continue;
        if (f.projection == Projection::Cartesian) {
            const double ua = CartesianOffset(f, a.azimuth), ub = CartesianOffset(f, b.azimuth);
            if (std::fabs(ub - ua) > 180) {
                const double edge = ua > 0 ? 180 : -180;
                const double unwrapped = ub + (ua > 0 ? 360 : -360);
                const double t = (edge - ua) / (unwrapped - ua);
                const double e = a.elevation + t * (b.elevation - a.elevation);
                const double y = f.bottom - e / 90 * (f.bottom - f.top);
                lines.back().push_back({ua > 0 ? f.right : f.left, y});
                lines.push_back({{ua > 0 ? f.left : f.right, y}});
            }
        }
        lines.back().push_back(p);
        last = p;
        drawn = i % points.size();
    }
    return lines;
}

// A curve's lines into the scene, drawn and kept for the labels to avoid.
void AddCurve(Scene& scene, const Curve& curve, const Colour& colour, double width, int number,
              double weight) {
    Scene::Stroke stroke{{}, colour, width};
    const double finest = 0.75 * scene.layout.unit;
    for (const auto& piece : curve.pieces) {
        for (auto& line : Polylines(scene.layout.frame, piece, curve.closed, finest)) {
            // Wider by what the points left out may stray from the line drawn.
            scene.lines.Add(line, width / 2 + finest, number, weight);
            stroke.lines.push_back(std::move(line));
        }
    }
    scene.strokes.push_back(std::move(stroke));
}

void DrawStroke(cairo_t* cr, const Scene::Stroke& stroke) {
    cairo_new_path(cr);
    for (const auto& line : stroke.lines) {
        cairo_move_to(cr, line.front().x, line.front().y);
        for (std::size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    }
    SetColour(cr, stroke.colour);
    cairo_set_line_width(cr, stroke.width);
    cairo_stroke(cr);
}

// A label that stands where it is put.
Label Fixed(std::string text, LabelKind kind, PlotPoint at, double size, double alignX,
            double alignY, bool bold = false, Colour colour = kInk) {
    return {std::move(text), kind, size, colour, bold, {{at, alignX, alignY}}};
}

void DrawGrid(cairo_t* cr, const Layout& layout) {
    const Frame& f = layout.frame;
    cairo_set_line_width(cr, 0.8 * layout.unit);
    SetColour(cr, kGrid);
    if (f.projection == Projection::Cartesian) {
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            cairo_move_to(cr, f.left, p.y);
            cairo_line_to(cr, f.right, p.y);
        }
        for (int a = -180 + 15; a < 180; a += 15) {
            const double x = f.left + (a + 180) / 360.0 * (f.right - f.left);
            cairo_move_to(cr, x, f.top);
            cairo_line_to(cr, x, f.bottom);
        }
    } else {
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            const double r = f.centreY - p.y;
            cairo_new_sub_path(cr);
            cairo_arc(cr, f.centreX, f.centreY, r, 0, 2 * std::numbers::pi);
        }
        for (int a = 0; a < 360; a += 15) {
            const PlotPoint inner = Project(f, a, 80), outer = Project(f, a, 0);
            cairo_move_to(cr, inner.x, inner.y);
            cairo_line_to(cr, outer.x, outer.y);
        }
    }
    cairo_stroke(cr);
    SkyOutline(cr, f);
    SetColour(cr, kHorizonLine);
    cairo_set_line_width(cr, 1.6 * layout.unit);
    cairo_stroke(cr);
}

// The ring and axis labels, and the horizon as a line for labels to avoid.
void AddGridLabels(Scene& scene) {
    const Frame& f = scene.layout.frame;
    const double u = scene.layout.unit;
    std::vector<Label>& labels = scene.labels;
    const char* const kCompass[4] = {"N", "E", "S", "W"};
    std::vector<PlotPoint> outline;
    if (f.projection == Projection::Cartesian) {
        for (int e = 0; e <= 90; e += 10) {
            labels.push_back(Fixed(std::to_string(e) + "\u00b0", LabelKind::Axis,
                                   {f.left - 8 * u, Project(f, 0, e).y}, 16 * u, 1, 0.5));
        }
        for (int a = -180; a <= 180; a += 15) {
            const double x = f.left + (a + 180) / 360.0 * (f.right - f.left);
            int compass = static_cast<int>(std::lround(f.centreAzimuth + a)) % 360;
            if (compass < 0) compass += 360;
            const bool cardinal = compass % 90 == 0;
            labels.push_back(
                Fixed(cardinal ? kCompass[compass / 90] : std::to_string(compass) + "\u00b0",
                      LabelKind::Axis, {x, f.bottom + 16 * u}, (cardinal ? 20 : 12) * u, 0.5, 0,
                      cardinal));
        }
        outline = {{f.left, f.bottom},
                   {f.right, f.bottom},
                   {f.right, f.top},
                   {f.left, f.top},
                   {f.left, f.bottom}};
    } else {
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            labels.push_back(Fixed(std::to_string(e) + "\u00b0", LabelKind::Axis,
                                   {p.x + 3 * u, p.y}, 13 * u, 0, 0.5, false, kHorizonLine));
        }
        for (int a = 0; a < 360; a += 15) {
            const bool cardinal = a % 90 == 0;
            const double gap = (cardinal ? 22 : 20) * u;
            const double s = std::sin(a * std::numbers::pi / 180);
            const double c = std::cos(a * std::numbers::pi / 180);
            labels.push_back(
                Fixed(cardinal ? kCompass[a / 90] : std::to_string(a) + "\u00b0", LabelKind::Axis,
                      {f.centreX + (f.radius + gap) * s, f.centreY - (f.radius + gap) * c},
                      (cardinal ? 20 : 13) * u, 0.5, 0.5, cardinal));
        }
        for (int a = 0; a <= 360; ++a) outline.push_back(Project(f, a, 0));
    }
    scene.lines.Add(outline, 0.8 * u, kHorizonCurve, kHorizonWeight);
}

// The skyline: the ground between the horizon and the profile, filled.
void DrawSkyline(cairo_t* cr, const Layout& layout, const precise::HorizonProfile& horizon) {
    if (horizon.points().empty()) return;
    const Frame& f = layout.frame;
    // The clip and the fill rule set below last until the restore; without it they would act on
    // the legend and labels too.
    cairo_save(cr);
    SkyOutline(cr, f);
    cairo_clip(cr);
    cairo_new_path(cr);
    const auto azimuthAt = [&](int i) {
        return f.projection == Projection::Cartesian ? f.centreAzimuth - 180 + i : double(i);
    };
    for (int i = 0; i <= 360; ++i) {
        const double a = azimuthAt(i);
        const PlotPoint p = Project(f, a, horizon.ElevationAt(a));
        double x = p.x;
        // The last azimuth is the same direction as the first; put at the left edge again, it
        // would drag the outline back over the plot.
        if (f.projection == Projection::Cartesian && i == 360) x = f.right;
        if (i == 0)
            cairo_move_to(cr, x, p.y);
        else
            cairo_line_to(cr, x, p.y);
    }
    if (f.projection == Projection::Cartesian) {
        // The outline closes well below the plot, so the stroke along its bottom falls outside the
        // clip.
        cairo_line_to(cr, f.right, f.bottom + 100 * layout.unit);
        cairo_line_to(cr, f.left, f.bottom + 100 * layout.unit);
        cairo_close_path(cr);
    } else {
        // Between the profile and a circle well outside the horizon.
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, f.centreX, f.centreY, f.radius * 1.5, 0, 2 * std::numbers::pi);
        // By the even-odd rule the ring between the two lines is filled and the sky inside the
        // profile stays open, being enclosed twice. What lies beyond the horizon is cut by the
        // clip.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    SetColour(cr, kSkyline);
    cairo_fill_preserve(cr);
    SetColour(cr, {0.3, 0.25, 0.18});
    cairo_set_line_width(cr, 1.2 * layout.unit);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The highest point of a curve, where its label goes.
const SkyPoint* Highest(const Curve& curve) {
    // Stays null for a curve without points. The pointer reaches into the curve and is good only
    // as long as that is unchanged; of equal heights the first is kept.
    const SkyPoint* best = nullptr;
    for (const auto& piece : curve.pieces)
        for (const SkyPoint& p : piece)
            if (!best || p.elevation > best->elevation) best = &p;
    return best;
}

// The places of an hour line's label: beyond the end of its loop where it is
// highest (past the solstice's path, where no other date's path runs), then
// about that point, about its lowest point, and beside the line on the way.
std::vector<detail::Spot> HourSpots(const Frame& f, const Curve& line, double u) {
    std::vector<detail::Spot> spots;
    PlotPoint centre{0, 0};
    std::size_t count = 0;
    for (const auto& piece : line.pieces)
        for (const SkyPoint& sky : piece) {
            const PlotPoint p = Project(f, sky.azimuth, sky.elevation);
            centre.x += p.x;
            centre.y += p.y;
            ++count;
        }
    centre.x /= static_cast<double>(count);
    centre.y /= static_cast<double>(count);
    // Out from the loop's middle through p, the text on the far side of the
    // gap. A loop the cartesian plot's edges cut in two has its middle on
    // p's side: the points within a quarter turn of p.
    const auto beyond = [&](const SkyPoint& sky) {
        const PlotPoint p = Project(f, sky.azimuth, sky.elevation);
        PlotPoint middle = centre;
        if (f.projection == Projection::Cartesian) {
            middle = {0, 0};
            std::size_t near = 0;
            for (const auto& piece : line.pieces)
                for (const SkyPoint& other : piece) {
                    const PlotPoint q = Project(f, other.azimuth, other.elevation);
                    if (std::fabs(q.x - p.x) > (f.right - f.left) / 4) continue;
                    middle.x += q.x;
                    middle.y += q.y;
                    ++near;
                }
            middle.x /= static_cast<double>(near);
            middle.y /= static_cast<double>(near);
        }
        double dx = p.x - middle.x, dy = p.y - middle.y;
        const double d = std::hypot(dx, dy);
        if (d < 1e-9) return;
        dx /= d;
        dy /= d;
        for (const double gap : {6.0, 11.0, 16.0, 24.0, 32.0})
            spots.push_back(
                {{p.x + dx * gap * u, p.y + dy * gap * u}, 0.5 - 0.5 * dx, 0.5 - 0.5 * dy});
    };
    const auto around = [&](const SkyPoint& sky, double gap) {
        const PlotPoint p = Project(f, sky.azimuth, sky.elevation);
        const double d = gap * u, e = 0.7 * gap * u;
        spots.push_back({{p.x, p.y - d}, 0.5, 1});
        spots.push_back({{p.x + e, p.y - e}, 0, 1});
        spots.push_back({{p.x - e, p.y - e}, 1, 1});
        spots.push_back({{p.x + d, p.y}, 0, 0.5});
        spots.push_back({{p.x - d, p.y}, 1, 0.5});
        spots.push_back({{p.x, p.y + d}, 0.5, 0});
        spots.push_back({{p.x + e, p.y + e}, 0, 0});
        spots.push_back({{p.x - e, p.y + e}, 1, 0});
    };
    const SkyPoint* top = Highest(line);
    const SkyPoint* low = top;
    for (const auto& piece : line.pieces)
        for (const SkyPoint& p : piece)
            if (p.elevation < low->elevation) low = &p;
    beyond(*top);
    for (const double gap : {6.0, 16.0, 26.0, 36.0}) around(*top, gap);
    beyond(*low);
    around(*low, 6);
    for (const auto& piece : line.pieces) {
        const std::size_t step = std::max<std::size_t>(1, piece.size() / 16);
        for (std::size_t i = step; i < piece.size(); i += step) around(piece[i], 6);
    }
    return spots;
}

// The places of a date path's label: on the line itself, which its halo
// opens, an hour and a half after transit (between the hour lines and clear
// of their labels at the top); else further along the line, before noon too.
// A path that hugs the horizon has its label just above the line instead.
std::vector<detail::Spot> DateSpots(const Frame& f, const Curve& date, double u) {
    std::vector<int> minutes = {90, 150, -90, -150, 210, -210, 30, -30, 270, -270, 330, -330};
    for (int m = 15; m <= 720; m += 15)
        for (const int signed_ : {m, -m})
            if (std::find(minutes.begin(), minutes.end(), signed_) == minutes.end())
                minutes.push_back(signed_);
    // The path's points in time order (its pieces follow one another), and
    // for each time the nearest of them.
    std::vector<const SkyPoint*> points;
    for (const auto& piece : date.pieces)
        for (const SkyPoint& p : piece) points.push_back(&p);
    const SkyPoint* top = Highest(date);
    std::vector<PlotPoint> online;
    for (const int m : minutes) {
        const precise::Instant aim = top->utc + std::chrono::minutes{m};
        auto next =
            std::lower_bound(points.begin(), points.end(), aim,
                             [](const SkyPoint* p, precise::Instant t) { return p->utc < t; });
        const SkyPoint* at = next == points.end() ? points.back() : *next;
        if (next != points.begin() && next != points.end() &&
            aim - (*(next - 1))->utc <= (*next)->utc - aim)
            at = *(next - 1);
        online.push_back(Project(f, at->azimuth, at->elevation));
    }
    std::vector<detail::Spot> spots;
    for (const double above : {0.0, 10.0, 18.0, 26.0, 34.0, 42.0}) {
        for (PlotPoint p : online) {
            if (above > 0) {
                // Up in the cartesian plot, toward the zenith in the circle.
                double dx = 0, dy = -1;
                if (f.projection != Projection::Cartesian) {
                    const double d = std::max(std::hypot(f.centreX - p.x, f.centreY - p.y), 1.0);
                    dx = (f.centreX - p.x) / d;
                    dy = (f.centreY - p.y) / d;
                }
                p = {p.x + dx * above * u, p.y + dy * above * u};
            }
            spots.push_back({p, 0.5, 0.5});
        }
    }
    return spots;
}

// The places of a text about the chosen date at the horizon point p: inside
// the sky, clear of the compass labels outside it, further in if need be,
// and on either side. alignX: the text's side toward p (0.5: centred on it).
std::vector<detail::Spot> InsideSpots(const Frame& f, PlotPoint p, double alignX, double from,
                                      double u) {
    double dx = 0, dy = -1;  // inward: up in the cartesian plot, to the centre in the circle
    if (f.projection != Projection::Cartesian) {
        const double d = std::max(std::hypot(f.centreX - p.x, f.centreY - p.y), 1.0);
        dx = (f.centreX - p.x) / d;
        dy = (f.centreY - p.y) / d;
    }
    std::vector<detail::Spot> spots;
    for (double k = from; k <= from + 150; k += 14) {
        for (const double side : {0.0, 18.0, -18.0}) {
            spots.push_back({{p.x + (dx * k - dy * side) * u, p.y + (dy * k + dx * side) * u},
                             alignX,
                             f.projection == Projection::Cartesian ? 1.0 : 0.5});
        }
    }
    return spots;
}

void AddCurves(Scene& scene, const SunPath& path) {
    const Frame& f = scene.layout.frame;
    const double u = scene.layout.unit;

    for (const Curve& line : path.hourLines) {
        AddCurve(scene, line, kHourLine, 1.1 * u, line.hour, kHourWeight);
        if (Highest(line) == nullptr) continue;
        char text[4];
        std::snprintf(text, sizeof text, "%02d", line.hour);
        scene.labels.push_back({text, LabelKind::Hour, 14 * u, kHourLine, false,
                                HourSpots(f, line, u), Bit(line.hour)});
    }

    for (const Curve& date : path.datePaths) {
        const int number = kDatePathCurve + date.date.month - 1;
        AddCurve(scene, date, kDatePath, (date.weight == Weight::Heavy ? 2.6 : 1.4) * u, number,
                 kPathWeight);
        if (!date.labelled || Highest(date) == nullptr) continue;
        std::string text = DateLabel(date.date);
        if (date.pairedWith) text += ", " + DateLabel(*date.pairedWith);
        // Its own are the paths it names and the chosen date's where that is
        // one of them. It minds only the other paths: an hour line may run
        // under its halo.
        std::uint64_t own = Bit(number);
        if (date.pairedWith) own |= Bit(kDatePathCurve + date.pairedWith->month - 1);
        const auto chosen = [&](const precise::CivilDate& d) {
            return DaysOf(d) == DaysOf(path.request.chosen);
        };
        if (chosen(date.date) || (date.pairedWith && chosen(*date.pairedWith)))
            own |= Bit(kChosenCurve);
        scene.labels.push_back({text, LabelKind::Date, 13 * u, kDatePath, false,
                                DateSpots(f, date, u), own, kPathWeight});
    }

    AddCurve(scene, path.chosenPath, kChosen, 3.4 * u, kChosenCurve, kPathWeight);
    if (path.moon) AddCurve(scene, path.moon->path, kMoon, 2.6 * u, kMoonCurve, kPathWeight);
    const auto mark = [&](const std::optional<HorizonEvent>& event, const char* name,
                          const Colour& colour = kChosen, int curve = kChosenCurve) {
        if (!event) return;
        const PlotPoint p = Project(f, event->azimuth, 0);
        scene.marks.push_back({p, colour});
        const double alignX = p.x < f.centreX || (f.projection == Projection::Cartesian &&
                                                  p.x < (f.left + f.right) / 2)
                                  ? 0.0
                                  : 1.0;
        scene.labels.push_back(
            {std::string(name) + " " + ClockText(event->utc, event->offset), LabelKind::Event,
             15 * u, colour, true,
             InsideSpots(f, p, alignX, f.projection == Projection::Cartesian ? 14 : 30, u),
             Bit(curve)});
    };
    mark(path.sunrise, "Sunrise");
    mark(path.sunset, "Sunset");
    if (path.moon) {
        mark(path.moon->moonrise, "Moonrise", kMoon, kMoonCurve);
        mark(path.moon->moonset, "Moonset", kMoon, kMoonCurve);
    }
    if (path.chosenDay != ChosenDay::RisesOrSets) {
        // Where sunrise and sunset would be told: at the horizon on the side of the sun.
        const std::string date = IsoDate(path.request.chosen);
        const double sunSide = path.request.observer.latitude < 0 ? 0 : 180;
        const std::string text = path.chosenDay == ChosenDay::PolarNight
                                     ? "No sunrise on " + date + " (polar night)"
                                     : "Sun up all day on " + date;
        scene.labels.push_back({text, LabelKind::Event, 15 * u, kChosen, true,
                                InsideSpots(f, Project(f, sunSide, 0), 0.5,
                                            f.projection == Projection::Cartesian ? 14 : 40, u),
                                0});  // on a polar day, off the chosen path
    }
}

struct LegendEntry {
    Colour colour;
    double width;  // units
    std::string text;
    double x = 0, y = 0;  // where its line starts, set by Legend
};

std::vector<LegendEntry> Legend(const Layout& layout, const SunPath& path) {
    const double u = layout.unit;
    std::vector<LegendEntry> entries = {
        {kDatePath, 1.4, "21st of each month", 0, 0},
        {kDatePath, 2.6, "solstices, equinox", 0, 0},
        {kChosen, 3.4, IsoDate(path.request.chosen), 0, 0},
        {kHourLine, 1.1,
         path.request.hours == Hours::Solar ? "hours (solar time)" : "hours (standard time)", 0, 0},
    };
    if (path.moon)
        entries.push_back(
            {kMoon, 2.6, "moon, " + Degrees(100 * path.moon->illumination, 0) + "% lit", 0, 0});
    if (!path.request.horizon.points().empty())
        entries.push_back({kSkyline, 8, "horizon profile", 0, 0});
    const double step = layout.width / static_cast<double>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].x = step * static_cast<double>(i) + 20 * u;
        entries[i].y = layout.height - 40 * u;
    }
    return entries;
}

void DrawLegend(cairo_t* cr, const Layout& layout, const SunPath& path) {
    const double u = layout.unit;
    for (const LegendEntry& entry : Legend(layout, path)) {
        SetColour(cr, entry.colour);
        cairo_set_line_width(cr, entry.width * u);
        cairo_move_to(cr, entry.x, entry.y);
        cairo_line_to(cr, entry.x + 30 * u, entry.y);
        cairo_stroke(cr);
    }
}

// Everything but the paper, grid and skyline, with every label and its places.
Scene MakeScene(const SunPath& path, Projection projection, double width, double height) {
    Layout layout;
    layout.width = width;
    layout.height = height;
    layout.unit = std::min(width, height) / 1000;
    const double centre = path.request.observer.latitude < 0 ? 0 : 180;
    layout.frame = FrameFor(projection, width, height, centre);
    Scene scene(layout);
    const double u = layout.unit;
    scene.labels.push_back(
        Fixed(Title(path), LabelKind::Title, {width / 2, 16 * u}, 26 * u, 0.5, 0, true));
    scene.labels.push_back(
        Fixed(Subtitle(path), LabelKind::Title, {width / 2, 50 * u}, 17 * u, 0.5, 0));
    AddGridLabels(scene);
    for (const LegendEntry& entry : Legend(layout, path))
        scene.labels.push_back(
            Fixed(entry.text, LabelKind::Legend, {entry.x + 38 * u, entry.y}, 14 * u, 0, 0.5));
    AddCurves(scene, path);
    return scene;
}

}  // namespace

void DrawSunPath(cairo_t* cr, const SunPath& path, Projection projection, double width,
                 double height) {
    cairo_save(cr);
    const Scene scene = MakeScene(path, projection, width, height);
    const Layout& layout = scene.layout;

    cairo_rectangle(cr, 0, 0, width, height);
    SetColour(cr, kPaper);
    cairo_fill(cr);

    DrawGrid(cr, layout);
    cairo_save(cr);
    SkyOutline(cr, layout.frame);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Scene::Stroke& stroke : scene.strokes) DrawStroke(cr, stroke);
    for (const Scene::Mark& m : scene.marks) {
        SetColour(cr, m.colour);
        cairo_new_path(cr);
        cairo_arc(cr, m.at.x, m.at.y, MarkRadius(layout), 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    DrawSkyline(cr, layout, path.request.horizon);
    DrawLegend(cr, layout, path);

    const std::vector<std::optional<Box>> boxes = PlaceSceneLabels(cr, scene);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) DrawLabel(cr, scene.labels[i], *boxes[i], layout.unit);
    cairo_restore(cr);
}

std::vector<PlacedLabel> SunPathLabels(cairo_t* cr, const SunPath& path, Projection projection,
                                       double width, double height) {
    cairo_save(cr);
    const Scene scene = MakeScene(path, projection, width, height);
    const std::vector<std::optional<Box>> boxes = PlaceSceneLabels(cr, scene);
    cairo_restore(cr);
    std::vector<PlacedLabel> placed;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) placed.push_back({scene.labels[i].kind, scene.labels[i].text, *boxes[i]});
    return placed;
}

}  // namespace azelo::chart
