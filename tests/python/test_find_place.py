"""azelo.find_place gives what the console's --places gives, which the
place search's own tests hold to libgeonames' answers."""

import csv
import io
import os
import subprocess

import pytest

import azelo

HELPER = os.environ.get("AZELO_PLACES_HELPER", "")
pytestmark = pytest.mark.skipif(not os.access(HELPER, os.X_OK),
                                reason="built without libgeonames-dev")


@pytest.mark.parametrize("name", ["Springfield", "São Paulo", "Paris, FR", "springfield, ill"])
def test_the_matches_are_those_of_the_console(azelo_binary, name):
    done = subprocess.run([azelo_binary, "--places", name, "--format", "csv"],
                          capture_output=True, text=True, check=True)
    rows = list(csv.DictReader(io.StringIO(done.stdout)))
    found = azelo.find_place(name, limit=len(rows))
    assert [city["name"] for city in found] == [row["name"] for row in rows]
    for city, row in zip(found, rows):
        assert city["state"] == row["state"] and city["country"] == row["country"]
        assert city["latitude"] == float(row["latitude"])
        assert city["longitude"] == float(row["longitude"])
        assert city["zone"] == row["zone"] and city["population"] == int(row["population"])
        assert len(city["country_code"]) == 2


def test_the_limit_keeps_the_best_and_no_match_is_an_empty_list():
    everything = azelo.find_place("Springfield", limit=1000)
    assert len(everything) > 3
    assert azelo.find_place("Springfield") == everything[:10]
    assert azelo.find_place("Springfield", limit=2) == everything[:2]
    assert azelo.find_place("Qxzqxzqxz") == []


@pytest.mark.parametrize("args, error", [
    (("Berlin", 0), ValueError),
    (("Berlin", True), TypeError),
    (("Berlin", 2.5), TypeError),
    ((None,), TypeError),
])
def test_wrong_arguments_are_refused(args, error):
    with pytest.raises(error):
        azelo.find_place(*args)


def test_without_the_place_search_it_says_how_to_install_it(monkeypatch):
    monkeypatch.setenv("AZELO_PLACES_HELPER", "/nonexistent/azelo-places")
    with pytest.raises(RuntimeError, match="install the package azelo-places"):
        azelo.find_place("Berlin")


def test_the_pandas_form_is_the_same_list_as_a_frame():
    pd = pytest.importorskip("pandas")
    import azelo.pandas
    frame = azelo.pandas.find_place("Springfield", limit=4)
    assert frame.to_dict("records") == azelo.find_place("Springfield", limit=4)
    assert list(frame.columns) == ["name", "state", "country", "country_code", "latitude",
                                   "longitude", "zone", "population"]
    empty = azelo.pandas.find_place("Qxzqxzqxz")
    assert empty.empty and list(empty.columns) == list(frame.columns)
    assert isinstance(frame, pd.DataFrame)
