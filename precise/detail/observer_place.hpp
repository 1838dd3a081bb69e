// The observer's place, prepared once for the horizon transform. Internal to
// the module: a track keeps one, and only the model's own code reads it.
#pragma once

namespace azelo::precise::detail {

// East longitude in radians, the latitude's sine and cosine, and the
// geocentric position in the frame of the local meridian and the pole
// (astronomical units).
struct ObserverPlace {
    double longitude = 0;
    double sinLatitude = 0;
    double cosLatitude = 1;
    double x = 0;  // towards the equator on the local meridian
    double z = 0;  // towards the north pole
};

}  // namespace azelo::precise::detail
