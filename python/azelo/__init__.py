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
    """A pandas DatetimeIndex, Series or Timestamp as datetime64 in UTC (or,
    with `local`, on its own zone's clock), or None."""
    if not type(value).__module__.startswith("pandas"):
        return None
    import pandas as pd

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


def _datetimes(value, name, local=False):
    """`value` as a numpy datetime64 array (no copy when it already is one);
    zone-aware values in UTC, or with `local` on their own clock."""
    converted = _from_pandas(value, local)
    if converted is not None:
        value = converted
    elif isinstance(value, _datetime.datetime):
        value = _np.datetime64(value.replace(tzinfo=None) if local else _naive_utc(value), "us")
    elif isinstance(value, _datetime.date):
        value = _np.datetime64(value, "D")
    elif isinstance(value, str):
        value = _np.datetime64(value)
    elif not isinstance(value, (_np.ndarray, _np.datetime64)):
        try:
            iterator = iter(value)
        except TypeError:
            raise TypeError(f"{name}: expected datetime64 values, datetimes or dates, "
                            f"not {type(value).__name__}") from None
        items = []
        for item in iterator:
            converted = _from_pandas(item, local)
            if converted is not None:
                item = converted
            elif isinstance(item, _datetime.datetime):
                item = item.replace(tzinfo=None) if local else _naive_utc(item)
            items.append(item)
        try:
            value = _np.array(items, dtype="datetime64")
        except (TypeError, ValueError) as error:
            raise TypeError(f"{name}: expected datetime64 values, datetimes or dates ({error})") \
                from None
    array = _np.asarray(value)
    if array.dtype.kind != "M":
        try:
            array = array.astype("datetime64")
        except (TypeError, ValueError):
            raise TypeError(f"{name}: expected datetime64 values, datetimes or dates, "
                            f"not {array.dtype}") from None
    unit, count = _np.datetime_data(array.dtype)
    return array, unit, count


def _reals(value, name):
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


def _threads(threads):
    if threads is None:
        return 0
    if isinstance(threads, bool) or not isinstance(threads, (int, _np.integer)) or threads < 1:
        raise ValueError(f"threads: {threads!r} is not a number of threads (1 or more, or None)")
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

    time: numpy datetime64 values of any unit (naive values are UTC), a pandas
        DatetimeIndex or Series (zone-aware ones are converted to UTC), a
        datetime.datetime, or a sequence of these; 1900 to 2100.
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

    Returns (azimuth, elevation): float64 arrays of the broadcast shape;
    azimuth 0 north, 90 east, 0 <= azimuth < 360. A NaT or NaN in any input
    gives NaN at its place. Within 0.00005 degrees of the model's full chain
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
        unit is taken for its date), datetime.date, a pandas DatetimeIndex or
        Series (a zone-aware one by the dates on its own clock), or a
        sequence of these; NaT gives NaT and NaN throughout.
    latitude, longitude, height: as for sun_position; they broadcast with
        `date` under numpy's rules.
    zone: an IANA zone name ("Europe/Berlin") or a UTC offset ("+05:30").
    angles: further altitudes of the sun's centre, in degrees (-90..90, true
        altitudes): each gives the columns rise_DEG and set_DEG, named as
        the console program names them (rise_-3, set_10.5).
    refraction: "standard" or None, for noon's elevation (the standard air
        at the site's height, as the console program takes it).
    threads: as for sun_position.

    Returns a dict of arrays of the broadcast shape, in the console's order:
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
