#!/usr/bin/python3
"""Records the reference values of the planning events' tests from PyEphem
(Debian's python3-ephem) and writes them as the C++ header the tests read.

    /usr/bin/python3 tests/precise/record_planning.py > tests/precise/planning_reference.hpp
    clang-format -i tests/precise/planning_reference.hpp

Angles: the first rising and setting of the sun's centre through a true
altitude (pressure 0) between local midnight and the next. Azimuths: the first
moment the sun's azimuth passes the given one with its centre above the
sunrise altitude of a level horizon, found on PyEphem's positions by a search every minute and
bisection to a millisecond.
"""

import math

import ephem

from record_reference import day_span, first_crossing, observer, posix, to_ephem

SITES = [
    # lat, lon, height, zone, date, what it shows
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 6, 21), "Berlin, midsummer"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 12, 21), "Berlin, midwinter"),
    (-33.87, 151.21, 58, "Australia/Sydney", (2026, 10, 4), "Sydney, DST begins (23 h)"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 6, 21), "Tromso, polar day"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 11, 26), "Tromso, before the polar night"),
    (10.0, -84.0, 1100, "America/Costa_Rica", (2026, 6, 21), "Costa Rica, the azimuth turns"),
    (-0.18, -78.47, 2850, "America/Guayaquil", (2026, 3, 20), "Quito, through the zenith"),
]
ANGLES = [-4, 6, -2.5, 10.5, 45, 60]
AZIMUTHS = [0, 95, 135, 180, 270, 359.5]


def sunrise_altitude(height):
    """A level horizon's, whatever the height (the model's default dip of 0)."""
    return -0.8333


def first_passage(o, sun, azimuth, start, end, lowest):
    a = math.radians(azimuth)

    def at(t):
        o.date = to_ephem(t)
        sun.compute(o)
        return sun.az, sun.alt

    def off(t):
        az, alt = at(t)
        return math.cos(alt) * math.sin(az - a)

    t, before = start, off(start)
    while t < end:
        u = min(t + 60, end)
        after = off(u)
        if (before < 0) != (after < 0):
            lo, hi, flo = t, u, before
            while hi - lo > 0.001:
                mid = (lo + hi) / 2
                fm = off(mid)
                if (fm < 0) == (flo < 0):
                    lo, flo = mid, fm
                else:
                    hi = mid
            x = (lo + hi) / 2
            az, alt = at(x)
            if math.cos(az - a) > 0 and math.degrees(alt) > lowest:
                return x, math.degrees(alt)
        t, before = u, after
    return None


def main():
    print("// Reference values recorded from PyEphem %s (python3-ephem) by" % ephem.__version__)
    print("// record_planning.py beside this file, which writes this file anew.")
    print("#pragma once\n\n#include <array>\n\n#include \"tests/precise/reference_values.hpp\"\n")
    print("namespace azelo::precise::reference {\n")
    print("inline constexpr std::array<double, %d> kPlanningAngles = {%s};" %
          (len(ANGLES), ", ".join("%g" % a for a in ANGLES)))
    print("inline constexpr std::array<double, %d> kPlanningAzimuths = {%s};\n" %
          (len(AZIMUTHS), ", ".join("%g" % a for a in AZIMUTHS)))
    print("struct PlanningCase {")
    print("    double latitude, longitude, height;")
    print("    const char* zone;")
    print("    int year, month, day;")
    print("    // For each of kPlanningAngles: the first rise and set (POSIX seconds; NaN: none).")
    print("    std::array<std::array<double, 2>, %d> angles;" % len(ANGLES))
    print("    // For each of kPlanningAzimuths: the first passage and the true elevation then.")
    print("    std::array<std::array<double, 2>, %d> azimuths;" % len(AZIMUTHS))
    print("};\n")
    print("inline constexpr PlanningCase kPlanningDays[] = {")
    for lat, lon, height, zone, day, what in SITES:
        start, end = day_span(zone, day)
        o = observer(lat, lon, height)
        sun = ephem.Sun()
        angles = []
        for angle in ANGLES:
            pair = [first_crossing(o, sun, angle, start, end, rising) for rising in (True, False)]
            angles.append("{%s}" % ", ".join("NaN" if t is None else "%.2f" % t for t in pair))
        azimuths = []
        for azimuth in AZIMUTHS:
            found = first_passage(o, sun, azimuth, start, end, sunrise_altitude(height))
            azimuths.append("{NaN, NaN}" if found is None else "{%.2f, %.4f}" % found)
        print('    {%g, %g, %g, "%s", %d, %d, %d, {{%s}}, {{%s}}},  // %s' %
              (lat, lon, height, zone, *day, ", ".join(angles), ", ".join(azimuths), what))
    print("};\n")
    print("}  // namespace azelo::precise::reference")


if __name__ == "__main__":
    main()
