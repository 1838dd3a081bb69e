// The program's resources, one table per module; resource_registry.cpp finds
// them by name for the layer.
#pragma once

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/resources.hpp"

namespace azelo::resources {

// Each carries its name of resource_names.hpp.
const win::MenuTemplate& MainMenu();
const win::MenuTemplate& SunPathMenu();
const win::IconImage& AzeloIcon();
const win::DialogTemplate& WhereDialog();
const win::DialogTemplate& WhenDialog();
const win::DialogTemplate& SunupDialog();
const win::DialogTemplate& ModelDialog();
const win::DialogTemplate& EventsDialog();
const win::DialogTemplate& PlaceDialog();
// The help boxes, by their names in resource_names.hpp.
const win::DialogTemplate* HelpBox(std::string_view name);

// Every resource above by its name, for win::UseResources.
win::ProgramResources All();

}  // namespace azelo::resources
