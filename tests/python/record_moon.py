#!/usr/bin/python3
"""Records the moon's reference values for the Python module's tests from
PyEphem (Debian's python3-ephem), the same cases and the same TT as the
precise model's C++ tests (tests/precise/record_moon.py says how), as the
Python file the tests read; the tests themselves do not need PyEphem.

    /usr/bin/python3 tests/python/record_moon.py > tests/python/moon_reference.py
"""

import datetime
import importlib.util
import math
import pathlib
import sys

import ephem

here = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "precise"))  # record_moon imports record_reference
spec = importlib.util.spec_from_file_location("moon", here.parent / "precise" / "record_moon.py")
moon = importlib.util.module_from_spec(spec)
spec.loader.exec_module(moon)


def main():
    print('"""PyEphem\'s moon for the tests: written by record_moon.py, not by hand."""')
    print()
    print("import math")
    print()
    print("NONE = math.nan  # no such event that day")
    print()
    print("# lat, lon, height m, POSIX seconds, azimuth, elevation (degrees, topocentric,")
    print("# no refraction), distance km from the observer, illuminated fraction")
    print("POSITIONS = [")
    for lat, lon, height, when, what in moon.POSITIONS + moon.random_positions(12):
        t = moon.posix(when)
        o = moon.observer(lat, lon, height, t)
        o.date = moon.to_ephem(t - moon.shift(t))
        m = ephem.Moon(o)
        print("    (%r, %r, %r, %.3f, %.7f, %.7f, %.3f, %.6f),  # %s, %s" %
              (lat, lon, height, t, math.degrees(m.az), math.degrees(m.alt),
               m.earth_distance * moon.KM_PER_AU, m.phase / 100, when, what))
    print("]")
    print()
    print("# lat, lon, height m, zone, (year, month, day), then POSIX seconds and degrees:")
    print("# moonrise, its azimuth, transit, its true elevation, moonset, its azimuth")
    print("EVENTS = [")
    for lat, lon, height, zone, day, what in moon.EVENT_DAYS:
        start = moon.local_midnight(moon.zone_of(zone), day)
        nxt = datetime.date(*day) + datetime.timedelta(days=1)
        end = moon.local_midnight(moon.zone_of(zone), (nxt.year, nxt.month, nxt.day))
        s = moon.shift(start)
        o = moon.observer(lat, lon, height, start)
        o.horizon = "-0:34"
        body = ephem.Moon()
        values = []
        for which in ("rise", "transit", "set"):
            t = moon.first_event(o, body, start - s, end - s, which)
            if t is None:
                values += ["NONE", "NONE"]
                continue
            o.date = moon.to_ephem(t)
            body.compute(o)
            angle = math.degrees(body.alt if which == "transit" else body.az)
            values += ["%.3f" % (t + s), "%.3f" % angle]
        print("    (%r, %r, %r, %r, %r, (%s)),  # %s" %
              (lat, lon, height, zone, day, ", ".join(values), what))
    print("]")
    print()
    print("# The phases in the 40 days from 2026-01-01T00:00Z: 0 new, 1 first quarter,")
    print("# 2 full, 3 last quarter, and the POSIX seconds of each")
    begin = moon.posix("2026/1/1")
    found = []
    for kind, finder in enumerate(moon.PHASE_FINDERS):
        d = finder(moon.to_ephem(begin - 60))
        while True:
            t = moon.posix(d)
            t += ephem.delta_t(d) - moon.our_tt_minus_utc(t)
            if t >= begin + 40 * 86400:
                break
            found.append((t, kind))
            d = finder(ephem.Date(d + 1))
    print("PHASES = [")
    for t, kind in sorted(found):
        print("    (%d, %.2f),  # %s" % (kind, t, moon.to_ephem(t)))
    print("]")


if __name__ == "__main__":
    main()
