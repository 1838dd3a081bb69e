#include <cctype>

#include "windowed/resources/resource_tables.hpp"

namespace azelo::win {
namespace {
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const MenuTemplate* LoadMenuResource(std::string_view name) {
    return SameName(name, "AZELO") ? &resources::MainMenu() : nullptr;
}

const IconImage* LoadIconResource(std::string_view name) {
    return SameName(name, "AZELO") ? &resources::AzeloIcon() : nullptr;
}

const DialogTemplate* LoadDialogResource(std::string_view name) {
    for (const DialogTemplate* dialog :
         {&resources::WhereDialog(), &resources::WhenDialog(), &resources::SunupDialog()})
        if (SameName(name, dialog->name)) return dialog;
    return resources::HelpBox(name);
}

}  // namespace azelo::win
