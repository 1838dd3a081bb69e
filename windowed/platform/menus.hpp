// What a menu's labels mean, the same on every back end: the access letter a
// label marks, the text it shows, and the item that a path of those texts or
// a series of access letters chooses.
#pragma once

#include <string>
#include <string_view>

#include "windowed/platform/resources.hpp"

namespace azelo::win {

// The access letter a label marks with '&', lower-cased; 0 when it marks none
// ("&&" stands for a literal '&').
char AccessLetter(std::string_view label);

// The label as it is shown: its '&' marks dropped, "&&" shown as one '&'.
std::string ShownText(std::string_view label);

// The command item that a path of shown texts names, popups first, joined by
// '/': "Control Data/Observer Position Data" (a trailing "..." may be left
// out). nullptr when there is no such item or it opens a popup.
const MenuItem* FindMenuPath(const MenuTemplate& menu, std::string_view path);

// The command item that access letters reach as on the screen: the first is
// Alt+letter on the menu bar, each further one is pressed in the open popup.
// A letter is looked for in the innermost open menu first, then outward; a
// popup it finds opens in place of those beyond it. nullptr when a letter
// finds nothing, or the letters end on a popup or go on past a command.
const MenuItem* FindAccessLetters(const MenuTemplate& menu, std::string_view letters);

}  // namespace azelo::win
