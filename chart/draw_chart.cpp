// The diagram in layers: paper, grid, curves, skyline, then every text on a
// halo of paper colour, so that no line runs through a label.
#include "chart/draw_chart.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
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
// Painted over the curves: at alpha 0.8 a fifth of them shows through the ground.
constexpr Colour kSkyline{0.42, 0.36, 0.28, 0.8};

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
    // Adding a half before the floor rounds half a minute up, also before 1970: 59370 s is 989.5
    // minutes, so 990, shown as 16:30.
    const auto minutes = static_cast<std::int64_t>(std::floor(localSeconds / 60 + 0.5));
    return azelo::ClockText(60 * minutes, false);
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

// Text is laid out after all lines and drawn on a halo of paper colour.
struct Label {
    // Labels are built in braces by position, so moving a field or adding one in between changes
    // what the calls below set.
    std::string text;
    double x = 0, y = 0;  // the anchor
    double size = 12;
    Colour colour = kInk;
    double alignX = 0.5, alignY = 0.5;  // 0 left/top .. 1 right/bottom of the text at the anchor
    bool bold = false;
    std::vector<PlotPoint> elsewhere = {};  // other anchors, tried when it would cover a label
};

struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Draws the label at the first of its anchors where it covers no label drawn
// before it (where it covers least when it covers one at each), and notes its box.
void DrawLabel(cairo_t* cr, const Label& label, double unit, std::vector<Box>& drawn) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           label.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // Face and size go first, because the extents are measured with the font set at that moment.
    cairo_set_font_size(cr, label.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.text.c_str(), &extents);
    const double pad = 2.5 * unit;
    const auto boxAt = [&](const PlotPoint& anchor) {
        // With alignX 1 a text 40 wide anchored at x = 100 spans 60 to 100; with 0.5 it spans 80
        // to 120. The pad is added outside that.
        const double left = anchor.x - label.alignX * extents.width - pad;
        const double top = anchor.y - label.alignY * extents.height - pad;
        return Box{left, top, left + extents.width + 2 * pad, top + extents.height + 2 * pad};
    };
    // The area of the labels already drawn that a box would cover.
    const auto covered = [&](const Box& box) {
        double area = 0;
        for (const Box& other : drawn)
            if (box.Overlaps(other))
                area += (std::min(box.right, other.right) - std::max(box.left, other.left)) *
                        (std::min(box.bottom, other.bottom) - std::max(box.top, other.top));
        return area;
    };
    PlotPoint anchor{label.x, label.y};
    double least = covered(boxAt(anchor));
    for (const PlotPoint& other : label.elsewhere) {
        // A free spot ends the search. Only a strictly smaller cover replaces the anchor, so of
        // equal ones the earliest wins.
        if (least == 0) break;
        const double area = covered(boxAt(other));
        if (area < least) {
            anchor = other;
            least = area;
        }
    }
    const Box box = boxAt(anchor);
    drawn.push_back(box);
    // cairo_show_text starts at the pen's origin on the baseline, not at the corner of the ink.
    // Taking off the bearings puts the ink inside the pad: a y_bearing of -10 lowers the baseline
    // by 10.
    const double x = box.left + pad - extents.x_bearing;
    const double y = box.top + pad - extents.y_bearing;
    // The halo: a gap of paper around the text that every line stops at.
    cairo_new_path(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    SetColour(cr, kPaper);
    cairo_fill(cr);
    SetColour(cr, label.colour);
    cairo_move_to(cr, x, y);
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

// A line through sky points. In the cartesian plot a step across the
// azimuth half a turn from the centre goes out at one edge and in at the other.
// A point closer than `finest` to the last one drawn adds nothing to be seen
// and is left out (the files stay small and quick to write).
void TracePoints(cairo_t* cr, const Frame& f, const std::vector<SkyPoint>& points, bool closed,
                 double finest) {
    if (points.empty()) return;
    const auto at = [&](const SkyPoint& p) { return Project(f, p.azimuth, p.elevation); };
    PlotPoint last = at(points.front());
    cairo_move_to(cr, last.x, last.y);
    // A closed line takes one step more: with 5 points i reaches 5, and 5 % 5 is the first point
    // again.
    const std::size_t n = points.size() + (closed ? 1 : 0);
    std::size_t drawn = 0;  // the index of the last point drawn
    for (std::size_t i = 1; i < n; ++i) {
        // The last point drawn, not the one before b: points left out in between must not hide a
        // step across the edge.
        const SkyPoint& a = points[drawn];
        const SkyPoint& b = points[i % points.size()];
        const PlotPoint p = at(b);
        // The final point is drawn however near it is, so a piece reaches its end on the horizon
        // and a closed line meets its start.
        if (i + 1 < n && std::hypot(p.x - last.x, p.y - last.y) < finest) continue;
        if (f.projection == Projection::Cartesian) {
            const double ua = CartesianOffset(f, a.azimuth), ub = CartesianOffset(f, b.azimuth);
            // From offset 170 to -170: the far point unwraps to 190, the edge at 180 is t = 10 /
            // 20 = 0.5 of the way, and the elevation there is the mean of the two. The line runs
            // to the right edge and goes on from the left at the same height; without this it
            // would cross the whole plot.
            if (std::fabs(ub - ua) > 180) {
                const double edge = ua > 0 ? 180 : -180;
                const double unwrapped = ub + (ua > 0 ? 360 : -360);
                const double t = (edge - ua) / (unwrapped - ua);
                const double e = a.elevation + t * (b.elevation - a.elevation);
                const double y = f.bottom - e / 90 * (f.bottom - f.top);
                cairo_line_to(cr, ua > 0 ? f.right : f.left, y);
                cairo_move_to(cr, ua > 0 ? f.left : f.right, y);
            }
        }
        cairo_line_to(cr, p.x, p.y);
        last = p;
        drawn = i % points.size();
    }
}

// Uses the colour and line width the caller has set. Each piece starts with its own move, so one
// stroke draws them all without joining them.
void StrokeCurve(cairo_t* cr, const Layout& layout, const Curve& curve) {
    cairo_new_path(cr);
    for (const auto& piece : curve.pieces)
        TracePoints(cr, layout.frame, piece, curve.closed, 0.75 * layout.unit);
    cairo_stroke(cr);
}

void DrawGrid(cairo_t* cr, const Layout& layout, std::vector<Label>& labels) {
    const Frame& f = layout.frame;
    const double u = layout.unit;
    cairo_set_line_width(cr, 0.8 * u);
    SetColour(cr, kGrid);
    const char* const kCompass[4] = {"N", "E", "S", "W"};
    if (f.projection == Projection::Cartesian) {
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            cairo_move_to(cr, f.left, p.y);
            cairo_line_to(cr, f.right, p.y);
        }
        // Here a is the offset from the centre of the plot, not a compass azimuth: -180 is the
        // left edge and 180 the right.
        for (int a = -180 + 15; a < 180; a += 15) {
            const double x = f.left + (a + 180) / 360.0 * (f.right - f.left);
            cairo_move_to(cr, x, f.top);
            cairo_line_to(cr, x, f.bottom);
        }
        cairo_stroke(cr);
        for (int e = 0; e <= 90; e += 10) {
            labels.push_back({std::to_string(e) + "\u00b0", f.left - 8 * u, Project(f, 0, e).y,
                              16 * u, kInk, 1, 0.5});
        }
        // Both edges get a label, and it is the same one: around centre 180 the offsets -180 and
        // 180 give 0 and 360, both N.
        for (int a = -180; a <= 180; a += 15) {
            const double x = f.left + (a + 180) / 360.0 * (f.right - f.left);
            int compass = static_cast<int>(std::lround(f.centreAzimuth + a)) % 360;
            // % keeps the sign: around centre 0 the offset -90 stays -90 and becomes 270, W.
            if (compass < 0) compass += 360;
            const bool cardinal = compass % 90 == 0;
            labels.push_back(
                {cardinal ? kCompass[compass / 90] : std::to_string(compass) + "\u00b0", x,
                 f.bottom + 8 * u, (cardinal ? 20 : 12) * u, kInk, 0.5, 0, cardinal});
        }
    } else {
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            // North is straight up, so a point due north lies r above the centre.
            const double r = f.centreY - p.y;
            // Without a new sub-path cairo_arc would draw a line from the end of the last circle
            // to the start of this one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, f.centreX, f.centreY, r, 0, 2 * std::numbers::pi);
        }
        for (int a = 0; a < 360; a += 15) {
            // The spokes stop at elevation 80; drawn to the zenith, all 24 would run together
            // there.
            const PlotPoint inner = Project(f, a, 80), outer = Project(f, a, 0);
            cairo_move_to(cr, inner.x, inner.y);
            cairo_line_to(cr, outer.x, outer.y);
        }
        cairo_stroke(cr);
        for (int e = 10; e < 90; e += 10) {
            const PlotPoint p = Project(f, 0, e);
            labels.push_back(
                {std::to_string(e) + "\u00b0", p.x + 3 * u, p.y, 13 * u, kHorizonLine, 0, 0.5});
        }
        for (int a = 0; a < 360; a += 15) {
            const bool cardinal = a % 90 == 0;
            const double gap = (cardinal ? 22 : 20) * u;
            const double s = std::sin(a * std::numbers::pi / 180);
            const double c = std::cos(a * std::numbers::pi / 180);
            labels.push_back({cardinal ? kCompass[a / 90] : std::to_string(a) + "\u00b0",
                              f.centreX + (f.radius + gap) * s, f.centreY - (f.radius + gap) * c,
                              (cardinal ? 20 : 13) * u, kInk, 0.5, 0.5, cardinal});
        }
    }
    SkyOutline(cr, f);
    SetColour(cr, kHorizonLine);
    cairo_set_line_width(cr, 1.6 * u);
    cairo_stroke(cr);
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

// Where a date path's label may go: `minutes` after its transit (an hour
// and a half is between the hour lines and clear of their labels at the top).
const SkyPoint* LabelPoint(const Curve& curve, int minutes) {
    const SkyPoint* top = Highest(curve);
    if (!top) return nullptr;
    // The highest point stands for the transit. An aim after the path's end gives the point
    // nearest in time: 270 minutes on a path that ends 200 minutes after its top gives its last
    // point.
    const precise::Instant aim = top->utc + std::chrono::minutes{minutes};
    const SkyPoint* best = top;
    for (const auto& piece : curve.pieces)
        for (const SkyPoint& p : piece)
            if (std::fabs((p.utc - aim).count()) < std::fabs((best->utc - aim).count())) best = &p;
    return best;
}

void DrawCurves(cairo_t* cr, const Layout& layout, const SunPath& path,
                std::vector<Label>& labels) {
    const Frame& f = layout.frame;
    const double u = layout.unit;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    SetColour(cr, kHourLine);
    cairo_set_line_width(cr, 1.1 * u);
    for (const Curve& line : path.hourLines) {
        StrokeCurve(cr, layout, line);
        if (const SkyPoint* top = Highest(line)) {
            const PlotPoint p = Project(f, top->azimuth, top->elevation);
            char text[4];
            std::snprintf(text, sizeof text, "%02d", line.hour);
            labels.push_back({text, p.x, p.y - 6 * u, 14 * u, kHourLine, 0.5, 1});
        }
    }

    for (const Curve& date : path.datePaths) {
        SetColour(cr, kDatePath);
        cairo_set_line_width(cr, (date.weight == Weight::Heavy ? 2.6 : 1.4) * u);
        StrokeCurve(cr, layout, date);
        if (!date.labelled) continue;
        if (const SkyPoint* at = LabelPoint(date, 90)) {
            std::string text = DateLabel(date.date);
            if (date.pairedWith) text += ", " + DateLabel(*date.pairedWith);
            // On the line itself, which its halo opens; where that would
            // cover another label, further along the line or before noon.
            const PlotPoint p = Project(f, at->azimuth, at->elevation);
            Label label{text, p.x, p.y, 13 * u, kDatePath, 0.5, 0.5};
            // In order of preference, since DrawLabel stops at the first free one.
            for (const int minutes : {150, -90, -150, 210, -210, 30, -30, 270, -270, 330, -330}) {
                // Not null: LabelPoint gives null only for a curve without points, which the check
                // on at has ruled out.
                const SkyPoint* other = LabelPoint(date, minutes);
                label.elsewhere.push_back(Project(f, other->azimuth, other->elevation));
            }
            labels.push_back(std::move(label));
        }
    }

    SetColour(cr, kChosen);
    cairo_set_line_width(cr, 3.4 * u);
    StrokeCurve(cr, layout, path.chosenPath);
    const auto mark = [&](const std::optional<HorizonEvent>& event, const char* name) {
        if (!event) return;
        const PlotPoint p = Project(f, event->azimuth, 0);
        cairo_new_path(cr);
        cairo_arc(cr, p.x, p.y, 6 * u, 0, 2 * std::numbers::pi);
        SetColour(cr, kChosen);
        cairo_fill(cr);
        // The label inside the sky, clear of the compass labels outside it.
        double x = p.x, y = p.y - 14 * u;
        if (f.projection != Projection::Cartesian) {
            const double dx = f.centreX - p.x, dy = f.centreY - p.y;
            // At least 1, so that a point at the centre does not divide by zero.
            const double d = std::max(std::hypot(dx, dy), 1.0);
            x = p.x + dx / d * 30 * u;
            y = p.y + dy / d * 30 * u;
        }
        // Left of the centre the text starts at its anchor, elsewhere it ends there, so it runs
        // towards the middle either way.
        labels.push_back({std::string(name) + " " + ClockText(event->utc, event->offset), x, y,
                          15 * u, kChosen, x < f.centreX ? 0.0 : 1.0, 0.5, true});
    };
    mark(path.sunrise, "Sunrise");
    mark(path.sunset, "Sunset");
}

void DrawLegend(cairo_t* cr, const Layout& layout, const SunPath& path,
                std::vector<Label>& labels) {
    const double u = layout.unit;
    struct Entry {
        Colour colour;
        double width;
        std::string text;
    };
    const std::string chosen = IsoDate(path.request.chosen);
    // Colours and widths repeat those set in DrawCurves; a change there has to be made here as
    // well.
    std::vector<Entry> entries = {
        {kDatePath, 1.4, "21st of each month"},
        {kDatePath, 2.6, "solstices, equinox"},
        {kChosen, 3.4, chosen},
        {kHourLine, 1.1,
         path.request.hours == Hours::Solar ? "hours (solar time)" : "hours (standard time)"},
    };
    if (!path.request.horizon.points().empty()) entries.push_back({kSkyline, 8, "horizon profile"});
    const double y = layout.height - 40 * u;
    const double step = layout.width / static_cast<double>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double x = step * static_cast<double>(i) + 20 * u;
        SetColour(cr, entries[i].colour);
        cairo_set_line_width(cr, entries[i].width * u);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 30 * u, y);
        cairo_stroke(cr);
        labels.push_back({entries[i].text, x + 38 * u, y, 14 * u, kInk, 0, 0.5});
    }
}

}  // namespace

void DrawSunPath(cairo_t* cr, const SunPath& path, Projection projection, double width,
                 double height) {
    cairo_save(cr);
    Layout layout;
    layout.width = width;
    layout.height = height;
    // 800 by 600 gives a unit of 0.6, so the title's font size of 26 units is 15.6 and all sizes
    // keep their proportions.
    layout.unit = std::min(width, height) / 1000;
    // North in the middle for southern latitudes, south for the rest, equator included: outside
    // the tropics that is where the noon sun stands, so a day's path lies around the middle.
    const double centre = path.request.observer.latitude < 0 ? 0 : 180;
    layout.frame = FrameFor(projection, width, height, centre);

    cairo_rectangle(cr, 0, 0, width, height);
    SetColour(cr, kPaper);
    cairo_fill(cr);

    std::vector<Label> labels;
    DrawGrid(cr, layout, labels);
    cairo_save(cr);
    // Curves and the dots of sunrise and sunset are cut off at the horizon; the labels they leave
    // are drawn after the restore and so are not clipped.
    SkyOutline(cr, layout.frame);
    cairo_clip(cr);
    DrawCurves(cr, layout, path, labels);
    cairo_restore(cr);
    // After the curves, so the ground covers the parts of the paths behind it.
    DrawSkyline(cr, layout, path.request.horizon);
    DrawLegend(cr, layout, path, labels);

    const double u = layout.unit;
    labels.push_back({Title(path), width / 2, 16 * u, 26 * u, kInk, 0.5, 0, true});
    labels.push_back({Subtitle(path), width / 2, 50 * u, 17 * u, kInk, 0.5, 0});
    std::vector<Box> drawn;
    // The order of the list is the order of precedence: grid labels take their place first, then
    // hours, dates, sunrise and sunset, legend and title.
    for (const Label& label : labels) DrawLabel(cr, label, u, drawn);
    cairo_restore(cr);
}

}  // namespace azelo::chart
