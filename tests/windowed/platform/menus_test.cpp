// Menus by their labels: what a label shows and marks, and which item a path
// or a series of access letters reaches.
#include "windowed/platform/menus.hpp"

#include <gtest/gtest.h>

namespace azelo::win {
namespace {

// Checks menu labels and the two ways of finding an item by them, each from a table of cases.
// Labels give a shown text and a lower-case access letter, or 0 where no letter is marked; paths
// and letter series are looked up in one shared menu and compared by command number.
TEST(MenuLabels, ShowTheirTextAndMarkTheirLetter) {
    const struct {
        const char* label;
        const char* shown;
        char letter;
    } cases[] = {
        {"&File", "File", 'f'},        {"Save&As", "SaveAs", 'a'},
        {"Su&nrise", "Sunrise", 'n'},  {"Salt && &Pepper", "Salt & Pepper", 'p'},
        {"No letter", "No letter", 0}, {"Trailing&", "Trailing&", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownText(c.label), c.shown) << c.label;
        EXPECT_EQ(AccessLetter(c.label), c.letter) << c.label;
    }
}

// A bar whose letters collide across levels, as the program's does.
const MenuTemplate kMenu = {
    {"&File", 0, {{"&New", 1, {}, false}, {"", 0, {}, true}, {"&Options...", 2, {}, false}}, false},
    {"Su&nrise", 3, {}, false},
    {"&Run", 4, {}, false},
    {"&Help", 0, {{"&Run info", 5, {}, false}}, false},
};

// A failed lookup becomes -1. A popup's own command is 0, so a case expecting -1 for "File" shows
// that popups are not returned at all.
int CommandOf(const MenuItem* item) {
    return item != nullptr ? item->command : -1;
}

// The closing "..." may be left out whole but not in part, and paths use shown texts, without the
// "&".
TEST(MenuPaths, NameCommandsByTheirShownTexts) {
    const struct {
        const char* path;
        int command;  // -1: none
    } cases[] = {
        {"File/New", 1},       {"File/Options...", 2},
        {"File/Options", 2},   {"Sunrise", 3},
        {"Help/Run info", 5},  {"File", -1},
        {"File/New/More", -1}, {"File/Open", -1},
        {"&File/&New", -1},    {"", -1},
        {"File/", -1},         {"File/Options.", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandOf(FindMenuPath(kMenu, c.path)), c.command) << c.path;
}

// In "fhr", f opens File, which has no h, so Help is found on the bar; r then reaches its "Run
// info", 5, before the bar's Run, 4.
TEST(MenuAccessLetters, ReachWhatTheScreenReaches) {
    const struct {
        const char* letters;
        int command;  // -1: none
        const char* why;
    } cases[] = {
        {"fn", 1, "a popup's own item before the bar's"},
        {"FO", 2, "letters match without regard to case"},
        {"n", 3, "a command on the bar"},
        {"fr", 4, "a letter the open popup lacks is looked for outward"},
        {"fhr", 5, "a popup found outward replaces the one open"},
        {"f", -1, "ending on a popup reaches no command"},
        {"rn", -1, "nothing goes on past a command"},
        {"x", -1, "no item has the letter"},
        {"", -1, "no letters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandOf(FindAccessLetters(kMenu, c.letters)), c.command) << c.why;
}

}  // namespace
}  // namespace azelo::win
