#!/usr/bin/python3
"""Records the Python module's reference positions from PyEphem (Debian's
python3-ephem), the same cases as the precise model's C++ tests, as the
Python file the tests read; the tests themselves do not need PyEphem.

    /usr/bin/python3 tests/python/record_reference.py > tests/python/reference_values.py
"""

import importlib.util
import math
import pathlib

import ephem

here = pathlib.Path(__file__).resolve().parent
spec = importlib.util.spec_from_file_location("cases", here.parent / "precise" / "record_reference.py")
cases = importlib.util.module_from_spec(spec)
spec.loader.exec_module(cases)



def observed():
    """Each case with its observer at the instant, PyEphem's sun for it and
    the instant in POSIX seconds."""
    for lat, lon, height, when, what in cases.POSITIONS + cases.random_positions(12):
        o = cases.observer(lat, lon, height)
        o.date = ephem.Date(when)
        yield lat, lon, height, what, o, ephem.Sun(o), cases.posix(o.date)


print('"""PyEphem\'s sun for the tests: written by record_reference.py, not by hand."""')
print()
print("# lat, lon, height m, POSIX seconds, azimuth, elevation (degrees, topocentric,")
print("# apparent, no refraction), tolerance (degrees)")
print("POSITIONS = [")
for lat, lon, height, what, o, sun, t in observed():
    print("    (%r, %r, %r, %.3f, %.7f, %.7f, %.6f),  # %s, %s" %
          (lat, lon, height, t, math.degrees(sun.az), math.degrees(sun.alt),
           cases.tolerance(t), str(o.date), what))
print("]")

# The solar quantities at the same cases: geocentric apparent declination,
# the local apparent hour angle (the local apparent sidereal time minus the
# apparent right ascension), the equation of time from Greenwich's hour angle
# and the earth-sun distance (from the earth's centre: a body computed for a
# date alone, where one computed for an observer gives the distance from it).
print()
print("# lat, lon, POSIX seconds, declination (degrees), hour angle (degrees),")
print("# equation of time (minutes), distance (AU), tolerance (degrees)")
print("GEOMETRY = [")
for lat, lon, height, what, o, sun, t in observed():
    hour_angle = math.degrees(ephem.degrees(o.sidereal_time() - sun.g_ra).znorm)
    greenwich = cases.observer(0, 0, 0)
    greenwich.date = o.date
    solar = math.degrees(greenwich.sidereal_time() - sun.g_ra) + 180
    mean = (t % 86400) / 240
    equation = ((solar - mean + 180) % 360 - 180) * 4
    distance = ephem.Sun(o.date).earth_distance
    print("    (%r, %r, %.3f, %.7f, %.7f, %.6f, %.9f, %.6f),  # %s" %
          (lat, lon, t, math.degrees(sun.g_dec), hour_angle, equation, distance,
           cases.tolerance(t), what))
print("]")
