// Resources by name: menus, dialog templates and icons. The program hands its
// own to the layer (UseResources) before it makes its first window; the back
// ends and the program look them up by name.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace azelo::win {

struct DialogTemplate;  // dialogs.hpp; declared here so resources need not include the dialogs

// One menu item: a command, a popup with items of its own, or a separator.
// '&' in a label marks its access letter.
struct MenuItem {
    std::string label;
    int command = 0;
    std::vector<MenuItem> popup;
    bool separator = false;
    bool radio = false;  // one of a choice: shows a mark while checked (Window::CheckMenuItem)
    bool check = false;  // on or off by itself: shows a tick while checked (Window::CheckMenuItem)
};
using MenuTemplate = std::vector<MenuItem>;  // the items of the menu bar

// An icon: one picture as PNG images of several square sizes, smallest first,
// so that a desktop can show it sharp wherever it shows it.
struct IconImage {
    struct Image {
        int size;  // pixels a side
        std::span<const unsigned char> png;
    };
    std::vector<Image> images;
};

// The program's look-ups by name (without regard to case); each gives nullptr
// for a name it does not know.
struct ProgramResources {
    const MenuTemplate* (*menu)(std::string_view name) = nullptr;
    const DialogTemplate* (*dialog)(std::string_view name) = nullptr;
    const IconImage* (*icon)(std::string_view name) = nullptr;
};
// Hands the program's resources to the layer; later calls replace earlier ones.
void UseResources(const ProgramResources& resources);

// nullptr when there is no such resource, or none were handed over.
const MenuTemplate* LoadMenuResource(std::string_view name);
const DialogTemplate* LoadDialogResource(std::string_view name);
const IconImage* LoadIconResource(std::string_view name);

}  // namespace azelo::win
