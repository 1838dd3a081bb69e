// The moon's chain: ERFA's eraMoon98 to the geocentric apparent place of date,
// then the sun's own parallax, horizon and refraction steps; its light from
// the sun-moon-earth triangle; its phases by a bracketing root finder.
#include "precise/moon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>

#include "precise/detail/horizon.hpp"
#include "precise/detail/node_window.hpp"
#include "precise/detail/of_date.hpp"

namespace azelo::precise {

namespace {

constexpr double kKmPerAu = ERFA_DAU / 1000;
// The obliquity whose ecliptic tells waxing from waning; the phases themselves
// are solved on the true ecliptic of date.
constexpr double kMeanObliquity = 23.4393 * ERFA_DD2R;

struct Vector {
    double x, y, z;
};
Vector VectorOf(const ApparentSun& body) {
    const double c = std::cos(body.declination);
    return {body.distance * c * std::cos(body.rightAscension),
            body.distance * c * std::sin(body.rightAscension),
            body.distance * std::sin(body.declination)};
}
double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Ecliptic longitude, radians, of an equatorial vector on an ecliptic of the obliquity.
double EclipticLongitude(const Vector& v, double obliquity) {
    return std::atan2(v.y * std::cos(obliquity) + v.z * std::sin(obliquity), v.x);
}

// The moon's ecliptic longitude minus the sun's on the true ecliptic of date
// at t, radians, 0..2pi, from their places of date.
double ElongationOfDate(Instant t, const ApparentSun& moon, const ApparentSun& sun) {
    const auto [tt1, tt2] = detail::TerrestrialTime(detail::SplitUtc(t));
    double dpsi, deps;
    eraNut00b(tt1, tt2, &dpsi, &deps);
    const double obliquity = eraObl06(tt1, tt2) + deps;
    return eraAnp(EclipticLongitude(VectorOf(moon), obliquity) -
                  EclipticLongitude(VectorOf(sun), obliquity));
}

// The elongation through the full chains, and the moon's geocentric distance in km.
struct Elongation {
    double angle;
    double distance;
};
Elongation ElongationAt(Instant t) {
    const ApparentSun moon = ApparentMoonAt(t);
    return {ElongationOfDate(t, moon, ApparentSunAt(t)), moon.distance * kKmPerAu};
}

// The topocentric place of a geocentric apparent moon at the apparent sidereal
// time `sidereal` (radians at Greenwich): its true position, distance and
// diameter; the light is left at its defaults.
MoonPlace Topocentric(const detail::ObserverPlace& place, double sidereal,
                      const ApparentSun& moon) {
    MoonPlace result;
    double distance = 0;
    result.position = ToHorizon(place, sidereal, moon, distance);
    result.distance = distance * kKmPerAu;
    // asin of at most 0.0047 by its series, within 1e-15.
    const double x = kMoonRadiusKm / result.distance, x2 = x * x;
    result.diameter = 2 * x * (1 + x2 * (1.0 / 6 + x2 * (3.0 / 40))) * ERFA_DR2D;
    return result;
}

// The quarter (0 new .. 3 last) an elongation in radians has passed last.
int QuarterOf(double elongation) {
    return static_cast<int>(std::floor(elongation / (ERFA_DPI / 2))) % 4;
}

}  // namespace

ApparentSun ApparentMoonAt(Instant t) {
    const detail::TwoPartDate utc = detail::SplitUtc(t);
    const auto [tt1, tt2] = detail::TerrestrialTime(utc);
    double pv[2][3];
    eraMoon98(tt1, tt2, pv);  // geocentric, GCRS, au and au/day
    // Where the moon was when the light left it: back along its velocity.
    const double lightDays = eraPm(pv[0]) * ERFA_AULT / ERFA_DAYSEC;
    double seen[3];
    eraPpsp(pv[0], -lightDays, pv[1], seen);
    return detail::PlaceOfDate(seen, eraPm(pv[0]), utc, {tt1, tt2});
}

MoonLight MoonLightOf(const ApparentSun& moon, const ApparentSun& sun) {
    const Vector m = VectorOf(moon), s = VectorOf(sun);
    const Vector moonToSun{s.x - m.x, s.y - m.y, s.z - m.z};
    const double cosPhase =
        -Dot(m, moonToSun) / (moon.distance * std::sqrt(Dot(moonToSun, moonToSun)));
    MoonLight light;
    light.illumination = (1 + cosPhase) / 2;
    // East of the sun along the ecliptic: the turn from the sun to the moon,
    // s x m, then points to the ecliptic's north pole, (0, -sin e, cos e).
    const double turnY = s.z * m.x - s.x * m.z, turnZ = s.x * m.y - s.y * m.x;
    light.waxing = turnZ * std::cos(kMeanObliquity) - turnY * std::sin(kMeanObliquity) > 0;
    return light;
}

double MoonRiseAltitude(double distance) {
    return -34.0 / 60 - std::asin(kMoonRadiusKm / (distance * kKmPerAu)) * ERFA_DR2D;
}

// The mean lunar day: the mean solar day over 1 - 1 / 29.530589, the moon's
// synodic month in days, which its hour angle loses: 24 h 50.47 min.
const Body kMoon{ApparentMoonAt, std::chrono::hours{5}, Seconds{89428.3}, MoonRiseAltitude,
                 nullptr};

Result<MoonPlace> MoonPosition(const Observer& observer, Instant t, const Refraction& refraction,
                               double dut1) {
    const Status status = detail::CheckPosition(observer, t, refraction, dut1);
    if (status != Status::Ok) return {status, {}};
    const detail::TwoPartDate utc = detail::SplitUtc(t);
    const ApparentSun moon = ApparentMoonAt(t);
    const double era = eraEra00(utc.day, utc.fraction + dut1 / ERFA_DAYSEC);
    MoonPlace place = Topocentric(PlaceOf(observer), era + moon.siderealMinusEra, moon);
    if (refraction)
        place.position.elevation += RefractionDegrees(place.position.elevation, *refraction);
    place.light = MoonLightOf(moon, ApparentSunAt(t));
    return {Status::Ok, place};
}

double PhaseAngle(const MoonLight& light) {
    return std::acos(std::clamp(2 * light.illumination - 1, -1.0, 1.0)) * ERFA_DR2D;
}

std::string_view PhaseName(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::New:
            return "new moon";
        case MoonPhase::FirstQuarter:
            return "first quarter";
        case MoonPhase::Full:
            return "full moon";
        case MoonPhase::LastQuarter:
            return "last quarter";
    }
    return "";
}

std::string_view PhaseBetween(const MoonLight& light) {
    if (light.waxing) return light.illumination < 0.5 ? "waxing crescent" : "waxing gibbous";
    return light.illumination < 0.5 ? "waning crescent" : "waning gibbous";
}

Result<std::vector<PhaseInstant>> MoonPhases(Instant from, Instant to) {
    using namespace std::chrono;
    static const Instant end{sys_days{year{kLastYear + 1} / January / 1}};
    const bool toInRange = CheckInstant(to) == Status::Ok || to == end;
    if (CheckInstant(from) != Status::Ok || !toInRange) return {Status::InstantOutOfRange, {}};
    std::vector<PhaseInstant> phases;
    if (!(from < to)) return {Status::Ok, phases};
    // The elongation grows by 10 to 15 degrees a day: samples three days apart
    // never step over a quarter, and each quarter between two is bracketed.
    constexpr double kStep = 3 * ERFA_DAYSEC;
    const double quarter = ERFA_DPI / 2;
    Instant a = from - Seconds{ERFA_DAYSEC};
    double before = ElongationAt(a).angle;
    while (a < to) {
        const Instant b = a + Seconds{kStep};
        double after = ElongationAt(b).angle;
        if (after < before) after += 2 * ERFA_DPI;
        for (int k = static_cast<int>(std::floor(before / quarter)) + 1; k * quarter <= after;
             ++k) {
            const double target = k * quarter;
            const auto f = [&](double x) {
                return eraAnpm(ElongationAt(a + Seconds{x}).angle - target);
            };
            std::uintmax_t iterations = 60;
            const auto bracket = boost::math::tools::toms748_solve(
                f, 0.0, kStep, eraAnpm(before - target), eraAnpm(after - target),
                [](double x, double y) { return std::abs(y - x) < 0.05; }, iterations);
            const Instant t = a + Seconds{(bracket.first + bracket.second) / 2};
            if (t >= from && t < to)
                phases.push_back({static_cast<MoonPhase>(k % 4), t, ElongationAt(t).distance});
        }
        a = b;
        before = eraAnp(after);
    }
    return {Status::Ok, phases};
}

Result<MoonTrack> MoonTrack::Make(const Observer& observer, const Refraction& refraction,
                                  const Nodes* sharedMoon, const Nodes* sharedSun, double dut1) {
    const Result<Track> moon = Track::Make(kMoon, observer, refraction, sharedMoon, dut1);
    if (!moon) return {moon.status, {}};
    MoonTrack track;
    track.moon_ = moon.value;
    track.sun_ = Track::Make(kSun, observer, refraction, sharedSun, dut1).value;
    track.refraction_ = refraction;
    track.dut1_ = dut1;
    track.place_ = PlaceOf(observer);
    return {Status::Ok, track};
}

Result<MoonPlace> MoonTrack::At(Instant t, double dut1) {
    if (const Status status = CheckInstant(t); status != Status::Ok) return {status, {}};
    const ApparentSun moon = moon_.ApparentAt(t);
    MoonPlace place = Topocentric(place_, detail::Sidereal(t + Seconds{dut1}, moon), moon);
    if (refraction_)
        place.position.elevation += RefractionDegrees(place.position.elevation, *refraction_);
    place.light = MoonLightOf(moon, sun_.ApparentAt(t));
    return {Status::Ok, place};
}

Result<MoonDay> MoonEvents(MoonTrack& track, const Zone& zone, const CivilDate& localDate,
                           const MoonEventOptions& options) {
    const Result<BodyDay> day = BodyEvents(track.moon(), zone, localDate,
                                           {-options.dip, MoonRiseAltitude}, options.refraction);
    if (!day) return {day.status, {}};
    MoonDay result;
    result.midnight = day->midnight;
    result.nextMidnight = day->nextMidnight;
    result.riseSet = day->crossings;
    result.transit = day->transit;
    // Noon in a gap of the clock moves forward by the gap; a date without a
    // noon at all (it lasts no time) takes its midnight.
    const Result<Instant> noon = FromLocal(zone, {localDate, 12, 0, 0});
    const Instant lit = noon && noon.value < day->nextMidnight ? noon.value : day->midnight;
    result.noonLight = MoonLightOf(track.moon().ApparentAt(lit), track.sun().ApparentAt(lit));
    // The elongation only grows: a quarter passed between the midnights is
    // the date's principal phase.
    const auto elongation = [&](Instant t) {
        return ElongationOfDate(t, track.moon().ApparentAt(t), track.sun().ApparentAt(t));
    };
    const int before = QuarterOf(elongation(day->midnight));
    const int after = QuarterOf(elongation(day->nextMidnight));
    result.phase =
        before != after ? PhaseName(static_cast<MoonPhase>(after)) : PhaseBetween(result.noonLight);
    return {Status::Ok, result};
}

}  // namespace azelo::precise
