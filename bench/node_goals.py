#!/usr/bin/python3
"""The costs the sun's prepared nodes are for, each as a ratio measured in one
run so that a shared machine's load cancels out: a row a day against a dense
row, a day's events against PyEphem's nine searches, --sites against one site,
a lone instant from Python against a bulk one, Python's threads, and the
console program's start-up against a bare C++ program.

Every figure is the least of several runs (processor time of the child for
the console program), with the spread (largest / least) beside it.

    /usr/bin/python3 bench/node_goals.py build/default
"""

import os
import resource
import subprocess
import sys
import tempfile
import time


def child_cpu(command, runs):
    """The least and largest processor time (s) of `runs` runs of command."""
    times = []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return min(times), max(times)


def wall(command, runs):
    """The least and largest time on the clock (s) of `runs` runs of command."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times), max(times)


def best(function, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times), max(times)


def spread(pair):
    return f"spread {pair[1] / pair[0]:.2f}"


def console(azelo, bare):
    place = ["--latitude", "40.7", "--longitude", "-74", "--zone", "UTC", "--format", "csv"]
    # 36,600 rows a day apart against 36,001 rows a minute apart.
    sparse = child_cpu([azelo, *place, "--date", "1950-01-01", "--days", "36600",
                        "--from", "12:00", "--to", "12:00"], 5)
    dense = child_cpu([azelo, *place, "--date", "1950-01-01", "--days", "25", "--step", "1"], 5)
    # The same tables with no rows' work: the start-up both pay.
    start = child_cpu([azelo, *place, "--date", "1950-01-01", "--from", "12:00", "--to", "12:00"], 20)
    rows_sparse, rows_dense = 36600, 25 * 1440 + 1
    per_sparse = (sparse[0] - start[0]) / rows_sparse
    per_dense = (dense[0] - start[0]) / rows_dense
    print(f"a row a day, 36,600 rows: {per_sparse * 1e6:.2f} us a row ({spread(sparse)}); "
          f"a dense row: {per_dense * 1e6:.2f} us ({spread(dense)}); "
          f"ratio {per_sparse / per_dense:.2f} (goal at most 2)")

    events = child_cpu([azelo, *place, "--date", "1950-01-01", "--days", "36600", "--events"], 3)
    print(f"--events, 36,600 days: {(events[0] - start[0]) / 36600 * 1e6:.1f} us a day "
          f"({spread(events)})")

    folder = tempfile.mkdtemp()
    sites = os.path.join(folder, "sites.csv")
    with open(sites, "w") as out:
        out.write("name,latitude,longitude\n")
        for i in range(1000):
            out.write(f"s{i},{(i * 37) % 120 - 60}.5,{(i * 53) % 359 - 179}.25\n")
    year = ["--zone", "UTC", "--date", "2026-01-01", "--days", "365", "--format", "csv"]
    many = child_cpu([azelo, "--sites", sites, "--jobs", "1", *year, "--step", "60"], 1)
    # One site with as many rows: 1000 x 8760 rows, 3.6 s apart.
    one = child_cpu([azelo, "--latitude", "40.5", "--longitude", "-75.25", *year,
                     "--step", "0.06"], 1)
    os.remove(sites)
    os.rmdir(folder)
    print(f"--sites, 1000 sites x 8,760 h, one job: {many[0]:.1f} s; one site with as many rows: "
          f"{one[0]:.1f} s; ratio {many[0] / one[0]:.2f} (goal at most 1.5)")

    bare_time = wall([bare], 50)
    version = wall([azelo, "--version"], 50)
    one_row = wall([azelo, *place, "--date", "2026-06-21", "--from", "12:00", "--to", "12:00"], 50)
    print(f"start-up: a bare C++ program {bare_time[0] * 1e3:.2f} ms ({spread(bare_time)}); "
          f"--version {version[0] * 1e3:.2f} ms, {version[0] / bare_time[0]:.2f}x; "
          f"a one-row table {one_row[0] * 1e3:.2f} ms, {one_row[0] / bare_time[0]:.2f}x "
          f"(goal at most 2x each)")


def python():
    try:
        import numpy as np
        import azelo
    except ImportError as error:
        print(f"python: not measured ({error})")
        return
    lat, lon, height = 52.52, 13.405, 34.0
    bulk = np.datetime64("2026-01-01", "ns") + np.arange(10**6) * np.timedelta64(31, "s")
    lone = np.datetime64("2026-06-21T12:00", "ns")
    many = best(lambda: azelo.sun_position(bulk, lat, lon, height, threads=1), 5)

    def lone_calls():
        for _ in range(200):
            azelo.sun_position(lone, lat, lon, height, threads=1)

    single = best(lone_calls, 25)
    per_bulk = many[0] / bulk.size
    per_lone = single[0] / 200
    print(f"python: a lone instant {per_lone * 1e6:.2f} us ({spread(single)}); a position of "
          f"10^6 {per_bulk * 1e6:.3f} us ({spread(many)}); ratio {per_lone / per_bulk:.0f} "
          f"(goal at most 40)")

    minutes = np.arange("2026-01-01", "2027-01-01", np.timedelta64(1, "m"), dtype="datetime64[ns]")
    one = best(lambda: azelo.sun_position(minutes, lat, lon, height, threads=1), 3)
    fifteen = best(lambda: azelo.sun_position(minutes, lat, lon, height, threads=15), 5)
    print(f"python: a year of minutes, one thread {one[0] * 1e3:.0f} ms ({spread(one)}), "
          f"15 threads {fifteen[0] * 1e3:.1f} ms ({spread(fifteen)}): "
          f"{one[0] / fifteen[0]:.1f}x (goal at least 10; {os.cpu_count()} cores, "
          f"load {os.getloadavg()[0]:.1f})")

    days = np.arange("2026-01-01", "2027-01-01", dtype="datetime64[D]")
    ours = best(lambda: azelo.sun_events(days, lat, lon, "Europe/Berlin", threads=1), 5)
    try:
        import ephem
    except ImportError as error:
        print(f"events: PyEphem not measured ({error})")
        return

    def nine_searches():
        observer = ephem.Observer()
        observer.lat, observer.lon, observer.elevation = str(lat), str(lon), height
        observer.pressure = 0
        sun = ephem.Sun()
        for day in days:
            start = ephem.Date(str(day).replace("-", "/"))
            for horizon, centre in (("-0:50", False), ("-6", True), ("-12", True), ("-18", True)):
                observer.horizon = horizon
                observer.date = start
                try:
                    observer.next_rising(sun, use_center=centre)
                    observer.next_setting(sun, use_center=centre)
                except ephem.CircumpolarError:
                    pass
            observer.date = start
            observer.next_transit(sun)

    theirs = best(nine_searches, 3)
    print(f"events: a day's events {ours[0] / days.size * 1e6:.1f} us ({spread(ours)}); PyEphem's "
          f"nine searches {theirs[0] / days.size * 1e6:.0f} us ({spread(theirs)}); ratio "
          f"{ours[0] / theirs[0]:.3f} (goal at most 0.08)")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    azelo = os.environ.get("AZELO", os.path.join(build, "console", "Azelo"))
    bare = os.path.join(build, "bench", "startup", "bare_program")
    sys.path.insert(0, os.environ.get("AZELO_PYTHON", os.path.join(build, "python")))
    print(f"machine: {os.cpu_count()} cores; load average {os.getloadavg()[0]:.1f} at the start")
    console(azelo, bare)
    python()


if __name__ == "__main__":
    main()
