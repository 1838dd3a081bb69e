// The planning events that are not crossings of one altitude: the first
// passage of an azimuth, and the sun against a horizon profile.
#include "precise/detail/planning.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace azelo::precise {

PhotoHours PhotoHoursOf(const DayEvents& events) {
    const auto time = [](const std::optional<Crossing>& crossing) -> std::optional<Instant> {
        if (!crossing) return std::nullopt;
        return crossing->time;
    };
    PhotoHours hours;
    hours.morningBlue = {time(events.civil.rise), time(events.goldenLow.rise)};
    hours.morningGolden = {time(events.goldenLow.rise), time(events.goldenHigh.rise)};
    hours.eveningGolden = {time(events.goldenHigh.set), time(events.goldenLow.set)};
    hours.eveningBlue = {time(events.goldenLow.set), time(events.civil.set)};
    return hours;
}

namespace detail {

namespace {

constexpr double kPassageStep = 1200;   // seconds between the azimuth's samples
constexpr double kNearZenithStep = 60;  // seconds, where the elevation is above kNearZenith
constexpr double kNearZenith = 75;      // degrees
// The sun against a horizon profile: the azimuth is sampled every 10 minutes,
// more closely where it swings by more than kMostSwing degrees, down to
// kShortestSample seconds; a slope is measured over kSlopeSpan seconds.
constexpr double kAzimuthStep = 600;
constexpr double kMostSwing = 45;
constexpr double kShortestSample = 1e-3;
constexpr double kSlopeSpan = 0.5;
// A stretch's slopes come from the rates at its ends when it lasts this many
// seconds and the azimuth moves this many degrees in it, else from its heights.
constexpr double kShortestRated = 4;
constexpr double kLeastSwept = 1e-4;
// Degrees: more than the elevation can rise above both ends of a sample's
// span: a few hundredths of a degree where the sun turns, over 20 minutes.
constexpr double kBelowMargin = 1;

// Times are wanted to a millisecond, not to the last bit of a double.
struct WithinAMillisecond {
    bool operator()(double a, double b) const { return std::abs(b - a) < 1e-3; }
};

// A root of f between a and b, where f changes sign; within a millisecond.
template <class F>
double Root(F f, double a, double b, double fa, double fb) {
    if (fa == 0) return a;
    if (fb == 0) return b;
    std::uintmax_t iterations = 60;
    const auto bracket =
        boost::math::tools::toms748_solve(f, a, b, fa, fb, WithinAMillisecond{}, iterations);
    return (bracket.first + bracket.second) / 2;
}

double Apparent(double elevation, const Refraction& refraction) {
    return refraction ? elevation + RefractionDegrees(elevation, *refraction) : elevation;
}

// The sun's distance from the vertical plane of an azimuth (radians), in units
// of its distance: positive to the east of it. Smooth in time, where the
// azimuth itself jumps at north.
double OffPlane(const Horizontal& sun, double azimuth) {
    return std::cos(sun.elevation * ERFA_DD2R) * std::sin((sun.azimuth * ERFA_DD2R) - azimuth);
}
// Positive on the azimuth's side of the zenith, negative on the opposite one.
double OnSide(const Horizontal& sun, double azimuth) {
    return std::cos(sun.elevation * ERFA_DD2R) * std::cos((sun.azimuth * ERFA_DD2R) - azimuth);
}

}  // namespace

std::vector<AzimuthPassage> FirstPassages(const DayCurve& day, const std::vector<double>& azimuths,
                                          double lowest, const Refraction& refraction) {
    std::vector<AzimuthPassage> passages;
    for (const double azimuth : azimuths) passages.push_back({azimuth, std::nullopt, 0});
    if (azimuths.empty()) return passages;

    // The samples, shared by every azimuth, on the stretches of the day when
    // the sun stands above `lowest`: the monotonic pieces whose higher end is above it.
    std::vector<double> xs;
    std::vector<Horizontal> suns;
    const auto add = [&](double x) {
        xs.push_back(x);
        suns.push_back(day.geometric(x));
    };
    const std::vector<double>& ends = *day.pieceEnds;
    const std::vector<double>& elevations = *day.pieceElevations;
    std::vector<std::pair<std::size_t, std::size_t>> stretches;  // samples [first, last] of each
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        if (std::max(elevations[i], elevations[i + 1]) <= lowest) continue;
        const double a = ends[i], b = ends[i + 1];
        if (stretches.empty() || xs.back() != a) {
            stretches.push_back({xs.size(), xs.size()});
            add(a);
        }
        double x = a;
        while (x < b) {
            const double next = std::min(x + kPassageStep, b);
            const Horizontal end = day.geometric(next);
            if (std::max(suns.back().elevation, end.elevation) > kNearZenith) {
                for (double y = x + kNearZenithStep; y < next; y += kNearZenithStep) add(y);
            }
            xs.push_back(next);
            suns.push_back(end);
            x = next;
        }
        stretches.back().second = xs.size() - 1;
    }

    for (AzimuthPassage& passage : passages) {
        const double a = passage.azimuth * ERFA_DD2R;
        const auto f = [&](double x) { return OffPlane(day.geometric(x), a); };
        for (const auto& [first, last] : stretches) {
            double before = OffPlane(suns[first], a);
            for (std::size_t i = first; i < last && !passage.time; ++i) {
                const double after = OffPlane(suns[i + 1], a);
                const bool changes = (before < 0) != (after < 0);
                const double fa = before;
                before = after;
                if (!changes) continue;
                // A passage with the sun below `lowest` at both samples is
                // no passage of the risen sun: not solved for at all.
                if (std::max(suns[i].elevation, suns[i + 1].elevation) < lowest - kBelowMargin)
                    continue;
                const double x = Root(f, xs[i], xs[i + 1], fa, after);
                const Horizontal sun = day.geometric(x);
                if (OnSide(sun, a) <= 0 || !(sun.elevation > lowest)) continue;
                passage.time = day.midnight + Seconds{x};
                passage.elevation = Apparent(sun.elevation, refraction);
            }
            if (passage.time) break;
        }
    }
    return passages;
}

namespace {

// The profile's vertex azimuths strictly inside the arc that the sun's
// azimuth sweeps from `from` (0..360) by `sweep` degrees (either sense, less
// than a half turn), in the order it passes them, into `passed`.
void VerticesPassed(const std::vector<HorizonPoint>& points, double from, double sweep,
                    std::vector<double>& passed) {
    passed.clear();
    // The points in (low, high), 0 <= low <= high <= 360, by increasing azimuth.
    const auto add = [&](double low, double high) {
        auto p =
            std::upper_bound(points.begin(), points.end(), low,
                             [](double a, const HorizonPoint& point) { return a < point.azimuth; });
        for (; p != points.end() && p->azimuth < high; ++p) passed.push_back(p->azimuth);
    };
    const double low = std::min(from, from + sweep), high = std::max(from, from + sweep);
    if (low < 0) {  // through north, counted from below
        add(low + 360, 360);
        add(-1, high);
    } else if (high > 360) {
        add(low, 360);
        add(-1, high - 360);
    } else {
        add(low, high);
    }
    if (sweep < 0) std::reverse(passed.begin(), passed.end());
}

// Compass degrees from a to b the short way round, -180..180.
double Turned(double a, double b) {
    return std::remainder(b - a, 360);
}

}  // namespace

DirectSun DirectSunOf(const DayCurve& day, const HorizonProfile& horizon,
                      const Refraction& refraction) {
    const auto apparent = [&](double x) {
        return Apparent(day.geometric(x).elevation, refraction);
    };
    const auto clear = [&](double x) {  // how far the sun stands above the profile, degrees
        const Horizontal sun = day.geometric(x);
        return Apparent(sun.elevation, refraction) - horizon.ElevationAt(sun.azimuth);
    };
    const double lowest = horizon.Lowest(), highest = horizon.Highest();

    // The breaks: times between which the sun's azimuth stays within one
    // segment of the profile and turns one way only, and its elevation moves
    // one way only, so that between two breaks its height above the segment
    // is smooth. Only the stretches whose apparent elevation lies between the
    // profile's extremes can hold a change of side.
    std::vector<double> xs;
    std::vector<double> vertices;  // those passed between two samples
    const std::vector<double>& ends = *day.pieceEnds;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double a = ends[i], b = ends[i + 1];
        const double ea = Apparent((*day.pieceElevations)[i], refraction);
        const double eb = Apparent((*day.pieceElevations)[i + 1], refraction);
        xs.push_back(a);
        if (std::max(ea, eb) < lowest || std::min(ea, eb) > highest) continue;
        // The times at which the apparent elevation reaches a level, within the piece.
        const auto reach = [&](double level) {
            return Root([&](double x) { return apparent(x) - level; }, a, b, ea - level,
                        eb - level);
        };
        const bool rising = eb >= ea;
        const double low =
            rising ? (ea >= lowest ? a : reach(lowest)) : (eb >= lowest ? b : reach(lowest));
        const double high =
            rising ? (eb <= highest ? b : reach(highest)) : (ea <= highest ? a : reach(highest));
        const double from = std::min(low, high), to = std::max(low, high);
        if (!(to > from)) continue;

        // The sun sampled, closer where its azimuth swings fast (near the
        // zenith), so that it turns by less than kMostSwing between two samples...
        std::vector<double> ts{from};
        std::vector<Horizontal> suns{day.geometric(from)};
        while (ts.back() < to) {
            double step = std::min(kAzimuthStep, to - ts.back());
            while (true) {
                const double next = step == to - ts.back() ? to : ts.back() + step;
                const Horizontal sun = day.geometric(next);
                if (std::fabs(Turned(suns.back().azimuth, sun.azimuth)) <= kMostSwing ||
                    step < kShortestSample) {
                    ts.push_back(next);
                    suns.push_back(sun);
                    break;
                }
                step /= 2;
            }
        }
        // ...and split where it turns back (the sun of the tropics, higher
        // than the pole, stands still in azimuth twice a day).
        std::vector<double> turns;
        for (std::size_t k = 0; k + 2 < ts.size(); ++k) {
            const double before = Turned(suns[k].azimuth, suns[k + 1].azimuth);
            const double after = Turned(suns[k + 1].azimuth, suns[k + 2].azimuth);
            if (before == 0 || after == 0 || (before > 0) == (after > 0)) continue;
            const double sense = before > 0 ? 1 : -1;
            const double centre = suns[k + 1].azimuth;
            std::uintmax_t iterations = 60;
            turns.push_back(
                boost::math::tools::brent_find_minima(
                    [&](double x) { return -sense * Turned(centre, day.geometric(x).azimuth); },
                    ts[k], ts[k + 2], 40, iterations)
                    .first);
        }
        for (const double turn : turns) {
            const auto at = std::upper_bound(ts.begin(), ts.end(), turn);
            suns.insert(suns.begin() + (at - ts.begin()), day.geometric(turn));
            ts.insert(at, turn);
        }
        // The moments the azimuth passes each vertex of the profile.
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            // A sample is a break too where no vertex came for a while, so
            // that no stretch between breaks is longer than about kAzimuthStep.
            if (ts[k] > a && (k == 0 || ts[k] - xs.back() >= kAzimuthStep / 2)) xs.push_back(ts[k]);
            const Horizontal& p = suns[k];
            const Horizontal& q = suns[k + 1];
            VerticesPassed(horizon.points(), p.azimuth, Turned(p.azimuth, q.azimuth), vertices);
            for (const double vertex : vertices) {
                const double v = vertex * ERFA_DD2R;
                const double fp = OffPlane(p, v), fq = OffPlane(q, v);
                if ((fp < 0) == (fq < 0)) continue;
                xs.push_back(Root([&](double x) { return OffPlane(day.geometric(x), v); }, ts[k],
                                  ts[k + 1], fp, fq));
            }
        }
        if (to > a && to < b) xs.push_back(to);
    }
    xs.push_back(day.length);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    // Between two breaks the sun's height above the profile is smooth and has
    // at most one extreme; a stretch with both ends on one side is crossed
    // twice only when that extreme lies on the other side, as when the sun
    // looks through a narrow gap, or its arc grazes over a straight ridge.
    struct Break {
        double azimuth, elevation;  // compass degrees; apparent degrees
        double clear;               // above the profile, degrees
    };
    const auto breakAt = [&](double x) {
        const Horizontal sun = day.geometric(x);
        const double elevation = Apparent(sun.elevation, refraction);
        return Break{sun.azimuth, elevation, elevation - horizon.ElevationAt(sun.azimuth)};
    };
    std::vector<Break> breaks;
    for (const double x : xs) breaks.push_back(breakAt(x));
    // How fast the apparent elevation and the azimuth change at a break,
    // degrees a second, measured once for both stretches beside it.
    std::vector<std::optional<std::pair<double, double>>> rates(xs.size());
    const auto rateAt = [&](std::size_t i) {
        if (!rates[i]) {
            const Break ahead = breakAt(xs[i] + kSlopeSpan);
            rates[i] = {(ahead.elevation - breaks[i].elevation) / kSlopeSpan,
                        Turned(breaks[i].azimuth, ahead.azimuth) / kSlopeSpan};
        }
        return *rates[i];
    };
    std::vector<double> points{xs.front()}, heights{breaks.front().clear};
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double p = xs[i], q = xs[i + 1];
        const Break& bp = breaks[i];
        const Break& bq = breaks[i + 1];
        const double cp = bp.clear, cq = bq.clear;
        // The elevation is monotonic between breaks: all of a stretch below the
        // profile's lowest point or above its highest stays on its side.
        const bool between = std::max(bp.elevation, bq.elevation) >= lowest &&
                             std::min(bp.elevation, bq.elevation) <= highest;
        if ((cp > 0) == (cq > 0) && between && q - p > 2 * kShortestSample) {
            const double sense = cp > 0 ? -1 : 1;  // +1: look for a top above, -1 a low below
            // The slopes at both ends: from the rates and the segment's own
            // slope where the azimuth moves on, else from the height itself.
            const double swept = Turned(bp.azimuth, bq.azimuth);
            double slopeP = 0, slopeQ = 0;
            if (q - p >= kShortestRated && std::fabs(swept) > kLeastSwept) {
                const double rise = (bq.elevation - cq - (bp.elevation - cp)) / swept;
                const auto [ep, ap] = rateAt(i);
                const auto [eq, aq] = rateAt(i + 1);
                slopeP = ep - rise * ap;
                slopeQ = eq - rise * aq;
            } else {
                const double e = std::min(kSlopeSpan, (q - p) / 4);
                slopeP = breakAt(p + e).clear - cp;
                slopeQ = cq - breakAt(q - e).clear;
            }
            if (sense * slopeP > 0 && sense * slopeQ < 0) {
                std::uintmax_t iterations = 60;
                const auto [m, far] = boost::math::tools::brent_find_minima(
                    [&](double x) { return -sense * clear(x); }, p, q, 40, iterations);
                const double cm = -sense * far;
                if ((cm > 0) != (cp > 0) && m > p && m < q) {
                    points.push_back(m);
                    heights.push_back(cm);
                }
            }
        }
        points.push_back(q);
        heights.push_back(cq);
    }

    DirectSun sun;
    double aboveSince = heights[0] > 0 ? 0 : -1;  // start of the stretch above, or -1
    double total = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double fa = heights[i], fb = heights[i + 1];
        if ((fa > 0) == (fb > 0)) continue;
        const double x = Root(clear, points[i], points[i + 1], fa, fb);
        const Instant at = day.midnight + Seconds{x};
        if (fb > 0) {
            if (!sun.first) sun.first = at;
            aboveSince = x;
        } else {
            sun.last = at;
            total += x - aboveSince;
            aboveSince = -1;
        }
    }
    if (aboveSince >= 0) total += day.length - aboveSince;
    sun.total = Seconds{total};
    return sun;
}

}  // namespace detail

}  // namespace azelo::precise
