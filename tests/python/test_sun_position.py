"""azelo.sun_position: accuracy against PyEphem, broadcasting, the types of
time it takes, its refusals, and threads."""

import datetime
import threading
import tracemalloc

import numpy as np
import pandas as pd
import pytest

import azelo
from reference_values import POSITIONS

BERLIN = (52.52, 13.405)
MIDSUMMER = np.datetime64("2026-06-21T11:00:00", "s")


def hours(start="2026-06-21T00:00", count=24, unit="s"):
    return np.datetime64(start, unit) + np.arange(count) * np.timedelta64(3600, "s")


def test_agrees_with_pyephem_in_one_call():
    lat, lon, height, seconds, az, el, tolerance = (np.array(c) for c in zip(*POSITIONS))
    time = (seconds * 1e3).astype("int64").astype("datetime64[ms]")
    azimuth, elevation = azelo.sun_position(time, lat, lon, height, refraction=None)
    # Azimuth on the sky: its error shrinks with the cosine of the elevation.
    az_error = np.abs((azimuth - az + 180) % 360 - 180) * np.cos(np.radians(el))
    worst = np.argmax(np.maximum(np.abs(elevation - el) - tolerance, az_error - tolerance))
    assert np.all(np.abs(elevation - el) <= tolerance), f"elevation off at case {worst}"
    assert np.all(az_error <= tolerance), f"azimuth off at case {worst}"


def test_shapes_broadcast_as_numpy_does():
    time = hours()
    lat = np.array([[52.52], [-33.87], [0.0]])
    lon = np.array([[13.405], [151.21], [0.0]])
    azimuth, elevation = azelo.sun_position(time, lat, lon)
    assert azimuth.shape == elevation.shape == (3, 24)
    assert azimuth.dtype == np.float64
    for s in range(3):
        az, el = azelo.sun_position(time, lat[s, 0], lon[s, 0])
        assert az.shape == (24,)
        np.testing.assert_array_equal(azimuth[s], az)
        np.testing.assert_array_equal(elevation[s], el)
    az, el = azelo.sun_position(MIDSUMMER, *BERLIN)
    assert az.shape == () and el.shape == ()
    # One instant takes the full chain, a day of them the daily nodes.
    assert az == pytest.approx(azimuth[0, 11], abs=5e-5)
    assert el == pytest.approx(elevation[0, 11], abs=5e-5)
    with pytest.raises(ValueError, match=r"time \(24,\), latitude \(2,\)"):
        azelo.sun_position(time, [1.0, 2.0], 0.0)


def test_every_unit_and_kind_of_time_is_the_same_instant():
    expected = azelo.sun_position(MIDSUMMER, *BERLIN)
    utc = datetime.timezone.utc
    samples = {
        unit: MIDSUMMER.astype(f"datetime64[{unit}]") for unit in ("m", "s", "ms", "us", "ns", "h")
    }
    samples.update({
        "datetime": datetime.datetime(2026, 6, 21, 11),
        "aware datetime": datetime.datetime(2026, 6, 21, 13, tzinfo=datetime.timezone(datetime.timedelta(hours=2))),
        "list": [datetime.datetime(2026, 6, 21, 11, tzinfo=utc)],
        "pandas Timestamp": pd.Timestamp("2026-06-21 13:00", tz="Europe/Berlin"),
        "10 s ticks": np.datetime64(178203960, "10s"),
    })
    for what, time in samples.items():
        got = azelo.sun_position(time, *BERLIN)
        assert np.ravel(got[0])[0] == expected[0] and np.ravel(got[1])[0] == expected[1], what
    # Coarse units: the instant is the start of the day, month, year.
    for unit, start in (("D", "2026-06-01"), ("M", "2026-06-01"), ("Y", "2026-01-01"),
                        ("W", "2026-06-18")):
        coarse = np.datetime64(start, "D").astype(f"datetime64[{unit}]")
        assert azelo.sun_position(coarse, *BERLIN) == azelo.sun_position(
            np.datetime64(start, "s"), *BERLIN), unit


def test_any_byte_order_container_and_missing_marker_is_read_as_its_values():
    import xarray as xr
    time = hours(count=3, unit="ns")
    expected = azelo.sun_position(time, *BERLIN)
    nan_first = [np.nan, expected[1][1], expected[1][2]]
    cases = {
        "big-endian ns": (time.astype(">M8[ns]"), expected[1]),
        "big-endian s": (time.astype(">M8[s]"), expected[1]),
        "big-endian 10 minutes": (time.astype(">M8[10m]"), expected[1]),
        "xarray DataArray": (xr.DataArray(time, dims="time"), expected[1]),
        "pandas Index of objects": (pd.Index(list(pd.DatetimeIndex(time)), dtype=object), expected[1]),
        "NaT without a unit": (np.array(["NaT"] * 3, dtype="datetime64"), [np.nan] * 3),
        "pd.NaT in a list": ([pd.NaT, *pd.DatetimeIndex(time[1:])], nan_first),
        "masked time": (np.ma.array(time, mask=[1, 0, 0]), nan_first),
    }
    for what, (given, elevation) in cases.items():
        np.testing.assert_array_equal(azelo.sun_position(given, *BERLIN)[1], elevation, what)
    assert np.isnan(azelo.sun_position(pd.NaT, *BERLIN)[1])
    masked_site = np.ma.array([52.52, 52.52, 52.52], mask=[1, 0, 0])
    np.testing.assert_array_equal(azelo.sun_position(time, masked_site, 13.405)[1], nan_first)
    big_site = np.array([52.52] * 3, ">f8")
    np.testing.assert_array_equal(azelo.sun_position(time, big_site, 13.405)[1], expected[1])


def test_zone_aware_pandas_is_taken_in_utc():
    naive = pd.date_range("2026-03-28 22:00", periods=8, freq="H")  # over Berlin's change
    expected = azelo.sun_position(naive.to_numpy(), *BERLIN)
    aware = naive.tz_localize("UTC").tz_convert("Europe/Berlin")
    for time in (aware, pd.Series(aware), pd.Series(naive), naive):
        got = azelo.sun_position(time, *BERLIN)
        np.testing.assert_array_equal(got[0], expected[0])
        np.testing.assert_array_equal(got[1], expected[1])


def test_the_standard_air_thins_with_the_height_unless_given():
    low = np.datetime64("2026-06-21T02:55:00")  # Berlin's sun just above the horizon
    true_el = azelo.sun_position(low, *BERLIN, height=2000, refraction=None)[1]
    thin = azelo.sun_position(low, *BERLIN, height=2000)[1] - true_el
    sea = azelo.sun_position(low, *BERLIN, height=2000, pressure=1010)[1] - true_el
    assert thin == pytest.approx(sea * (1010 * (1 - 2.25577e-5 * 2000) ** 5.25588) / 1010, rel=1e-9)
    cold = azelo.sun_position(low, *BERLIN, height=2000, pressure=1010, temperature=-20)[1]
    assert cold - true_el == pytest.approx(sea * 283 / 253, rel=1e-9)


def test_nat_and_nan_give_nan_at_their_place():
    time = hours(count=4)
    time[1] = np.datetime64("NaT")
    lat = np.array([52.52, 52.52, np.nan, 52.52])
    azimuth, elevation = azelo.sun_position(time, lat, 13.405, height=[0, 0, 0, np.nan])
    assert np.isnan(azimuth).tolist() == [False, True, True, True]
    assert np.isnan(elevation).tolist() == [False, True, True, True]


@pytest.mark.parametrize("kwargs, error, message", [
    ({"latitude": [0, 95.0]}, ValueError,
     r"^latitude\[1\]: 95.0 is not a latitude from -90 to 90 degrees$"),
    ({"longitude": [[0.0], [-181]]}, ValueError,
     r"^longitude\[1, 0\]: -181.0 is not a longitude from -180 to 180 degrees$"),
    ({"height": 9001}, ValueError, r"^height: 9001.0 is not a height from -500 to 9000 metres$"),
    ({"time": np.array(["2026-01-01", "2101-01-01"], "datetime64[D]")}, ValueError,
     r"^time\[1\]: 2101-01-01 is outside the years 1900 to 2100$"),
    ({"time": np.datetime64("1899-12-31T23:59:59")}, ValueError,
     r"^time: 1899-12-31T23:59:59 is outside the years 1900 to 2100$"),
    ({"pressure": 1300}, ValueError, r"^pressure: 1300.0 is not an air pressure"),
    ({"temperature": -120}, ValueError, r"^temperature: -120.0 is not an air temperature"),
    ({"refraction": None, "pressure": 900}, ValueError, r"need refraction"),
    ({"refraction": "none"}, ValueError, r"""^refraction: 'none' is not "standard" or None$"""),
    ({"dut1": 0.95}, ValueError, r"^dut1: 0.95 is not"),
    ({"threads": 0}, ValueError, r"^threads: 0 is not a number of threads"),
    ({"threads": 10**30}, ValueError, r"^threads: 10{30} is not a number of threads \(1 to 1024"),
    ({"time": [1.5, 2.5]}, TypeError, r"^time: times must be datetimes .*, not float$"),
    ({"time": np.array([1, 2])}, TypeError, r"^time: times must be datetimes .*, not int64$"),
    ({"time": np.array([1.5])}, TypeError, r"^time: times must be datetimes \(numpy datetime64, "
                                           r"datetime or pandas Timestamp\), not float64$"),
    ({"time": 1.5}, TypeError, r"^time: times must be datetimes .*, not float$"),
    ({"latitude": "north"}, TypeError, r"^latitude: expected numbers"),
])
def test_bad_inputs_are_refused_by_name_and_index(kwargs, error, message):
    args = {"time": MIDSUMMER, "latitude": 52.52, "longitude": 13.405} | kwargs
    with pytest.raises(error, match=message):
        azelo.sun_position(**args)


# A lone instant with plain numbers goes to the core without arrays; each
# case is called so and with every argument in a list of one (arrays made).
PLAIN_CALLS = [
    (azelo.sun_position, (MIDSUMMER, 52.52, 13.405), {}),
    (azelo.sun_position, (np.datetime64("2026-06-21T04:31:07.123456789", "ns"), 52, -13, 120),
     {"dut1": -0.4, "pressure": 990, "temperature": np.float64(-3.5)}),
    (azelo.sun_position, (np.datetime64("2026-06-21T11:15", "15m"), -33.87, 151.21), {}),
    (azelo.sun_position, (datetime.datetime(2026, 6, 21, 11, 0, 0, 250), *BERLIN),
     {"refraction": None}),
    (azelo.sun_position, (datetime.datetime(2026, 6, 21, 13, tzinfo=datetime.timezone(
        datetime.timedelta(hours=2))), *BERLIN), {"horizon": ([0, 180], [5, 1])}),
    (azelo.sun_position, (pd.Timestamp("2026-06-21 13:00:00.000004", tz="Europe/Berlin"),
                          *BERLIN), {}),
    (azelo.sun_position, (np.datetime64("NaT", "s"), *BERLIN), {}),
    (azelo.sun_position, (MIDSUMMER, float("nan"), 13.405), {}),
    (azelo.sun_geometry, (MIDSUMMER, *BERLIN), {"height": 34}),
    (azelo.incidence, (MIDSUMMER, *BERLIN, 30, 180), {}),
    (azelo.single_axis_tracker, (MIDSUMMER, *BERLIN, 180), {"max_angle": 50, "gcr": 0.4}),
    (azelo.shadow, (MIDSUMMER, *BERLIN, 2.5), {}),
    (azelo.moon_position, (MIDSUMMER, *BERLIN), {"height": 100.0}),
]


@pytest.mark.parametrize("function, args, kwargs", PLAIN_CALLS)
def test_a_lone_plain_instant_gives_the_bits_of_arrays(function, args, kwargs):
    listed = {k: [v] if k not in ("refraction", "horizon") else v for k, v in kwargs.items()}
    plain = function(*args, **kwargs)
    arrays = function(*([a] for a in args), **listed)
    for one, many in zip(plain if isinstance(plain, tuple) else (plain,),
                         arrays if isinstance(arrays, tuple) else (arrays,)):
        if isinstance(one, dict):
            one, many = tuple(one.values()), tuple(many.values())
        else:
            one, many = (one,), (many,)
        for a, b in zip(one, many):
            assert a.shape == () and a.dtype == b.dtype and a.tobytes() == b.tobytes()


@pytest.mark.parametrize("args, kwargs", [
    ((MIDSUMMER, 95, 13.405), {}),
    ((MIDSUMMER, 52.52, 180.5), {}),
    ((datetime.datetime(1899, 12, 31, 23, 59, 59), *BERLIN), {}),
    ((np.datetime64("2101-01-01", "D"), *BERLIN), {}),
    ((MIDSUMMER, *BERLIN), {"dut1": 1}),
    ((MIDSUMMER, *BERLIN), {"pressure": 2000, "temperature": 400}),
    ((MIDSUMMER, *BERLIN), {"refraction": None, "temperature": 10}),
    ((MIDSUMMER, *BERLIN), {"threads": 0, "refraction": "air"}),
])
def test_a_lone_plain_instant_is_refused_as_arrays_are(args, kwargs):
    with pytest.raises(ValueError) as plain:
        azelo.sun_position(*args, **kwargs)
    listed = {k: [v] if isinstance(v, (int, float)) and k != "threads" else v
              for k, v in kwargs.items()}
    with pytest.raises(ValueError) as arrays:
        azelo.sun_position(*([a] for a in args), **listed)
    assert str(plain.value) == str(arrays.value).replace("[0]", "", 1)


# The years' ends in each unit: the first value at or after 1900 and the last
# before 2101, and the values just outside (a nanosecond is too little to move
# an instant of these years in seconds as doubles: a microsecond is not).
@pytest.mark.parametrize("unit, last", [
    ("W", 1), ("D", 1), ("h", 1), ("15m", 1), ("s", 1), ("10ms", 1), ("us", 1), ("ns", 1000),
    ("M", 1), ("Y", 1)])
def test_the_models_years_end_at_the_same_instant_in_every_unit(unit, last):
    one = np.timedelta64(1, unit)

    def at_or_after(text):
        exact = np.datetime64(text, "ns")
        value = exact.astype(f"datetime64[{unit}]")
        return value + one if value < exact else value

    first, end = at_or_after("1900-01-01T00:00:00"), at_or_after("2101-01-01T00:00:00")
    inside = np.array([first, end - last * one, np.datetime64("NaT"), first])
    azimuth, _ = azelo.sun_position(inside, *BERLIN, threads=1)
    assert np.isnan(azimuth).tolist() == [False, False, True, False]
    for bad in (first - last * one, end):
        times = np.concatenate([inside, [bad], inside])
        with pytest.raises(ValueError, match=r"^time\[4\]: .* is outside the years 1900 to 2100$"):
            azelo.sun_position(times, *BERLIN)


def test_a_unit_too_fine_for_the_years_takes_every_value():
    times = np.array([np.iinfo(np.int64).min + 1, -1, 0, np.iinfo(np.int64).max], "datetime64[as]")
    azimuth, _ = azelo.sun_position(times, *BERLIN)
    assert not np.isnan(azimuth).any()


def test_threads_give_identical_results():
    time = np.arange("2026-01-01", "2027-01-01", np.timedelta64(7, "m"), dtype="datetime64[m]")
    lat = np.linspace(-89, 89, 7)[:, None]
    one = azelo.sun_position(time, lat, 13.405, threads=1)
    many = azelo.sun_position(time, lat, 13.405, threads=15)
    default = azelo.sun_position(time, lat, 13.405)
    for a, b, c in zip(one, many, default):
        assert a.tobytes() == b.tobytes() == c.tobytes()


def test_only_the_outputs_are_allocated():
    time = np.arange("2026-01-01", "2026-03-01", np.timedelta64(10, "s"), dtype="datetime64[ns]")
    tracemalloc.start()
    azelo.sun_position(time, 52.52, 13.405)
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    outputs = 2 * time.size * 8
    assert peak < outputs + 256 * 1024, f"{peak} bytes for {outputs} bytes of outputs"


def test_the_gil_is_released_while_it_computes():
    time = np.arange("2026-01-01", "2027-01-01", np.timedelta64(1, "m"), dtype="datetime64[m]")
    count = [0]
    running = threading.Event()
    stop = threading.Event()

    def counter():
        running.set()
        while not stop.is_set():
            count[0] += 1

    thread = threading.Thread(target=counter, daemon=True)
    thread.start()
    running.wait()
    try:
        before = count[0]
        azelo.sun_position(time, 52.52, 13.405, threads=1)
        during = count[0] - before
    finally:
        stop.set()
        thread.join()
    assert during > 10000, "another Python thread hardly ran during the computation"


def test_version_and_docstrings():
    import importlib.metadata
    assert azelo.__version__ and azelo.__version__[0].isdigit()
    assert importlib.metadata.version("azelo") == azelo.__version__
    for function in (azelo.sun_position, azelo.sun_events):
        assert "Raises ValueError" in function.__doc__


def test_the_stub_has_every_function_with_its_parameters_and_the_models_ranges():
    import ast
    import inspect
    import pathlib
    import re
    stub = pathlib.Path(azelo.__file__).with_name("__init__.pyi").read_text()
    declared = {node.name: [a.arg for a in node.args.args]
                for node in ast.parse(stub).body if isinstance(node, ast.FunctionDef)}
    for name in azelo.__all__:
        if name.startswith("__"):
            continue
        assert declared.get(name) == list(inspect.signature(getattr(azelo, name)).parameters), name
        assert "Returns" in getattr(azelo, name).__doc__, name
        assert name in azelo.__doc__, f"help(azelo) does not name {name}"
    listed = re.search(r"# Azelo --select's names, a sequence or \"a,b,c\": any of (.*?)\.\n",
                       stub, re.S).group(1)
    assert re.split(r",\s*(?:#\s*)?", listed) == azelo._core.event_names
    # "latitude: npt.ArrayLike,  # degrees, -90..90": each range quoted is the model's.
    limits = {"pole_height": "pole_height", "tilt": "tilt", "surface_azimuth": "azimuth",
              "axis_azimuth": "azimuth", "azimuths": "azimuth", "max_angle": "max_angle",
              "gcr": "gcr"}
    for parameter, low, high in re.findall(r"^\s+(\w+): .*# .*?(-?[\d.]+)\.\.(-?[\d.]+)", stub, re.M):
        expected = azelo._LIMITS[limits.get(parameter, parameter)]
        assert (float(low), float(high)) == expected, parameter
