"""azelo for pandas: the same answers on the input's index, as DataFrames.

`sun_position` takes a DatetimeIndex (zone-aware, or naive as UTC) and
returns pvlib's columns and meanings, so that it drops in where the result of
`pvlib.solarposition.get_solarposition` is used: apparent_zenith, zenith,
apparent_elevation, elevation and azimuth in degrees (azimuth from north,
clockwise), equation_of_time in minutes. The surfaces, trackers and shadows
keep the console program's column names; `sun_events` and `moon_events` are
indexed by date, `moon_phases` by the phases' instants.

One site a call (latitude, longitude and height are numbers); pressure,
temperature and dut1 may be numbers or series over the times (a pandas Series
is aligned to the index, NaN where it has no value). NaN marks what does not
exist (a shadow at night) and what was missing in the input (NaT, NaN).
Needs pandas, which `import azelo` does not.
"""

import datetime as _datetime
import zoneinfo as _zoneinfo

import numpy as _np
import pandas as _pd

import azelo as _azelo

__all__ = ["sun_position", "incidence", "single_axis_tracker", "shadow", "sun_events",
           "moon_position", "moon_events", "moon_phases", "find_place"]

# pvlib's columns, in its order, from sun_geometry's keys.
_PVLIB_COLUMNS = {"apparent_zenith": "apparent_zenith", "zenith": "zenith",
                  "apparent_elevation": "apparent_elevation", "elevation": "elevation",
                  "azimuth": "azimuth", "equation_of_time": "equation_of_time"}


def _index(times):
    """The times as a DatetimeIndex, kept as given (the result's index)."""
    if isinstance(times, _pd.DatetimeIndex):
        return times
    try:
        return _pd.DatetimeIndex(times)
    except (TypeError, ValueError) as error:
        raise TypeError(f"times: expected a DatetimeIndex or datetimes ({error})") from None


def _series(value, index, name):
    """A number as it is; a Series aligned to the index; other arrays as they are."""
    if value is None or _np.ndim(value) == 0:
        return value
    if isinstance(value, _pd.Series):
        return value.reindex(index).to_numpy(dtype=float, na_value=_np.nan)
    array = _np.asarray(value)
    if array.shape != (len(index),):
        raise ValueError(f"{name}: {array.shape} values for {len(index)} times")
    return array


def _air(index, pressure, temperature, dut1):
    return {"pressure": _series(pressure, index, "pressure"),
            "temperature": _series(temperature, index, "temperature"),
            "dut1": _series(dut1, index, "dut1")}


def _site(name, value):
    if _np.ndim(value) != 0:
        raise ValueError(f"{name}: one site a call (a number); use azelo.sun_position "
                         "or azelo.xarray for grids")
    return value


def sun_position(times, latitude, longitude, height=0.0, refraction="standard", pressure=None,
                 temperature=None, dut1=0.0, threads=None, horizon=None):
    """A DataFrame on `times` with pvlib's columns: apparent_zenith, zenith,
    apparent_elevation, elevation, azimuth (degrees) and equation_of_time
    (minutes), and with a horizon `visible`. The apparent columns are
    refracted in the standard air at the site's height unless
    refraction=None (then equal to the true ones); the arguments are
    azelo.sun_position's."""
    index = _index(times)
    site = (_site("latitude", latitude), _site("longitude", longitude), _site("height", height),
            refraction)
    air = _air(index, pressure, temperature, dut1)
    geometry = _azelo.sun_geometry(index, *site, threads=threads, **air)
    frame = _pd.DataFrame({column: geometry[key] for column, key in _PVLIB_COLUMNS.items()},
                          index=index)
    if horizon is not None:
        frame["visible"] = _azelo.sun_position(index, *site, threads=threads, horizon=horizon,
                                               **air)[2]
    return frame


def incidence(times, latitude, longitude, tilt, surface_azimuth, height=0.0,
              refraction="standard", pressure=None, temperature=None, dut1=0.0, threads=None):
    """A Series "incidence" on `times`: the sun's angle to the surface's
    normal, degrees (azelo.incidence)."""
    index = _index(times)
    values = _azelo.incidence(index, _site("latitude", latitude), _site("longitude", longitude),
                              _series(tilt, index, "tilt"),
                              _series(surface_azimuth, index, "surface_azimuth"),
                              _site("height", height), refraction, threads=threads,
                              **_air(index, pressure, temperature, dut1))
    return _pd.Series(values, index=index, name="incidence")


def single_axis_tracker(times, latitude, longitude, axis_azimuth, max_angle=90, gcr=None,
                        height=0.0, refraction="standard", pressure=None, temperature=None,
                        dut1=0.0, threads=None):
    """A DataFrame on `times` with tracker_angle and tracker_incidence,
    degrees, NaN while the sun is down (azelo.single_axis_tracker)."""
    index = _index(times)
    angle, on_panel = _azelo.single_axis_tracker(
        index, _site("latitude", latitude), _site("longitude", longitude), axis_azimuth,
        max_angle, gcr, _site("height", height), refraction, threads=threads,
        **_air(index, pressure, temperature, dut1))
    return _pd.DataFrame({"tracker_angle": angle, "tracker_incidence": on_panel}, index=index)


def shadow(times, latitude, longitude, pole_height, height=0.0, refraction="standard",
           pressure=None, temperature=None, dut1=0.0, threads=None):
    """A DataFrame on `times` with shadow_length (the pole's unit) and
    shadow_azimuth (degrees), NaN while the sun is not up (azelo.shadow)."""
    index = _index(times)
    length, towards = _azelo.shadow(index, _site("latitude", latitude),
                                    _site("longitude", longitude),
                                    _series(pole_height, index, "pole_height"),
                                    _site("height", height), refraction, threads=threads,
                                    **_air(index, pressure, temperature, dut1))
    return _pd.DataFrame({"shadow_length": length, "shadow_azimuth": towards}, index=index)


def _zone_info(zone):
    """The zone as pandas converts to it: an IANA zone or a fixed offset."""
    offset = _azelo._core.zone_offset(zone)
    if offset is None:
        return _zoneinfo.ZoneInfo(zone)
    return _datetime.timezone(_datetime.timedelta(seconds=offset))


def _days(dates):
    """Local dates as naive midnights: a zone-aware index by its own clock."""
    if isinstance(dates, _pd.DatetimeIndex) and dates.tz is not None:
        dates = dates.tz_localize(None)
    return _index(dates).normalize()


def _events_frame(columns, days, zone):
    """A dict of event columns as a DataFrame indexed by date, its times on
    the zone's clock."""
    clock = _zone_info(zone)
    frame = {}
    for name, values in columns.items():
        if values.dtype.kind == "M":
            values = _pd.DatetimeIndex(values).tz_localize("UTC").tz_convert(clock)
        frame[name] = values
    return _pd.DataFrame(frame, index=_pd.DatetimeIndex(days, name="date"))


def sun_events(dates, latitude, longitude, zone, height=0.0, angles=(), refraction="standard",
               threads=None, horizon=None, dip=0.0, azimuths=(), select=None):
    """A DataFrame indexed by local date ("date", naive dates), with the
    columns of azelo.sun_events in its order: the times as zone-aware
    Timestamps on the zone's clock (NaT where an event does not happen),
    the angles in degrees, `sun`, and direct_sun as a Timedelta."""
    days = _days(dates)
    columns = _azelo.sun_events(days, _site("latitude", latitude), _site("longitude", longitude),
                                zone, _site("height", height), angles, refraction, threads,
                                horizon, dip, azimuths, select)
    return _events_frame(columns, days, zone)


def moon_position(times, latitude, longitude, height=0.0, refraction="standard", pressure=None,
                  temperature=None, dut1=0.0, threads=None):
    """A DataFrame on `times` with azimuth and elevation (degrees, as
    sun_position's), distance (km from the observer) and illumination (the
    lit fraction of the disc, 0 to 1): azelo.moon_position's."""
    index = _index(times)
    azimuth, elevation, distance, light = _azelo.moon_position(
        index, _site("latitude", latitude), _site("longitude", longitude), _site("height", height),
        refraction, threads=threads, **_air(index, pressure, temperature, dut1))
    return _pd.DataFrame({"azimuth": azimuth, "elevation": elevation, "distance": distance,
                          "illumination": light}, index=index)


def moon_events(dates, latitude, longitude, zone, height=0.0, refraction="standard",
                threads=None):
    """A DataFrame indexed by local date with azelo.moon_events' columns in
    its order, the times on the zone's clock."""
    days = _days(dates)
    columns = _azelo.moon_events(days, _site("latitude", latitude), _site("longitude", longitude),
                                 zone, _site("height", height), refraction, threads)
    return _events_frame(columns, days, zone)


def moon_phases(start, end):
    """A DataFrame with one row a phase from `start` up to `end`: indexed by
    its instant ("time", in UTC), the column `phase` its name
    (azelo.moon_phases)."""
    phase, time = _azelo.moon_phases(start, end)
    return _pd.DataFrame({"phase": phase},
                         index=_pd.DatetimeIndex(time, name="time").tz_localize("UTC"))


# azelo.find_place's keys, in its order.
_PLACE_COLUMNS = ["name", "state", "country", "country_code", "latitude", "longitude", "zone",
                  "population"]


def find_place(name, limit=10):
    """A DataFrame of the cities whose names match `name`, best first, one a
    row, with azelo.find_place's keys as columns (name, state, country,
    country_code, latitude, longitude, zone, population); empty, with those
    columns, when no city matches."""
    return _pd.DataFrame(_azelo.find_place(name, limit), columns=_PLACE_COLUMNS)
