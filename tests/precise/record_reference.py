#!/usr/bin/python3
"""Records the reference values of the precise model's tests from PyEphem
(Debian's python3-ephem) and writes them as the C++ header the tests read;
the tests themselves do not need PyEphem.

    /usr/bin/python3 tests/precise/record_reference.py > tests/precise/reference_values.hpp
    clang-format -i tests/precise/reference_values.hpp

Positions: the sun's centre, topocentric, apparent, without refraction
(pressure 0). Events: the same horizons as the model (the sunrise altitude
of a level horizon, whatever the height), the sun's centre (use_center),
searched from the local midnight to the next. Sunrise and sunset at a
height: PyEphem's own rule, the upper limb at -0:34 (pressure 0, for those
34' are the refraction already; PyEphem would refract them once more), on a
level horizon and on a sea-level one lowered by its dip.
"""

import datetime
import math
import random
import zoneinfo

import ephem

EPOCH = ephem.Date("1970/1/1")
DT_OURS_AFTER_2017 = 69.184  # TT - UTC from the last leap second on
DT_PER_DEGREE = 0.0000114    # degrees of the sun's motion per second of Delta T


def posix(d):
    return (ephem.Date(d) - EPOCH) * 86400


def to_ephem(seconds):
    return ephem.Date(EPOCH + seconds / 86400)


def observer(lat, lon, height):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = height
    o.pressure = 0
    return o


def tolerance(seconds):
    """0.001 degrees, widened after 2017 by PyEphem's growing Delta T (ours stays)."""
    d = to_ephem(seconds)
    extra = 0.0
    if d > ephem.Date("2017/1/1"):
        extra = DT_PER_DEGREE * max(0.0, ephem.delta_t(d) - DT_OURS_AFTER_2017)
    return 0.001 + extra


POSITIONS = [
    # lat, lon, height, UTC, what it shows
    (52.52, 13.405, 34, "2026/6/21 11:00:00", "Berlin, high summer sun"),
    (52.52, 13.405, 34, "2026/6/21 02:45:00", "Berlin, at sunrise"),
    (52.52, 13.405, 34, "2026/6/21 02:55:00", "Berlin, just above the horizon"),
    (-33.87, 151.21, 58, "2026/12/21 02:00:00", "Sydney, summer"),
    (-33.87, 151.21, 58, "2026/6/21 07:00:00", "Sydney, low winter sun"),
    (23.44, 0.0, 0, "2026/6/21 12:01:45", "Tropic of Cancer, near the zenith"),
    (-23.44, 0.0, 0, "2026/12/21 11:58:20", "Tropic of Capricorn, near the zenith"),
    (0.0, 0.0, 0, "2026/3/20 12:07:00", "equator at the equinox, near the zenith"),
    (69.65, 18.96, 10, "2026/6/21 23:00:00", "Tromso, midnight sun"),
    (69.65, 18.96, 10, "2026/12/21 11:00:00", "Tromso, polar night"),
    (78.22, 15.65, 0, "2026/4/17 22:10:00", "Svalbard, grazing the horizon"),
    (-77.85, 166.67, 24, "2026/12/21 00:00:00", "McMurdo, polar day"),
    (90.0, 0.0, 0, "2026/6/21 00:00:00", "north pole"),
    (-90.0, 0.0, 2835, "2026/1/1 06:00:00", "south pole, on the ice"),
    (89.9, 45.0, 0, "2026/3/20 18:00:00", "near the north pole at the equinox"),
    (51.48, 0.0, 0, "1900/1/1 00:00:00", "Greenwich, the first instant"),
    (51.48, 0.0, 0, "1900/6/21 12:00:00", "Greenwich, 1900"),
    (40.0, -105.0, 1600, "1955/7/4 18:00:00", "before the leap-second table"),
    (35.68, 139.69, 40, "1972/6/30 23:59:59", "before the first leap second"),
    (-12.05, -77.04, 150, "2016/12/31 23:59:59", "before the last leap second"),
    (-12.05, -77.04, 150, "2017/1/1 00:00:00", "after the last leap second"),
    (0.0, 180.0, 0, "2000/1/1 12:00:00", "J2000, on the date line"),
    (0.0, -180.0, 0, "2000/1/1 12:00:00", "J2000, the date line from the west"),
    (-18.14, 178.44, 5, "2050/12/31 23:00:00", "Fiji, 2050"),
    (64.15, -21.94, 20, "2099/6/21 12:00:00", "Reykjavik, 2099"),
    (-54.8, -68.3, 0, "2100/12/31 23:59:59", "Ushuaia, the last instant"),
    (-16.5, -68.15, 3640, "2026/8/1 14:00:00", "La Paz, 3640 m"),
    (27.99, 86.93, 8848, "2026/5/29 06:30:00", "Everest, 8848 m"),
    (31.5, 35.5, -430, "2026/1/15 09:00:00", "Dead Sea, -430 m"),
]


def random_positions(count):
    """Instants spread over 1900-2100 at every latitude, both hemispheres."""
    rng = random.Random(14)
    start, end = posix("1900/1/1"), posix("2100/12/31")
    rows = []
    for i in range(count):
        lat = rng.uniform(0, 89) * (1 if i % 2 else -1)
        lon = rng.uniform(-180, 180)
        t = rng.uniform(start, end)
        rows.append((round(lat, 3), round(lon, 3), rng.choice([0, 0, 300, 2000]),
                     str(to_ephem(round(t))), "random"))
    return rows


def print_positions():
    print("// The sun's centre for an observer at one instant.")
    print("inline constexpr PositionCase kPositions[] = {")
    print("    // lat, lon, height m, POSIX seconds, azimuth, elevation, tolerance (degrees)")
    for lat, lon, height, when, what in POSITIONS + random_positions(12):
        o = observer(lat, lon, height)
        o.date = ephem.Date(when)
        sun = ephem.Sun(o)
        t = posix(o.date)
        print("    {%g, %g, %g, %.3f, %.7f, %.7f, %.6f},  // %s, %s" %
              (lat, lon, height, t, math.degrees(sun.az), math.degrees(sun.alt),
               tolerance(t), str(o.date), what))
    print("};")


EVENT_DAYS = [
    # lat, lon, height, zone, date, what it shows
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 6, 21), "Berlin, midsummer: no astronomical night"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 12, 21), "Berlin, midwinter"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 3, 29), "Berlin, spring forward (23 h)"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 10, 25), "Berlin, fall back (25 h)"),
    (-33.87, 151.21, 58, "Australia/Sydney", (2026, 4, 5), "Sydney, DST ends (25 h)"),
    (-33.87, 151.21, 58, "Australia/Sydney", (2026, 10, 4), "Sydney, DST begins (23 h)"),
    (-33.45, -70.67, 570, "America/Santiago", (2026, 9, 6), "Santiago, midnight in the gap"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 6, 21), "Tromso, polar day"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 12, 21), "Tromso, polar night"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 5, 17), "Tromso, sets after midnight, then the polar day"),
    (69.65, 18.96, 10, "Europe/Oslo", (2026, 11, 26), "Tromso, the last sunrise before the polar night"),
    (78.22, 15.65, 0, "Arctic/Longyearbyen", (2026, 4, 18), "Svalbard, sets after midnight, rises again"),
    (-77.85, 166.67, 24, "Antarctica/McMurdo", (2026, 12, 21), "McMurdo, polar day"),
    (-77.85, 166.67, 24, "Antarctica/McMurdo", (2026, 6, 21), "McMurdo, polar night"),
    (-77.85, 166.67, 24, "Antarctica/McMurdo", (2026, 10, 23), "McMurdo, the turn to the polar day"),
    (-0.18, -78.47, 2850, "America/Guayaquil", (2026, 3, 20), "Quito, the equator at 2850 m"),
    (28.61, 77.21, 216, "+05:30", (2026, 1, 15), "Delhi on a fixed offset"),
    (51.48, 0.0, 0, "UTC", (1900, 1, 1), "Greenwich, the first day"),
    (21.31, -157.86, 5, "Pacific/Honolulu", (2100, 12, 31), "Honolulu, the last day"),
    (64.15, -21.94, 20, "Atlantic/Reykjavik", (2026, 12, 21), "Reykjavik, midwinter"),
]


def zone_of(name):
    if name.startswith(("+", "-")):
        sign = -1 if name[0] == "-" else 1
        hours, minutes = name[1:].split(":")
        return datetime.timezone(sign * datetime.timedelta(hours=int(hours), minutes=int(minutes)))
    if name == "UTC":
        return datetime.timezone.utc
    return zoneinfo.ZoneInfo(name)


def local_midnight(zone, day):
    # fold=0: a midnight in a gap takes the offset before it, i.e. moves forward.
    local = datetime.datetime(*day, tzinfo=zone)
    return local.astimezone(datetime.timezone.utc).timestamp()


def first_crossing(o, sun, horizon, start, end, rising, use_center=True):
    """The first rising or setting through `horizon` (degrees) in [start, end):
    of the centre, or of the upper limb without use_center."""
    o.horizon = str(horizon)
    o.date = to_ephem(start)
    try:
        d = (o.next_rising(sun, use_center=use_center) if rising
             else o.next_setting(sun, use_center=use_center))
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    t = posix(d)
    return t if t < end else None


def day_span(zone, day):
    """The local date's midnight and the next, POSIX seconds."""
    nxt = datetime.date(*day) + datetime.timedelta(days=1)
    return (local_midnight(zone_of(zone), day),
            local_midnight(zone_of(zone), (nxt.year, nxt.month, nxt.day)))


def print_events():
    print("// The first events after local midnight and before the next.")
    print("inline constexpr EventCase kEventDays[] = {")
    print("    // lat, lon, height m, zone, date, then POSIX seconds (NaN: none that day) of")
    print("    // sunrise, sunset, civil, nautical, astronomical dawn and dusk, noon; noon's")
    print("    // elevation (true); the sunrise state: C crosses, A up all day, B down all day")
    for lat, lon, height, zone, day, what in EVENT_DAYS:
        start, end = day_span(zone, day)
        o = observer(lat, lon, height)
        sun = ephem.Sun()
        sunrise = -0.8333
        times = []
        for horizon in (sunrise, -6, -12, -18):
            for rising in (True, False):
                times.append(first_crossing(o, sun, horizon, start, end, rising))
        o.horizon = "0"
        o.date = to_ephem(start)
        transit = posix(o.next_transit(sun))
        o.date = to_ephem(transit)
        sun.compute(o)
        noon_elevation = math.degrees(sun.alt)
        if transit >= end:
            transit = None
        if times[0] is None and times[1] is None:
            o.date = to_ephem(start)
            sun.compute(o)
            state = "A" if math.degrees(sun.alt) > sunrise else "B"
        else:
            state = "C"
        text = ", ".join("NaN" if t is None else "%.2f" % t for t in times + [transit])
        print('    {%g, %g, %g, "%s", %d, %d, %d, {%s}, %.5f, \'%s\'},  // %s' %
              (lat, lon, height, zone, *day, text, noon_elevation, state, what))
    print("};")


def print_berlin_details():
    """Berlin, 2026-06-21: the azimuths at sunrise and sunset, and the crossings of 10 degrees."""
    start = local_midnight(zone_of("Europe/Berlin"), (2026, 6, 21))
    o = observer(52.52, 13.405, 34)
    sun = ephem.Sun()
    rise = first_crossing(o, sun, -0.8333, start, start + 86400, True)
    sets = first_crossing(o, sun, -0.8333, start, start + 86400, False)
    azimuths = []
    for t in (rise, sets):
        o.date = to_ephem(t)
        sun.compute(o)
        azimuths.append(math.degrees(sun.az))
    up = first_crossing(o, sun, 10, start, start + 86400, True)
    down = first_crossing(o, sun, 10, start, start + 86400, False)
    print("// Berlin, 2026-06-21: the azimuths at sunrise and sunset (degrees), the crossings")
    print("// of 10 degrees (POSIX seconds).")
    print("inline constexpr double kBerlinSunriseAzimuth = %.4f;" % azimuths[0])
    print("inline constexpr double kBerlinSunsetAzimuth = %.4f;" % azimuths[1])
    print("inline constexpr double kBerlinTenDegreesUp = %.2f;" % up)
    print("inline constexpr double kBerlinTenDegreesDown = %.2f;" % down)


HEIGHT_DAYS = [
    # lat, lon, height, zone, date, what it shows
    (-0.18, -78.47, 2850, "America/Guayaquil", (2027, 1, 5), "Quito on its plateau"),
    (47.99, 7.85, 278, "Europe/Berlin", (2026, 6, 21), "Freiburg"),
    (-16.5, -68.15, 3640, "America/La_Paz", (2026, 8, 1), "La Paz"),
    (27.99, 86.93, 8848, "Asia/Kathmandu", (2026, 5, 29), "Everest"),
    (31.5, 35.5, -430, "Asia/Jerusalem", (2026, 1, 15), "the Dead Sea, below sea level"),
]


def print_heights():
    print("// Sunrise and sunset at a height by PyEphem's rule (the upper limb at -0:34,")
    print("// pressure 0): on a level horizon, and on a sea-level one below the dip.")
    print("inline constexpr HeightCase kHeightDays[] = {")
    print("    // lat, lon, height m, zone, date, then POSIX seconds of sunrise and sunset,")
    print("    // level; then the same below the dip of a sea-level horizon")
    for lat, lon, height, zone, day, what in HEIGHT_DAYS:
        start, end = day_span(zone, day)
        o = observer(lat, lon, height)
        sun = ephem.Sun()
        dip = 1.76 / 60 * math.sqrt(max(height, 0))
        times = [first_crossing(o, sun, -34 / 60 - lowered, start, end, rising, use_center=False)
                 for lowered in (0, dip) for rising in (True, False)]
        print("    // %s" % what)
        print('    {%g, %g, %g, "%s", %d, %d, %d, {%s}},' %
              (lat, lon, height, zone, *day, ", ".join("%.2f" % t for t in times)))
    print("};")


HEADER = """// Reference values recorded from PyEphem %s (python3-ephem) by
// record_reference.py beside this file, which writes this file anew.
#pragma once

#include <array>
#include <limits>

namespace azelo::precise::reference {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct PositionCase {
    double latitude, longitude, height;
    double posixSeconds;
    double azimuth, elevation;  // degrees, topocentric, apparent, no refraction
    double tolerance;           // degrees; wider after 2017 by PyEphem's growing Delta T
};

struct EventCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // sunrise, sunset, civil dawn and dusk, nautical, astronomical, noon (POSIX seconds)
    std::array<double, 9> times;
    double noonElevation;  // degrees, true
    char state;            // the sunrise altitude: C crossed, A up all day, B down all day
};

struct HeightCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // sunrise and sunset on a level horizon, then below a sea-level one's dip
    std::array<double, 4> times;
};
"""


if __name__ == "__main__":
    print(HEADER % ephem.__version__)
    print_positions()
    print()
    print_events()
    print()
    print_berlin_details()
    print()
    print_heights()
    print()
    print("}  // namespace azelo::precise::reference")
