"""azelo.sun_events: the console program's --events to the second and the
hundredth of a degree, broadcasting, NaT, refusals and threads."""

import csv
import datetime
import decimal
import io

import numpy as np
import pytest

import azelo

TIME_COLUMNS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise", "noon",
                "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk"]
ANGLE_COLUMNS = ["sunrise_azimuth", "noon_elevation", "sunset_azimuth"]


def console_seconds(text):
    """The console's local ISO time with its offset as POSIX seconds, or None."""
    return datetime.datetime.fromisoformat(text).timestamp() if text else None


def our_seconds(value):
    """datetime64[ns] rounded to the second, half away from zero, as the console shows it."""
    if np.isnat(value):
        return None
    ns = int(value.astype("datetime64[ns]").astype(np.int64))
    return float((ns + 500_000_000) // 1_000_000_000)


def two_decimals(x):
    return rounded(x, 2)


def rounded(x, places):
    """x with `places` decimals, half away from zero, as the console writes it."""
    if np.isnan(x):
        return ""
    step = decimal.Decimal(1).scaleb(-places)
    return str(decimal.Decimal(float(x)).quantize(step, decimal.ROUND_HALF_UP))


# Ordinary days and daylight saving time, the midnight sun and polar night, a
# day that is not whole hours from UTC, and a height.
PLACES = [
    (52.52, 13.405, 34.0, "Europe/Berlin"),
    (69.65, 18.96, 10.0, "Europe/Oslo"),
    (-77.85, 166.67, 300.0, "Pacific/Auckland"),
    (27.7, 85.3, 1400.0, "+05:45"),
]


@pytest.mark.parametrize("lat, lon, height, zone", PLACES)
def test_the_console_events_to_the_shown_digits(run_azelo, lat, lon, height, zone):
    days = 366
    text = run_azelo("--latitude", str(lat), "--longitude", str(lon), "--height", str(height),
                     "--zone", zone, "--date", "2027-12-01", "--days", str(days), "--events",
                     "--angle", "-3", "--angle", "10.5", "--format", "csv")
    rows = list(csv.DictReader(io.StringIO(text)))
    assert len(rows) == days
    dates = np.datetime64("2027-12-01") + np.arange(days)
    ours = azelo.sun_events(dates, lat, lon, zone, height=height, angles=(-3, 10.5))
    assert list(ours) == [c for c in rows[0] if c != "date"]
    for i, row in enumerate(rows):
        assert row["date"] == str(dates[i])
        for column in TIME_COLUMNS + ["rise_-3", "set_-3", "rise_10.5", "set_10.5"]:
            assert our_seconds(ours[column][i]) == console_seconds(row[column]), (row["date"], column)
        for column in ANGLE_COLUMNS:
            assert two_decimals(ours[column][i]) == row[column], (row["date"], column)
        assert ours["sun"][i] == row["sun"], row["date"]


@pytest.mark.parametrize("dip", ["0", "auto", "1.5"])
def test_the_dip_is_the_console_dip(run_azelo, dip):
    """A level horizon at a height by default; a sea-level one's dip from each
    site's height with "auto"; any degrees."""
    lat, lon, height = np.array([-0.18, 47.99]), np.array([-78.47, 7.85]), np.array([2850, 278])
    dates = np.datetime64("2027-01-05") + np.arange(3)
    ours = azelo.sun_events(dates[:, None], lat, lon, "UTC", height=height,
                            dip=dip if dip == "auto" else float(dip))
    for s in range(2):
        text = run_azelo("--latitude", str(lat[s]), "--longitude", str(lon[s]), "--height",
                         str(height[s]), "--zone", "UTC", "--date", "2027-01-05", "--days", "3",
                         "--events", "--dip", dip, "--format", "csv")
        for i, row in enumerate(csv.DictReader(io.StringIO(text))):
            for column in ("sunrise", "sunset", "civil_dawn"):
                assert our_seconds(ours[column][i, s]) == console_seconds(row[column]), (s, column)
    level = azelo.sun_events(dates, -0.18, -78.47, "UTC", height=2850)
    assert (level["sunrise"] == azelo.sun_events(dates, -0.18, -78.47, "UTC", height=2850,
                                                 dip=0)["sunrise"]).all()
    if dip == "auto":
        assert (ours["sunrise"][:, 0] < level["sunrise"]).all()


def test_dates_and_sites_broadcast_and_threads_change_nothing():
    dates = np.arange("2026-01-01", "2026-03-01", dtype="datetime64[D]")
    lat = np.array([[52.52], [69.65], [-33.87]])
    lon = np.array([[13.405], [18.96], [151.21]])
    grid = azelo.sun_events(dates, lat, lon, "UTC", threads=1)
    many = azelo.sun_events(dates, lat, lon, "UTC", threads=15)
    for column, values in grid.items():
        assert values.shape == (3, dates.size), column
        assert values.tobytes() == many[column].tobytes(), column
    for s in range(3):
        alone = azelo.sun_events(dates, lat[s, 0], lon[s, 0], "UTC")
        for column, values in alone.items():
            assert values.tobytes() == grid[column][s].tobytes(), column
    assert grid["sunrise"].dtype == np.dtype("datetime64[ns]")
    assert set(grid["sun"][1]) == {"down", ""}  # Tromso's polar night ends in January


def test_nat_and_nan_give_an_empty_row():
    events = azelo.sun_events(np.array(["2026-06-21", "NaT"], "datetime64[D]"),
                              [52.52, 52.52], [13.405, np.nan], "Europe/Berlin")
    for column in TIME_COLUMNS:
        assert np.isnat(events[column]).tolist() == [False, True] or column.startswith("astro")
    assert np.isnan(events["noon_elevation"]).tolist() == [False, True]
    assert events["sun"].tolist() == ["", ""]
    import pandas as pd
    for date in (pd.NaT, [pd.NaT], np.ma.array(["2026-06-21"], "datetime64[D]", mask=[1])):
        assert np.isnat(azelo.sun_events(date, 52.52, 13.405, "UTC")["sunrise"]).all(), repr(date)


def test_every_kind_of_date_is_its_local_day():
    expected = azelo.sun_events(datetime.date(2026, 6, 21), 52.52, 13.405, "Europe/Berlin")
    import pandas as pd
    for date in (np.datetime64("2026-06-21T18:30"), "2026-06-21", [datetime.date(2026, 6, 21)],
                 np.array(["2026-06-21"], ">M8[D]"), np.array(["2026-06-21T12"], ">M8[h]"),
                 pd.DatetimeIndex(["2026-06-21 00:30"]).tz_localize("Europe/Berlin"),
                 pd.Series(pd.DatetimeIndex(["2026-06-21"]).tz_localize("Europe/Berlin"))):
        got = azelo.sun_events(date, 52.52, 13.405, "Europe/Berlin")
        assert np.ravel(got["sunrise"])[0] == expected["sunrise"], repr(date)


@pytest.mark.parametrize("kwargs, error, message", [
    ({"zone": "Mars/Olympus"}, ValueError, r"^zone: Mars/Olympus is not a known time zone"),
    ({"zone": 5}, TypeError, r"^zone: expected a zone name"),
    ({"date": np.array(["2026-01-01", "2101-01-01"], "datetime64[D]"), "zone": "UTC"}, ValueError,
     r"^date\[1\]: 2101-01-01 does not begin within the years 1900 to 2100"),
    ({"date": np.datetime64("1900-01-01"), "zone": "+01:00"}, ValueError,
     r"^date: 1900-01-01 does not begin within"),
    ({"latitude": [[0.0], [91.0]]}, ValueError, r"^latitude\[1, 0\]: 91.0 is not a latitude"),
    ({"angles": (-3.0, 95)}, ValueError, r"^angles\[1\]: 95.0 is not an altitude from -90 to 90"),
    ({"angles": (-3, -3.0)}, ValueError, r"^angles\[1\]: -3.0 is given twice$"),
    ({"angles": ("low",)}, TypeError, r"^angles: expected"),
    ({"date": [20260621]}, TypeError, r"^date: dates must be dates or datetimes .*, not int$"),
    ({"refraction": "strong"}, ValueError, r"^refraction: "),
    ({"dip": 5.5}, ValueError, r"^dip: 5.5 is not a dip of the horizon from 0 to 5 degrees$"),
    ({"dip": "sea"}, ValueError, r'^dip: \'sea\' is not a number of degrees or "auto"$'),
    ({"dip": None}, TypeError, r"^dip: expected a number of degrees"),
])
def test_bad_inputs_are_refused_by_name_and_index(kwargs, error, message):
    args = {"date": np.datetime64("2026-06-21"), "latitude": 52.52, "longitude": 13.405,
            "zone": "Europe/Berlin"} | kwargs
    with pytest.raises(error, match=message):
        azelo.sun_events(**args)


def span_seconds(text):
    """The console's HH:MM:SS span as seconds, or None."""
    if not text:
        return None
    hours, minutes, seconds = map(int, text.split(":"))
    return hours * 3600 + minutes * 60 + seconds


# A photographer's autumn, the midnight sun, and a valley's horizon.
SELECT_PLACES = [
    (47.37, 8.54, 408.0, "Europe/Zurich", "2026-10-01"),
    (69.65, 18.96, 10.0, "Europe/Oslo", "2026-05-10"),
]


@pytest.mark.parametrize("lat, lon, height, zone, start", SELECT_PLACES)
def test_every_console_column_chosen_by_select(run_azelo, tmp_path, lat, lon, height, zone, start):
    hills = tmp_path / "hills.txt"
    hills.write_text("0 4\n90 12\n135 18\n180 9\n270 15\n")
    names = [n for n in azelo._core.event_names if not n.endswith("DEG")]
    names[3:3] = ["rise_30", "set_30", "at_azimuth_180", "elevation_at_azimuth_180",
                  "at_azimuth_270", "elevation_at_azimuth_270"]
    days = 60
    text = run_azelo("--latitude", str(lat), "--longitude", str(lon), "--height", str(height),
                     "--zone", zone, "--date", start, "--days", str(days), "--events",
                     "--angle", "30", "--azimuth", "180", "--azimuth", "270",
                     "--horizon", str(hills), "--select", ",".join(names), "--format", "csv")
    rows = list(csv.DictReader(io.StringIO(text)))
    dates = np.datetime64(start) + np.arange(days)
    ours = azelo.sun_events(dates, lat, lon, zone, height=height, angles=(30,),
                            azimuths=(180, 270), horizon=str(hills), select=names)
    assert list(ours) == names == [c for c in rows[0] if c != "date"]
    for i, row in enumerate(rows):
        for name in names:
            value, shown = ours[name][i], row[name]
            if value.dtype.kind == "M":
                assert our_seconds(value) == console_seconds(shown), (row["date"], name)
            elif value.dtype.kind == "m":
                got = None if np.isnat(value) else (int(value.astype(np.int64)) + 500_000_000) // 10**9
                assert got == span_seconds(shown), (row["date"], name)
            elif value.dtype.kind == "f":
                assert rounded(value, len(shown.partition(".")[2])) == shown, (row["date"], name)
            else:
                assert value == shown, (row["date"], name)


@pytest.mark.parametrize("kwargs, message", [
    ({"select": ["sunrise", "moonshine"]}, r"^select: .*moonshine"),
    ({"select": "first_direct_sun"}, r"^select: .first_direct_sun. .*need horizon=\)$"),
    ({"azimuths": (0, 360)}, r"^azimuths\[1\]: 360.0 is the same direction as 0.0, given before$"),
    ({"azimuths": (400,)}, r"^azimuths\[0\]: 400.0 is not an azimuth"),
])
def test_bad_select_and_azimuths_are_refused_by_name(kwargs, message):
    with pytest.raises(ValueError, match=message):
        azelo.sun_events(np.datetime64("2026-06-21"), 52.52, 13.405, "UTC", **kwargs)
