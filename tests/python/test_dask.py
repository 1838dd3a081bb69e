"""examples/dask_grid.py and azelo.xarray on a LocalCluster of two worker
processes give the direct call's grid to the bit; the module's functions
travel as tasks."""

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


def test_the_xarray_form_on_two_workers_is_the_direct_call():
    import pandas as pd
    import xarray as xr
    import azelo.xarray
    time = xr.DataArray(pd.date_range("2026-01-01", periods=24 * 60, freq="H"), dims="time")
    latitude = xr.DataArray(np.linspace(-60, 60, 12), dims="site")
    longitude = xr.DataArray(np.linspace(-170, 170, 12), dims="site")
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        lazy = azelo.xarray.single_axis_tracker(time, latitude.chunk(3), longitude.chunk(3), 180,
                                                60, 0.4)
        assert lazy["tracker_angle"].data.numblocks == (1, 4)
        computed = lazy.compute()
    angle, on_panel = azelo.single_axis_tracker(time.values[:, None], latitude.values,
                                                longitude.values, 180, 60, 0.4)
    assert computed["tracker_angle"].values.tobytes() == angle.tobytes()
    assert computed["tracker_incidence"].values.tobytes() == on_panel.tobytes()


def test_the_functions_pickle_by_name():
    import azelo.pandas
    import azelo.xarray
    for function in (azelo.sun_position, azelo.sun_events, azelo.sun_geometry, azelo.incidence,
                     azelo.single_axis_tracker, azelo.shadow, azelo.pandas.sun_position,
                     azelo.xarray.sun_position):
        assert pickle.loads(pickle.dumps(function)) is function
