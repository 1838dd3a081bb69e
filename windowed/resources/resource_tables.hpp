// The program's resources, one table per module; resource_registry.cpp finds
// them by name for the platform.
#pragma once

#include "windowed/platform/resources.hpp"

namespace azelo::resources {

const win::MenuTemplate& MainMenu();        // "AZELO"
const win::IconImage& AzeloIcon();          // "AZELO"
const win::DialogTemplate& WhereDialog();   // "WHERE"
const win::DialogTemplate& WhenDialog();    // "WHEN"
const win::DialogTemplate& SunupDialog();   // "SUNUP"
const win::DialogTemplate& ModelDialog();   // "MODEL"
const win::DialogTemplate& EventsDialog();  // "EVENTS"
// The help boxes, by their names in resource_names.hpp.
const win::DialogTemplate* HelpBox(std::string_view name);

}  // namespace azelo::resources
