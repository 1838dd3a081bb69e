"""Where the sun and the moon stand, for numpy arrays.

The precise model of Azelo (the IAU's routines through ERFA, refraction, IANA
time zones) for arrays of times and sites: arrays in, arrays out, with
numpy's broadcasting. The work runs without the GIL, spread over the cores,
and keeps nothing from one call to the next, so the functions can be tasks of
a thread pool or of a Dask cluster.

Functions:
    sun_position         azimuth and elevation (and `visible` over a horizon)
    sun_geometry         with the true and apparent elevation and zenith,
                         declination, hour angle, equation of time, distance
    incidence            the sun's angle to a fixed surface's normal
    single_axis_tracker  a horizontal single-axis tracker's angle and incidence
    shadow               a vertical pole's shadow: length and azimuth
    sun_events           the day's dawns, sunrise, noon, sunset and dusks
    moon_position, moon_events, moon_phases
                         the moon's place and light, its day, its phases
    find_place           cities by their names, with their coordinates and
                         zones (needs the package azelo-places)
azelo.pandas and azelo.xarray give the same as DataFrames with pvlib's column
names and as Datasets that keep their dims and coords (each needs its
library; `import azelo` needs neither).

Conventions: angles in degrees; azimuths from north, clockwise (90 east),
0 <= azimuth < 360; latitudes north and longitudes east positive; heights in
metres; elevations apparent (refracted in the standard air at the site's
height) unless refraction=None; a tracker's angle positive toward the side
90 degrees clockwise of its axis (west for an axis to the south). Times are
datetime64 (naive ones UTC) and come back as datetime64[ns] in UTC. NaN and
NaT mark a missing value: a missing input (NaN, NaT, pandas' NaT, a masked
place) gives NaN or NaT at its place, and so does an answer that does not
exist (no sunrise on a polar day, no shadow at night). A value out of range
raises ValueError naming the argument and its first bad index.
"""

import datetime as _datetime
import os as _os

import numpy as _np

from . import _core
from ._core import __version__

__all__ = ["sun_position", "sun_geometry", "incidence", "single_axis_tracker", "shadow",
           "sun_events", "moon_position", "moon_events", "moon_phases", "find_place",
           "__version__"]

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
    shapes = {a.shape for a in arrays}
    shapes.discard(())
    if len(shapes) <= 1:  # scalars and one shape: what numpy's broadcast_shapes (3 us) would say
        return shapes.pop() if shapes else ()
    try:
        return _np.broadcast_shapes(*(a.shape for a in arrays))
    except ValueError:
        shapes = ", ".join(f"{n} {a.shape}" for n, a in zip(names, arrays))
        raise ValueError(f"shapes that do not broadcast together: {shapes}") from None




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


def _number_text(x):
    return str(int(x)) if float(x).is_integer() else repr(float(x))


# More threads than this would only cost their stacks.
_MOST_THREADS = 1024
# The model's ranges, as the docstrings quote them: "{latitude}" is "-90..90".
_LIMITS = dict(_core.limits, threads=(1, _MOST_THREADS))
_RANGES = {name: f"{_number_text(v[0])}..{_number_text(v[1])}"
           for name, v in _LIMITS.items() if isinstance(v, tuple)}
_RANGES["event_names"] = ", ".join(_core.event_names)
_RANGES.update(standard_pressure=_number_text(_LIMITS["standard_pressure"]),
               standard_temperature=_number_text(_LIMITS["standard_temperature"]))


def _documented(function):
    function.__doc__ = function.__doc__.format(**_RANGES)
    return function


def _standard_air(refraction, pressure, temperature):
    """Whether to refract, checked with the air given."""
    if refraction is None and (pressure is not None or temperature is not None):
        raise ValueError("pressure, temperature: they need refraction=\"standard\"")
    return _refraction(refraction)


# A call of one instant with plain numbers goes to the core as it is: making
# arrays of its arguments would cost it more than its position. Anything else
# (arrays, masked values, bools, numpy's integers, NaT without a unit) is
# made arrays of, as before; both give the same bits and the same messages.
_EPOCH = _datetime.datetime(1970, 1, 1)
_MICROSECOND = _datetime.timedelta(microseconds=1)
_EXACT = 2 ** 53  # larger ints might round otherwise than numpy rounds them


def _plain_time(value):
    """One plain time as the core takes it, (ticks, unit, count) as
    _datetimes gives them: a datetime64 scalar with a unit, a datetime (in
    microseconds, an aware one in UTC) or a pandas Timestamp; None else."""
    kind = type(value)
    if kind is _datetime.datetime:
        value = _naive_utc(value)
        if value.tzinfo is not None:  # a zone without an offset: numpy's to judge
            return None
        return (value - _EPOCH) // _MICROSECOND, "us", 1
    if kind is not _np.datetime64:
        if not isinstance(value, _datetime.datetime) or not kind.__module__.startswith("pandas"):
            return None
        value = _from_pandas(value)
    unit, count = _np.datetime_data(value.dtype)
    return None if unit == "generic" else (value, unit, count)


def _plain_real(value):
    """A plain number as the float its float64 array would hold, or None."""
    kind = type(value)
    if kind is float or kind is _np.float64:
        return value
    if kind is int and -_EXACT <= value <= _EXACT:
        return float(value)
    return None


def _plain_call(time, numbers, air, parameters):
    """The core's position arguments when every argument is plain: the time's
    three, the numbers, the air (None where not given) and the parameters;
    None when any argument is not. (Plain loops: a comprehension would cost
    the call a tenth of its time.)"""
    instant = _plain_time(time)
    if instant is None:
        return None
    arguments = list(instant)
    for value in numbers:
        value = _plain_real(value)
        if value is None:
            return None
        arguments.append(value)
    for value in air:
        if value is not None:
            value = _plain_real(value)
            if value is None:
                return None
        arguments.append(value)
    given = []
    for _, value in parameters:
        value = _plain_real(value)
        if value is None:
            return None
        given.append(value)
    arguments.append(given)
    return arguments


def _position_call(kind, time, latitude, longitude, height, refraction, pressure, temperature,
                   dut1, threads, parameters=(), horizon=None):
    """The compiled core's walk over the broadcast inputs: a tuple of
    (azimuth, elevation, the kind's columns..., visible or None)."""
    plain = _plain_call(time, (latitude, longitude, height, dut1), (pressure, temperature),
                        parameters)
    if plain is not None:
        standard = _standard_air(refraction, pressure, temperature)
        return _core.position(kind, *plain, standard, _horizon(horizon), _threads(threads))
    times, unit, count = _datetimes(time, "time")
    arrays = {"time": times, "latitude": _reals(latitude, "latitude"),
              "longitude": _reals(longitude, "longitude"), "height": _reals(height, "height"),
              "dut1": _reals(dut1, "dut1")}
    standard = _standard_air(refraction, pressure, temperature)
    air = {name: None if value is None else _reals(value, name)
           for name, value in (("pressure", pressure), ("temperature", temperature))}
    given = {name: _reals(value, name) for name, value in parameters}
    shaped = arrays | {n: a for n, a in air.items() if a is not None} | given
    _shape(shaped.values(), shaped.keys())
    return _core.positions(kind, times.view(_np.int64), unit, count, arrays["latitude"],
                           arrays["longitude"], arrays["height"], arrays["dut1"],
                           air["pressure"], air["temperature"], list(given.values()), standard,
                           _horizon(horizon), _threads(threads))


def _horizon(horizon):
    """A horizon profile as the core takes it: a path (str), or checked
    (azimuth, elevation) points; None for none."""
    if horizon is None:
        return None
    if isinstance(horizon, (str, _os.PathLike)):
        return _os.fspath(horizon)
    try:
        azimuths, elevations = horizon
    except (TypeError, ValueError):
        raise TypeError("horizon: expected a file's path or two sequences, the azimuths and "
                        "the elevations") from None
    azimuths = _np.ravel(_reals(azimuths, "horizon azimuths"))
    elevations = _np.ravel(_reals(elevations, "horizon elevations"))
    if azimuths.size != elevations.size:
        raise ValueError(f"horizon: {azimuths.size} azimuths and {elevations.size} elevations")
    low_az, high_az = _LIMITS["azimuth"]
    low_el, high_el = _LIMITS["horizon"]
    points = {}
    for k, (az, el) in enumerate(zip(azimuths.tolist(), elevations.tolist())):
        if not low_az <= az <= high_az:
            raise ValueError(f"horizon: azimuth[{k}]: {az!r} is not an azimuth from "
                             f"{_RANGES['azimuth'].replace('..', ' to ')} degrees")
        if not low_el <= el <= high_el:
            raise ValueError(f"horizon: elevation[{k}]: {el!r} is not an elevation from "
                             f"{_RANGES['horizon'].replace('..', ' to ')} degrees")
        compass = az - high_az if az >= high_az else az  # 360 is north, as 0 is
        if points.setdefault(compass, el) != el:
            raise ValueError(f"horizon: azimuth[{k}]: {az!r} has another elevation before")
    if len(points) < 2:
        raise ValueError("horizon: a profile needs at least 2 points")
    return list(points.items())


@_documented
def sun_position(time, latitude, longitude, height=0.0, refraction="standard",
                 pressure=None, temperature=None, dut1=0.0, threads=None, horizon=None):
    """The sun's topocentric azimuth and elevation, in degrees.

    time: numpy datetime64 values of any unit and byte order (naive values
        are UTC), a pandas DatetimeIndex or Series (zone-aware ones are
        converted to UTC), an xarray DataArray or any other array-like of
        datetimes, a datetime.datetime, or a sequence of these; the years
        {year}. NaT, pandas' NaT and the masked places of a numpy masked
        array are missing times. Numbers are refused: times must be datetimes.
    latitude, longitude: degrees, north and east positive ({latitude},
        {longitude}).
    height: metres above sea level ({height}).
    refraction: "standard" for the apparent elevation (Saemundsson's formula
        in the standard air at the site's height: {standard_pressure} hPa at sea
        level, thinning upwards, and {standard_temperature} degrees Celsius;
        `pressure` in hPa ({pressure}) and `temperature` in degrees Celsius
        ({temperature}) replace their part of it), or None for the true
        (geometric) one.
    dut1: UT1 - UTC in seconds ({dut1}); 0 takes UT1 as UTC.
        Every argument above broadcasts with the others under numpy's rules
        (times of shape (T,) and sites of shape (S, 1) give (S, T)), so
        pressure, temperature and dut1 may be series over the times.
    threads: how many threads to compute on ({threads}); None for one a core. The result
        is the same whatever the number.
    horizon: the real horizon, as the console program's --horizon reads it:
        a file's path (lines of a compass azimuth and an elevation, or a
        PVGIS export), or two sequences (azimuths 0..360, elevations
        {horizon}), linear between the points around the circle.

    Returns (azimuth, elevation): plain float64 numpy arrays of the broadcast
    shape, also for pandas and xarray inputs (azelo.pandas and azelo.xarray
    keep their index and coordinates); azimuth from north, clockwise (90
    east), 0 <= azimuth < 360. With a horizon, (azimuth, elevation, visible):
    visible is True where the sun's centre (apparent with refraction) stands
    above the profile, False elsewhere and where an input is missing. A NaT,
    NaN or masked value in any input gives NaN at its place. Within 0.00005
    degrees of the model's full chain of IAU routines (the apparent sun is
    interpolated between its daily nodes, computed when Azelo was built).

    Raises ValueError naming the argument and the first value out of range,
    such as "latitude[3]: 95.0 is not a latitude from -90 to 90 degrees".
    """
    result = _position_call("horizon" if horizon is not None else "position", time, latitude,
                            longitude, height, refraction, pressure, temperature, dut1, threads,
                            horizon=horizon)
    return result if horizon is not None else result[:2]


@_documented
def sun_geometry(time, latitude, longitude, height=0.0, refraction="standard",
                 pressure=None, temperature=None, dut1=0.0, threads=None):
    """The sun's position with the quantities of solar tables, in one call.

    The arguments are sun_position's. Returns a dict of float64 arrays of
    the broadcast shape, NaN where an input is missing:
        azimuth: compass degrees from north, clockwise, 0..360.
        elevation, zenith: the true (geometric) elevation and its zenith
            angle (90 - elevation), degrees.
        apparent_elevation, apparent_zenith: the same with the refraction
            (equal to the true ones when refraction is None).
        declination: the geocentric apparent declination, degrees, north
            positive.
        right_ascension: degrees, 0..360, true equator and equinox of date.
        hour_angle: the local apparent hour angle, degrees, -180..180: 0 at
            the sun's upper transit, negative before it (the morning).
        equation_of_time: apparent minus mean solar time, minutes (about
            +16 in early November, -14 in February).
        distance: from the earth's centre to the sun's, astronomical units.

    Raises ValueError as sun_position does.
    """
    azimuth, apparent, true, declination, right_ascension, hour_angle, equation, distance, _ = \
        _position_call("geometry", time, latitude, longitude, height, refraction, pressure,
                       temperature, dut1, threads)
    return {"azimuth": azimuth, "elevation": true, "zenith": 90 - true,
            "apparent_elevation": apparent, "apparent_zenith": 90 - apparent,
            "declination": declination, "right_ascension": right_ascension,
            "hour_angle": hour_angle, "equation_of_time": equation, "distance": distance}


@_documented
def incidence(time, latitude, longitude, tilt, surface_azimuth, height=0.0,
              refraction="standard", pressure=None, temperature=None, dut1=0.0, threads=None):
    """The angle of incidence of the sun on a fixed flat surface, in degrees.

    tilt: the surface's tilt from horizontal, degrees {tilt} (0 flat, 90 a
        wall, 180 facing the ground).
    surface_azimuth: the compass direction its face looks to, degrees
        {azimuth} (180 south).
    The other arguments are sun_position's; all of them broadcast together.

    Returns a float64 array: the angle between the sun (apparent with
    refraction) and the surface's normal, 0..180; above 90 the sun is behind
    the surface, and it is given at night too (the geometry alone), as the
    console program's incidence column. NaN where an input is missing.
    """
    return _position_call("surface", time, latitude, longitude, height, refraction, pressure,
                          temperature, dut1, threads,
                          (("tilt", tilt), ("surface_azimuth", surface_azimuth)))[2]


@_documented
def single_axis_tracker(time, latitude, longitude, axis_azimuth, max_angle=_LIMITS["max_angle"][1],
                        gcr=None, height=0.0, refraction="standard", pressure=None,
                        temperature=None, dut1=0.0, threads=None):
    """A horizontal single-axis tracker's rotation and its angle of incidence.

    axis_azimuth: the compass direction the axis points to, degrees {azimuth}
        (180: a north-south axis).
    max_angle: the rotation's limit either way, degrees {max_angle}.
    gcr: the ground coverage ratio {gcr} (panel width / row pitch): with one
        above 0 the tracker backtracks so that no row shades the next; None
        follows the sun as far as max_angle.
    The other arguments are sun_position's; all of them broadcast together.

    Returns (tracker_angle, incidence), float64 arrays in degrees: the
    rotation, positive when the panel turns toward the side 90 degrees
    clockwise of the axis (west for an axis pointing south), 0 flat; and
    the angle between the sun and the panel's normal. Both are NaN while
    the sun is below the horizon and where an input is missing, as the
    console program's tracker_angle and tracker_incidence columns.
    """
    parameters = [("axis_azimuth", axis_azimuth), ("max_angle", max_angle)]
    if gcr is not None:
        parameters.append(("gcr", gcr))
    return _position_call("tracker", time, latitude, longitude, height, refraction, pressure,
                          temperature, dut1, threads, parameters)[2:4]


@_documented
def shadow(time, latitude, longitude, pole_height, height=0.0, refraction="standard",
           pressure=None, temperature=None, dut1=0.0, threads=None):
    """The shadow of a vertical pole on level ground.

    pole_height: the pole's height, metres {pole_height} (the shadow's length
        comes in the same unit).
    height: the site's height above sea level, as for sun_position; the
        other arguments are sun_position's, and all of them broadcast.

    Returns (length, azimuth), float64 arrays: the shadow's length,
    pole_height / tan(elevation), and the compass direction it points to,
    degrees 0..360 (opposite the sun). NaN while the sun is not above the
    horizon and where an input is missing, as the console program's
    shadow_length and shadow_azimuth columns.
    """
    return _position_call("shadow", time, latitude, longitude, height, refraction, pressure,
                          temperature, dut1, threads, (("pole_height", pole_height),))[2:4]


def _dip(dip):
    """(degrees, whether from the height) of a dip argument: a number or "auto"."""
    if isinstance(dip, str):
        if dip == "auto":
            return 0.0, True
        raise ValueError(f'dip: {dip!r} is not a number of degrees or "auto"')
    try:
        return float(dip), False
    except (TypeError, ValueError):
        raise TypeError(f'dip: expected a number of degrees or "auto", '
                        f"not {type(dip).__name__}") from None


@_documented
def sun_events(date, latitude, longitude, zone, height=0.0, angles=(), refraction="standard",
               threads=None, horizon=None, dip=0.0, azimuths=(), select=None):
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
    angles: further altitudes of the sun's centre, in degrees ({angles}, true
        altitudes): each gives the columns rise_DEG and set_DEG, named as
        the console program names them (rise_-3, set_10.5).
    refraction: "standard" or None, for noon's elevation (the standard air
        at the site's height, as the console program takes it).
    threads: as for sun_position.
    horizon: the real horizon, as for sun_position: adds first_direct_sun
        and last_direct_sun (datetime64[ns] in UTC, NaT on a day without
        direct sun) and direct_sun, the day's total time of the sun's centre
        above the profile (timedelta64[ns]).
    dip: how far the horizon of sunrise and sunset lies below the level, in
        degrees ({dip}), or "auto" for a sea-level horizon's dip from each
        site's height, 1.76' * sqrt(height), as `Azelo --dip`. The default 0
        is a level horizon whatever the height. It moves sunrise, sunset and
        their azimuths, never the twilights or the angles.
    azimuths: compass directions, degrees ({azimuth}): each gives the columns
        at_azimuth_DEG, when the risen sun first passes it, and
        elevation_at_azimuth_DEG, how high it stands then.
    select: the columns and their order, as `Azelo --select` takes them: a
        sequence of names or one comma-separated string, from {event_names}
        (DEG: a value of `angles` or `azimuths`; the horizon's columns need
        `horizon`). The golden hour is the sun between -4 and +6 degrees, the
        blue hour between -6 and -4; day_length is the time above the
        sunrise altitude. Without it, the columns below.

    Returns a dict of plain numpy arrays of the broadcast shape (also for
    pandas and xarray inputs), keyed and ordered as the console's columns:
    astronomical_dawn, nautical_dawn, civil_dawn, sunrise, sunrise_azimuth,
    noon, noon_elevation, sunset, sunset_azimuth, civil_dusk, nautical_dusk,
    astronomical_dusk, sun, then rise_DEG and set_DEG for each of the angles,
    then at_azimuth_DEG and elevation_at_azimuth_DEG for each of the
    azimuths, then with a horizon first_direct_sun, last_direct_sun and
    direct_sun.
    Times are datetime64[ns] in UTC, NaT where the event does not happen
    that day; sunrise_azimuth, noon_elevation and sunset_azimuth are degrees
    (the azimuths from north, clockwise), NaN where absent; sun is "up" or
    "down" on a day the sun does not rise or set, else ""; direct_sun and
    day_length are timedelta64[ns].

    Raises ValueError naming the argument and the first value out of range.
    """
    site = _day_inputs(date, latitude, longitude, zone, height)
    angles = _degrees(angles, "angles", "altitudes")
    azimuths = _degrees(azimuths, "azimuths", "compass directions")
    standard = _refraction(refraction)
    degrees, from_height = _dip(dip)
    return _core.events(*site, angles, standard, _horizon(horizon), _threads(threads), degrees,
                        from_height, azimuths, _select(select))


def _day_inputs(date, latitude, longitude, zone, height):
    """The events' dates, sites and zone as the core takes them (dates as
    int64 ticks with their unit), checked and broadcast together."""
    dates, unit, count = _datetimes(date, "date", local=True)
    lat, lon, h = _reals(latitude, "latitude"), _reals(longitude, "longitude"), _reals(height, "height")
    if not isinstance(zone, str):
        raise TypeError(f"zone: expected a zone name, not {type(zone).__name__}")
    _shape((dates, lat, lon, h), ("date", "latitude", "longitude", "height"))
    return dates.view(_np.int64), unit, count, lat, lon, h, zone


def _degrees(values, name, what):
    try:
        return [float(a) for a in _np.ravel(_np.asarray(values, dtype=object))]
    except (TypeError, ValueError):
        raise TypeError(f"{name}: expected a sequence of {what} in degrees") from None


def _select(select):
    """select= as the console's comma-separated list, or None."""
    if select is None or isinstance(select, str):
        return select
    names = list(select)
    if not all(isinstance(name, str) for name in names):
        raise TypeError("select: expected column names")
    return ",".join(names)


@_documented
def moon_position(time, latitude, longitude, height=0.0, refraction="standard",
                  pressure=None, temperature=None, dut1=0.0, threads=None):
    """The moon's topocentric azimuth and elevation, its distance and its light.

    The arguments are sun_position's (without a horizon), and broadcast as
    there. The moon's parallax, up to about a degree, is in the position.

    Returns (azimuth, elevation, distance, illumination): plain float64
    numpy arrays of the broadcast shape; the azimuth and elevation of the
    moon's centre in degrees as sun_position gives the sun's, the distance
    in km from the observer, and the illuminated fraction of the disc, 0
    (new) to 1 (full), from the sun-moon-earth triangle. NaN where an input
    is missing. Within 0.006 degrees of the moon's place (ERFA's eraMoon98,
    against PyEphem) over the years {year}.

    Raises ValueError naming the argument and the first value out of range.
    """
    return _position_call("moon", time, latitude, longitude, height, refraction, pressure,
                          temperature, dut1, threads)[:4]


@_documented
def moon_events(date, latitude, longitude, zone, height=0.0, refraction="standard",
                threads=None, dip=0.0):
    """The moon's events on local dates: the moon's columns of `Azelo --events --moon`.

    date, latitude, longitude, zone, height, threads and dip: as for
        sun_events ({dip} degrees, or "auto"); the dip lowers the horizon of
        moonrise and moonset.
    refraction: "standard" or None, for the transit's elevation.

    Returns a dict of plain numpy arrays of the broadcast shape, in the
    console's order: moonrise (the first of the date: the upper limb through
    the horizon with 34' of refraction) and moonrise_azimuth, moon_transit
    (the upper culmination) and moon_transit_elevation, moonset and
    moonset_azimuth: the times as datetime64[ns] in UTC, NaT when the date has
    none, the angles in degrees, NaN then; moon_illumination, the illuminated
    fraction at the date's local noon; and moon_phase: "new moon", "first
    quarter", "full moon" or "last quarter" on the date of that instant, else
    "waxing crescent", "waxing gibbous", "waning gibbous" or "waning
    crescent" at local noon ("" where an input is missing).

    Raises ValueError naming the argument and the first value out of range.
    """
    site = _day_inputs(date, latitude, longitude, zone, height)
    standard = _refraction(refraction)
    degrees, from_height = _dip(dip)
    return _core.moon_events(*site, standard, _threads(threads), degrees, from_height)


def _instant(value, name):
    """One time as datetime64[ns] ticks in UTC."""
    times, _, _ = _datetimes(value, name)
    if times.size != 1:
        raise TypeError(f"{name}: expected one time, not {times.size}")
    return int(times.reshape(()).astype("datetime64[ns]").view(_np.int64))


def moon_phases(start, end):
    """The moon's principal phases from `start` up to, not including, `end`.

    start, end: one time each, as sun_position takes times (naive values are
        UTC), from 1900-01-01 up to 2101-01-01.

    Returns (phase, time): numpy arrays in time order, the phases' names
    ("new moon", "first quarter", "full moon", "last quarter") and their
    instants as datetime64[ns] in UTC, solved to better than a second: the
    moon's geocentric apparent ecliptic longitude minus the sun's at 0, 90,
    180 and 270 degrees.

    Raises ValueError for a time outside those years or a missing one.
    """
    return _core.moon_phases(_instant(start, "start"), _instant(end, "end"))
def find_place(name, limit=10):
    """The cities whose names match `name`, best first.

    name: a city's name ("Berlin", "São Paulo"), or "NAME, QUALIFIER" for
        the matches whose state, country or country code begins with the
        qualifier, ignoring case ("Springfield, Illinois", "Paris, FR").
    limit: at most this many matches, 1 or more.

    Returns a list of dicts with name, state, country, country_code,
    latitude and longitude (degrees, north and east positive), zone (an
    IANA zone name) and population; an empty list when no city matches.
    The cities are GeoNames' (geonames.org, CC BY 4.0), searched offline by
    the optional package azelo-places on libgeonames.

    Raises RuntimeError, saying how to install it, when the place search is
    not installed; ValueError for a limit below 1.
    """
    if not isinstance(name, str):
        raise TypeError(f"name: expected a city's name, not {type(name).__name__}")
    if isinstance(limit, bool) or not isinstance(limit, int):
        raise TypeError(f"limit: expected a whole number, not {type(limit).__name__}")
    return _core.find_place(name, limit)
