#!/usr/bin/python3
"""The Python module's speed, in process and in one run beside its peers:
one thread and all cores over a year of minutes into numpy arrays, the
surface, tracker, shadow, horizon and geometry columns beside a plain
position, PyEphem's
loop and astropy's vectorised AltAz on the same instants (with the largest
difference from azelo's true positions), the day's events per site, and the
peak memory a call allocates.

    PYTHONPATH=build/default/python /usr/bin/python3 bench/python_speed.py
"""

import math
import os
import time
import tracemalloc
import warnings

import numpy as np

import azelo

BERLIN = (52.52, 13.405, 34.0)


def best(function, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    minutes = np.arange("2026-01-01", "2027-01-01", np.timedelta64(1, "m"), dtype="datetime64[ns]")
    n = minutes.size
    lat, lon, height = BERLIN
    cores = os.cpu_count()
    print(f"machine: {cores} cores ({os.uname().machine}); load average "
          f"{os.getloadavg()[0]:.1f} at the start")

    one = best(lambda: azelo.sun_position(minutes, lat, lon, height, threads=1))
    every = best(lambda: azelo.sun_position(minutes, lat, lon, height))
    print(f"sun_position, a year of minutes ({n} instants), one thread: {one * 1e3:.0f} ms, "
          f"{n / one / 1e6:.2f} M positions/s")
    print(f"sun_position, all {cores} cores: {every * 1e3:.0f} ms, {n / every / 1e6:.2f} M/s, "
          f"{one / every:.1f} x one thread")

    # The added columns cost at most 1.3 times a plain position (one thread).
    columns = {
        "incidence (a fixed surface)": lambda: azelo.incidence(minutes, lat, lon, 30, 180, height,
                                                               threads=1),
        "single_axis_tracker (backtracking)": lambda: azelo.single_axis_tracker(
            minutes, lat, lon, 180, 60, 0.4, height, threads=1),
        "shadow": lambda: azelo.shadow(minutes, lat, lon, 10.0, height, threads=1),
        "sun_position with horizon= (360 points)": lambda: azelo.sun_position(
            minutes, lat, lon, height, threads=1,
            horizon=(np.arange(360.0), 5 + 3 * np.sin(np.radians(np.arange(360.0)) * 3))),
        "sun_geometry (every quantity)": lambda: azelo.sun_geometry(minutes, lat, lon, height,
                                                                    threads=1),
    }
    for what, function in columns.items():
        took = best(function)
        print(f"{what}, the same instants, one thread: {took * 1e3:.0f} ms, "
              f"{took / one:.2f} x a plain position")

    tracemalloc.start()
    azelo.sun_position(minutes, lat, lon, height)
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    print(f"peak allocation of that call: {peak / 1e6:.1f} MB (the two outputs: {2 * 8 * n / 1e6:.1f} MB)")

    # The same instants for the peers, fewer of them: PyEphem loops in Python.
    import ephem
    sample = minutes[:20000]
    ours_az, ours_el = azelo.sun_position(sample, lat, lon, height, refraction=None, threads=1)
    ours = best(lambda: azelo.sun_position(sample, lat, lon, height, refraction=None, threads=1))

    def pyephem():
        observer = ephem.Observer()
        observer.lat, observer.lon, observer.elevation = str(lat), str(lon), height
        observer.pressure = 0
        sun = ephem.Sun()
        az = np.empty(sample.size)
        el = np.empty(sample.size)
        epoch = ephem.Date("1970/1/1")
        seconds = sample.astype("datetime64[s]").astype(np.int64)
        for i, s in enumerate(seconds):
            observer.date = ephem.Date(epoch + s / 86400)
            sun.compute(observer)
            az[i], el[i] = math.degrees(sun.az), math.degrees(sun.alt)
        return az, el

    start = time.perf_counter()
    e_az, e_el = pyephem()
    ephem_time = time.perf_counter() - start
    worst = np.max(np.maximum(np.abs(e_el - ours_el),
                              np.abs((e_az - ours_az + 180) % 360 - 180) * np.cos(np.radians(ours_el))))
    print(f"PyEphem's loop, {sample.size} instants: {ephem_time * 1e3:.0f} ms; azelo (one thread) "
          f"{ours * 1e3:.1f} ms: {ephem_time / ours:.0f} x faster; largest difference {worst:.5f} deg")

    try:
        from astropy import units as u
        from astropy.coordinates import AltAz, EarthLocation, get_sun
        from astropy.time import Time
        from astropy.utils import iers
        iers.conf.auto_download = False
        warnings.simplefilter("ignore")
        few = sample[:5000]
        place = EarthLocation(lat=lat * u.deg, lon=lon * u.deg, height=height * u.m)

        def astro():
            t = Time(few, scale="utc")
            return get_sun(t).transform_to(AltAz(obstime=t, location=place, pressure=0 * u.hPa))

        start = time.perf_counter()
        frame = astro()
        astropy_time = time.perf_counter() - start
        ours_few = best(lambda: azelo.sun_position(few, lat, lon, height, refraction=None, threads=1))
        a_el = frame.alt.deg
        a_az = frame.az.deg
        worst = np.max(np.maximum(np.abs(a_el - ours_el[:few.size]),
                                  np.abs((a_az - ours_az[:few.size] + 180) % 360 - 180) *
                                  np.cos(np.radians(a_el))))
        print(f"astropy's AltAz, {few.size} instants at once: {astropy_time * 1e3:.0f} ms; azelo "
              f"{ours_few * 1e3:.2f} ms: {astropy_time / ours_few:.0f} x faster; largest difference "
              f"{worst:.5f} deg")
    except Exception as error:  # astropy missing or without its data: say so, go on
        print(f"astropy: not measured ({error})")

    days = np.arange("2026-01-01", "2027-01-01", dtype="datetime64[D]")
    one_site = best(lambda: azelo.sun_events(days, lat, lon, "Europe/Berlin", threads=1), 3)
    print(f"sun_events, one site, {days.size} days, one thread: {one_site / days.size * 1e6:.0f} us a day")
    sites = np.linspace(-60, 60, 100)[:, None]
    grid = best(lambda: azelo.sun_events(days, sites, lon, "UTC"), 3)
    print(f"sun_events, 100 sites x {days.size} days, all cores: "
          f"{grid / (100 * days.size) * 1e6:.1f} us a day and site")


if __name__ == "__main__":
    main()
