#include "precise/detail/horizon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace azelo::precise {

detail::ObserverPlace PlaceOf(const Observer& observer) {
    const double longitude = observer.longitude * ERFA_DD2R;
    const double latitude = observer.latitude * ERFA_DD2R;
    double xyz[3];  // metres, terrestrial frame
    eraGd2gc(ERFA_WGS84, longitude, latitude, observer.height, xyz);
    return {longitude, std::sin(latitude), std::cos(latitude),
            std::hypot(xyz[0], xyz[1]) / ERFA_DAU, xyz[2] / ERFA_DAU};
}

LocalVector TopocentricVector(const detail::ObserverPlace& place, double sidereal,
                              const ApparentPlace& body) {
    // The body's geocentric vector in the frame of the local meridian (x), the
    // west point's opposite (y, east) and the pole (z), minus the observer's own
    // position: the topocentric vector, so parallax costs no trigonometry. Then
    // eraHd2ae's rotation into north, east and up, done on the vector.
    const double hourAngle = sidereal + place.longitude - body.rightAscension;
    const double cosDec = std::cos(body.declination);
    const double x = body.distance * cosDec * std::cos(hourAngle) - place.x;
    const double y = -body.distance * cosDec * std::sin(hourAngle);
    const double z = body.distance * std::sin(body.declination) - place.z;
    return {z * place.cosLatitude - x * place.sinLatitude, y,
            x * place.cosLatitude + z * place.sinLatitude};
}

namespace {

// The position, and its direction as a unit vector when one is asked for.
Horizontal Topocentric(const detail::ObserverPlace& place, double sidereal,
                       const ApparentPlace& sun, SunDirection* direction,
                       double* distance = nullptr) {
    const auto [north, y, up] = TopocentricVector(place, sidereal, sun);
    double azimuth = std::atan2(y, north) * ERFA_DR2D;
    if (azimuth < 0) azimuth += 360;
    if (azimuth >= 360) azimuth -= 360;  // -tiny + 360 can round to 360
    const double level = std::hypot(north, y);
    const double elevation = std::atan2(up, level) * ERFA_DR2D;
    if (direction != nullptr) {
        const double length = std::hypot(level, up);
        *direction = {y / length, north / length, up / length, level / length, azimuth, elevation};
    }
    if (distance != nullptr) *distance = std::hypot(level, up);
    return {azimuth, elevation};
}

}  // namespace

Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal,
                     const ApparentPlace& sun) {
    return Topocentric(place, sidereal, sun, nullptr);
}

Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal, const ApparentPlace& sun,
                     SunDirection& direction) {
    return Topocentric(place, sidereal, sun, &direction);
}

Horizontal ToHorizon(const detail::ObserverPlace& place, double sidereal, const ApparentPlace& body,
                     double& distance) {
    return Topocentric(place, sidereal, body, nullptr, &distance);
}

void Refract(const Atmosphere& air, Horizontal& position, SunDirection& direction) {
    const double lift = RefractionDegrees(position.elevation, air);
    position.elevation += lift;
    // The vector turned up by the refraction, at most about a degree: its
    // sine and cosine from their series, within 1e-11.
    const double r = lift * ERFA_DD2R, r2 = r * r;
    const double sinR = r * (1 - r2 / 6 * (1 - r2 / 20)), cosR = 1 - r2 / 2 * (1 - r2 / 12);
    const double level = direction.level * cosR - direction.up * sinR;
    const double scale = direction.level > 0 ? level / direction.level : 0;
    direction.up = direction.up * cosR + direction.level * sinR;
    direction.east *= scale;
    direction.north *= scale;
    direction.level = level;
    direction.elevation = position.elevation;
}

}  // namespace azelo::precise
