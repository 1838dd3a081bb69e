"""Where the sun stands: the sun's azimuth and elevation, and the day's events.

The precise model of Azelo (the IAU's routines through ERFA, refraction, IANA
time zones) for numpy arrays: arrays of times and sites in, arrays out, with
numpy's broadcasting. The work runs without the GIL, spread over the cores,
and keeps nothing from one call to the next, so the functions can be tasks of
a thread pool or of a Dask cluster.
"""

import datetime as _datetime

import numpy as _np

from . import _core
from ._core import __version__

__all__ = ["sun_position", "sun_events", "__version__"]

_UTC = _datetime.timezone.utc


def _naive_utc(value):
    """A datetime.datetime as naive UTC (an aware one is converted)."""
    if value.tzinfo is not None and value.utcoffset() is not None:
        value = value.astimezone(_UTC).replace(tzinfo=None)
    return value


def _from_pandas(value, local=False):
    """A pandas DatetimeIndex, Series, Timestamp or NaT as datetime64 in UTC
    (or, with `local`, on its own zone's clock), or None for anything else."""
    if not type(value).__module__.startswith("pandas"):
        return None
    import pandas as pd

    if value is pd.NaT:
        return _np.datetime64("NaT", "ns")
    if isinstance(value, pd.Series):
        if getattr(value.dtype, "tz", None) is not None:
            value = (value if local else value.dt.tz_convert("UTC")).dt.tz_localize(None)
        return value.to_numpy()
    if isinstance(value, pd.DatetimeIndex):
        if value.tz is not None:
            value = (value if local else value.tz_convert("UTC")).tz_localize(None)
        return value.to_numpy()
    if isinstance(value, pd.Timestamp):
        if local:
            return _np.datetime64(value.tz_localize(None).to_pydatetime(), "ns")
        return _np.datetime64(_naive_utc(value.to_pydatetime()), "ns")
    return None


def _not_datetimes(name, what):
    noun = "dates must be dates or datetimes" if name == "date" else "times must be datetimes"
    return TypeError(f"{name}: {noun} (numpy datetime64, datetime or pandas Timestamp), "
                     f"not {what}")


def _datetime_items(items, name, local):
    """A sequence (or object array) of datetimes, dates, Timestamps and NaT
    as one datetime64 array of the same shape."""
    def one(item):
        converted = _from_pandas(item, local)
        if converted is not None:
            return converted
        if isinstance(item, _datetime.datetime):
            return item.replace(tzinfo=None) if local else _naive_utc(item)
        if item is None:
            return _np.datetime64("NaT", "ns")
        if isinstance(item, (bool, int, float, _np.number)):
            raise _not_datetimes(name, type(item).__name__)
        return item

    objects = _np.asarray(items, dtype=object)
    flat = [one(item) for item in objects.ravel()]
    try:
        return _np.array(flat, dtype="datetime64").reshape(objects.shape)
    except (TypeError, ValueError) as error:
        raise TypeError(f"{name}: expected datetime64 values, datetimes or dates ({error})") \
            from None


def _datetimes(value, name, local=False):
    """`value` as a native datetime64 array with its unit (no copy when it
    already is one): zone-aware values in UTC, or with `local` on their own
    clock; a masked array's masked places and pandas' NaT as NaT."""
    converted = _from_pandas(value, local)
    if converted is not None:
        value = converted
    elif isinstance(value, _datetime.datetime):
        value = _np.datetime64(value.replace(tzinfo=None) if local else _naive_utc(value), "us")
    elif isinstance(value, _datetime.date):
        value = _np.datetime64(value, "D")
    elif isinstance(value, str):
        value = _np.datetime64(value)
    elif isinstance(value, _np.ma.MaskedArray):
        mask = _np.ma.getmaskarray(value)
        value = _datetimes(value.data, name, local)[0].copy()
        value[mask] = _np.datetime64("NaT")
    elif not isinstance(value, (_np.ndarray, _np.generic)):
        if hasattr(value, "__array__"):  # xarray, dask, pandas arrays
            value = _np.asarray(value)
        else:
            try:
                iter(value)
            except TypeError:
                raise _not_datetimes(name, type(value).__name__) from None
            value = _datetime_items(value, name, local)
    array = _np.asarray(value)
    if array.dtype == object:
        array = _datetime_items(array, name, local)
    if array.dtype.kind != "M":
        raise _not_datetimes(name, array.dtype)
    if not array.dtype.isnative:  # FITS, netCDF and HDF5 readers give big-endian values
        array = array.astype(array.dtype.newbyteorder("="))
    unit, count = _np.datetime_data(array.dtype)
    if unit == "generic":  # only NaT has no unit
        array, unit, count = array.astype("datetime64[ns]"), "ns", 1
    return array, unit, count


def _reals(value, name):
    """Numbers as a native float64 array; a masked array's masked places as NaN."""
    if isinstance(value, _np.ma.MaskedArray):
        array, mask = _reals(value.data, name), _np.ma.getmaskarray(value)
        return _np.where(mask, _np.nan, array) if mask.any() else array
    array = _np.asarray(value)
    if array.dtype.kind not in "fiub":
        raise TypeError(f"{name}: expected numbers, not {array.dtype}")
    return array.astype(_np.float64, copy=False)


def _shape(arrays, names):
    try:
        return _np.broadcast_shapes(*(a.shape for a in arrays))
    except ValueError:
        shapes = ", ".join(f"{n} {a.shape}" for n, a in zip(names, arrays))
        raise ValueError(f"shapes that do not broadcast together: {shapes}") from None


# More threads than this would only cost their stacks.
_MOST_THREADS = 1024


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, (int, _np.integer)) \
            or not 1 <= threads <= _MOST_THREADS:
        raise ValueError(f"threads: {threads!r} is not a number of threads "
                         f"(1 to {_MOST_THREADS}, or None)")
    return int(threads)


def _refraction(refraction):
    if refraction is None:
        return False
    if refraction == "standard":
        return True
    raise ValueError(f'refraction: {refraction!r} is not "standard" or None')


def sun_position(time, latitude, longitude, height=0.0, refraction="standard",
                 pressure=None, temperature=None, dut1=0.0, threads=None):
    """The sun's topocentric azimuth and elevation, in degrees.

    time: numpy datetime64 values of any unit and byte order (naive values
        are UTC), a pandas DatetimeIndex or Series (zone-aware ones are
        converted to UTC), an xarray DataArray or any other array-like of
        datetimes, a datetime.datetime, or a sequence of these; 1900 to 2100.
        NaT, pandas' NaT and the masked places of a numpy masked array are
        missing times. Numbers are refused: times must be datetimes.
    latitude, longitude: degrees, north and east positive (-90..90, -180..180).
    height: metres above sea level (-500..9000).
        time, latitude, longitude and height broadcast together under numpy's
        rules: times of shape (T,) and sites of shape (S, 1) give (S, T).
    refraction: "standard" for the apparent elevation (Saemundsson's formula
        in the standard air at the site's height: 1010 hPa at sea level,
        thinning upwards, and 10 degrees Celsius; `pressure` in hPa and
        `temperature` in degrees Celsius replace their part of it), or None
        for the true (geometric) one.
    dut1: UT1 - UTC in seconds (-0.9..0.9); 0 takes UT1 as UTC.
    threads: how many threads to compute on; None for one a core. The result
        is the same whatever the number.

    Returns (azimuth, elevation): plain float64 numpy arrays of the broadcast
    shape, also for pandas and xarray inputs (azelo.pandas and azelo.xarray
    keep their index and coordinates); azimuth 0 north, 90 east, clockwise,
    0 <= azimuth < 360. A NaT, NaN or masked value in any input gives NaN at
    its place. Within 0.00005 degrees of the model's full chain
    of IAU routines (the apparent sun is interpolated between daily nodes
    when there are more times than days in their span).

    Raises ValueError naming the argument and the first value out of range,
    such as "latitude[3]: 95.0 is not a latitude from -90 to 90 degrees".
    """
    times, unit, count = _datetimes(time, "time")
    lat, lon, h = _reals(latitude, "latitude"), _reals(longitude, "longitude"), _reals(height, "height")
    if refraction is None and (pressure is not None or temperature is not None):
        raise ValueError("pressure, temperature: they need refraction=\"standard\"")
    standard = _refraction(refraction)
    shape = _shape((times, lat, lon, h), ("time", "latitude", "longitude", "height"))
    return _core.positions(times.view(_np.int64), unit, count, lat, lon, h, shape, standard,
                           None if pressure is None else float(pressure),
                           None if temperature is None else float(temperature),
                           float(dut1), _threads(threads))


def sun_events(date, latitude, longitude, zone, height=0.0, angles=(), refraction="standard",
               threads=None):
    """The sun's events on local dates: the columns of `Azelo --events`.

    date: local calendar dates in `zone`: numpy datetime64[D] values (a finer
        unit is taken for its date; any byte order), datetime.date, a pandas
        DatetimeIndex or Series (a zone-aware one by the dates on its own
        clock), an xarray DataArray or other array-like of datetimes, or a
        sequence of these; NaT, pandas' NaT and masked places give NaT and
        NaN throughout.
    latitude, longitude, height: as for sun_position; they broadcast with
        `date` under numpy's rules.
    zone: an IANA zone name ("Europe/Berlin") or a UTC offset ("+05:30").
    angles: further altitudes of the sun's centre, in degrees (-90..90, true
        altitudes): each gives the columns rise_DEG and set_DEG, named as
        the console program names them (rise_-3, set_10.5).
    refraction: "standard" or None, for noon's elevation (the standard air
        at the site's height, as the console program takes it).
    threads: as for sun_position.

    Returns a dict of plain numpy arrays of the broadcast shape (also for
    pandas and xarray inputs), in the console's order:
    astronomical_dawn, nautical_dawn, civil_dawn, sunrise, noon, sunset,
    civil_dusk, nautical_dusk and astronomical_dusk as datetime64[ns] in UTC,
    NaT where the event does not happen that day; sunrise_azimuth,
    noon_elevation and sunset_azimuth in degrees, NaN where absent; and sun,
    "up" or "down" on a day the sun does not rise or set, else ""; then
    rise_DEG and set_DEG for each of the angles, datetime64[ns] in UTC.

    Raises ValueError naming the argument and the first value out of range.
    """
    dates, unit, count = _datetimes(date, "date", local=True)
    lat, lon, h = _reals(latitude, "latitude"), _reals(longitude, "longitude"), _reals(height, "height")
    try:
        angles = [float(a) for a in _np.ravel(_np.asarray(angles, dtype=object))]
    except (TypeError, ValueError):
        raise TypeError("angles: expected a sequence of altitudes in degrees") from None
    if not isinstance(zone, str):
        raise TypeError(f"zone: expected a zone name, not {type(zone).__name__}")
    standard = _refraction(refraction)
    shape = _shape((dates, lat, lon, h), ("date", "latitude", "longitude", "height"))
    return _core.events(dates.view(_np.int64), unit, count, lat, lon, h, shape, zone, angles,
                        standard, _threads(threads))
