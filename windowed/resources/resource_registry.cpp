#include "windowed/platform/names.hpp"
#include "windowed/resources/resource_names.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::win {
const MenuTemplate* LoadMenuResource(std::string_view name) {
    return SameNameIgnoringCase(name, resource_name::kMainMenu) ? &resources::MainMenu() : nullptr;
}

const IconImage* LoadIconResource(std::string_view name) {
    return SameNameIgnoringCase(name, resource_name::kIcon) ? &resources::AzeloIcon() : nullptr;
}

const DialogTemplate* LoadDialogResource(std::string_view name) {
    for (const DialogTemplate* dialog :
         {&resources::WhereDialog(), &resources::WhenDialog(), &resources::SunupDialog(),
          &resources::ModelDialog(), &resources::EventsDialog()})
        if (SameNameIgnoringCase(name, dialog->name)) return dialog;
    return resources::HelpBox(name);
}

}  // namespace azelo::win
