"""azelo.moon_position, moon_events and moon_phases against PyEphem's values
(moon_reference.py), broadcasting, missing values and refusals."""

import math

import numpy as np
import pytest

import azelo
from moon_reference import EVENTS, PHASES, POSITIONS


def instants(seconds):
    return (np.asarray(seconds, dtype=np.float64) * 1e9).astype(np.int64).astype("datetime64[ns]")


def test_positions_agree_with_pyephem():
    cases = np.array([case[:8] for case in POSITIONS])
    lat, lon, h, t, az, el, dist, lit = cases.T
    azimuth, elevation, distance, illumination = azelo.moon_position(
        instants(t), lat, lon, h, refraction=None)
    off = np.hypot(np.remainder(azimuth - az + 180, 360) - 180, 0) * np.cos(np.radians(el))
    assert np.max(np.hypot(off, elevation - el)) < 0.006
    assert np.max(np.abs(distance - dist)) < 10
    assert np.max(np.abs(illumination - lit)) < 0.002


def test_positions_broadcast_and_refract():
    times = np.arange("2026-01-03T00", "2026-01-04T00", dtype="datetime64[h]")
    sites = np.array([[52.52], [-33.87]])
    azimuth, elevation, distance, illumination = azelo.moon_position(times, sites, 13.4)
    assert azimuth.shape == elevation.shape == distance.shape == illumination.shape == (2, 24)
    _, bare, _, _ = azelo.moon_position(times, sites, 13.4, refraction=None)
    assert np.all(elevation >= bare)
    assert np.all((illumination > 0.99) & (illumination <= 1))  # the full moon of 2026-01-03
    one = azelo.moon_position(times[5], sites[1, 0], 13.4, threads=1)
    assert one[1] == elevation[1, 5]  # the same value, whatever the shape and threads


def test_missing_values_give_nan_and_refusals_name_the_argument():
    times = np.array(["2026-01-03T00", "NaT"], dtype="datetime64[s]")
    azimuth, _, distance, _ = azelo.moon_position(times, [52.5, math.nan], 13.4)
    assert not np.isnan(azimuth[0]) and np.isnan(azimuth[1]) and np.isnan(distance[1])
    with pytest.raises(ValueError, match=r"^latitude\[1\]: 95.0 is not"):
        azelo.moon_position(times, [0, 95], 0)
    with pytest.raises(ValueError, match=r"^time: 1899"):
        azelo.moon_position(np.datetime64("1899-12-31T23:00"), 0, 0)


def test_events_agree_with_pyephem():
    worst = 0
    for lat, lon, height, zone, day, expected in EVENTS:
        columns = azelo.moon_events(np.datetime64("%04d-%02d-%02d" % day), lat, lon, zone, height,
                                    refraction=None)
        grazing = abs(lat) > 60
        names = [("moonrise", "moonrise_azimuth"), ("moon_transit", "moon_transit_elevation"),
                 ("moonset", "moonset_azimuth")]
        for k, (time, angle) in enumerate(names):
            when, degrees = expected[2 * k], expected[2 * k + 1]
            value = columns[time][()]
            if math.isnan(when):
                assert np.isnat(value), (zone, day, time)
                continue
            seconds = value.astype(np.int64) / 1e9
            assert abs(seconds - when) < (60 if grazing else 5), (zone, day, time)
            assert abs(columns[angle][()] - degrees) < (0.05 if grazing else 0.01), (zone, day, angle)
            if not grazing:
                worst = max(worst, abs(seconds - when))
    assert worst < 5


def test_events_columns_light_and_phase():
    dates = np.array(["2026-01-03", "2026-01-10", "2026-01-14", "NaT"], dtype="datetime64[D]")
    columns = azelo.moon_events(dates, 52.52, 13.405, "Europe/Berlin")
    assert list(columns) == ["moonrise", "moonrise_azimuth", "moon_transit",
                             "moon_transit_elevation", "moonset", "moonset_azimuth",
                             "moon_illumination", "moon_phase"]
    assert list(columns["moon_phase"]) == ["full moon", "last quarter", "waning crescent", ""]
    assert columns["moon_illumination"][0] > 0.99 and np.isnan(columns["moon_illumination"][3])
    assert np.isnat(columns["moon_transit"][0])  # the full moon culminates after midnight
    with pytest.raises(ValueError, match="^zone: "):
        azelo.moon_events(dates, 0, 0, "Mars/Olympus")


def test_phases_agree_with_pyephem():
    names, times = azelo.moon_phases(np.datetime64("2026-01-01"), np.datetime64("2026-02-10"))
    assert times.dtype == np.dtype("datetime64[ns]")
    kinds = ["new moon", "first quarter", "full moon", "last quarter"]
    assert list(names) == [kinds[kind] for kind, _ in PHASES]
    seconds = times.astype(np.int64) / 1e9
    assert np.max(np.abs(seconds - [t for _, t in PHASES])) < 60


def test_phases_range():
    names, _ = azelo.moon_phases(np.datetime64("2100-12-20"), np.datetime64("2101-01-01"))
    assert list(names) == ["last quarter", "new moon"]
    assert len(azelo.moon_phases(np.datetime64("2026-02-01"), np.datetime64("2026-01-01"))[0]) == 0
    with pytest.raises(ValueError, match="^end: 2101-01-02"):
        azelo.moon_phases(np.datetime64("2026-01-01"), np.datetime64("2101-01-02"))
    with pytest.raises(TypeError, match="^start: expected one time"):
        azelo.moon_phases(np.array(["2026-01-01", "2026-01-02"], dtype="datetime64[D]"),
                          np.datetime64("2027-01-01"))


def test_events_dip_lowers_the_horizon():
    date = np.datetime64("2026-01-18")
    level = azelo.moon_events(date, 52.52, 13.405, "Europe/Berlin", height=2000)
    dipped = azelo.moon_events(date, 52.52, 13.405, "Europe/Berlin", height=2000, dip="auto")
    assert dipped["moonrise"] < level["moonrise"] < level["moonset"] < dipped["moonset"]
    assert dipped["moon_transit"] == level["moon_transit"]
    with pytest.raises(ValueError, match="^dip: "):
        azelo.moon_events(date, 0, 0, "UTC", dip=6)
