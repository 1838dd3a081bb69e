/*
 * Chooses boxes for the labels greedily. LineIndex files each drawn segment under the grid cells
 * it may touch, so that Crossing looks only at segments near a candidate box. PlaceLabels goes
 * through the labels rank by rank, turns spots into boxes with BoxAt, drops those outside the sky
 * or over a taken box, and prices the rest with Crossing. A placed box is not moved again, so rank
 * and then request order settle who gets a contested place. Lines have to be added before labels
 * are placed, or they cost nothing.
 */
#include "chart/label_layout.hpp"

#include <algorithm>
#include <cmath>

namespace azelo::chart::detail {
namespace {

// Whether the segment a-b meets the box (Liang and Barsky's clipping).
bool SegmentMeets(PlotPoint a, PlotPoint b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // t0..t1 is the stretch of the segment still inside the edges tried so far. From (0,5) to
    // (10,5) against a box 4..6 each way, the left edge gives t0 = 0.4 and the right t1 = 0.6, so
    // they meet.
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Strictly greater: a segment that only touches an edge or corner counts as meeting the
        // box.
        if (t0 > t1) return false;
    }
    return true;
}

// Which labels come first: the fixed ones, then those that tell of the chosen
// date, the hour lines' (which have few places to go), the date paths' (which
// may go anywhere along their line).
int Rank(LabelKind kind) {
    switch (kind) {
        case LabelKind::Title:
        case LabelKind::Axis:
        case LabelKind::Legend:
            return 0;
        case LabelKind::Event:
            return 1;
        case LabelKind::Hour:
            return 2;
        case LabelKind::Date:
            return 3;
    }
    return 3;
}

}  // namespace

// The members are initialised in the order declared, and the later ones use cell_, columns_ and
// rows_. At least one column and row keeps the clamps in Column and Row at 0 or above.
LineIndex::LineIndex(double width, double height, double cell)
    : cell_(std::max(cell, 1e-9)),
      columns_(std::max(1, static_cast<int>(std::ceil(width / cell_)))),
      rows_(std::max(1, static_cast<int>(std::ceil(height / cell_)))),
      buckets_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

int LineIndex::Column(double x) const {
    // Written as a negation so that NaN also lands in column 0. Points off the drawing go to the
    // edge cells, for Add and Crossing alike, so they are still found.
    if (!(x > 0)) return 0;
    return std::min(columns_ - 1, static_cast<int>(x / cell_));
}

int LineIndex::Row(double y) const {
    if (!(y > 0)) return 0;
    return std::min(rows_ - 1, static_cast<int>(y / cell_));
}

void LineIndex::Add(const std::vector<PlotPoint>& points, double halfWidth, int curve,
                    double weight) {
    if (curve < 0) return;
    // Curve numbers skipped so far get weight 0; adding to a curve again replaces its weight for
    // its earlier segments too.
    if (static_cast<std::size_t>(curve) >= weights_.size()) weights_.resize(curve + 1, 0);
    weights_[curve] = weight;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PlotPoint a = points[i - 1], b = points[i];
        const int index = static_cast<int>(segments_.size());
        segments_.push_back({a, b, halfWidth, curve});
        // Cells of the whole bounding box, widened by the half width: a slanting line is filed in
        // more cells than it crosses, and SegmentMeets sorts that out later.
        const int c0 = Column(std::min(a.x, b.x) - halfWidth);
        const int c1 = Column(std::max(a.x, b.x) + halfWidth);
        const int r0 = Row(std::min(a.y, b.y) - halfWidth);
        const int r1 = Row(std::max(a.y, b.y) + halfWidth);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) Bucket(c, r).push_back(index);
    }
}

double LineIndex::Crossing(const Box& box, std::uint64_t own, double least) const {
    std::vector<bool> crossed(weights_.size(), false);
    double cost = 0;
    for (int r = Row(box.top); r <= Row(box.bottom); ++r) {
        for (int c = Column(box.left); c <= Column(box.right); ++c) {
            for (const int index : buckets_[r * columns_ + c]) {
                const Segment& s = segments_[index];
                // The test for 64 comes first because a wider shift is undefined; curves from 64
                // up therefore cannot be exempted. An own of 5 exempts curves 0 and 2.
                if ((s.curve < 64 && (own >> s.curve & 1)) || crossed[s.curve] ||
                    weights_[s.curve] < least)
                    continue;
                // Widening the box by the half width stands in for the line's thickness, so the
                // centre line alone can be tested.
                const Box wide{box.left - s.halfWidth, box.top - s.halfWidth,
                               box.right + s.halfWidth, box.bottom + s.halfWidth};
                if (SegmentMeets(s.a, s.b, wide)) {
                    crossed[s.curve] = true;
                    cost += weights_[s.curve];
                }
            }
        }
    }
    return cost;
}

Box BoxAt(const LabelRequest& label, const Spot& spot) {
    // The alignment applies to the text, not its paper: anchor 100, width 40, alignX 0.5 and pad 3
    // give left 77 and right 123.
    const double left = spot.at.x - spot.alignX * label.width - label.pad;
    const double top = spot.at.y - spot.alignY * label.height - label.pad;
    return {left, top, left + label.width + 2 * label.pad, top + label.height + 2 * label.pad};
}

std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelRequest>& labels,
                                            const std::vector<Box>& blocked, const LineIndex& lines,
                                            const InSky& inSky) {
    std::vector<std::optional<Box>> placed(labels.size());
    std::vector<Box> taken = blocked;
    const auto free = [&](const Box& b) {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Box& t) { return b.Overlaps(t); });
    };
    // The bound is the highest value Rank returns; a label of a higher rank would never be placed.
    for (int rank = 0; rank <= 3; ++rank) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const LabelRequest& label = labels[i];
            if (Rank(label.kind) != rank || label.spots.empty()) continue;
            // Fixed labels are tested against neither the sky nor the taken boxes, but the movable
            // ones must avoid them.
            if (rank == 0) {
                placed[i] = BoxAt(label, label.spots.front());
                taken.push_back(*placed[i]);
                continue;
            }
            double least = 0;
            for (const Spot& spot : label.spots) {
                const Box box = BoxAt(label, spot);
                if (!inSky(box) || !free(box)) continue;
                const double cost = lines.Crossing(box, label.ownCurves, label.heeds);
                // Strictly less, so a tie keeps the earlier, preferred spot: costs 3, 1, 1 choose
                // the second.
                if (!placed[i] || cost < least) {
                    placed[i] = box;
                    least = cost;
                    if (cost == 0) break;
                }
            }
            if (placed[i]) taken.push_back(*placed[i]);
        }
    }
    return placed;
}

}  // namespace azelo::chart::detail
