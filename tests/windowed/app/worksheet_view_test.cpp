// Painting the worksheet and scrolling it with the keyboard.
#include <set>
#include <vector>

#include "tests/windowed/app/app_fixture.hpp"

namespace azelo::testing {
namespace {

using Op = headless::DrawOp;

// Each test queues nothing but acts directly: it starts the application, sends command 401 to fill
// the worksheet, moves the scroller or presses a key, then reads either the recorded drawing or
// the scroller's position. Draw positions are in worksheet coordinates, so a row keeps its y
// wherever the view stands.
class WorksheetViewTest : public AppTest {
  protected:
    // A 105-line table with ten rows in view.
    void StartWithLongTable() {
        Start();
        headless::SetClientSize(Main(), 640, 160);
        // The increment has to be set before command 401 builds the table; without this line the
        // same command gives 19 lines.
        gTimeOfDay.increment = 10;
        Command(401);
        // These assertions leave only this helper, not the calling test. Ten rows a page follow
        // from 160 / 16.
        ASSERT_EQ(LineCount, 105);
        ASSERT_EQ(Main().GetScroller()->YPage, 10);
    }
    std::vector<Op> Texts() {
        std::vector<Op> texts;
        for (const Op& op : headless::PaintNow(Main()))
            if (op.kind == Op::Kind::Text) texts.push_back(op);
        return texts;
    }
};

// Scrolled to row 50 the view holds rows 50 to 59; one row above and two below are drawn as well,
// so 49 to 61. The count of 13 shows that no row between is skipped. At the top there is no row
// above, which leaves 0 to 11.
TEST_F(WorksheetViewTest, OnlyRowsInOrNextToTheViewAreDrawn) {
    StartWithLongTable();
    Main().GetScroller()->ScrollTo(0, 50);
    std::set<int> rows;
    for (const Op& op : Texts()) rows.insert(op.y / 16);
    EXPECT_EQ(*rows.begin(), 49);
    EXPECT_EQ(*rows.rbegin(), 61);
    EXPECT_EQ(rows.size(), 13u);

    Main().GetScroller()->ScrollTo(0, 0);
    rows.clear();
    for (const Op& op : Texts()) rows.insert(op.y / 16);
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), 11);
}

TEST_F(WorksheetViewTest, FieldsAreRightAlignedAtTheirColumnEnds) {
    Start();
    Command(401);
    Main().GetScroller()->ScrollTo(0, 0);
    const std::vector<Op> texts = Texts();
    // Each line draws five texts, and the size is checked before any indexing. Fields come right
    // to left within a line, so row index 3 occupies texts[15] to texts[19].
    ASSERT_EQ(texts.size(), 19u * 5);
    // Row 4 (y = 3 rows down): Parameters, Elevation, Azimuth, GMT, local time.
    const struct {
        int x;
        std::string text;
    } expected[] = {{46 * 12, "    21 Jun"},
                    {36 * 12, "        11"},
                    {26 * 12, "        69"},
                    {14 * 12, "   1300"},
                    {4 * 12, "    600"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const Op& op = texts[3 * 5 + i];
        EXPECT_EQ(op.x, expected[i].x);
        EXPECT_EQ(op.y, 3 * 16);
        EXPECT_EQ(op.text, expected[i].text);
        EXPECT_EQ(op.align, win::TA_RIGHT);
    }
}

TEST_F(WorksheetViewTest, AnEmptyWorksheetPaintsNothing) {
    Start();
    EXPECT_TRUE(Texts().empty());
}

// A column unit is 3 * average / 2 in whole numbers, so an average of 9 gives 27 / 2 = 13. The row
// height is the sum of the first two metrics, as in 16 + 3 = 19. Pitch value 2 does not widen the
// columns.
TEST_F(WorksheetViewTest, ColumnsFollowTheFontMetrics) {
    const struct {
        win::TextMetrics metrics;
        int parametersEnd, secondRowY;
    } cases[] = {
        {{16, 0, 8, 0}, 46 * 12, 16},
        {{16, 0, 8, 1}, 46 * 18, 16},  // pitch-and-family 1: half as wide again
        {{13, 2, 7, 1}, 46 * 15, 15},  // 3 * 7 / 2 = 10, then 3 * 10 / 2 = 15
        {{16, 0, 8, 2}, 46 * 12, 16},
        {{16, 3, 9, 0}, 46 * 13, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "average " << c.metrics.averageCharWidth << " pitch "
                                          << int{c.metrics.pitchAndFamily});
        // The old application goes before the headless state is reset, and the new metrics are set
        // after that reset and before Start, so that the new window is laid out with them.
        app_.reset();
        headless::Reset();
        headless::SetTextMetrics(c.metrics);
        Start();
        Command(401);
        Main().GetScroller()->ScrollTo(0, 0);
        const std::vector<Op> texts = Texts();
        ASSERT_GE(texts.size(), 10u);
        EXPECT_EQ(texts[0].x, c.parametersEnd);
        EXPECT_EQ(texts[5].y, c.secondRowY);
        EXPECT_EQ(Main().GetScroller()->YUnit, c.secondRowY);
    }
}

TEST_F(WorksheetViewTest, KeysScrollTheView) {
    StartWithLongTable();
    // Positions are held within 0 to 80 across and 0 to 200 down: 195 + 10 stops at 200 and 78 + 5
    // at 80. End depends on the line count instead, and both End and Home also return to column 0.
    const struct {
        const char* name;
        std::uint16_t key;
        int fromX, fromY, toX, toY;
    } cases[] = {
        {"Page Down", win::VK_NEXT, 0, 0, 0, 10},
        {"Page Down at the range", win::VK_NEXT, 0, 195, 0, 200},
        {"Page Up", win::VK_PRIOR, 0, 15, 0, 5},
        {"Page Up near the top", win::VK_PRIOR, 0, 3, 0, 0},
        {"End", win::VK_END, 20, 3, 0, 105 - 10 - 2},
        {"End in the high byte's company", 0x0100 | win::VK_END, 20, 3, 0, 93},
        {"Home", win::VK_HOME, 20, 50, 0, 0},
        {"Left", win::VK_LEFT, 20, 7, 15, 7},
        {"Left near the edge", win::VK_LEFT, 3, 7, 0, 7},
        {"Right", win::VK_RIGHT, 0, 7, 5, 7},
        {"Right at the range", win::VK_RIGHT, 78, 7, 80, 7},
        {"Up", win::VK_UP, 0, 5, 0, 4},
        {"Up at the top", win::VK_UP, 0, 0, 0, 0},
        {"Down", win::VK_DOWN, 0, 5, 0, 6},
        {"Down at the last top row", win::VK_DOWN, 0, 200, 0, 200},
        {"another key", 0x41, 4, 5, 4, 5},
    };
    win::Scroller& scroller = *Main().GetScroller();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the start position anew keeps the cases independent of each other.
        scroller.ScrollTo(c.fromX, c.fromY);
        headless::PressKey(Main(), c.key);
        EXPECT_EQ(scroller.XPos, c.toX);
        EXPECT_EQ(scroller.YPos, c.toY);
    }
}

// With no lines the sum for End would be negative, and the position is held at 0.
TEST_F(WorksheetViewTest, EndOnAShortOrEmptyWorksheetGoesToTheTop) {
    Start();
    headless::SetClientSize(Main(), 640, 160);
    headless::PressKey(Main(), win::VK_END);
    EXPECT_EQ(Main().GetScroller()->YPos, 0);
    Command(401);  // 19 lines: 19 - 10 - 2 = 7
    // Starting from the top makes sure that the 7 comes from the key.
    Main().GetScroller()->ScrollTo(0, 0);
    headless::PressKey(Main(), win::VK_END);
    EXPECT_EQ(Main().GetScroller()->YPos, 7);
}

}  // namespace
}  // namespace azelo::testing
