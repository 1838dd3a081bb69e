// The program's resources by name, as the program hands them to the layer.
#include "text/names.hpp"
#include "windowed/resources/resource_names.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {
namespace {

// Three lookups, for menus, dialogs and icons, which All hands over as function pointers; each
// returns a pointer to a static resource or null for an unknown name. They stay separate because
// the main menu and the icon share the name "AZELO".
const win::MenuTemplate* Menu(std::string_view name) {
    if (SameNameIgnoringCase(name, resource_name::kMainMenu)) return &MainMenu();
    if (SameNameIgnoringCase(name, resource_name::kSunPathMenu)) return &SunPathMenu();
    return nullptr;
}

const win::IconImage* Icon(std::string_view name) {
    return SameNameIgnoringCase(name, resource_name::kIcon) ? &AzeloIcon() : nullptr;
}

const win::DialogTemplate* Dialog(std::string_view name) {
    // The six fixed dialogs are tried before the help boxes, so they win if a name occurs in both.
    for (const win::DialogTemplate* dialog : {&WhereDialog(), &WhenDialog(), &SunupDialog(),
                                              &ModelDialog(), &EventsDialog(), &PlaceDialog()})
        if (SameNameIgnoringCase(name, dialog->name)) return dialog;
    return HelpBox(name);
}

}  // namespace

win::ProgramResources All() {
    return {Menu, Dialog, Icon};
}

}  // namespace azelo::resources
