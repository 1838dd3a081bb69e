"""examples/dask_grid.py on a LocalCluster of two worker processes gives the
direct call's grid to the bit; the module's functions travel as tasks."""

import pickle

import numpy as np
from dask.distributed import Client, LocalCluster

import azelo
import dask_grid


def test_the_grid_on_two_workers_is_the_direct_call():
    latitude, longitude = dask_grid.sites(60)
    times = dask_grid.hours_of(2026)
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        grid = dask_grid.elevation_grid(latitude, longitude, times, chunk=7)
        assert grid.numblocks == (9, 1)
        distributed = grid.compute()
        # client.map with the module's own function, as a task of its own.
        future = client.submit(azelo.sun_events, np.datetime64("2026-06-21"), latitude[:3],
                               longitude[:3], "UTC")
        events = future.result()
    direct = azelo.sun_position(times, latitude[:, None], longitude[:, None])[1]
    assert distributed.tobytes() == direct.tobytes()
    assert events["sunrise"].tobytes() == azelo.sun_events(
        np.datetime64("2026-06-21"), latitude[:3], longitude[:3], "UTC")["sunrise"].tobytes()


def test_the_functions_pickle_by_name():
    for function in (azelo.sun_position, azelo.sun_events):
        assert pickle.loads(pickle.dumps(function)) is function
