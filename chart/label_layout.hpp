// Where the diagram's labels go: a label never covers another, and of the
// places it may take it takes the one that crosses the fewest lines. Geometry
// only: the drawing measures the texts and draws what this places.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "chart/projection.hpp"

namespace azelo::chart {

// A rectangle of the drawing, in its units, y downward.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// What a label says, which decides where it may go and which come first:
// the fixed ones (title, ring and axis labels, legend) stand where they are
// put; the others move to a free place, or are left out when none is free.
enum class LabelKind { Title, Axis, Legend, Event, Hour, Date };

}  // namespace azelo::chart

namespace azelo::chart::detail {

// One place a label may take: the anchor and the point of its text that
// sits on it (0 left or top .. 1 right or bottom).
struct Spot {
    PlotPoint at;
    double alignX = 0.5, alignY = 0.5;
};

// The lines of the drawing, as what a label had better not cross. Each line
// belongs to a curve (a number of the caller's); crossing it costs the
// curve's weight, once however often the box crosses it.
class LineIndex {
  public:
    LineIndex(double width, double height, double cell);
    // A line through points, drawn halfWidth either side of its centre.
    void Add(const std::vector<PlotPoint>& points, double halfWidth, int curve, double weight);
    // The weights of the curves that pass through the box, but those of
    // `own` (a bit for each curve, 1 << curve, below 64) and those weighing
    // less than least.
    double Crossing(const Box& box, std::uint64_t own, double least = 0) const;

  private:
    struct Segment {
        PlotPoint a, b;
        double halfWidth;
        int curve;
    };
    std::vector<int>& Bucket(int column, int row) { return buckets_[row * columns_ + column]; }
    int Column(double x) const;
    int Row(double y) const;

    double cell_;
    int columns_, rows_;
    std::vector<std::vector<int>> buckets_;  // segments by cell
    std::vector<Segment> segments_;
    std::vector<double> weights_;  // by curve
};

// A label to be placed: its text's ink size, the paper kept round it, its
// places in order of preference, the curves it belongs on (which it may
// cross freely: its own, one it coincides with) and the least weight of a line
// it minds crossing.
struct LabelRequest {
    LabelKind kind = LabelKind::Date;
    double width = 0, height = 0;
    double pad = 0;
    std::vector<Spot> spots;
    std::uint64_t ownCurves = 0;  // a bit for each, 1 << curve
    double heeds = 0;
};

// The box of the label at the spot, its paper included.
Box BoxAt(const LabelRequest& label, const Spot& spot);

// Whether a box lies within the sky (the horizon's circle or the plot).
using InSky = std::function<bool(const Box&)>;

// The box each label takes, in the order asked (nullopt: left out). The fixed
// kinds take their first spot; then, kind by kind (events, hours, dates), each
// label takes the free spot in the sky that crosses least (a later spot only
// for less), never covering a box taken before it or one of `blocked` (such
// as the marks of sunrise and sunset).
std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                            const std::vector<Box>& blocked, const LineIndex& lines,
                                            const InSky& inSky);

}  // namespace azelo::chart::detail
