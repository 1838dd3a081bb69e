"""azelo for xarray: the same answers as Datasets, dims and coords kept.

Every argument may be a DataArray (or a number): xarray broadcasts them by
their dimension names, and the result's variables carry the union of their
dims and coords. A dask-backed input gives a lazy result, computed chunk by
chunk through `xr.apply_ufunc(..., dask="parallelized")`, each chunk one
call of the module (which keeps nothing between calls), so it runs on a
Dask cluster as it runs here. `sun_position` has pvlib's variables and
meanings (apparent_zenith, zenith, apparent_elevation, elevation, azimuth in
degrees, equation_of_time in minutes); the others, the moon's included, the
console program's column names. NaN (NaT) marks what does not exist and what was missing.
Needs xarray, which `import azelo` does not.
"""

import numpy as _np
import xarray as _xr

import azelo as _azelo

__all__ = ["sun_position", "incidence", "single_axis_tracker", "shadow", "sun_events",
           "moon_position", "moon_events", "moon_phases"]

_PVLIB = ("apparent_zenith", "zenith", "apparent_elevation", "elevation", "azimuth",
          "equation_of_time")


def _apply(compute, names, arrays, options, outputs, dtypes):
    """`compute(**inputs, **options)` over the broadcast inputs (None left
    out), returning a Dataset of `outputs`; lazily on dask-backed inputs."""
    given = [(name, value) for name, value in zip(names, arrays) if value is not None]

    def chunk(*values):
        result = compute(**dict(zip((n for n, _ in given), values)), **options)
        if isinstance(result, dict):
            result = tuple(result[name] for name in outputs)
        return result[0] if len(outputs) == 1 else result

    results = _xr.apply_ufunc(chunk, *(value for _, value in given),
                              output_core_dims=[[]] * len(outputs), dask="parallelized",
                              output_dtypes=dtypes)
    if len(outputs) == 1:
        results = (results,)
    return _xr.Dataset(dict(zip(outputs, results)))


_AIR = ("height", "pressure", "temperature", "dut1")


def sun_position(time, latitude, longitude, height=0.0, refraction="standard", pressure=None,
                 temperature=None, dut1=0.0, threads=None, horizon=None):
    """A Dataset of pvlib's variables over the broadcast dims: apparent_zenith,
    zenith, apparent_elevation, elevation, azimuth (degrees) and
    equation_of_time (minutes), and with a horizon `visible`; the arguments
    are azelo.sun_position's."""
    inputs = (("time", "latitude", "longitude") + _AIR,
              (time, latitude, longitude, height, pressure, temperature, dut1))
    options = {"refraction": refraction, "threads": threads}
    ds = _apply(_azelo.sun_geometry, *inputs, options, _PVLIB, [float] * len(_PVLIB))
    if horizon is not None:
        ds["visible"] = _apply(lambda **kw: _azelo.sun_position(**kw)[2:], *inputs,
                               options | {"horizon": horizon}, ("visible",), [bool])["visible"]
    return ds


def incidence(time, latitude, longitude, tilt, surface_azimuth, height=0.0,
              refraction="standard", pressure=None, temperature=None, dut1=0.0, threads=None):
    """A Dataset with `incidence`, degrees (azelo.incidence)."""
    return _apply(lambda **kw: (_azelo.incidence(**kw),),
                  ("time", "latitude", "longitude", "tilt", "surface_azimuth") + _AIR,
                  (time, latitude, longitude, tilt, surface_azimuth, height, pressure,
                   temperature, dut1),
                  {"refraction": refraction, "threads": threads}, ("incidence",), [float])


def single_axis_tracker(time, latitude, longitude, axis_azimuth, max_angle=90, gcr=None,
                        height=0.0, refraction="standard", pressure=None, temperature=None,
                        dut1=0.0, threads=None):
    """A Dataset with tracker_angle and tracker_incidence, degrees
    (azelo.single_axis_tracker)."""
    return _apply(_azelo.single_axis_tracker,
                  ("time", "latitude", "longitude", "axis_azimuth", "max_angle", "gcr") + _AIR,
                  (time, latitude, longitude, axis_azimuth, max_angle, gcr, height, pressure,
                   temperature, dut1),
                  {"refraction": refraction, "threads": threads},
                  ("tracker_angle", "tracker_incidence"), [float, float])


def shadow(time, latitude, longitude, pole_height, height=0.0, refraction="standard",
           pressure=None, temperature=None, dut1=0.0, threads=None):
    """A Dataset with shadow_length and shadow_azimuth (azelo.shadow)."""
    return _apply(_azelo.shadow, ("time", "latitude", "longitude", "pole_height") + _AIR,
                  (time, latitude, longitude, pole_height, height, pressure, temperature, dut1),
                  {"refraction": refraction, "threads": threads},
                  ("shadow_length", "shadow_azimuth"), [float, float])


def _events(compute, date, latitude, longitude, height, options):
    """Event columns as a Dataset; their names and types from the module
    itself (one date, one site)."""
    sample = compute(_np.datetime64("2000-01-01"), 0.0, 0.0, **options)
    names = tuple(sample)
    return _apply(compute, ("date", "latitude", "longitude", "height"),
                  (date, latitude, longitude, height), options, names,
                  [sample[name].dtype for name in names])


def sun_events(date, latitude, longitude, zone, height=0.0, angles=(), refraction="standard",
               threads=None, horizon=None, dip=0.0, azimuths=(), select=None):
    """A Dataset of azelo.sun_events' columns over the broadcast dims, in its
    order: times as datetime64[ns] in UTC (NaT where an event does not
    happen), angles in degrees, `sun` as text, direct_sun as timedelta64."""
    return _events(_azelo.sun_events, date, latitude, longitude, height,
                   {"zone": zone, "angles": angles, "refraction": refraction,
                    "threads": threads, "horizon": horizon, "dip": dip,
                    "azimuths": azimuths, "select": select})


def moon_position(time, latitude, longitude, height=0.0, refraction="standard", pressure=None,
                  temperature=None, dut1=0.0, threads=None):
    """A Dataset with azimuth, elevation (degrees), distance (km from the
    observer) and illumination (0 to 1): azelo.moon_position's."""
    return _apply(_azelo.moon_position, ("time", "latitude", "longitude") + _AIR,
                  (time, latitude, longitude, height, pressure, temperature, dut1),
                  {"refraction": refraction, "threads": threads},
                  ("azimuth", "elevation", "distance", "illumination"), [float] * 4)


def moon_events(date, latitude, longitude, zone, height=0.0, refraction="standard",
                threads=None):
    """A Dataset of azelo.moon_events' columns over the broadcast dims, in
    its order (times as datetime64[ns] in UTC)."""
    return _events(_azelo.moon_events, date, latitude, longitude, height,
                   {"zone": zone, "refraction": refraction, "threads": threads})


def moon_phases(start, end):
    """A Dataset along "time" (the phases' instants, UTC) with `phase`, each
    one's name: azelo.moon_phases's."""
    phase, time = _azelo.moon_phases(start, end)
    return _xr.Dataset({"phase": ("time", phase)}, coords={"time": time})
