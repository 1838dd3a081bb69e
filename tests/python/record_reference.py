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

print('"""PyEphem\'s sun for the tests: written by record_reference.py, not by hand."""')
print()
print("# lat, lon, height m, POSIX seconds, azimuth, elevation (degrees, topocentric,")
print("# apparent, no refraction), tolerance (degrees)")
print("POSITIONS = [")
for lat, lon, height, when, what in cases.POSITIONS + cases.random_positions(12):
    o = cases.observer(lat, lon, height)
    o.date = ephem.Date(when)
    sun = ephem.Sun(o)
    t = cases.posix(o.date)
    print("    (%r, %r, %r, %.3f, %.7f, %.7f, %.6f),  # %s, %s" %
          (lat, lon, height, t, math.degrees(sun.az), math.degrees(sun.alt),
           cases.tolerance(t), str(o.date), what))
print("]")
