// Interpolation of a body's apparent place between nodes its spacing apart on
// UTC: the four nodes around an instant give a cubic (Lagrange) in each quantity.
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

#include "precise/detail/horizon.hpp"
#include "precise/detail/node_window.hpp"
#include "precise/events.hpp"
#include "precise/position.hpp"
#include "precise/sun_nodes.hpp"

namespace azelo::precise {

namespace {

constexpr double kJ2000Posix = 946728000;  // 2000-01-01T12:00:00Z

double SunRiseAltitude(double) {
    return kSunriseAltitude;
}

}  // namespace

const Body kSun{ApparentSunAt, SunTrack::kNodeSpacing, Seconds{ERFA_DAYSEC}, SunRiseAltitude,
                SunPreparedNodes};

namespace detail {

void Unwrap(NodeWindow& window) {
    for (std::size_t i = 1; i < window.size(); ++i)
        window[i].rightAscension = window[i - 1].rightAscension +
                                   eraAnpm(window[i].rightAscension - window[i - 1].rightAscension);
}

ApparentPlace Interpolate(const NodeWindow& window, double u) {
    // Lagrange weights of the nodes at -1, 0, 1, 2 for the point u.
    const double um1 = u - 1, um2 = u - 2, up1 = u + 1;
    const double w[4] = {-u * um1 * um2 / 6, up1 * um1 * um2 / 2, -up1 * u * um2 / 2,
                         up1 * u * um1 / 6};
    ApparentPlace sun{0, 0, 0, 0};
    for (std::size_t i = 0; i < window.size(); ++i) {
        sun.rightAscension += w[i] * window[i].rightAscension;
        sun.declination += w[i] * window[i].declination;
        sun.distance += w[i] * window[i].distance;
        sun.siderealMinusEra += w[i] * window[i].siderealMinusEra;
    }
    return sun;
}

double Sidereal(Instant t, const ApparentPlace& sun) {
    // The earth rotation angle of UT1 = UTC, from days since J2000.0: eraEra00's
    // own arithmetic for eraEra00(ERFA_DJ00, days), to the bit, with its two
    // fmod(x, 1.0) as x - trunc(x) (both exact; fmod costs a step per binary
    // digit of a day number in the millions).
    const double days = (t.time_since_epoch().count() - kJ2000Posix) / ERFA_DAYSEC;
    const double t0 =
        days < ERFA_DJ00 ? days + (ERFA_DJ00 - ERFA_DJ00) : ERFA_DJ00 + (days - ERFA_DJ00);
    const double f = (days - std::trunc(days)) + 0.0;  // fmod(ERFA_DJ00, 1.0) is 0
    const double era = eraAnp(ERFA_D2PI * (f + 0.7790572732640 + 0.00273781191135448 * t0));
    return era + sun.siderealMinusEra;
}

}  // namespace detail

Result<Track> Track::Make(const Body& body, const Observer& observer, const Refraction& refraction,
                          const SunNodes* shared, double dut1) {
    Status status = CheckObserver(observer);
    if (status == Status::Ok) status = CheckRefraction(refraction);
    if (status == Status::Ok) status = CheckDut1(dut1);
    if (status != Status::Ok) return {status, {}};
    Track track;
    track.body_ = &body;
    track.spacing_ = body.nodeSpacing.count();
    track.observer_ = observer;
    track.refraction_ = refraction;
    track.dut1_ = dut1;
    track.place_ = PlaceOf(observer);
    track.shared_ = shared != nullptr && &shared->body() == &body ? shared : nullptr;
    if (body.prepared != nullptr) track.prepared_ = body.prepared();
    return {Status::Ok, track};
}

Result<SunTrack> SunTrack::Make(const Observer& observer, const Refraction& refraction,
                                const SunNodes* shared, double dut1) {
    Result<Track> track = Track::Make(kSun, observer, refraction, shared, dut1);
    SunTrack sun;
    static_cast<Track&>(sun) = track.value;
    return {track.status, sun};
}

const ApparentPlace* Track::Prepared(std::int64_t index) const {
    return prepared_.Find(index);
}

void Track::Load(std::int64_t firstNode) {
    if (loaded_ && firstNode == firstNode_) return;
    for (std::int64_t i = 0; i < 4; ++i) {
        const std::int64_t index = firstNode + i;
        if (const ApparentPlace* prepared = Prepared(index)) {
            window_[static_cast<std::size_t>(i)] = *prepared;
            continue;
        }
        Node& node = cache_[static_cast<std::size_t>(index) & (kCacheSize - 1)];
        // Shared nodes hold the very values this would compute.
        if (!node.valid || node.index != index)
            node = {index, true,
                    shared_ && shared_->Has(index)
                        ? shared_->Node(index)
                        : body_->ephemeris(detail::NodeTime(index, spacing_))};
        window_[static_cast<std::size_t>(i)] = node.place;
    }
    detail::Unwrap(window_);
    firstNode_ = firstNode;
    loaded_ = true;
}

ApparentPlace Track::ApparentAt(Instant t) {
    return Interpolate(t, false);
}

ApparentPlace Track::Interpolate(Instant t, bool mayGoDirect) {
    const double s = t.time_since_epoch().count() / spacing_;
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    if (!(std::abs(s) < 1e7)) return {kNan, kNan, kNan, kNan};  // NaN, or no calendar's year
    const double k = std::floor(s);
    const std::int64_t firstNode = static_cast<std::int64_t>(k) - 1;
    if (mayGoDirect && !(loaded_ && firstNode == firstNode_)) {
        // For a row, a window that would need two or more new nodes is loaded only
        // when it is asked for a second time: rows days apart cost one direct
        // chain each, never four nodes.
        int missing = 0;
        for (std::int64_t index = firstNode; index < firstNode + 4; ++index) {
            const Node& node = cache_[static_cast<std::size_t>(index) & (kCacheSize - 1)];
            missing += (!node.valid || node.index != index) && Prepared(index) == nullptr;
        }
        if (missing >= 2 && !(lastMiss_ && *lastMiss_ == firstNode)) {
            lastMiss_ = firstNode;
            return body_->ephemeris(t);
        }
    }
    Load(firstNode);
    return detail::Interpolate(window_, s - k);  // 0 <= s - k < 1 between nodes 1 and 2
}

Horizontal Track::Geometric(Instant t) {
    const ApparentPlace sun = ApparentAt(t);
    return ToHorizon(place_, detail::Sidereal(t + Seconds{dut1_}, sun), sun);
}

Horizontal Track::Geometric(Instant t, double& distance) {
    const ApparentPlace place = ApparentAt(t);
    return ToHorizon(place_, detail::Sidereal(t + Seconds{dut1_}, place), place, distance);
}

double Track::HourAngle(Instant t) {
    const ApparentPlace sun = ApparentAt(t);
    return eraAnpm(detail::Sidereal(t + Seconds{dut1_}, sun) + place_.longitude -
                   sun.rightAscension);
}

Result<Horizontal> Track::At(Instant t, SunDirection& direction) {
    const Status status = CheckInstant(t);
    if (status != Status::Ok) return {status, {}};
    const ApparentPlace sun = Interpolate(t, true);
    Horizontal position =
        ToHorizon(place_, detail::Sidereal(t + Seconds{dut1_}, sun), sun, direction);
    if (refraction_) Refract(*refraction_, position, direction);
    return {Status::Ok, position};
}

Result<Horizontal> Track::At(Instant t) {
    const Status status = CheckInstant(t);
    if (status != Status::Ok) return {status, {}};
    const ApparentPlace sun = Interpolate(t, true);
    Horizontal position = ToHorizon(place_, detail::Sidereal(t + Seconds{dut1_}, sun), sun);
    if (refraction_) position.elevation += RefractionDegrees(position.elevation, *refraction_);
    return {Status::Ok, position};
}

}  // namespace azelo::precise
