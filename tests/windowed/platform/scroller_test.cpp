// The scroller keeps its position within 0..range whatever it is asked to do.
#include <gtest/gtest.h>

#include <functional>

#include "windowed/platform/window.hpp"

namespace azelo::win {
namespace {

// act runs on a scroller with range 80 by 200; x and y are the position expected afterwards.
struct ScrollCase {
    const char* name;
    std::function<void(Scroller&)> act;
    int x, y;
};

TEST(Scroller, PositionStaysWithinRange) {
    // Positions are cut to the range after the sum is made: from 78, 190 a step of 5, 25 asks for
    // 83, 215 and gives 80, 200. Shrinking the range to 50, 20 pulls a position of 70, 180 along
    // with it.
    const ScrollCase cases[] = {
        {"to inside", [](Scroller& s) { s.ScrollTo(40, 150); }, 40, 150},
        {"to beyond", [](Scroller& s) { s.ScrollTo(81, 201); }, 80, 200},
        {"to below 0", [](Scroller& s) { s.ScrollTo(-1, -30); }, 0, 0},
        {"by from the middle", [](Scroller& s) { s.ScrollTo(10, 100), s.ScrollBy(-5, 25); }, 5,
         125},
        {"by past the end", [](Scroller& s) { s.ScrollTo(78, 190), s.ScrollBy(5, 25); }, 80, 200},
        {"by past the start", [](Scroller& s) { s.ScrollTo(3, 10), s.ScrollBy(-5, -25); }, 0, 0},
        {"range shrinks under it", [](Scroller& s) { s.ScrollTo(70, 180), s.SetRange(50, 20); }, 50,
         20},
        {"negative range is 0", [](Scroller& s) { s.ScrollTo(70, 180), s.SetRange(-4, -1); }, 0, 0},
        {"range grows", [](Scroller& s) { s.SetRange(100, 300), s.ScrollTo(90, 250); }, 90, 250},
    };
    for (const ScrollCase& c : cases) {
        // Made anew so that no position or range carries over from the case before.
        Window window(nullptr, "scrolled");
        Scroller scroller(window, 8, 16, 80, 200);
        c.act(scroller);
        EXPECT_EQ(scroller.XPos, c.x) << c.name;
        EXPECT_EQ(scroller.YPos, c.y) << c.name;
    }
}

TEST(Scroller, PageSizeIsTheClientAreaInWholeUnits) {
    Window window(nullptr, "scrolled");
    Scroller scroller(window, 8, 16, 80, 200);
    scroller.SetPageSize(641, 399);
    // Part units are dropped: 641 / 8 is 80 with 1 left, 399 / 16 is 24 with 15 left.
    EXPECT_EQ(scroller.XPage, 80);
    EXPECT_EQ(scroller.YPage, 24);
    // Units of 0 must give pages of 0 and not a division by zero.
    scroller.SetUnits(0, 0);
    scroller.SetPageSize(641, 399);
    EXPECT_EQ(scroller.XPage, 0);
    EXPECT_EQ(scroller.YPage, 0);
}

}  // namespace
}  // namespace azelo::win
