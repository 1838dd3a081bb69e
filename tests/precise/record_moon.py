#!/usr/bin/python3
"""Records the moon's reference values from PyEphem (Debian's python3-ephem)
and writes them as the C++ header the moon's tests read:

    /usr/bin/python3 tests/precise/record_moon.py > tests/precise/moon_reference.hpp
    clang-format -i tests/precise/moon_reference.hpp

Both sides at the same TT. The model takes TT from UTC through ERFA's table
of leap seconds (TT = UTC + 32.184 s before 1960, the last leap second kept
after 2016); PyEphem takes TT = UT + its own Delta T, which differs from ours
by up to 35 s in 1900 and 150 s in 2100. The moon moves half an arc second a
second, so that clock would hide the ephemeris: each case asks PyEphem at the
UT whose TT is ours, from a longitude turned by the earth's rotation over the
same shift, and moves PyEphem's instants back by the shift. python3-erfa gives
our TT.

Positions: the moon's centre, topocentric, apparent, without refraction
(pressure 0); the illuminated fraction is PyEphem's `phase` / 100 (its
`moon_phase` takes a rounder phase angle, 0.003 off). Events: the upper limb
at -34' (pressure 0, horizon -0:34, PyEphem's own limb), the first rising and
setting after local midnight and before the next; transit as PyEphem's
next_transit. Phases: next_new_moon and the like.
"""

import datetime
import math
import random
import warnings

import ephem
import erfa

from record_reference import EPOCH, local_midnight, posix, to_ephem, zone_of

warnings.simplefilter("ignore", erfa.ErfaWarning)  # "dubious year" before 1960: as the model
SIDEREAL_PER_SECOND = 360.98564736629 / 86400  # degrees of the earth's rotation
KM_PER_AU = 149597870.7


def our_tt_minus_utc(seconds):
    jd = 2440587.5 + seconds / 86400
    day = math.floor(jd - 0.5) + 0.5
    tai1, tai2 = erfa.utctai(day, jd - day)
    tt1, tt2 = erfa.taitt(tai1, tai2)
    return ((tt1 - day) + tt2 - (jd - day)) * 86400


def shift(seconds):
    """How much earlier PyEphem's UT must be for its TT to be ours at `seconds`."""
    return ephem.delta_t(to_ephem(seconds)) - our_tt_minus_utc(seconds)


def observer(lat, lon, height, seconds):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(math.remainder(lon + SIDEREAL_PER_SECOND * shift(seconds), 360))
    o.elevation = height
    o.pressure = 0
    return o


POSITIONS = [
    # lat, lon, height, UTC, what it shows
    (52.52, 13.405, 34, "2026/1/3 22:00:00", "Berlin, full moon high in winter"),
    (52.52, 13.405, 34, "2026/1/18 19:52:00", "Berlin, new moon below the horizon"),
    (-33.87, 151.21, 58, "2026/1/26 10:00:00", "Sydney, first quarter"),
    (0.0, 0.0, 0, "2026/2/1 22:09:00", "equator, full moon near the zenith"),
    (69.65, 18.96, 10, "2026/6/21 23:00:00", "Tromso"),
    (-77.85, 166.67, 24, "2026/7/10 00:00:00", "McMurdo"),
    (90.0, 0.0, 0, "2026/3/3 12:00:00", "north pole"),
    (27.99, 86.93, 8848, "2026/5/29 06:30:00", "Everest, 8848 m"),
    (31.5, 35.5, -430, "2026/1/15 09:00:00", "Dead Sea, -430 m"),
    (51.48, 0.0, 0, "1900/1/1 00:00:00", "Greenwich, the first instant"),
    (40.0, -105.0, 1600, "1931/9/12 04:00:00", "before the leap-second table"),
    (35.68, 139.69, 40, "1965/2/1 12:00:00", "UTC's drifting years"),
    (0.0, 180.0, 0, "2000/1/1 12:00:00", "J2000, on the date line"),
    (-18.14, 178.44, 5, "2050/12/31 23:00:00", "Fiji, 2050"),
    (64.15, -21.94, 20, "2099/6/21 12:00:00", "Reykjavik, 2099"),
    (-54.8, -68.3, 0, "2100/12/31 23:59:59", "Ushuaia, the last instant"),
]


def random_positions(count):
    """Instants spread over 1900-2100 at every latitude, both hemispheres."""
    rng = random.Random(32)
    start, end = posix("1900/1/1"), posix("2100/12/31")
    rows = []
    for i in range(count):
        lat = rng.uniform(0, 89) * (1 if i % 2 else -1)
        t = rng.uniform(start, end)
        rows.append((round(lat, 3), round(rng.uniform(-180, 180), 3),
                     rng.choice([0, 0, 300, 2000]), str(to_ephem(round(t))), "random"))
    return rows


def print_positions():
    print("// The moon's centre for an observer at one instant.")
    print("inline constexpr MoonCase kMoonPositions[] = {")
    print("    // lat, lon, height m, POSIX seconds, azimuth, elevation, distance km from the")
    print("    // observer, illuminated fraction")
    for lat, lon, height, when, what in POSITIONS + random_positions(40):
        t = posix(when)
        o = observer(lat, lon, height, t)
        o.date = to_ephem(t - shift(t))
        moon = ephem.Moon(o)
        print("    {%g, %g, %g, %.3f, %.7f, %.7f, %.3f, %.6f},  // %s, %s" %
              (lat, lon, height, t, math.degrees(moon.az), math.degrees(moon.alt),
               moon.earth_distance * KM_PER_AU, moon.phase / 100, when, what))
    print("};")


PHASE_STARTS = ["1900/1/1", "1955/6/1", "2000/1/1", "2026/1/1", "2100/11/1"]
PHASE_FINDERS = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
                 ephem.next_last_quarter_moon]


def print_phases():
    print("// The principal phases in the 40 days from each start: 0 new, 1 first")
    print("// quarter, 2 full, 3 last quarter, and the UTC instant (POSIX seconds).")
    print("inline constexpr PhaseCase kMoonPhases[] = {")
    for start in PHASE_STARTS:
        begin = posix(start)
        found = []
        for kind, finder in enumerate(PHASE_FINDERS):
            d = finder(to_ephem(begin - 60))
            while True:
                t = posix(d)
                t += ephem.delta_t(d) - our_tt_minus_utc(t)
                if t >= begin + 40 * 86400:
                    break
                if t >= begin:
                    found.append((t, kind))
                d = finder(ephem.Date(d + 1))
        for t, kind in sorted(found):
            print("    {%.3f, %.2f, %d},  // %s" % (begin, t, kind, str(to_ephem(t))))
    print("};")


EVENT_DAYS = [
    # lat, lon, height, zone, date, what it shows
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 1, 3), "Berlin, full moon"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 1, 18), "Berlin, new moon"),
    (52.52, 13.405, 34, "Europe/Berlin", (2026, 3, 29), "Berlin, spring forward (23 h)"),
    (-33.87, 151.21, 58, "Australia/Sydney", (2026, 4, 5), "Sydney, DST ends (25 h)"),
    (40.71, -74.01, 10, "America/New_York", (2026, 7, 14), "New York"),
    (-0.18, -78.47, 2850, "America/Guayaquil", (2026, 3, 20), "Quito, the equator at 2850 m"),
    (28.61, 77.21, 216, "+05:30", (2026, 1, 15), "Delhi on a fixed offset"),
    (59.91, 10.75, 20, "Europe/Oslo", (2026, 9, 27), "Oslo, near 60 degrees"),
    (-54.8, -68.3, 0, "America/Argentina/Ushuaia", (2026, 6, 10), "Ushuaia"),
    (51.48, 0.0, 0, "UTC", (1900, 1, 2), "Greenwich, 1900"),
    (35.68, 139.69, 40, "Asia/Tokyo", (1969, 7, 20), "Tokyo, the first landing"),
    (21.31, -157.86, 5, "Pacific/Honolulu", (2100, 12, 30), "Honolulu, 2100"),
    (34.05, -118.24, 90, "America/Los_Angeles", (2026, 2, 14), "Los Angeles"),
    (55.75, 37.62, 150, "Europe/Moscow", (2026, 11, 24), "Moscow"),
    # Svalbard, on UTC dates: grazing rises, which a second's error of the
    # moon's place moves by a minute, are not held to 5 s.
    (78.22, 15.65, 0, "UTC", (2026, 4, 16), "Svalbard, two rises: the first"),
    (78.22, 15.65, 0, "UTC", (2026, 4, 29), "Svalbard, two sets: the first"),
    (78.22, 15.65, 0, "UTC", (2026, 1, 24), "Svalbard, rises and stays up"),
    (78.22, 15.65, 0, "UTC", (2026, 1, 12), "Svalbard, below all day"),
    (78.22, 15.65, 0, "UTC", (2026, 1, 27), "Svalbard, above all day"),
]


def first_event(o, moon, start, end, which):
    o.date = to_ephem(start)
    try:
        if which == "rise":
            d = o.next_rising(moon)
        elif which == "set":
            d = o.next_setting(moon)
        else:
            d = o.next_transit(moon)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return posix(d) if posix(d) < end else None


def print_events():
    print("// The moon's first rising, transit and setting after local midnight and")
    print("// before the next, as POSIX seconds (kNone: none that day), with the azimuths")
    print("// of rise and set and the transit's true elevation.")
    print("inline constexpr MoonEventCase kMoonEvents[] = {")
    for lat, lon, height, zone, day, what in EVENT_DAYS:
        start = local_midnight(zone_of(zone), day)
        nxt = datetime.date(*day) + datetime.timedelta(days=1)
        end = local_midnight(zone_of(zone), (nxt.year, nxt.month, nxt.day))
        s = shift(start)
        o = observer(lat, lon, height, start)
        o.horizon = "-0:34"
        moon = ephem.Moon()
        values = []
        for which in ("rise", "transit", "set"):
            t = first_event(o, moon, start - s, end - s, which)
            if t is None:
                values += [None, None]
                continue
            o.date = to_ephem(t)
            moon.compute(o)
            angle = math.degrees(moon.alt if which == "transit" else moon.az)
            values += [t + s, angle]
        state = "C"
        if values[0] is None and values[4] is None:
            o.date = to_ephem(start - s)
            moon.compute(o)
            state = "A" if moon.alt + moon.radius > ephem.degrees("-0:34") else "B"
        text = ", ".join("kNone" if v is None else "%.3f" % v for v in values)
        print('    {%g, %g, %g, "%s", %d, %d, %d, {%s}, \'%s\'},  // %s' %
              (lat, lon, height, zone, *day, text, state, what))
    print("};")


HEADER = """// Reference values recorded from PyEphem %s (python3-ephem) by
// record_moon.py beside this file, which writes this file anew.
#pragma once

#include <array>
#include <limits>

namespace azelo::precise::reference {

inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();  // no such event

struct MoonCase {
    double latitude, longitude, height;
    double posixSeconds;
    double azimuth, elevation;  // degrees, topocentric, apparent, no refraction
    double distance;            // km from the observer
    double illumination;        // the illuminated fraction
};

struct PhaseCase {
    double start;  // POSIX seconds of the span's start; it lasts 40 days
    double time;   // POSIX seconds
    int phase;     // 0 new, 1 first quarter, 2 full, 3 last quarter
};

struct MoonEventCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // rise, its azimuth, transit, its true elevation, set, its azimuth (kNone: none)
    std::array<double, 6> values;
    char state;  // C rises or sets, A above all day, B below all day
};
"""

if __name__ == "__main__":
    print(HEADER % ephem.__version__)
    print_positions()
    print()
    print_phases()
    print()
    print_events()
    print()
    print("}  // namespace azelo::precise::reference")
