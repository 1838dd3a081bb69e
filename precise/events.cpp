// The day's events: the elevation is split into monotonic pieces at its
// extremes, found around each transit and antitransit, and every altitude's
// crossings are solved on the pieces whose ends lie on both sides of it.
#include "precise/events.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <vector>

#include "precise/detail/planning.hpp"

namespace azelo::precise {

namespace {

// How far an extreme of the elevation may lie from its transit: at the
// latitudes where it does not lie within minutes, it lies within hours.
constexpr double kExtremeWindow = 3 * 3600;

// Days are solved in seconds after local midnight, so that the solvers'
// relative tolerances mean milliseconds, not minutes.
class Day {
  public:
    Day(Track& track, Instant midnight, Instant nextMidnight)
        : track_(track),
          midnight_(midnight),
          length_((nextMidnight - midnight).count()),
          meanDay_(track.body().meanDay.count()),
          // The sun's hour angle turns once a solar day, 86400 s within half a
          // minute; a body's once its own mean day.
          hourAngleRate_(2 * ERFA_DPI / meanDay_) {}

    double length() const { return length_; }
    Instant At(double x) const { return midnight_ + Seconds{x}; }
    Horizontal Position(double x) { return track_.Geometric(At(x)); }
    double Elevation(double x) { return track_.Geometric(At(x)).elevation; }
    // The elevation, and the body's distance from the observer (AU).
    double Elevation(double x, double& distance) {
        return track_.Geometric(At(x), distance).elevation;
    }
    double Azimuth(double x) { return track_.Geometric(At(x)).azimuth; }
    double HourAngle(double x) { return track_.HourAngle(At(x)); }

    // The times (seconds after midnight) at which the hour angle reaches
    // `target` (radians) between `from` and `to`. Outside the day the hour angle
    // is extrapolated from the day's end at the mean rate, close enough to
    // place a search window, so the track never needs nodes beyond the day.
    std::vector<double> HourAngleTimes(double target, double from, double to) {
        std::vector<double> times;
        double x = from + eraAnp(target - HourAngleNear(from)) / hourAngleRate_;
        while (x < to) {
            for (int i = 0; i < 4; ++i) x += eraAnpm(target - HourAngleNear(x)) / hourAngleRate_;
            if (x >= from && x < to) times.push_back(x);
            x += meanDay_;
        }
        return times;
    }

    // The time of the elevation's maximum (sign +1) or minimum (-1) within
    // kExtremeWindow of x and within the day.
    double Extreme(double x, int sign) {
        const auto f = [&](double y) { return -sign * Elevation(y); };
        std::uintmax_t iterations = 60;
        return boost::math::tools::brent_find_minima(f, std::max(x - kExtremeWindow, 0.0),
                                                     std::min(x + kExtremeWindow, length_), 26,
                                                     iterations)
            .first;
    }

  private:
    double HourAngleNear(double x) {
        const double inside = std::clamp(x, 0.0, length_);
        return HourAngle(inside) + (x - inside) * hourAngleRate_;
    }

    Track& track_;
    Instant midnight_;
    double length_;
    double meanDay_;        // seconds
    double hourAngleRate_;  // radians a second
};

// The elevation on the day, in pieces on which it only rises or only falls.
struct Pieces {
    std::vector<double> ends;        // seconds after midnight, 0 first and the day's length last
    std::vector<double> elevations;  // at the ends, degrees
};

Pieces PiecesOf(Day& day) {
    Pieces pieces;
    pieces.ends.push_back(0);
    const double margin = kExtremeWindow;
    for (const double transit : day.HourAngleTimes(0, -margin, day.length() + margin))
        pieces.ends.push_back(day.Extreme(transit, +1));
    for (const double antitransit : day.HourAngleTimes(ERFA_DPI, -margin, day.length() + margin))
        pieces.ends.push_back(day.Extreme(antitransit, -1));
    pieces.ends.push_back(day.length());
    std::erase_if(pieces.ends, [&](double x) { return x < 0 || x > day.length(); });
    std::sort(pieces.ends.begin(), pieces.ends.end());
    for (const double x : pieces.ends) pieces.elevations.push_back(day.Elevation(x));
    return pieces;
}

// How closely a crossing is solved: to the last bits the events have always
// had, or to a millisecond, which the planning events' columns show to the second.
struct ToTheLastBits {
    bool operator()(double a, double b) const {
        return boost::math::tools::eps_tolerance<double>(40)(a, b);
    }
};
struct ToAMillisecond {
    bool operator()(double a, double b) const { return std::abs(b - a) < 1e-3; }
};

// The crossings of zero by `height` (the elevation above the altitude,
// degrees, at x seconds after midnight), whose values at the pieces' ends are
// `heights`.
template <class Tolerance, class Height>
Crossings Solve(Day& day, const Pieces& pieces, const std::vector<double>& heights,
                const Height& height, double altitude) {
    Crossings crossings;
    crossings.altitude = altitude;
    const auto above = [&](std::size_t i) { return heights[i] >= 0; };
    double aboveSince = above(0) ? 0 : -1;  // start of the current stretch above, or -1
    double aboveSeconds = 0;
    for (std::size_t i = 0; i + 1 < pieces.ends.size(); ++i) {
        if (above(i) == above(i + 1)) continue;
        std::uintmax_t iterations = 60;
        const auto bracket =
            boost::math::tools::toms748_solve(height, pieces.ends[i], pieces.ends[i + 1],
                                              heights[i], heights[i + 1], Tolerance{}, iterations);
        const double x = (bracket.first + bracket.second) / 2;
        const Crossing crossing{day.At(x), day.Azimuth(x)};
        if (above(i + 1)) {
            if (!crossings.rise) crossings.rise = crossing;
            aboveSince = x;
        } else {
            if (!crossings.set) crossings.set = crossing;
            aboveSeconds += x - aboveSince;
            aboveSince = -1;
        }
    }
    if (aboveSince >= 0) aboveSeconds += day.length() - aboveSince;
    crossings.above = Seconds{aboveSeconds};
    if (!crossings.rise && !crossings.set)
        crossings.state = above(0) ? DayState::AboveAllDay : DayState::BelowAllDay;
    return crossings;
}

template <class Tolerance = ToTheLastBits>
Crossings CrossingsOf(Day& day, const Pieces& pieces, double altitude) {
    std::vector<double> heights;
    for (const double elevation : pieces.elevations) heights.push_back(elevation - altitude);
    const auto height = [&](double x) { return day.Elevation(x) - altitude; };
    return Solve<Tolerance>(day, pieces, heights, height, altitude);
}

// The crossings of an altitude that follows the body's distance: the same
// search on the elevation less the altitude at that moment, which changes too
// slowly to undo a piece's monotony.
Crossings CrossingsOf(Day& day, const Pieces& pieces, const AltitudeRule& rule) {
    const auto height = [&](double x) {
        double distance = 0;
        const double elevation = day.Elevation(x, distance);
        return elevation - rule.offset -
               (rule.ofDistance != nullptr ? rule.ofDistance(distance) : 0.0);
    };
    std::vector<double> heights;
    for (const double x : pieces.ends) heights.push_back(height(x));
    return Solve<ToAMillisecond>(day, pieces, heights, height, rule.offset);
}

// The upper transit of the day, if one falls in it, with its elevation
// (refracted when asked) and azimuth.
std::optional<Noon> TransitOf(Day& day, Track& track, const Refraction& refraction) {
    const std::vector<double> transits = day.HourAngleTimes(0, 0, day.length());
    if (transits.empty()) return std::nullopt;
    const Horizontal position = track.Geometric(day.At(transits.front()));
    double elevation = position.elevation;
    if (refraction) elevation += RefractionDegrees(elevation, *refraction);
    return Noon{day.At(transits.front()), elevation, position.azimuth};
}

// The day's bounds, after every input has been checked.
struct Prepared {
    Status status = Status::Ok;
    Instant midnight, nextMidnight;
};

bool IsAltitude(double degrees) {
    return degrees >= -kMostAltitude && degrees <= kMostAltitude;
}
bool IsAzimuth(double degrees) {
    return degrees >= 0 && degrees <= 360;
}

Prepared Prepare(const Observer& observer, const Zone& zone, const CivilDate& localDate,
                 const Refraction& refraction, std::optional<double> altitude,
                 const EventOptions& options = {}) {
    Prepared prepared;
    const auto fail = [&](Status status) {
        prepared.status = status;
        return prepared;
    };
    if (const Status status = CheckObserver(observer); status != Status::Ok) return fail(status);
    if (const Status status = CheckRefraction(refraction); status != Status::Ok)
        return fail(status);
    if (altitude && !IsAltitude(*altitude)) return fail(Status::AltitudeOutOfRange);
    if (!std::all_of(options.altitudes.begin(), options.altitudes.end(), IsAltitude))
        return fail(Status::AltitudeOutOfRange);
    if (!std::all_of(options.azimuths.begin(), options.azimuths.end(), IsAzimuth))
        return fail(Status::AzimuthOutOfRange);
    if (!(options.dip >= 0 && options.dip <= kMostDip)) return fail(Status::DipOutOfRange);
    const Result<Instant> midnight = LocalMidnight(zone, localDate);
    if (!midnight) return fail(midnight.status);
    if (CheckInstant(*midnight) != Status::Ok) return fail(Status::DayOutOfRange);
    const Result<Instant> next = NextLocalMidnight(zone, localDate);
    if (!next) return fail(next.status);
    prepared.midnight = *midnight;
    prepared.nextMidnight = *next;
    return prepared;
}

}  // namespace

double DipOfHorizon(double height) {
    return height > 0 ? 1.76 / 60 * std::sqrt(height) : 0.0;
}

double SunriseAltitudeWithDip(double dip) {
    return kSunriseAltitude - dip;
}

Result<DayEvents> SunEvents(const Observer& observer, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options) {
    const Result<SunTrack> track =
        SunTrack::Make(observer, options.refraction, nullptr, options.dut1);
    if (!track) return {track.status, {}};
    SunTrack dayTrack = track.value;
    return SunEvents(dayTrack, zone, localDate, options);
}

Result<DayEvents> SunEvents(Track& track, const Zone& zone, const CivilDate& localDate,
                            const EventOptions& options) {
    const Observer& observer = track.observer();
    Prepared prepared =
        Prepare(observer, zone, localDate, options.refraction, options.customAltitude, options);
    if (prepared.status != Status::Ok) return {prepared.status, {}};
    Day day(track, prepared.midnight, prepared.nextMidnight);
    const Pieces pieces = PiecesOf(day);
    DayEvents events;
    events.midnight = prepared.midnight;
    events.nextMidnight = prepared.nextMidnight;
    events.sunrise = CrossingsOf(day, pieces, SunriseAltitudeWithDip(options.dip));
    events.civil = CrossingsOf(day, pieces, kCivilAltitude);
    events.nautical = CrossingsOf(day, pieces, kNauticalAltitude);
    events.astronomical = CrossingsOf(day, pieces, kAstronomicalAltitude);
    if (options.customAltitude) events.custom = CrossingsOf(day, pieces, *options.customAltitude);
    events.goldenLow = CrossingsOf<ToAMillisecond>(day, pieces, kGoldenLowAltitude);
    events.goldenHigh = CrossingsOf<ToAMillisecond>(day, pieces, kGoldenHighAltitude);
    for (const double altitude : options.altitudes)
        events.angles.push_back(CrossingsOf<ToAMillisecond>(day, pieces, altitude));
    if (!options.azimuths.empty() || options.horizon != nullptr) {
        const detail::DayCurve curve{prepared.midnight, day.length(),
                                     [&day](double x) { return day.Position(x); }, &pieces.ends,
                                     &pieces.elevations};
        events.passages = detail::FirstPassages(
            curve, options.azimuths, SunriseAltitudeWithDip(options.dip), options.refraction);
        if (options.horizon != nullptr)
            events.directSun = detail::DirectSunOf(curve, *options.horizon, options.refraction);
    }
    events.noon = TransitOf(day, track, options.refraction);
    return {Status::Ok, events};
}

Result<BodyDay> BodyEvents(Track& track, const Zone& zone, const CivilDate& localDate,
                           const AltitudeRule& rule, const Refraction& refraction) {
    Prepared prepared = Prepare(track.observer(), zone, localDate, refraction, rule.offset);
    if (prepared.status != Status::Ok) return {prepared.status, {}};
    Day day(track, prepared.midnight, prepared.nextMidnight);
    const Pieces pieces = PiecesOf(day);
    BodyDay events;
    events.midnight = prepared.midnight;
    events.nextMidnight = prepared.nextMidnight;
    events.crossings = CrossingsOf(day, pieces, rule);
    events.transit = TransitOf(day, track, refraction);
    return {Status::Ok, events};
}

Result<Crossings> AltitudeCrossings(const Observer& observer, const Zone& zone,
                                    const CivilDate& localDate, double altitude) {
    Prepared prepared = Prepare(observer, zone, localDate, std::nullopt, altitude);
    if (prepared.status != Status::Ok) return {prepared.status, {}};
    SunTrack track = SunTrack::Make(observer, std::nullopt).value;
    Day day(track, prepared.midnight, prepared.nextMidnight);
    return {Status::Ok, CrossingsOf(day, PiecesOf(day), altitude)};
}

}  // namespace azelo::precise
