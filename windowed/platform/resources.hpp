// Resources by name: menus, dialog templates and icons. The program supplies
// them (windowed/resources); the back ends look them up when they build windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windowed/platform/dialogs.hpp"

namespace azelo::win {

// One menu item: a command, a popup with items of its own, or a separator.
// '&' in a label marks its access letter.
struct MenuItem {
    std::string label;
    int command = 0;
    std::vector<MenuItem> popup;
    bool separator = false;
};
using MenuTemplate = std::vector<MenuItem>;  // the items of the menu bar

// An icon as XPM text rows (width height colours 1, colour lines, pixel rows).
struct IconImage {
    std::vector<const char*> xpm;
};

// Names match without regard to case; nullptr when there is no such resource.
const MenuTemplate* LoadMenuResource(std::string_view name);
const DialogTemplate* LoadDialogResource(std::string_view name);
const IconImage* LoadIconResource(std::string_view name);

}  // namespace azelo::win
