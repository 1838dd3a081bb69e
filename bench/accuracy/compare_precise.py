#!/usr/bin/python3
"""Measures both models, the precise and the classic, against PyEphem
(Debian's python3-ephem) and prints Markdown tables of the errors.

    bench/accuracy/compare_precise.py build/default

The build folder must hold bench/accuracy/precise_table and engine_table
(configure with -DAZELO_BENCH=ON, as the default preset does).

Positions: 10,000 instants drawn evenly from 1900-2100, at latitudes from
pole to pole and every longitude, height 0, without refraction (pressure 0);
the sun above and below the horizon. An error is the larger of the
elevation's and of the azimuth's times cos(elevation).

The precise model takes TT from UTC through the leap seconds (kept at the last
one after it), PyEphem extrapolates Delta T (TT - UT1): by 2100 they differ by
more than 150 s. That part is measured separately: PyEphem is asked again
with its sun's apparent place taken at our TT, its sidereal time at the
instant; the difference between the two answers is "the Delta T part".

Events: 400 local days, polar days and nights and the days around their
turns at high latitudes north and south, and the days of daylight saving
changes in northern and southern zones; the sun's centre on the same
horizons (the sunrise altitude -0.8333 degrees, twilights at -6, -12, -18),
use_center, searched from local midnight to the next. The classic model is
asked for its sunrise and sunset with the day's standard UTC offset as its
zone (it knows no daylight saving time), and measured against the same
sunrise.
"""

import argparse
import datetime
import math
import random
import statistics
import sys
import zoneinfo
from pathlib import Path

import ephem

from compare import ask_engine

EPOCH = ephem.Date("1970/1/1")
FIRST, END = -2208988800, 4133980800  # 1900-01-01, 2101-01-01
MONTH_LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def to_ephem(seconds):
    return ephem.Date(EPOCH + seconds / 86400)


def posix(d):
    return (ephem.Date(d) - EPOCH) * 86400


def ask(driver, requests):
    return ask_engine(driver, requests, parse=str.split)


def observer(lat, lon, height=0.0):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(lon)
    o.elevation = height
    o.pressure = 0
    return o


def angle_difference(a, b):
    return (a - b + 180.0) % 360.0 - 180.0


def sky_error(az, el, ref_az, ref_el):
    """Degrees on the sky: the larger of the elevation's and azimuth x cos(elevation)."""
    return max(abs(el - ref_el), abs(angle_difference(az, ref_az)) * math.cos(math.radians(ref_el)))


def horizontal(ha, dec, lat):
    """Azimuth (from north, east positive) and elevation in degrees from hour angle and declination."""
    sh, ch = math.sin(ha), math.cos(ha)
    sd, cd = math.sin(dec), math.cos(dec)
    sp, cp = math.sin(lat), math.cos(lat)
    x = -ch * cd * sp + sd * cp
    y = -sh * cd
    z = ch * cd * cp + sd * sp
    return math.degrees(math.atan2(y, x)) % 360.0, math.degrees(math.atan2(z, math.hypot(x, y)))


def instants(count):
    rng = random.Random(1900)
    rows = []
    for i in range(count):
        t = FIRST + (END - FIRST) * (i + rng.random()) / count
        lat = math.degrees(math.asin(rng.uniform(-1, 1)))  # even over the sphere
        if i % 50 == 0:
            lat = rng.choice([-1, 1]) * rng.uniform(80, 90)  # and the polar caps too
        rows.append((round(lat, 4), round(rng.uniform(-180, 180), 4), round(t)))
    return rows


def classic_request(lat, lon, t):
    """The classic model's question for a UTC instant: month, day and GMT minutes."""
    d = datetime.datetime.fromtimestamp(t, datetime.timezone.utc)
    if d.month == 2 and d.day == 29:
        return None  # its calendar has no leap day
    return f"P {lat} {lon} {d.month} {d.day} {d.hour * 60 + d.minute + d.second / 60}"


def positions(precise, classic, count):
    cases = instants(count)
    answers = ask(precise, [f"P {lat} {lon} 0 {t}" for lat, lon, t in cases])
    classic_cases = [(c, classic_request(*c)) for c in cases]
    classic_cases = [(c, r) for c, r in classic_cases if r is not None]
    classic_answers = ask(classic, [r for _, r in classic_cases])
    sun = ephem.Sun()
    rows = []  # (year, precise error, error with our Delta T, Delta T difference s)
    for (lat, lon, t), answer in zip(cases, answers):
        az, el, tt_minus_utc = map(float, answer)
        o = observer(lat, lon)
        o.date = to_ephem(t)
        sun.compute(o)
        ref_az, ref_el = math.degrees(sun.az), math.degrees(sun.alt)
        sidereal = float(o.sidereal_time())
        # PyEphem with our TT: its apparent topocentric place at the UT whose TT is ours.
        dt_difference = ephem.delta_t(o.date) - tt_minus_utc
        o.date = to_ephem(t - dt_difference)
        sun.compute(o)
        same_az, same_el = horizontal(sidereal - float(sun.ra), float(sun.dec), math.radians(lat))
        year = datetime.datetime.fromtimestamp(t, datetime.timezone.utc).year
        rows.append((year, sky_error(az, el, ref_az, ref_el), sky_error(az, el, same_az, same_el),
                     sky_error(same_az, same_el, ref_az, ref_el)))
    classic_rows = []
    for ((lat, lon, t), _), answer in zip(classic_cases, classic_answers):
        az, el = map(float, answer)
        o = observer(lat, lon)
        o.date = to_ephem(t)
        sun.compute(o)
        classic_rows.append((sky_error(az, el, math.degrees(sun.az), math.degrees(sun.alt)),
                             math.degrees(sun.alt)))
    return rows, classic_rows


PLACES = [  # zone, latitude, longitude, height
    ("Europe/Berlin", 52.52, 13.405, 34), ("America/New_York", 40.71, -74.01, 10),
    ("Europe/London", 51.51, -0.13, 11), ("Australia/Sydney", -33.87, 151.21, 58),
    ("America/Santiago", -33.45, -70.67, 570), ("Pacific/Auckland", -36.85, 174.76, 20),
    ("America/Sao_Paulo", -23.55, -46.63, 760), ("Asia/Tehran", 35.69, 51.39, 1190),
]
POLAR = [  # zone, longitude of the place at each latitude
    ("Europe/Oslo", 18.96), ("America/Anchorage", -149.9), ("Antarctica/McMurdo", 166.67),
    ("Atlantic/Stanley", -57.85), ("UTC", 0.0),
]


def sunrise_altitude(height):
    """A level horizon's, whatever the height: the model's events without --dip."""
    return -0.8333


def day_bounds(zone, day):
    start = datetime.datetime(day.year, day.month, day.day, tzinfo=zone)
    nxt = day + datetime.timedelta(days=1)
    end = datetime.datetime(nxt.year, nxt.month, nxt.day, tzinfo=zone)
    return (start.astimezone(datetime.timezone.utc).timestamp(),
            end.astimezone(datetime.timezone.utc).timestamp())


def reference_events(lat, lon, height, zone_name, day):
    zone = datetime.timezone.utc if zone_name == "UTC" else zoneinfo.ZoneInfo(zone_name)
    start, end = day_bounds(zone, day)
    o = observer(lat, lon, height)
    sun = ephem.Sun()
    times = []
    for horizon in (sunrise_altitude(height), -6, -12, -18):
        for rising in (True, False):
            o.horizon = str(horizon)
            o.date = to_ephem(start)
            try:
                d = o.next_rising(sun, use_center=True) if rising else o.next_setting(sun, use_center=True)
                t = posix(d)
                times.append(t if t < end else None)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                times.append(None)
    o.horizon = "0"
    o.date = to_ephem(start)
    noon = posix(o.next_transit(sun))
    times.append(noon if noon < end else None)
    if times[0] is None and times[1] is None:
        o.date = to_ephem(start)
        sun.compute(o)
        state = "A" if math.degrees(sun.alt) > sunrise_altitude(height) else "B"
    else:
        state = "C"
    return start, times, state


def polar_state(lat, lon, zone_name, day):
    return reference_events(lat, lon, 0, zone_name, day)[2]


def event_days(count):
    rng = random.Random(400)
    days = []
    # Polar days and nights, and the days around their turns.
    while len(days) < count * 2 // 3:
        zone_name, lon = rng.choice(POLAR)
        south = zone_name in ("Antarctica/McMurdo", "Atlantic/Stanley") or (zone_name == "UTC" and rng.random() < 0.5)
        lat = rng.choice([66.7, 68.0, 69.65, 72.0, 78.2, 85.0]) * (-1 if south else 1)
        year = rng.randrange(1901, 2100)
        # Walk from a solstice until the state changes: the turn of a polar day or night.
        solstice = datetime.date(year, rng.choice([6, 12]), 21)
        direction = rng.choice([-1, 1])
        state = polar_state(lat, lon, zone_name, solstice)
        day = solstice
        for _ in range(120):
            nxt = day + datetime.timedelta(days=direction)
            if polar_state(lat, lon, zone_name, nxt) != state:
                break
            day = nxt
        for offset in (-2, 0, 1, 3):
            days.append((lat, lon, 0, zone_name, day + datetime.timedelta(days=offset * direction)))
        days.append((lat, lon, 0, zone_name, solstice))
    # Days of daylight saving changes.
    while len(days) < count:
        zone_name, lat, lon, height = rng.choice(PLACES)
        zone = zoneinfo.ZoneInfo(zone_name)
        year = rng.randrange(1980, 2031)
        day = datetime.date(year, 1, 1)
        changes = []
        while day.year == year:
            nxt = day + datetime.timedelta(days=1)
            a, b = day_bounds(zone, day)
            if b - a != 86400:
                changes.append(day)
            day = nxt
        for change in changes:
            days.append((lat, lon, height, zone_name, change))
            days.append((lat, lon, height, zone_name, change - datetime.timedelta(days=1)))
    return days[:count]


def classic_zone(zone_name, start):
    """The day's standard offset in hours: the classic model's zone, which has no DST."""
    if zone_name == "UTC":
        return 0.0
    local = datetime.datetime.fromtimestamp(start + 43200, zoneinfo.ZoneInfo(zone_name))
    return (local.utcoffset() - (local.dst() or datetime.timedelta(0))).total_seconds() / 3600


GRAZING = 0.05  # degrees a minute: slower crossings are ill-conditioned in time


def crossing_rate(lat, lon, height, t):
    """How fast the sun's centre climbs or sinks at t (PyEphem), degrees a minute."""
    o = observer(lat, lon, height)
    sun = ephem.Sun()
    altitudes = []
    for dt in (-30, 30):
        o.date = to_ephem(t + dt)
        sun.compute(o)
        altitudes.append(math.degrees(sun.alt))
    return abs(altitudes[1] - altitudes[0])


def pyephem_range(lat, lon, height, around, altitude):
    """PyEphem's own lowest and highest elevation, minus the altitude, in the hour
    around an instant, sampled every 10 s: does its sun cross where its finder did not?"""
    o = observer(lat, lon, height)
    sun = ephem.Sun()
    values = []
    for k in range(-360, 361):
        o.date = to_ephem(around + 10 * k)
        sun.compute(o)
        values.append(math.degrees(sun.alt) - altitude)
    return min(values), max(values)


def events(precise, classic, count):
    days = event_days(count)
    answers = ask(precise, [f"E {lat} {lon} {h} {z} {d.year} {d.month} {d.day}" for lat, lon, h, z, d in days])
    classic_cases = []
    rows = []  # (year, event name, our time - PyEphem's, crossing rate degrees/minute)
    disagreements = []  # (date, place, what differs, PyEphem's own elevation range there)
    for (lat, lon, h, zone_name, day), answer in zip(days, answers):
        start, reference, state = reference_events(lat, lon, h, zone_name, day)
        ours = [None if x == "nan" else float(x) for x in answer[1:10]]
        differs = []
        around = None
        for i, (name, a, b) in enumerate(zip(NAMES, ours, reference)):
            if (a is None) != (b is None):
                differs.append(f"{name} {'ours only' if b is None else 'PyEphem only'}")
                around = a if a is not None else b
                altitude = sunrise_altitude(h) if i < 2 else -6.0 * (i // 2)
            elif a is not None:
                rows.append((day.year, name, a - b, crossing_rate(lat, lon, h, b) if name != "solar noon" else 1.0))
                if abs(a - b) > 3600:
                    differs.append(f"{name}: PyEphem's first is {(b - a) / 3600:+.1f} h from ours")
                    around = a
                    altitude = sunrise_altitude(h) if i < 2 else -6.0 * (i // 2)
        if answer[11] != state:
            differs.append(f"sunrise state ours {answer[11]}, PyEphem {state}")
        if differs:
            extent = pyephem_range(lat, lon, h, around, altitude) if around is not None else None
            disagreements.append((day, f"{lat}, {lon}, {zone_name}", "; ".join(differs), extent))
        if abs(lat) <= 60 and not (day.month == 2 and day.day == 29):
            zone = classic_zone(zone_name, start)
            classic_cases.append((lat, lon, zone, day, reference[0], reference[1]))
    classic_answers = ask(classic, [f"S {lat} {lon} {zone} {d.month} {d.day}"
                                    for lat, lon, zone, d, _, _ in classic_cases])
    classic_differences = []
    for (lat, lon, zone, day, rise, sett), answer in zip(classic_cases, classic_answers):
        midnight = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc).timestamp() - zone * 3600
        for value, reference in ((float(answer[0]), rise), (float(answer[2]), sett)):
            if value >= 0 and reference is not None:
                whole = int(round(value))
                classic_differences.append(midnight + ((whole // 100) * 60 + whole % 100) * 60 - reference)
    return rows, disagreements, classic_differences, len(days)


NAMES = ["sunrise", "sunset", "civil dawn", "civil dusk", "nautical dawn", "nautical dusk",
         "astronomical dawn", "astronomical dusk", "solar noon"]


def percentile(values, p):
    ordered = sorted(abs(v) for v in values)
    return ordered[min(len(ordered) - 1, int(math.ceil(p * len(ordered))) - 1)]


def stats(values):
    return statistics.median(abs(v) for v in values), percentile(values, 0.99), max(abs(v) for v in values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path, help="the build folder")
    parser.add_argument("--instants", type=int, default=10000)
    parser.add_argument("--days", type=int, default=400)
    arguments = parser.parse_args()
    precise = arguments.build / "bench" / "accuracy" / "precise_table"
    classic = arguments.build / "bench" / "accuracy" / "engine_table"
    for driver in (precise, classic):
        if not driver.is_file():
            sys.exit(f"{driver} is missing: configure with -DAZELO_BENCH=ON and build it")

    rows, classic_rows = positions(precise, classic, arguments.instants)
    print("| positions against PyEphem (degrees) | model | cases | median | p99 | worst |")
    print("|---|---|---:|---:|---:|---:|")

    def line(name, model, values, digits):
        median, p99, worst = stats(values)
        print(f"| {name} | {model} | {len(values)} | {median:.{digits}f} | {p99:.{digits}f} | {worst:.{digits}f} |")

    early = [r for r in rows if r[0] <= 2050]
    late = [r for r in rows if r[0] > 2050]
    line("1900-2050", "precise", [r[1] for r in early], 6)
    line("1900-2050, without the ΔT part", "precise", [r[2] for r in early], 6)
    line("1900-2050, the ΔT part alone", "precise", [r[3] for r in early], 6)
    line("2051-2100", "precise", [r[1] for r in late], 6)
    line("2051-2100, without the ΔT part", "precise", [r[2] for r in late], 6)
    line("2051-2100, the ΔT part alone", "precise", [r[3] for r in late], 6)
    line("1900-2100, sun up", "classic", [r[0] for r in classic_rows if r[1] > 0], 3)
    line("1900-2100, sun up to 80°", "classic", [r[0] for r in classic_rows if 0 < r[1] <= 80], 3)
    print()

    rows, disagreements, classic_differences, day_count = events(precise, classic, arguments.days)
    print("| events against PyEphem (seconds) | model | cases | median | p99 | worst |")
    print("|---|---|---:|---:|---:|---:|")
    for title, names in (("sunrise", ["sunrise"]), ("sunset", ["sunset"]),
                         ("civil dawn and dusk", ["civil dawn", "civil dusk"]),
                         ("nautical dawn and dusk", ["nautical dawn", "nautical dusk"]),
                         ("astronomical dawn and dusk", ["astronomical dawn", "astronomical dusk"]),
                         ("solar noon", ["solar noon"])):
        line(f"{title}, 1900-2050", "precise", [r[2] for r in rows if r[1] in names and r[0] <= 2050], 2)
    steep = [r for r in rows if r[3] >= GRAZING]
    line(f"all, 1900-2050, crossing at {GRAZING}°/min or faster", "precise",
         [r[2] for r in steep if r[0] <= 2050], 2)
    line(f"all, 2051-2100, crossing at {GRAZING}°/min or faster", "precise",
         [r[2] for r in steep if r[0] > 2050], 2)
    grazing = [r for r in rows if r[3] < GRAZING]
    if grazing:
        line(f"all, grazing (slower than {GRAZING}°/min)", "precise", [r[2] for r in grazing], 2)
        # What a grazing time difference is worth on the sky, leaving out where
        # PyEphem's finder took a later crossing than the first (listed below).
        line("all, grazing: time difference x crossing rate, in degrees", "precise",
             [r[2] * r[3] / 60 for r in grazing if abs(r[2]) < 3600], 5)
    line("sunrise and sunset", "classic", classic_differences, 0)
    print()
    print(f"{day_count} days. The classic model is measured on its own sunrise and sunset (the "
          f"centre on the geometric horizon, no daylight saving time) against the standard one, "
          f"on the days up to 60° N and S (the daylight saving days), where both find one.")
    print()
    if disagreements:
        print(f"Days on which the two do not find the same events ({len(disagreements)}):")
        print()
        for day, place, what, extent in disagreements:
            where = ""
            if extent is not None:
                where = (f" (in that hour PyEphem's own sun runs from {extent[0]:+.5f}° to "
                         f"{extent[1]:+.5f}° about the altitude)")
            print(f"- {day} at {place}: {what}{where}")
    else:
        print("Both find the same events on every day, and agree on every up all day and down all day.")


if __name__ == "__main__":
    main()
