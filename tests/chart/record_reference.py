#!/usr/bin/python3
"""Records the sun path diagram's reference positions from PyEphem (Debian's
python3-ephem) and writes them as the C++ header the tests read; the tests
themselves do not need PyEphem.

    /usr/bin/python3 tests/chart/record_reference.py > tests/chart/reference_points.hpp

Each case is a point the diagram must hold: a date path's sample (local
midnight plus a multiple of 4 minutes) or an hour line's point (a whole hour
of the zone's standard time), with the sun's centre, topocentric, apparent,
without refraction (pressure 0), as the precise model gives it.
"""

import ephem

EPOCH = ephem.Date("1970/1/1")
DT_OURS_AFTER_2017 = 69.184  # TT - UTC from the last leap second on
DT_PER_DEGREE = 0.0000114    # degrees of the sun's motion per second of Delta T

SITES = {
    "Berlin": (52.52, 13.405, 34, "Europe/Berlin"),
    "Sydney": (-33.87, 151.21, 58, "Australia/Sydney"),
    "Tromso": (69.65, 18.96, 10, "Europe/Oslo"),
}

# site, curve, UTC
CASES = [
    ("Berlin", "date:2026-06-21", "2026/6/21 04:00:00"),
    ("Berlin", "date:2026-06-21", "2026/6/21 10:00:00"),
    ("Berlin", "date:2026-06-21", "2026/6/21 17:36:00"),
    ("Berlin", "date:2026-12-21", "2026/12/21 08:00:00"),
    ("Berlin", "date:2026-12-21", "2026/12/21 11:04:00"),
    ("Berlin", "date:2026-03-21", "2026/3/21 06:00:00"),
    ("Berlin", "hour:09", "2026/1/1 08:00:00"),
    ("Berlin", "hour:09", "2026/4/15 08:00:00"),
    ("Berlin", "hour:09", "2026/8/1 08:00:00"),
    ("Berlin", "hour:15", "2026/10/30 14:00:00"),
    ("Sydney", "date:2026-12-21", "2026/12/21 00:00:00"),
    ("Sydney", "date:2026-06-21", "2026/6/21 03:00:00"),
    ("Sydney", "hour:12", "2026/7/1 02:00:00"),
    ("Sydney", "hour:12", "2026/1/10 02:00:00"),
    ("Tromso", "date:2026-06-21", "2026/6/20 23:00:00"),
    ("Tromso", "date:2026-06-21", "2026/6/21 11:00:00"),
]


def tolerance(d):
    """0.001 degrees, widened after 2017 by PyEphem's growing Delta T (ours stays)."""
    extra = DT_PER_DEGREE * max(0.0, ephem.delta_t(d) - DT_OURS_AFTER_2017)
    return 0.001 + extra


def main():
    print("// Reference positions recorded from PyEphem %s (python3-ephem) by" % ephem.__version__)
    print("// record_reference.py beside this file, which writes this file anew.")
    print("#pragma once")
    print()
    print("namespace azelo::chart::reference {")
    print()
    print("struct PointCase {")
    print("    const char* site;")
    print("    const char* curve;")
    print("    double posixSeconds;")
    print("    double azimuth, elevation;  // degrees, topocentric, apparent, no refraction")
    print("    double tolerance;           // degrees; wider after 2017 by PyEphem's Delta T")
    print("};")
    print()
    print("inline constexpr PointCase kPoints[] = {")
    for site, curve, when in CASES:
        lat, lon, height, _ = SITES[site]
        o = ephem.Observer()
        o.lat, o.lon = str(lat), str(lon)
        o.elevation = height
        o.pressure = 0
        o.date = ephem.Date(when)
        sun = ephem.Sun(o)
        seconds = (o.date - EPOCH) * 86400
        print('    {"%s", "%s", %.3f, %.7f, %.7f, %.6f},' % (
            site, curve, seconds, float(sun.az) * 180 / ephem.pi,
            float(sun.alt) * 180 / ephem.pi, tolerance(o.date)))
    print("};")
    print()
    print("}  // namespace azelo::chart::reference")


main()
