#!/usr/bin/python3
"""The sun's elevation over a grid of sites x a year of hours, on a Dask
cluster: the sites are split into chunks, and each chunk is one task that
calls azelo.sun_position for all its sites and hours.

    python3 dask_grid.py                                # a cluster on this machine
    python3 dask_grid.py --scheduler tcp://host:8786    # a cluster started elsewhere
    python3 dask_grid.py --sites 2000 --chunk 100 --year 2027 --output grid.npy

Every worker needs the module azelo (the package python3-azelo). The result
is the same, to the bit, as one call to azelo.sun_position on one machine.
"""

import argparse

import dask.array as da
import numpy as np
from dask.distributed import Client, LocalCluster

import azelo


def hours_of(year):
    """Every hour of the year, UTC."""
    return np.arange(f"{year}-01-01", f"{year + 1}-01-01", np.timedelta64(1, "h"),
                     dtype="datetime64[h]")


def sites(count, seed=1):
    """`count` sites spread over the land and sea of the whole globe."""
    rng = np.random.default_rng(seed)
    latitude = np.degrees(np.arcsin(rng.uniform(-1, 1, count)))  # even over the sphere
    longitude = rng.uniform(-180, 180, count)
    return latitude, longitude


def elevation_block(latitude, longitude, times):
    """One task: sites of shape (S, 1) against the hours, elevation (S, T).
    One thread a task: Dask runs as many tasks at once as the workers have threads."""
    return azelo.sun_position(times, latitude, longitude, threads=1)[1]


def elevation_grid(latitude, longitude, times, chunk):
    """The grid as a Dask array of (sites, hours), chunked by sites."""
    lat = da.from_array(latitude[:, None], chunks=(chunk, 1))
    lon = da.from_array(longitude[:, None], chunks=(chunk, 1))
    return da.map_blocks(elevation_block, lat, lon, times=times, dtype=np.float64,
                         chunks=(lat.chunks[0], (times.size,)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="address of a running scheduler (default: a "
                        "cluster of --workers processes on this machine)")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--sites", type=int, default=1000)
    parser.add_argument("--chunk", type=int, default=100, help="sites per task")
    parser.add_argument("--year", type=int, default=2026)
    parser.add_argument("--output", help="save the grid here (.npy)")
    args = parser.parse_args()

    latitude, longitude = sites(args.sites)
    times = hours_of(args.year)
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        client = Client(LocalCluster(n_workers=args.workers, threads_per_worker=1,
                                     processes=True, dashboard_address=None))
    with client:
        grid = elevation_grid(latitude, longitude, times, args.chunk).compute()
    daylight = (grid > 0).mean(axis=1) * 24
    print(f"{args.sites} sites x {times.size} hours; hours of daylight a day: "
          f"{daylight.min():.2f} to {daylight.max():.2f}")
    if args.output:
        np.save(args.output, grid)


if __name__ == "__main__":
    main()
