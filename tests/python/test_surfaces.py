"""azelo.incidence, single_axis_tracker, shadow and horizon= against the
console program's columns for the same inputs, to the printed digits; series
of pressure, temperature and dut1; refusals."""

import csv
import decimal
import io

import numpy as np
import pytest

import azelo

VALLEY = "# the hills around a valley\n0 4\n90 12\n135 18\n180 9\n270 15\n"


def digits(x, places):
    """x as the console shows it: rounded half away from zero, "" for NaN."""
    if np.isnan(x):
        return ""
    quantum = decimal.Decimal(1).scaleb(-places)
    return decimal.Decimal(float(x)).quantize(quantum, decimal.ROUND_HALF_UP)


def same_digits(ours, text, places):
    expected = decimal.Decimal(text) if text else ""
    return digits(ours, places) == expected  # Decimal("-0.0000") == Decimal("0.0000")


@pytest.fixture()
def valley(tmp_path):
    path = tmp_path / "valley.txt"
    path.write_text(VALLEY)
    return str(path)


# A north and a south site, a polar day, refraction off, and a height.
SITES = [
    ("Zurich", 47.37, 8.54, 408.0, "2026-06-21", ()),
    ("Sydney", -33.87, 151.21, 58.0, "2026-12-21", ("--pressure", "990", "--temperature", "28")),
    ("Tromso", 69.65, 18.96, 10.0, "2026-06-21", ("--refraction", "none")),
]


@pytest.mark.parametrize("name, lat, lon, height, date, air", SITES)
def test_the_console_columns_to_the_shown_digits(run_azelo, valley, name, lat, lon, height, date,
                                                 air):
    text = run_azelo("--latitude", str(lat), "--longitude", str(lon), "--height", str(height),
                     "--zone", "UTC", "--date", date, "--days", "2", "--step", "7",
                     "--shadow", "10", "--surface", "30,200", "--tracker", "170,55,0.45",
                     "--horizon", valley, "--format", "csv", *air)
    rows = list(csv.DictReader(io.StringIO(text)))
    time = np.array([r["utc"].rstrip("Z") for r in rows], "datetime64[s]")
    options = dict(zip(air[::2], air[1::2]))
    common = dict(height=height,
                  refraction=None if options.get("--refraction") == "none" else "standard",
                  pressure=float(options["--pressure"]) if "--pressure" in options else None,
                  temperature=float(options["--temperature"]) if "--temperature" in options else None)
    azimuth, elevation, visible = azelo.sun_position(time, lat, lon, horizon=valley, **common)
    length, shadow_azimuth = azelo.shadow(time, lat, lon, 10, **common)
    incidence = azelo.incidence(time, lat, lon, 30, 200, **common)
    angle, tracker_incidence = azelo.single_axis_tracker(time, lat, lon, 170, 55, 0.45, **common)
    columns = {"azimuth": (azimuth, 4), "elevation": (elevation, 4), "shadow_length": (length, 3),
               "shadow_azimuth": (shadow_azimuth, 4), "incidence": (incidence, 4),
               "tracker_angle": (angle, 4), "tracker_incidence": (tracker_incidence, 4)}
    for i, row in enumerate(rows):
        for column, (values, places) in columns.items():
            assert same_digits(values[i], row[column], places), (name, row["utc"], column)
        assert str(visible[i]).lower() == row["visible"], (name, row["utc"])


def test_the_horizon_events_are_the_consoles_and_both_forms_agree(run_azelo, valley):
    text = run_azelo("--latitude", "46.2", "--longitude", "7.5", "--zone", "Europe/Zurich",
                     "--date", "2026-12-01", "--days", "40", "--events", "--horizon", valley,
                     "--select", "first_direct_sun,last_direct_sun,direct_sun", "--format", "csv")
    rows = list(csv.DictReader(io.StringIO(text)))
    dates = np.datetime64("2026-12-01") + np.arange(40)
    from_file = azelo.sun_events(dates, 46.2, 7.5, "Europe/Zurich", horizon=valley)
    points = ([0, 90, 135, 180, 270, 360], [4, 12, 18, 9, 15, 4])
    from_points = azelo.sun_events(dates, 46.2, 7.5, "Europe/Zurich", horizon=points)
    for column in ("first_direct_sun", "last_direct_sun", "direct_sun"):
        assert from_file[column].tobytes() == from_points[column].tobytes(), column
    assert from_file["direct_sun"].dtype == np.dtype("timedelta64[ns]")
    for i, row in enumerate(rows):
        for column in ("first_direct_sun", "last_direct_sun"):
            shown = np.datetime64(row[column][:19]) - np.timedelta64(1, "h")  # +01:00 to UTC
            ours = (from_file[column][i] + np.timedelta64(500, "ms")).astype("datetime64[s]")
            assert ours == shown, (row["date"], column)
        hours, minutes, seconds = map(int, row["direct_sun"].split(":"))
        total = (from_file["direct_sun"][i] + np.timedelta64(500, "ms")).astype("timedelta64[s]")
        assert total == np.timedelta64(hours * 3600 + minutes * 60 + seconds, "s"), row["date"]


def test_air_and_dut1_series_broadcast_as_the_console_takes_each_value(run_azelo):
    # Three instants at three pressures, temperatures and dut1: each the
    # console's run with that one value.
    time = np.array(["2026-06-21T03:00", "2026-06-21T03:05", "2026-06-21T03:10"], "datetime64[s]")
    pressure, temperature, dut1 = [900.0, 1010.0, 1040.0], [-5.0, 10.0, 30.0], [-0.5, 0.0, 0.8]
    elevation = azelo.sun_position(time, 52.52, 13.405, pressure=pressure,
                                   temperature=temperature, dut1=dut1)[1]
    for i in range(3):
        text = run_azelo("--latitude", "52.52", "--longitude", "13.405", "--zone", "UTC",
                         "--date", "2026-06-21", "--from", str(time[i])[11:16], "--to",
                         str(time[i])[11:16], "--pressure", str(pressure[i]), "--temperature",
                         str(temperature[i]), "--dut1", str(dut1[i]), "--format", "csv")
        row = next(csv.DictReader(io.StringIO(text)))
        assert same_digits(elevation[i], row["elevation"], 4), i
    # A series over the times against sites in rows: (2, 3).
    grid = azelo.incidence(time, [[52.52], [48.0]], 13.405, 30, 180, pressure=pressure)
    assert grid.shape == (2, 3)
    masked = np.ma.array(pressure, mask=[0, 1, 0])
    assert np.isnan(azelo.sun_position(time, 52.52, 13.405, pressure=masked)[1]).tolist() == \
        [False, True, False]


def test_each_parameter_broadcasts_and_missing_values_give_nan():
    time = np.datetime64("2026-06-21T00:00") + np.arange(24) * np.timedelta64(1, "h")
    tilts = np.array([[0.0], [30.0], [np.nan]])
    grid = azelo.incidence(time, 52.52, 13.405, tilts, 180)
    assert grid.shape == (3, 24)
    np.testing.assert_array_equal(grid[1], azelo.incidence(time, 52.52, 13.405, 30, 180))
    assert np.isnan(grid[2]).all()
    flat = azelo.incidence(time, 52.52, 13.405, 0, 180)
    elevation = azelo.sun_position(time, 52.52, 13.405)[1]
    np.testing.assert_allclose(flat, 90 - elevation, atol=1e-9)  # a flat surface: the zenith angle
    night = np.datetime64("2026-06-21T22:00")
    assert np.isnan(azelo.single_axis_tracker(night, 52.52, 13.405, 180)).all()
    assert np.isnan(azelo.shadow(night, 52.52, 13.405, 2.0)).all()


@pytest.mark.parametrize("function, kwargs, message", [
    ("incidence", {"tilt": 200}, r"^tilt: 200.0 is not a tilt from 0 to 180 degrees$"),
    ("incidence", {"surface_azimuth": [0, -1]},
     r"^surface_azimuth\[1\]: -1.0 is not a surface azimuth from 0 to 360 degrees$"),
    ("single_axis_tracker", {"max_angle": 95}, r"^max_angle: 95.0 is not a largest angle from 0 to 90"),
    ("single_axis_tracker", {"gcr": 1.5}, r"^gcr: 1.5 is not a ground coverage ratio from 0 to 1$"),
    ("shadow", {"pole_height": -1}, r"^pole_height: -1.0 is not a pole height from 0 to 10000 metres$"),
    ("sun_position", {"pressure": [1000, 1300]}, r"^pressure\[1\]: 1300.0 is not an air pressure"),
    ("sun_position", {"dut1": [[0.0], [-1.0]]}, r"^dut1\[1, 0\]: -1.0 is not a UT1 - UTC"),
    ("sun_position", {"temperature": [1.0, 2.0, 3.0]}, r"^shapes that do not broadcast together: "
                                                      r"time \(2,\), .*temperature \(3,\)$"),
    ("sun_position", {"horizon": ([0, 90], [4, 95])},
     r"^horizon: elevation\[1\]: 95.0 is not an elevation from -5 to 90 degrees$"),
    ("sun_position", {"horizon": ([0, 360, 90], [4, 5, 6])},
     r"^horizon: azimuth\[1\]: 360.0 has another elevation"),
    ("sun_position", {"horizon": ([0], [4])}, r"^horizon: a profile needs at least 2 points$"),
    ("sun_position", {"horizon": "/nonexistent/hills.txt"}, r"^horizon: /nonexistent/hills.txt: "),
])
def test_bad_inputs_are_refused_by_name_and_index(function, kwargs, message):
    args = {"time": np.array(["2026-06-21T10:00", "2026-06-21T11:00"], "datetime64[s]"),
            "latitude": 52.52, "longitude": 13.405}
    if function == "incidence":
        args |= {"tilt": 30, "surface_azimuth": 180}
    if function == "single_axis_tracker":
        args |= {"axis_azimuth": 180}
    if function == "shadow":
        args |= {"pole_height": 2}
    with pytest.raises(ValueError, match=message):
        getattr(azelo, function)(**(args | kwargs))
