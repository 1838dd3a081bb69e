/*
 * Gives Python a city search that returns a list of dicts. The limit is checked first, the search
 * fills a plain C++ answer, and only then are Python objects built from it.
 */
#include "python/src/places.hpp"

#include <string>
#include <vector>

#include "places/place_search.hpp"

namespace py = pybind11;

namespace azelo::python {
namespace {

// The matches, best first, at most `limit`; the search runs without the GIL.
py::list FindPlace(const std::string& name, long limit) {
    // Tested before the cast to an unsigned size, where -1 would become a huge limit.
    if (limit < 1)
        throw py::value_error("limit: expected a whole number of 1 or more, not " +
                              std::to_string(limit));
    places::PlaceAnswers answers;
    {
        // No Python object may be touched in this block; its end takes the GIL back, before the
        // throw and the dicts below.
        py::gil_scoped_release released;
        answers = places::FindPlaces({name}, static_cast<std::size_t>(limit));
    }
    if (answers.status != places::SearchStatus::Ok)
        throw std::runtime_error(places::SearchFailureText(answers));
    py::list found;
    // One name was asked for, so its matches are the first list.
    for (const places::Place& place : answers.matches.at(0)) {
        py::dict city;
        city["name"] = place.name;
        city["state"] = place.state;
        city["country"] = place.country;
        city["country_code"] = place.countryCode;
        city["latitude"] = place.latitude;
        city["longitude"] = place.longitude;
        city["zone"] = place.zone;
        city["population"] = place.population;
        found.append(std::move(city));
    }
    return found;
}

}  // namespace

void DefinePlaceSearch(py::module_& module) {
    module.def("find_place", &FindPlace, py::arg("name"), py::arg("limit"),
               "find_place's work; call azelo.find_place.");
}

}  // namespace azelo::python
