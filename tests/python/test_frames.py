"""azelo.pandas and azelo.xarray: pvlib's columns on the input's index, the
console's names for the rest, dims and coords kept, dask chunks computed
lazily, and neither needed by `import azelo`."""

import subprocess
import sys

import numpy as np
import pandas as pd
import pytest
import xarray as xr

import azelo
import azelo.pandas
import azelo.xarray

BERLIN = (52.52, 13.405)
PVLIB = ["apparent_zenith", "zenith", "apparent_elevation", "elevation", "azimuth",
         "equation_of_time"]


def test_import_azelo_needs_neither_pandas_nor_xarray():
    script = """
import sys
class Refuse:
    def find_spec(self, name, path=None, target=None):
        if name.split(".")[0] in ("pandas", "xarray", "dask"):
            raise ImportError("no " + name)
sys.meta_path.insert(0, Refuse())
import numpy as np, azelo
azelo.sun_position(np.datetime64("2026-06-21T12:00"), 52.52, 13.405)
azelo.sun_events(np.datetime64("2026-06-21"), 52.52, 13.405, "UTC")
"""
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr


@pytest.mark.parametrize("index", [
    pd.date_range("2026-06-21", periods=48, freq="30min", tz="Europe/Berlin"),
    pd.date_range("2026-06-21", periods=48, freq="30min"),  # naive: UTC
])
def test_pandas_positions_are_pvlibs_columns_on_the_index(index):
    frame = azelo.pandas.sun_position(index, *BERLIN, 34)
    assert list(frame.columns) == PVLIB
    assert frame.index is index
    azimuth, apparent = azelo.sun_position(index, *BERLIN, 34)
    true = azelo.sun_position(index, *BERLIN, 34, refraction=None)[1]
    assert frame["azimuth"].to_numpy().tobytes() == azimuth.tobytes()
    assert frame["apparent_elevation"].to_numpy().tobytes() == apparent.tobytes()
    assert frame["elevation"].to_numpy().tobytes() == true.tobytes()
    np.testing.assert_array_equal(frame["zenith"], 90 - true)
    np.testing.assert_array_equal(frame["apparent_zenith"], 90 - apparent)
    geometry = azelo.sun_geometry(index, *BERLIN, 34)
    np.testing.assert_array_equal(frame["equation_of_time"], geometry["equation_of_time"])
    hills = ([0, 90, 180, 270], [4, 12, 30, 15])
    visible = azelo.pandas.sun_position(index, *BERLIN, 34, horizon=hills)["visible"]
    assert visible.to_numpy().tolist() == \
        azelo.sun_position(index, *BERLIN, 34, horizon=hills)[2].tolist()


def test_pandas_surfaces_keep_the_consoles_names_and_align_series():
    index = pd.date_range("2026-06-21 04:00", periods=24, freq="H", tz="UTC")
    pressure = pd.Series(950.0, index=index[::2])  # every other hour: NaN between
    frames = {
        "incidence": azelo.pandas.incidence(index, *BERLIN, 30, 180, pressure=pressure),
        "tracker": azelo.pandas.single_axis_tracker(index, *BERLIN, 180, 60, 0.4),
        "shadow": azelo.pandas.shadow(index, *BERLIN, 2.0),
    }
    assert frames["incidence"].name == "incidence"
    assert list(frames["tracker"].columns) == ["tracker_angle", "tracker_incidence"]
    assert list(frames["shadow"].columns) == ["shadow_length", "shadow_azimuth"]
    for frame in frames.values():
        assert frame.index is index
    expected = azelo.incidence(index, *BERLIN, 30, 180,
                               pressure=np.where(np.arange(24) % 2, np.nan, 950.0))
    np.testing.assert_array_equal(frames["incidence"].to_numpy(), expected)
    angle, _ = azelo.single_axis_tracker(index, *BERLIN, 180, 60, 0.4)
    np.testing.assert_array_equal(frames["tracker"]["tracker_angle"].to_numpy(), angle)
    with pytest.raises(ValueError, match=r"^latitude: one site a call"):
        azelo.pandas.sun_position(index, [52.52, 48.0], 13.405)


@pytest.mark.parametrize("zone, offset", [("Europe/Berlin", "+02:00"), ("+05:30", "+05:30")])
def test_pandas_events_are_indexed_by_date_on_the_zones_clock(zone, offset):
    dates = pd.date_range("2026-06-20", periods=3)
    frame = azelo.pandas.sun_events(dates, *BERLIN, zone, height=900, angles=(-3,), dip="auto")
    plain = azelo.sun_events(dates, *BERLIN, zone, height=900, angles=(-3,), dip="auto")
    assert list(frame.columns) == list(plain)
    assert frame.index.name == "date" and list(frame.index) == list(dates)
    sunrise = frame["sunrise"]
    assert str(sunrise.iloc[0].isoformat()).endswith(offset)
    np.testing.assert_array_equal(sunrise.dt.tz_convert("UTC").dt.tz_localize(None).to_numpy(),
                                  plain["sunrise"])
    np.testing.assert_array_equal(frame["noon_elevation"].to_numpy(), plain["noon_elevation"])
    chosen = azelo.pandas.sun_events(dates, *BERLIN, zone, azimuths=(180,),
                                     select="day_length,at_azimuth_180")
    assert list(chosen.columns) == ["day_length", "at_azimuth_180"]
    assert chosen["day_length"].dtype == np.dtype("timedelta64[ns]")


def test_xarray_keeps_dims_and_coords_and_computes_dask_chunks_alike():
    time = xr.DataArray(pd.date_range("2026-06-21", periods=24, freq="H"), dims="time",
                        name="time")
    latitude = xr.DataArray([10.0, 52.52, -33.87], dims="site",
                            coords={"site": ["equator", "Berlin", "Sydney"]})
    height = xr.DataArray([0.0, 34.0, 58.0], dims="site")
    pressure = xr.DataArray(np.linspace(950, 1030, 24), dims="time")
    ds = azelo.xarray.sun_position(time, latitude, 13.405, height, pressure=pressure)
    assert list(ds.data_vars) == PVLIB
    assert ds["elevation"].dims == ("time", "site")
    assert list(ds["site"].values) == ["equator", "Berlin", "Sydney"]
    geometry = azelo.sun_geometry(time.values[:, None], latitude.values, 13.405, height.values,
                                  pressure=pressure.values[:, None])
    for name in PVLIB:
        assert ds[name].values.tobytes() == geometry[name].tobytes(), name
    # Chunks of more instants than days in their span: interpolated as in one call.
    lazy = azelo.xarray.sun_position(time.chunk(8), latitude.chunk(2), 13.405, height,
                                     pressure=pressure)
    assert lazy["elevation"].chunks is not None
    assert lazy.compute()["azimuth"].values.tobytes() == ds["azimuth"].values.tobytes()
    hills = ([0, 90, 180, 270], [4, 12, 30, 15])
    seen = azelo.xarray.sun_position(time, latitude.chunk(2), 13.405, horizon=hills).compute()
    assert seen["visible"].dims == ("time", "site")
    assert seen["visible"].values.tolist() == azelo.sun_position(
        time.values[:, None], latitude.values, 13.405, horizon=hills)[2].tolist()
    tracker = azelo.xarray.single_axis_tracker(time, latitude, 13.405, 180, 60, 0.4)
    assert tracker["tracker_angle"].dims == ("time", "site")
    assert "incidence" in azelo.xarray.incidence(time, latitude, 13.405, 30, 180)
    assert "shadow_length" in azelo.xarray.shadow(time, latitude, 13.405, 2.0)


def test_xarray_events_over_days_and_sites():
    days = xr.DataArray(pd.date_range("2026-06-20", periods=4), dims="day")
    latitude = xr.DataArray([52.52, 69.65], dims="site")
    ds = azelo.xarray.sun_events(days.chunk(2), latitude, 13.405, "UTC", angles=(-3,),
                                 dip=0.5).compute()
    plain = azelo.sun_events(days.values[:, None], latitude.values, 13.405, "UTC", angles=(-3,),
                             dip=0.5)
    assert list(ds.data_vars) == list(plain)
    for name, values in plain.items():
        assert ds[name].dims == ("day", "site")
        assert ds[name].values.tobytes() == values.tobytes(), name


def test_the_moon_in_pandas_and_xarray_is_the_modules_on_the_index_and_dims():
    index = pd.date_range("2026-06-21", periods=24, freq="H", tz="Europe/Berlin")
    frame = azelo.pandas.moon_position(index, *BERLIN, 34)
    plain = azelo.moon_position(index, *BERLIN, 34)
    assert list(frame.columns) == ["azimuth", "elevation", "distance", "illumination"]
    assert frame.index is index
    for column, values in zip(frame.columns, plain):
        assert frame[column].to_numpy().tobytes() == values.tobytes(), column
    days = pd.date_range("2026-06-20", periods=3)
    events = azelo.pandas.moon_events(days, *BERLIN, "Europe/Berlin")
    plain_events = azelo.moon_events(days, *BERLIN, "Europe/Berlin")
    assert list(events.columns) == list(plain_events) and events.index.name == "date"
    np.testing.assert_array_equal(
        events["moonrise"].dt.tz_convert("UTC").dt.tz_localize(None).to_numpy(),
        plain_events["moonrise"])
    assert str(events["moonrise"].dtype) == "datetime64[ns, Europe/Berlin]"
    phases = azelo.pandas.moon_phases("2026-01-01", "2026-02-01")
    names, times = azelo.moon_phases("2026-01-01", "2026-02-01")
    assert phases["phase"].tolist() == names.tolist()
    np.testing.assert_array_equal(phases.index.tz_localize(None).to_numpy(), times)

    day = xr.DataArray(days, dims="day")
    site = xr.DataArray([52.52, -33.87], dims="site", coords={"site": ["Berlin", "Sydney"]})
    ds = azelo.xarray.moon_events(day, site, 13.405, "UTC").compute()
    grid = azelo.moon_events(days.to_numpy()[:, None], site.values, 13.405, "UTC")
    assert list(ds.data_vars) == list(grid)
    for name, values in grid.items():
        assert ds[name].dims == ("day", "site") and ds[name].values.tobytes() == values.tobytes()
    position = azelo.xarray.moon_position(xr.DataArray(index.tz_convert(None), dims="time"), site,
                                          13.405)
    assert position["illumination"].dims == ("time", "site")
    assert list(azelo.xarray.moon_phases("2026-01-01", "2026-02-01")["phase"].values) == \
        names.tolist()
