"""azelo.sun_geometry against PyEphem's recorded quantities, and beside
sun_position: the same azimuth and elevations to the bit."""

import numpy as np
import pytest

import azelo
from reference_values import GEOMETRY

BERLIN = (52.52, 13.405)


def test_agrees_with_pyephem():
    lat, lon, seconds, declination, hour_angle, equation, distance, tolerance = (
        np.array(c) for c in zip(*GEOMETRY))
    time = (seconds * 1e3).astype("int64").astype("datetime64[ms]")
    got = azelo.sun_geometry(time, lat, lon, refraction=None)
    # Degrees, and minutes of time at 4 a degree; the distance to 1e-6 AU.
    worst = {
        "declination": np.abs(got["declination"] - declination) - tolerance,
        "hour_angle": np.abs((got["hour_angle"] - hour_angle + 180) % 360 - 180) - tolerance,
        "equation_of_time": np.abs(got["equation_of_time"] - equation) / 4 - tolerance,
        "distance": np.abs(got["distance"] - distance) - 1e-6,
    }
    for name, excess in worst.items():
        assert np.all(excess <= 0), f"{name} off at case {np.argmax(excess)} by {excess.max()}"


def test_the_position_is_sun_positions_and_zenith_its_complement():
    time = np.datetime64("2026-06-21T02:00") + np.arange(48) * np.timedelta64(30, "m")
    got = azelo.sun_geometry(time, *BERLIN, height=34)
    azimuth, apparent = azelo.sun_position(time, *BERLIN, height=34)
    true = azelo.sun_position(time, *BERLIN, height=34, refraction=None)[1]
    assert got["azimuth"].tobytes() == azimuth.tobytes()
    assert got["apparent_elevation"].tobytes() == apparent.tobytes()
    assert got["elevation"].tobytes() == true.tobytes()
    np.testing.assert_array_equal(got["zenith"], 90 - true)
    np.testing.assert_array_equal(got["apparent_zenith"], 90 - apparent)
    # Noon's hour angle changes sign; the equation of time's yearly extremes.
    assert got["hour_angle"][18] < 0 < got["hour_angle"][19]  # 11:00 and 11:30 UTC
    year = azelo.sun_geometry(np.arange("2026-01-01", "2027-01-01", dtype="datetime64[D]"), *BERLIN)
    assert year["equation_of_time"].max() == pytest.approx(16.4, abs=0.1)
    assert year["equation_of_time"].min() == pytest.approx(-14.2, abs=0.1)
    no_air = azelo.sun_geometry(time, *BERLIN, refraction=None)
    assert no_air["apparent_elevation"].tobytes() == no_air["elevation"].tobytes()


def test_missing_inputs_give_nan_in_every_column():
    got = azelo.sun_geometry(np.array(["2026-06-21T12", "NaT"], "datetime64[s]"), *BERLIN)
    for name, values in got.items():
        assert np.isnan(values).tolist() == [False, True], name
