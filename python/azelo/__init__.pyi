"""Where the sun stands, for numpy arrays (the precise model of Azelo).

Conventions throughout: angles in degrees; azimuths from north, clockwise
(90 east), 0 <= azimuth < 360; latitudes north and longitudes east
positive; heights in metres above sea level; times as datetime64, naive
values in UTC. Every array argument broadcasts with the others under
numpy's rules. NaN marks a missing number and NaT a missing time: a
missing input (NaN, NaT, pandas' NaT, a masked place) gives NaN or NaT at
its place, as does an answer that does not exist (no sunrise on a polar
day, no shadow at night). Values out of range raise ValueError naming the
argument and the first bad index.
"""

import datetime
import os
from typing import Any, Iterable, Literal, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

TimeLike = Union[npt.ArrayLike, datetime.datetime, Sequence[datetime.datetime]]
DateLike = Union[npt.ArrayLike, datetime.date, Sequence[datetime.date]]
# A horizon profile: a file's path (lines of azimuth and elevation, or a
# PVGIS export) or (azimuths 0..360, elevations -5..90 degrees).
HorizonLike = Union[str, os.PathLike, Tuple[npt.ArrayLike, npt.ArrayLike]]
Floats = npt.NDArray[np.float64]

def sun_position(
    time: TimeLike,
    latitude: npt.ArrayLike,  # degrees, -90..90
    longitude: npt.ArrayLike,  # degrees, -180..180
    height: npt.ArrayLike = ...,  # metres, -500..9000
    refraction: Optional[str] = ...,  # "standard" or None (true positions)
    pressure: Optional[npt.ArrayLike] = ...,  # hPa, 0..1200; None: standard air at the height
    temperature: Optional[npt.ArrayLike] = ...,  # degrees Celsius, -100..60; None: 10
    dut1: npt.ArrayLike = ...,  # UT1 - UTC, seconds, -0.9..0.9
    threads: Optional[int] = ...,  # 1..1024; None: one a core
    horizon: Optional[HorizonLike] = ...,
) -> Union[Tuple[Floats, Floats], Tuple[Floats, Floats, npt.NDArray[np.bool_]]]:
    """(azimuth, elevation) in degrees, apparent with refraction; with a
    horizon also `visible` (the sun's centre above the profile)."""

def sun_geometry(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[npt.ArrayLike] = ...,
    temperature: Optional[npt.ArrayLike] = ...,
    dut1: npt.ArrayLike = ...,
    threads: Optional[int] = ...,
) -> dict[str, Floats]:
    """azimuth; elevation and zenith (true), apparent_elevation and
    apparent_zenith (refracted); declination (geocentric apparent, degrees);
    right_ascension (degrees); hour_angle (local apparent, -180..180,
    negative before noon); equation_of_time (minutes, apparent minus mean
    solar time); distance (earth-sun, AU)."""

def incidence(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    tilt: npt.ArrayLike,  # degrees from horizontal, 0..180
    surface_azimuth: npt.ArrayLike,  # compass degrees the face looks to, 0..360
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[npt.ArrayLike] = ...,
    temperature: Optional[npt.ArrayLike] = ...,
    dut1: npt.ArrayLike = ...,
    threads: Optional[int] = ...,
) -> Floats:
    """The angle between the sun and the surface's normal, 0..180 degrees
    (above 90 the sun is behind it; given at night too)."""

def single_axis_tracker(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    axis_azimuth: npt.ArrayLike,  # compass degrees the axis points to, 0..360
    max_angle: npt.ArrayLike = ...,  # degrees either way, 0..90 (90)
    gcr: Optional[npt.ArrayLike] = ...,  # ground coverage ratio 0..1; None: no backtracking
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[npt.ArrayLike] = ...,
    temperature: Optional[npt.ArrayLike] = ...,
    dut1: npt.ArrayLike = ...,
    threads: Optional[int] = ...,
) -> Tuple[Floats, Floats]:
    """(tracker_angle, incidence) in degrees; the angle is positive toward
    the side 90 degrees clockwise of the axis (west for an axis to the
    south); both NaN while the sun is below the horizon."""

def shadow(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    pole_height: npt.ArrayLike,  # metres, 0..10000
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[npt.ArrayLike] = ...,
    temperature: Optional[npt.ArrayLike] = ...,
    dut1: npt.ArrayLike = ...,
    threads: Optional[int] = ...,
) -> Tuple[Floats, Floats]:
    """(length, azimuth) of a vertical pole's shadow on level ground: metres
    and compass degrees; NaN while the sun is not above the horizon."""

def sun_events(
    date: DateLike,  # local calendar dates in `zone`
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    zone: str,  # an IANA name ("Europe/Berlin") or a UTC offset ("+05:30")
    height: npt.ArrayLike = ...,
    angles: Iterable[float] = ...,  # further true altitudes, degrees, -90..90
    refraction: Optional[str] = ...,
    threads: Optional[int] = ...,
    horizon: Optional[HorizonLike] = ...,
    dip: Union[float, Literal["auto"]] = ...,  # the horizon's degrees below the level, 0..5
    azimuths: Iterable[float] = ...,  # compass directions to pass, degrees, 0..360
    # Azelo --select's names, a sequence or "a,b,c": any of astronomical_dawn,
    # nautical_dawn, civil_dawn, morning_golden_start, sunrise, sunrise_azimuth,
    # morning_golden_end, noon, noon_elevation, evening_golden_start, sunset,
    # sunset_azimuth, evening_golden_end, civil_dusk, nautical_dusk,
    # astronomical_dusk, day_length, sun, rise_DEG, set_DEG, at_azimuth_DEG,
    # elevation_at_azimuth_DEG, first_direct_sun, last_direct_sun, direct_sun,
    # moonrise, moonrise_azimuth, moon_transit, moon_transit_elevation, moonset,
    # moonset_azimuth, moon_illumination, moon_phase.
    select: Optional[Union[str, Sequence[str]]] = ...,
) -> dict[str, np.ndarray]:
    """The columns of Azelo --events, keyed and ordered as its columns, or
    as `select` names them: astronomical_dawn, nautical_dawn, civil_dawn,
    sunrise, sunrise_azimuth, noon, noon_elevation, sunset, sunset_azimuth,
    civil_dusk, nautical_dusk, astronomical_dusk, sun, then rise_DEG and
    set_DEG per angle, at_azimuth_DEG and elevation_at_azimuth_DEG per
    azimuth, then with a horizon first_direct_sun, last_direct_sun and
    direct_sun. Times as datetime64[ns] in UTC (NaT when the event does not
    happen that day), angles in degrees (NaN when absent), sun "up", "down"
    or "", direct_sun and day_length as timedelta64[ns]."""

def moon_position(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[npt.ArrayLike] = ...,
    temperature: Optional[npt.ArrayLike] = ...,
    dut1: npt.ArrayLike = ...,
    threads: Optional[int] = ...,
) -> Tuple[Floats, Floats, Floats, Floats]:
    """(azimuth, elevation, distance, illumination): degrees, km from the
    observer, and the illuminated fraction 0..1."""

def moon_events(
    date: DateLike,  # local calendar dates in `zone`
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    zone: str,
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    threads: Optional[int] = ...,
    dip: Union[float, str] = ...,
) -> dict[str, np.ndarray]:
    """moonrise, moonrise_azimuth, moon_transit, moon_transit_elevation,
    moonset, moonset_azimuth, moon_illumination (at local noon), moon_phase."""

def moon_phases(
    start: Union[npt.ArrayLike, datetime.datetime], end: Union[npt.ArrayLike, datetime.datetime]
) -> Tuple[np.ndarray, npt.NDArray[np.datetime64]]:
    """(phase, time): the names and the UTC instants, datetime64[ns]."""

def find_place(name: str, limit: int = ...) -> list[dict[str, Any]]:
    """The cities whose names match `name` ("Berlin", "Paris, FR"), best
    first, at most `limit`: dicts of name, state, country, country_code,
    latitude, longitude, zone and population. RuntimeError when the place
    search (the package azelo-places) is not installed."""
