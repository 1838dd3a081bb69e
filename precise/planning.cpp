// The planning events that are not crossings of one altitude: the first
// passage of an azimuth, and the sun against a horizon profile.
#include "precise/detail/planning.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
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
constexpr double kHorizonStep = 60;     // seconds between the horizon's samples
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

    // Where the sun's side of the profile can change: on each monotonic piece,
    // the stretch whose apparent elevation lies between the profile's extremes.
    std::vector<double> xs;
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
        for (double x = from; x < to; x += kHorizonStep)
            if (x > a) xs.push_back(x);
        if (to > a && to < b) xs.push_back(to);
    }
    xs.push_back(day.length);

    DirectSun sun;
    double before = clear(xs[0]);
    double aboveSince = before > 0 ? 0 : -1;  // start of the stretch above, or -1
    double total = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] <= xs[i]) continue;
        const double after = clear(xs[i + 1]);
        const double fa = before;
        before = after;
        if ((fa > 0) == (after > 0)) continue;
        const double x = Root(clear, xs[i], xs[i + 1], fa, after);
        const Instant at = day.midnight + Seconds{x};
        if (after > 0) {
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
