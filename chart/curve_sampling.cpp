/*
 * Turns a function of time into runs of points above the horizon. Time is walked in even steps,
 * with the extra moments slipped in between, and each sample is compared with the one before it.
 * Where both are up, the gap is halved until its chord fits the track; where only one is, the
 * crossing is found first and ends or starts a piece. Points gather in one current piece, closed
 * at a setting, at a moment without an answer and at the end.
 */
#include "chart/curve_sampling.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace azelo::chart::detail {
namespace {

constexpr double kRadians = std::numbers::pi / 180;
// Deeper than any track needs (4 minutes halved 12 times is 0.06 s).
constexpr int kDeepestSplit = 12;

using Vector = std::array<double, 3>;

// Unit vector with east, north and up as its axes: azimuth 90 at elevation 0 is {1, 0, 0}.
Vector Direction(double azimuth, double elevation) {
    const double a = azimuth * kRadians, e = elevation * kRadians;
    return {std::cos(e) * std::sin(a), std::cos(e) * std::cos(a), std::sin(e)};
}

double Dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Compass azimuth a fraction f of the way from a to b, the short way round.
double BetweenAzimuths(double a, double b, double f) {
    // From 350 to 10 the remainder of -340 is 20, so halfway is 360, which fmod brings to 0.
    double d = std::remainder(b - a, 360.0);
    double azimuth = std::fmod(a + f * d, 360.0);
    if (azimuth < 0) azimuth += 360;
    return azimuth >= 360 ? 0 : azimuth;
}

struct Sample {
    precise::Instant t;
    Position at;
};

class Sampler {
  public:
    Sampler(const PositionAt& position, const OffsetAt& offset, const precise::CivilDate& date,
            const Sampling& sampling)
        : position_(position), offset_(offset), date_(date), sampling_(sampling) {}

    std::vector<std::vector<SkyPoint>> Run(precise::Instant from, precise::Instant to,
                                           const std::vector<precise::Instant>& also) {
        std::optional<Sample> previous;
        auto extra = also.begin();
        std::optional<precise::Instant> last;
        for (precise::Instant next = from;;) {
            precise::Instant t = std::min(next, to);
            while (extra != also.end() && (*extra <= from || (last && *extra <= *last))) ++extra;
            // An extra moment leaves next where it was, so the even grid isn't shifted. One equal
            // to a grid time is sampled once: the skip above drops it on the following round.
            const bool isExtra = extra != also.end() && *extra < t && *extra < to;
            if (isExtra)
                t = *extra++;
            else
                next += sampling_.step;
            const std::optional<Position> at = position_(t);
            if (!at) {
                // Without the reset, a chord would bridge the time for which there is no answer.
                EndPiece();
                previous.reset();
            } else {
                const Sample sample{t, *at};
                if (previous)
                    Step(*previous, sample);
                else if (sample.at.elevation >= 0)
                    Add(sample);
                previous = sample;
            }
            last = t;
            if (t >= to) break;
        }
        EndPiece();
        return std::move(pieces_);
    }

  private:
    // From a to b: a crossing of the horizon ends or begins a piece.
    void Step(const Sample& a, const Sample& b) {
        // Elevation 0 counts as up. With both ends down nothing is added, so a very short day
        // between two steps shows only through a moment in also.
        const bool aUp = a.at.elevation >= 0, bUp = b.at.elevation >= 0;
        if (aUp && bUp) {
            Refine(a, b, 0);
            Add(b);
        } else if (aUp != bUp) {
            const Sample edge = Crossing(a, b);
            if (aUp) {
                Refine(a, edge, 0);
                Add(edge);
                EndPiece();
            } else {
                Add(edge);
                Refine(edge, b, 0);
                Add(b);
            }
        }
    }

    // Adds the points between a and b (neither included) that keep each
    // chord within the tolerance.
    void Refine(const Sample& a, const Sample& b, int depth) {
        // Over more than two quanta, the middle rounded down still lies after a, so both halves
        // are shorter. With a quantum of 0 the depth is the limit.
        if (depth >= kDeepestSplit || b.t - a.t <= 2 * sampling_.quantum) return;
        precise::Instant mid = a.t + (b.t - a.t) / 2;
        if (sampling_.quantum.count() > 0) {
            mid = precise::Instant{sampling_.quantum *
                                   std::floor(mid.time_since_epoch() / sampling_.quantum)};
        }
        const std::optional<Position> at = position_(mid);
        if (!at || at->elevation < 0) return;
        const Sample m{mid, *at};
        // Measured at the middle only; half the tolerance leaves room for the track to stray
        // further elsewhere.
        if (DistanceFromChord(a.at, b.at, m.at) <= kChordTolerance / 2 &&
            b.t - a.t <= sampling_.step) {
            return;
        }
        // First half, middle, second half: points are appended, so this order keeps them in time
        // order.
        Refine(a, m, depth + 1);
        Add(m);
        Refine(m, b, depth + 1);
    }

    // The point where the track meets the horizon between a and b (one above,
    // one below): halving to the model's resolution, then linear.
    Sample Crossing(Sample a, Sample b) {
        // From 240 s apart, 15 halvings get below 0.01 s; the 40 is only a cap.
        const precise::Seconds finest =
            sampling_.quantum.count() > 0 ? sampling_.quantum : precise::Seconds{0.01};
        const bool aUp = a.at.elevation >= 0;
        for (int i = 0; i < 40 && b.t - a.t > finest; ++i) {
            precise::Instant mid = a.t + (b.t - a.t) / 2;
            if (sampling_.quantum.count() > 0) {
                mid = precise::Instant{sampling_.quantum *
                                       std::round(mid.time_since_epoch() / sampling_.quantum)};
                // Rounded onto an end, the middle would no longer narrow the interval.
                if (mid <= a.t || mid >= b.t) break;
            }
            const std::optional<Position> at = position_(mid);
            if (!at) break;
            if ((at->elevation >= 0) == aUp)
                a = {mid, *at};
            else
                b = {mid, *at};
        }
        // Elevations 0.1 and -0.3 give a span of 0.4 and f = 0.25, a quarter of the way to b.
        const double span = a.at.elevation - b.at.elevation;
        const double f = span != 0 ? a.at.elevation / span : 0;
        Sample edge;
        edge.t = a.t + (b.t - a.t) * f;
        edge.at = {BetweenAzimuths(a.at.azimuth, b.at.azimuth, f), 0};
        return edge;
    }

    void Add(const Sample& s) {
        current_.push_back({s.at.azimuth, std::max(s.at.elevation, 0.0), s.t, offset_(s.t), date_});
    }

    void EndPiece() {
        if (current_.size() >= 2) pieces_.push_back(std::move(current_));
        current_.clear();
    }

    const PositionAt& position_;
    const OffsetAt& offset_;
    precise::CivilDate date_;
    Sampling sampling_;
    std::vector<SkyPoint> current_;
    std::vector<std::vector<SkyPoint>> pieces_;
};

}  // namespace

std::vector<std::vector<SkyPoint>> SampleTrack(const PositionAt& position, const OffsetAt& offset,
                                               const precise::CivilDate& date,
                                               precise::Instant from, precise::Instant to,
                                               const Sampling& sampling,
                                               const std::vector<precise::Instant>& also) {
    return Sampler(position, offset, date, sampling).Run(from, to, also);
}

double Separation(double azimuth1, double elevation1, double azimuth2, double elevation2) {
    const Vector a = Direction(azimuth1, elevation1), b = Direction(azimuth2, elevation2);
    const Vector c = Cross(a, b);
    // atan2 stays accurate for tiny angles, where acos of the dot product would lose its digits.
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)) / kRadians;
}

double DistanceFromChord(const Position& a, const Position& b, const Position& point) {
    // n is the normal of the plane through a and b; a point's angle from that plane is the
    // distance sought.
    const Vector n = Cross(Direction(a.azimuth, a.elevation), Direction(b.azimuth, b.elevation));
    const double length = std::sqrt(Dot(n, n));
    const Vector p = Direction(point.azimuth, point.elevation);
    // The same or opposite directions fix no plane, so the distance from a is used.
    if (length < 1e-12) {
        return Separation(a.azimuth, a.elevation, point.azimuth, point.elevation);
    }
    return std::asin(std::min(1.0, std::fabs(Dot(n, p)) / length)) / kRadians;
}

}  // namespace azelo::chart::detail
