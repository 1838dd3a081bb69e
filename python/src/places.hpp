// azelo.find_place: the cities of the optional place search, as dicts.
#pragma once

#include <pybind11/pybind11.h>

namespace azelo::python {

// Adds _core.find_place(name, limit) to the module.
void DefinePlaceSearch(pybind11::module_& module);

}  // namespace azelo::python
