#!/usr/bin/python3
"""Records the reference values of the surface tests: the sun's position from
PyEphem (Debian's python3-ephem: topocentric, apparent, no refraction) and,
from it, a fixed surface's incidence angle and a single-axis tracker's
rotation and incidence, worked out here with the textbook scalar formulas
(the model uses vectors, so the two check each other). Writes the C++ header
the tests read; the tests themselves do not need PyEphem.

    /usr/bin/python3 tests/precise/record_surfaces.py > tests/precise/surface_reference.hpp
    clang-format -i tests/precise/surface_reference.hpp

Instants before 2017 only: after it PyEphem's Delta T drifts from the model's
and the positions alone would differ by more than the tolerance.
"""

import math

import ephem

EPOCH = ephem.Date("1970/1/1")


def posix(d):
    return (ephem.Date(d) - EPOCH) * 86400


def sun_at(lat, lon, height, when):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = height
    o.pressure = 0
    o.date = ephem.Date(when)
    sun = ephem.Sun(o)
    return posix(o.date), math.degrees(sun.az), math.degrees(sun.alt)


def incidence(azimuth, elevation, tilt, facing):
    """Duffie and Beckman's cos(theta) = cos Z cos b + sin Z sin b cos(A - g)."""
    z, b = math.radians(90 - elevation), math.radians(tilt)
    c = (math.cos(z) * math.cos(b) +
         math.sin(z) * math.sin(b) * math.cos(math.radians(azimuth - facing)))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def tracker(azimuth, elevation, axis, limit, gcr):
    """Rotation and incidence; None below the horizon."""
    if elevation < 0:
        return None
    z = math.radians(90 - elevation)
    r = math.atan2(math.sin(z) * math.sin(math.radians(azimuth - axis)), math.cos(z))
    if gcr is not None and gcr > 0 and math.cos(r) / gcr < 1:
        r -= math.copysign(math.acos(math.cos(r) / gcr), r)
    r = max(-math.radians(limit), min(math.radians(limit), r))
    rotation = math.degrees(r)
    # The panel as a fixed surface: tilted by |R| toward the side it turned to.
    facing = axis + (90 if rotation >= 0 else -90)
    return rotation, incidence(azimuth, elevation, abs(rotation), facing)


CASES = [
    # lat, lon, height, UTC, surface (tilt, facing), tracker (axis, limit, gcr), what it shows
    (52.52, 13.405, 34, "2016/6/21 11:00:00", (35, 180), (180, 90, None),
     "Berlin, summer noon, a roof to the south"),
    (52.52, 13.405, 34, "2016/6/21 04:30:00", (35, 180), (180, 60, 0.4),
     "Berlin, early morning: the tracker backtracks"),
    (52.52, 13.405, 34, "2016/6/21 06:30:00", (90, 90), (180, 45, None),
     "Berlin, morning: an east wall, the tracker at its limit"),
    (39.74, -105.18, 1830, "2015/10/17 19:30:30", (90, 270), (0, 90, None),
     "Golden, afternoon: a west wall, the axis to the north"),
    (39.74, -105.18, 1830, "2015/10/17 23:00:00", (20, 200), (0, 55, 0.35),
     "Golden, late afternoon: backtracking toward the west"),
    (-33.87, 151.21, 58, "2016/12/21 02:00:00", (30, 0), (0, 60, 0.5),
     "Sydney, summer noon: a panel to the north, sun high"),
    (-33.87, 151.21, 58, "2016/6/21 05:30:00", (30, 0), (90, 90, None),
     "Sydney, winter afternoon: the axis east-west"),
    (23.44, 0.0, 0, "2016/6/21 12:02:00", (180, 0), (180, 90, None),
     "Tropic of Cancer near the zenith: a face turned to the ground"),
    (0.0, 30.0, 0, "2016/3/20 07:00:00", (10, 90), (180, 90, 1.0),
     "the equator, morning: a ground cover of one keeps the panel flat"),
    (69.65, 18.96, 10, "2016/6/21 22:00:00", (60, 0), (180, 90, None),
     "Tromso, midnight sun to the north"),
    (52.52, 13.405, 34, "2016/12/21 23:00:00", (35, 180), (180, 90, 0.4),
     "Berlin, night: incidence only"),
    (-16.5, -68.15, 3640, "2016/8/1 14:00:00", (45, 315), (45, 50, 0.3),
     "La Paz at 3640 m, a skewed axis"),
]


def main():
    print("""// Reference values recorded by record_surfaces.py beside this file, which
// writes this file anew: the sun's position from PyEphem %s (python3-ephem)
// and the angles of a surface and a tracker worked out from it.
#pragma once

#include <limits>

namespace azelo::precise::reference {

struct SurfaceCase {
    double latitude, longitude, height;
    double posixSeconds;
    double azimuth, elevation;         // degrees, PyEphem, apparent, no refraction
    double tilt, facing;               // the fixed surface, degrees
    double axis, limit, groundCover;   // the tracker; groundCover 0: no backtracking
    double incidence;                  // degrees, the fixed surface
    double rotation, trackerIncidence; // degrees; NaN below the horizon
};

inline constexpr SurfaceCase kSurfaces[] = {""" % ephem.__version__)
    nan = "std::numeric_limits<double>::quiet_NaN()"
    for lat, lon, height, when, (tilt, facing), (axis, limit, gcr), what in CASES:
        t, az, el = sun_at(lat, lon, height, when)
        tracked = tracker(az, el, axis, limit, gcr)
        rotation, tracked_incidence = ("%.6f" % tracked[0], "%.6f" % tracked[1]) if tracked \
            else (nan, nan)
        print("    {%g, %g, %g, %.3f, %.7f, %.7f, %g, %g, %g, %g, %g, %.6f, %s, %s},  // %s, %s" %
              (lat, lon, height, t, az, el, tilt, facing, axis, limit, gcr or 0,
               incidence(az, el, tilt, facing), rotation, tracked_incidence, when, what))
    print("};")
    print()
    print("}  // namespace azelo::precise::reference")


main()
