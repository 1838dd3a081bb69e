// Interpolation of the apparent sun between nodes, kNodeSpacing apart on UTC:
// the four nodes around an instant give a cubic (Lagrange) in each quantity.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/horizon.hpp"
#include "precise/position.hpp"

namespace azelo::precise {

namespace {

constexpr double kSpacing = std::chrono::duration<double>(SunTrack::kNodeSpacing).count();

Instant NodeTime(std::int64_t index) {
    return Instant{Seconds{static_cast<double>(index) * kSpacing}};
}

}  // namespace

Result<SunTrack> SunTrack::Make(const Observer& observer, const Refraction& refraction) {
    Status status = CheckObserver(observer);
    if (status == Status::Ok) status = CheckRefraction(refraction);
    if (status != Status::Ok) return {status, {}};
    SunTrack track;
    track.observer_ = observer;
    track.refraction_ = refraction;
    track.place_ = PlaceOf(observer);
    return {Status::Ok, track};
}

void SunTrack::Load(std::int64_t firstNode) {
    if (loaded_ && firstNode == firstNode_) return;
    // Keep the nodes that the new window shares with the old one.
    const std::int64_t shift = firstNode - firstNode_;
    if (loaded_ && shift > 0 && shift < 4) {
        for (std::int64_t i = 0; i + shift < 4; ++i) nodes_[i] = nodes_[i + shift];
        for (std::int64_t i = 4 - shift; i < 4; ++i)
            nodes_[i] = ApparentSunAt(NodeTime(firstNode + i));
    } else if (loaded_ && shift < 0 && shift > -4) {
        for (std::int64_t i = 3; i + shift >= 0; --i) nodes_[i] = nodes_[i + shift];
        for (std::int64_t i = 0; i < -shift; ++i)
            nodes_[i] = ApparentSunAt(NodeTime(firstNode + i));
    } else {
        for (std::int64_t i = 0; i < 4; ++i) nodes_[i] = ApparentSunAt(NodeTime(firstNode + i));
    }
    // Right ascension runs through 2 pi once a year: keep it continuous.
    for (int i = 1; i < 4; ++i)
        nodes_[i].rightAscension = nodes_[i - 1].rightAscension +
                                   eraAnpm(nodes_[i].rightAscension - nodes_[i - 1].rightAscension);
    firstNode_ = firstNode;
    loaded_ = true;
}

ApparentSun SunTrack::ApparentAt(Instant t) {
    const double s = t.time_since_epoch().count() / kSpacing;
    const double k = std::floor(s);
    Load(static_cast<std::int64_t>(k) - 1);
    const double u = s - k;  // 0 <= u < 1 between nodes 1 and 2
    // Lagrange weights of the nodes at -1, 0, 1, 2 for the point u.
    const double um1 = u - 1, um2 = u - 2, up1 = u + 1;
    const double w[4] = {-u * um1 * um2 / 6, up1 * um1 * um2 / 2, -up1 * u * um2 / 2,
                         up1 * u * um1 / 6};
    ApparentSun sun{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        sun.rightAscension += w[i] * nodes_[i].rightAscension;
        sun.declination += w[i] * nodes_[i].declination;
        sun.distance += w[i] * nodes_[i].distance;
        sun.siderealMinusEra += w[i] * nodes_[i].siderealMinusEra;
    }
    return sun;
}

Horizontal SunTrack::Geometric(Instant t) {
    const ApparentSun sun = ApparentAt(t);
    // The earth rotation angle of UT1 = UTC, days from J2000.0 (2000-01-01T12:00Z).
    const double days = (t.time_since_epoch().count() - 946728000.0) / 86400;
    const double era = eraEra00(ERFA_DJ00, days);
    return ToHorizon(place_, era + sun.siderealMinusEra, sun);
}

double SunTrack::GeometricElevation(Instant t) {
    return Geometric(t).elevation;
}

Result<Horizontal> SunTrack::At(Instant t) {
    const Status status = CheckInstant(t);
    if (status != Status::Ok) return {status, {}};
    Horizontal position = Geometric(t);
    if (refraction_) position.elevation += RefractionDegrees(position.elevation, *refraction_);
    return {Status::Ok, position};
}

}  // namespace azelo::precise
