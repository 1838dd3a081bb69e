#!/usr/bin/python3
"""Measures the solar engine against a precise ephemeris (PyEphem, Debian's
python3-ephem) and prints a Markdown table of the errors; with --plot it also
draws them against the day of the year.

    bench/accuracy/compare.py build/default [--plot docs/accuracy.png]

The build folder must hold bench/accuracy/engine_table (configure with
-DAZELO_BENCH=ON, as the default preset does).

What is compared, for latitudes -60..+70 every 10 degrees, two longitudes,
every day of a year without a leap day and every whole hour of local standard
time (zone = longitude / 15, truncated, as the programs derive it):
- elevation and azimuth while the sun is above the horizon, against the
  ephemeris's geometric position of the sun's centre (no refraction), which
  is what the engine computes;
- sunrise and sunset against the standard definition (the upper limb on a
  horizon lowered by 34' of refraction), and, to separate the model from the
  definition, against the centre crossing the geometric horizon.
"""

import argparse
import math
import statistics
import subprocess
import sys
from pathlib import Path

import ephem

YEAR = 2026  # no leap day: the engine's calendar
LATITUDES = list(range(-60, 71, 10))
LONGITUDES = [-106.8, 151.2]
MONTH_LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def days():
    """(day of year, month, day) for every day of the engine's calendar."""
    n = 0
    for month, length in enumerate(MONTH_LENGTHS, start=1):
        for day in range(1, length + 1):
            n += 1
            yield n, month, day


def zone_of(longitude):
    return float(math.trunc(longitude / 15))


def ask_engine(driver, requests, parse=lambda line: list(map(float, line.split()))):
    """Sends the request lines to a filter (the engine's, or the precise model's);
    one answer line each, parsed into numbers unless told otherwise."""
    done = subprocess.run([str(driver)], input="\n".join(requests) + "\n",
                          capture_output=True, text=True, check=True)
    answers = done.stdout.splitlines()
    if len(answers) != len(requests):
        sys.exit(f"{driver.name} answered {len(answers)} of {len(requests)} requests")
    return [parse(line) for line in answers]


def hhmm_to_minutes(value):
    whole = int(round(value))
    return (whole // 100) * 60 + whole % 100


def angle_difference(a, b):
    """a - b folded into -180..180 degrees."""
    return (a - b + 180.0) % 360.0 - 180.0


def observer(latitude, longitude):
    site = ephem.Observer()
    site.lat = str(latitude)
    site.lon = str(longitude)
    site.elevation = 0
    site.pressure = 0  # no refraction: geometric positions
    return site


def positions(driver):
    """Elevation and azimuth errors while the sun is up: (day, latitude, dEl, dAz, el)."""
    cases, requests = [], []
    for latitude in LATITUDES:
        for longitude in LONGITUDES:
            zone = zone_of(longitude)
            for n, month, day in days():
                for hour in range(24):
                    gmt_minutes = (hour - zone) * 60.0
                    cases.append((n, latitude, longitude, month, day, gmt_minutes))
                    requests.append(f"P {latitude} {longitude} {month} {day} {gmt_minutes}")
    answers = ask_engine(driver, requests)
    sun = ephem.Sun()
    site = {}
    rows = []
    for (n, latitude, longitude, month, day, gmt_minutes), (azimuth, elevation) in zip(cases, answers):
        s = site.setdefault((latitude, longitude), observer(latitude, longitude))
        s.date = ephem.Date((YEAR, month, day)) + gmt_minutes / 1440.0
        sun.compute(s)
        true_elevation = math.degrees(sun.alt)
        if true_elevation <= 0:
            continue
        rows.append((n, latitude, elevation - true_elevation,
                     angle_difference(azimuth, math.degrees(sun.az)), true_elevation))
    return rows


def crossing(site, sun, start, rising):
    try:
        when = site.next_rising(sun, start=start) if rising else site.next_setting(sun, start=start)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    return when


def events(driver):
    """Sunrise and sunset errors in minutes: rows of (day, latitude, kind, vs standard, vs centre)."""
    cases, requests = [], []
    for latitude in LATITUDES:
        for longitude in LONGITUDES:
            zone = zone_of(longitude)
            for n, month, day in days():
                cases.append((n, latitude, longitude, zone, month, day))
                requests.append(f"S {latitude} {longitude} {zone} {month} {day}")
    answers = ask_engine(driver, requests)
    sun = ephem.Sun()
    rows, mismatches = [], 0
    for (n, latitude, longitude, zone, month, day), answer in zip(cases, answers):
        rise, _, sett, _ = answer
        local_midnight = ephem.Date((YEAR, month, day)) - zone / 24.0
        for kind, engine_time, start in (("sunrise", rise, local_midnight),
                                         ("sunset", sett, local_midnight + 0.5)):
            standard = observer(latitude, longitude)
            standard.horizon = "-0:34"
            standard_time = crossing(standard, sun, start, kind == "sunrise")
            centre = observer(latitude, longitude)
            centre_time = crossing(centre, sun, start, kind == "sunrise")
            # An event of the next day is no event of this one.
            if standard_time is not None and standard_time - start >= (1.0 if kind == "sunrise" else 0.5):
                standard_time = None
            if centre_time is not None and centre_time - start >= (1.0 if kind == "sunrise" else 0.5):
                centre_time = None
            if engine_time < 0 or standard_time is None or centre_time is None:
                if (engine_time < 0) != (standard_time is None):
                    mismatches += 1
                continue
            engine_minutes = hhmm_to_minutes(engine_time)
            day_start = local_midnight

            def local_minutes(t):
                return (t - day_start) * 1440.0

            rows.append((n, latitude, kind, engine_minutes - local_minutes(standard_time),
                         engine_minutes - local_minutes(centre_time)))
    return rows, mismatches


def summary(values):
    magnitudes = [abs(v) for v in values]
    return statistics.median(magnitudes), max(magnitudes), statistics.mean(values)


def table(position_rows, event_rows, mismatches):
    lines = ["| quantity | cases | median error | worst error | mean (bias) |",
             "|---|---:|---:|---:|---:|"]

    def add(name, values, unit):
        median, worst, mean = summary(values)
        lines.append(f"| {name} | {len(values)} | {median:.2f} {unit} | {worst:.2f} {unit} | {mean:+.2f} {unit} |")

    add("elevation, sun up", [r[2] for r in position_rows], "°")
    add("azimuth, sun up", [r[3] for r in position_rows], "°")
    add("azimuth, sun up to 80°", [r[3] for r in position_rows if r[4] <= 80], "°")
    for kind in ("sunrise", "sunset"):
        add(f"{kind}, standard definition", [r[3] for r in event_rows if r[2] == kind], "min")
    for kind in ("sunrise", "sunset"):
        add(f"{kind}, standard definition, 60° S to 60° N",
            [r[3] for r in event_rows if r[2] == kind and abs(r[1]) <= 60], "min")
    for kind in ("sunrise", "sunset"):
        add(f"{kind}, centre on the geometric horizon", [r[4] for r in event_rows if r[2] == kind], "min")
    lines.append("")
    lines.append(f"Latitudes {LATITUDES[0]}..{LATITUDES[-1]} every 10°, longitudes "
                 f"{', '.join(str(x) for x in LONGITUDES)}, every day of {YEAR}, every hour of "
                 f"local standard time. Days on which only one of the two finds the event "
                 f"(near the polar circles): {mismatches}.")
    return "\n".join(lines)


def plot(position_rows, event_rows, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    panels = [
        ("Elevation error (°)", [(r[0], r[1], r[2]) for r in position_rows]),
        ("Azimuth error (°), sun up to 80°", [(r[0], r[1], r[3]) for r in position_rows if r[4] <= 80]),
        ("Sunrise error (min), standard definition", [(r[0], r[1], r[3]) for r in event_rows if r[2] == "sunrise"]),
        ("Sunset error (min), standard definition", [(r[0], r[1], r[3]) for r in event_rows if r[2] == "sunset"]),
    ]
    figure, axes = plt.subplots(len(panels), 1, figsize=(9, 11), sharex=True)
    colours = plt.get_cmap("coolwarm")
    for axis, (title, points) in zip(axes, panels):
        for latitude in LATITUDES:
            # The largest error of each day at this latitude, with its sign.
            worst = {}
            for n, lat, value in points:
                if lat == latitude and abs(value) > abs(worst.get(n, 0.0)):
                    worst[n] = value
            if not worst:
                continue
            xs = sorted(worst)
            axis.plot(xs, [worst[x] for x in xs], ".", markersize=2,
                      color=colours((latitude - LATITUDES[0]) / (LATITUDES[-1] - LATITUDES[0])),
                      label=f"{latitude}°")
        axis.axhline(0, color="black", linewidth=0.5)
        axis.set_title(title, fontsize=10)
        axis.grid(True, linewidth=0.3)
    axes[-1].set_xlabel("day of the year")
    handles, labels = axes[0].get_legend_handles_labels()
    figure.legend(handles, labels, title="latitude", ncol=14, fontsize=7, title_fontsize=8,
                  markerscale=4, loc="lower center", handletextpad=0.1, columnspacing=0.8)
    figure.suptitle("Azelo's engine against a precise ephemeris: the largest error of each day", fontsize=11)
    figure.tight_layout(rect=(0, 0.04, 1, 1))
    figure.savefig(path, dpi=80)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", type=Path, help="the build folder (holds bench/accuracy/engine_table)")
    parser.add_argument("--plot", type=Path, help="write the errors against the day of the year to this PNG")
    arguments = parser.parse_args()
    driver = arguments.build / "bench" / "accuracy" / "engine_table"
    if not driver.is_file():
        sys.exit(f"{driver} is missing: configure with -DAZELO_BENCH=ON and build it")
    position_rows = positions(driver)
    event_rows, mismatches = events(driver)
    print(table(position_rows, event_rows, mismatches))
    if arguments.plot:
        plot(position_rows, event_rows, arguments.plot)


if __name__ == "__main__":
    main()
