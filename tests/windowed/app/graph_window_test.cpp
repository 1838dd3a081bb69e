// The graph window: its life beside the main window and what it draws.
#include "windowed/graph/graph_window.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/windowed/app/app_fixture.hpp"

namespace azelo::testing {
namespace {

using Op = headless::DrawOp;
using Window = win::Window;

// Drawing operations as text; a move followed by a line is one segment.
std::vector<std::string> Describe(const std::vector<Op>& ops) {
    std::vector<std::string> out;
    auto at = [](const Op& op) { return std::to_string(op.x) + "," + std::to_string(op.y); };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case Op::Kind::Text:
                out.push_back("text " + at(op) + " \"" + op.text + "\"");
                break;
            case Op::Kind::MoveTo:
                // The pair becomes one entry, and the extra step of i keeps the line from being
                // reported again. A second line straight after it has no move of its own and comes
                // out as "line on to". The bound check covers a move that ends the list.
                if (i + 1 < ops.size() && ops[i + 1].kind == Op::Kind::LineTo) {
                    out.push_back("line " + at(op) + " to " + at(ops[i + 1]));
                    ++i;
                } else {
                    out.push_back("move " + at(op));
                }
                break;
            case Op::Kind::LineTo:
                out.push_back("line on to " + at(op));
                break;
            case Op::Kind::Picture:
                out.push_back("picture " + at(op));
                break;
            case Op::Kind::SelectPen:
                out.push_back("pen " + std::to_string(op.pen.style) + " " +
                              std::to_string(op.pen.width) + " " + std::to_string(op.pen.color));
                break;
        }
    }
    return out;
}

// Turns what a graph window paints into text that tests can compare. Painted opens a window on a
// given worksheet, Axes gets the part that does not depend on data, and Curves removes that part,
// so tests state just the data's segments. Start must have run before these helpers, as they use
// the main window and the application.
class GraphTest : public AppTest {
  protected:
    std::vector<Window*> Graphs() {
        std::vector<Window*> graphs;
        // Picks graph windows by title, so other children of the main window would not be counted.
        for (win::Window* child : Main().Children())
            if (child->Title() == "AZELO Graphs") graphs.push_back(child);
        return graphs;
    }
    // What a graph window on sheet paints.
    std::vector<std::string> Painted(const Worksheet& sheet) {
        // Built directly rather than by the Graph command, so that it can show a test's own
        // worksheet. It is deleted before returning, which keeps it from outliving that worksheet
        // (Axes passes a temporary) and from staying among the main window's children.
        auto* graph = new GraphWindow(&Main(), "AZELO Graphs", sheet);
        EXPECT_TRUE(app_->MakeWindow(*graph));
        const std::vector<std::string> ops = Describe(headless::PaintNow(*graph));
        delete graph;
        return ops;
    }
    // The axes, ticks and labels: all an empty worksheet paints. Their one
    // golden copy is the graph scenario's transcript.
    std::vector<std::string> Axes() { return Painted(Worksheet{}); }
    // What a graph window on sheet paints after the axes, which come first unchanged.
    std::vector<std::string> Curves(const Worksheet& sheet) {
        const std::vector<std::string> axes = Axes();
        const std::vector<std::string> ops = Painted(sheet);
        EXPECT_GE(ops.size(), axes.size());
        // The axes must come first and be identical, or cutting them off by count would remove the
        // wrong operations.
        EXPECT_TRUE(std::equal(axes.begin(), axes.end(), ops.begin()));
        return {ops.begin() + static_cast<long>(std::min(ops.size(), axes.size())), ops.end()};
    }
    // The global time and parameters stay blank because the expected points depend on just the
    // number, local time, azimuth and elevation. Texts are padded to the worksheet's column widths
    // of 7 and 10.
    static void AddData(Worksheet& sheet, std::int16_t number, const char* local,
                        const char* azimuth, const char* elevation) {
        sheet.Append(number, local, "       ", azimuth, elevation, "          ");
    }
};

TEST_F(GraphTest, GraphOpensOnePopUpAtATime) {
    Start();
    Command(901);
    ASSERT_EQ(Graphs().size(), 1u);
    EXPECT_TRUE(GraphOpen);
    Window& graph = *Graphs()[0];
    EXPECT_EQ(graph.Attr.style,
              win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU);
    EXPECT_EQ(graph.Attr.x, 100);
    EXPECT_EQ(graph.Attr.y, 100);
    EXPECT_EQ(graph.Attr.width, 300);
    EXPECT_EQ(graph.Attr.height, 400);
    EXPECT_FALSE(graph.AutoCreate);
    EXPECT_NE(graph.Handle(), nullptr);

    // While GraphOpen is set, a second command adds no window; closing the window clears the flag
    // and lets the command work again.
    Command(901);
    EXPECT_EQ(Graphs().size(), 1u);

    headless::RequestClose(graph);
    EXPECT_TRUE(Graphs().empty());
    EXPECT_FALSE(GraphOpen);
    Command(901);
    EXPECT_EQ(Graphs().size(), 1u);
    EXPECT_TRUE(GraphOpen);
}

TEST_F(GraphTest, AWindowThatCannotBeMadeLeavesGraphClosed) {
    Start();
    // Affects a single creation, so the second command below succeeds. After the failure neither
    // the flag nor a half-made child may remain, or the command would stay blocked.
    headless::FailNextWindowCreation();
    Command(901);
    EXPECT_FALSE(GraphOpen);
    EXPECT_TRUE(Main().Children().empty());
    Command(901);
    EXPECT_TRUE(GraphOpen);
}

TEST_F(GraphTest, ResetLetsASecondWindowOpen) {
    Start();
    Command(901);
    Command(701);
    EXPECT_FALSE(GraphOpen);
    // Reset cleared the flag but kept the first window, so the command opens another beside it.
    Command(901);
    ASSERT_EQ(Graphs().size(), 2u);
    // Closing either clears the flag.
    headless::RequestClose(*Graphs()[0]);
    // GraphOpen is one flag shared by the windows, not a count: it is off here while one graph is
    // still showing.
    EXPECT_FALSE(GraphOpen);
    EXPECT_EQ(Graphs().size(), 1u);
}

TEST_F(GraphTest, TheMainWindowTakesItsGraphWithIt) {
    Start();
    Command(901);
    // The worksheet is empty, so leaving the program asks nothing and no answer is scripted.
    Command(105);
    EXPECT_FALSE(MainExists());
    EXPECT_FALSE(GraphOpen);
}

TEST_F(GraphTest, PointsArePlacedByTimeElevationAndAzimuth) {
    // The time's digits are used as a plain number, x = 32 + time / 10 in whole pixels: 630 gives
    // 95, 659 gives 97 and 700 gives 102, so the minutes of an hour fill 6 of its 10 pixels. The
    // elevation's y is 112 less the degrees, with negative ones drawn at 112: 45 gives 67. The
    // azimuth's y is 260 less half the degrees, where 180 and above first lose 360: 179 gives 171,
    // 180 gives 350 and 270 gives 305.
    const struct {
        const char *local, *azimuth, *elevation;
        int x, elevationY, azimuthY;
    } cases[] = {
        {"    630", "         0", "         0", 95, 112, 260},
        {"    659", "         0", "         0", 97, 112, 260},
        {"    700", "         0", "         0", 102, 112, 260},
        {"   1200", "         0", "        45", 152, 67, 260},
        {"   1200", "         0", "        -3", 152, 112, 260},
        {"   1200", "         0", "        90", 152, 22, 260},
        {"   1200", "        90", "         0", 152, 112, 215},
        {"   1200", "       179", "         0", 152, 112, 171},
        {"   1200", "       180", "         0", 152, 112, 350},
        {"   1200", "       270", "         0", 152, 112, 305},
        {"   1200", "       360", "         0", 152, 112, 260},
        {"   1200", "       abc", "       4.5", 152, 112, 260},  // not numbers: 0
        // A precise table's two decimals: degrees, cut to whole ones.
        {"   1200", "     90.75", "     45.99", 152, 67, 215},
        {"   1200", "    359.99", "     -0.50", 152, 112, 260},
        {"   1200", "    180.00", "      4.5e", 152, 112, 350},
    };
    Start();
    // Whole numbers and numbers with two decimals are read; 4.5 and 4.5e count as 0, so the
    // elevation stays at 112. Cutting 90.75 to 90 gives 215, and 359.99 becomes 359, then -1,
    // whose half is cut to 0, giving 260.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local << c.azimuth << c.elevation);
        Worksheet sheet;
        AddData(sheet, 4, c.local, c.azimuth, c.elevation);
        const std::string e = std::to_string(c.x) + "," + std::to_string(c.elevationY);
        const std::string a = std::to_string(c.x) + "," + std::to_string(c.azimuthY);
        // A first point alone draws two segments of no length.
        EXPECT_EQ(Curves(sheet),
                  (std::vector<std::string>{"line " + e + " to " + e, "line " + a + " to " + a}));
    }
}

TEST_F(GraphTest, ConsecutivePointsAreJoined) {
    Start();
    Worksheet sheet;
    AddData(sheet, 4, "    600", "        69", "        11");
    AddData(sheet, 5, "    700", "        76", "        23");
    // A point adds one elevation and one azimuth segment, starting from the point before it; the
    // first starts from itself. From 6:00 to 7:00, x goes from 92 to 102, elevation 11 to 23 goes
    // from 101 to 89, and azimuth 69 to 76 goes from 226 to 222, the halves being cut to 34 and
    // 38.
    EXPECT_EQ(Curves(sheet),
              (std::vector<std::string>{"line 92,101 to 92,101", "line 92,226 to 92,226",
                                        "line 92,101 to 102,89", "line 92,226 to 102,222"}));
}

// South is the seam of the azimuth scale, at y 170 from the east side and y 350 from the west. A
// step that crosses it is split at the x where 180 is reached: from 100 to 250 that is 80/150 of
// 20 pixels, rounded to 11, so 142 becomes 153. A difference of 180 or more, such as 80 to 280, is
// not split.
TEST_F(GraphTest, TheAzimuthCurveBreaksWhereItPassesSouth) {
    // Two lines, at 11:00 (x 142) and 13:00 (x 162): the azimuth's segments.
    const struct {
        const char *from, *to;
        std::vector<std::string> segments;
    } cases[] = {
        // Through south: to the top edge (+180) and on from the bottom (-180), or back.
        {"       150", "       210", {"line 142,185 to 152,170", "line 152,350 to 162,335"}},
        {"       210", "       150", {"line 142,335 to 152,350", "line 152,170 to 162,185"}},
        {"       100", "       250", {"line 142,210 to 153,170", "line 153,350 to 162,315"}},
        {"       179", "       180", {"line 142,171 to 162,170", "line 162,350 to 162,350"}},
        // Through north, or the long way round: joined as before.
        {"       350", "        10", {"line 142,265 to 162,255"}},
        {"        80", "       280", {"line 142,220 to 162,300"}},
        {"        90", "       270", {"line 142,215 to 162,305"}},
        {"       abc", "       270", {"line 142,260 to 162,305"}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        Worksheet sheet;
        AddData(sheet, 4, "   1100", c.from, "        30");
        AddData(sheet, 5, "   1300", c.to, "        30");
        const std::vector<std::string> curves = Curves(sheet);
        // The first point's two segments of no length and the elevation's joining segment make 3;
        // the rest belong to the azimuth. The check is fatal because the lines below index into
        // the list.
        ASSERT_EQ(curves.size(), 3 + c.segments.size());
        EXPECT_EQ(curves[2], "line 142,82 to 162,82");  // the elevation curve is unbroken
        EXPECT_EQ(std::vector<std::string>(curves.begin() + 3, curves.end()), c.segments);
    }
}

TEST_F(GraphTest, ThePlotEndsWhereTimeGoesBackward) {
    Start();
    Worksheet sheet;
    sheet.Append(1, "  Local", " Global", "     Solar", "     Solar", "  Observer");
    sheet.Append(2, "   time", "   time", "   Azimuth", " Elevation", "Parameters");
    sheet.Append(3, "       ", "       ", "          ", "          ", "          ");
    AddData(sheet, 4, "    600", "        69", "        11");
    AddData(sheet, 5, "    700", "        76", "        23");
    sheet.Append(6, "       ", "       ", "          ", "          ", "          ");
    AddData(sheet, 7, "    600", "        69", "        11");  // a second Run: ends the plot
    AddData(sheet, 8, "    900", "        90", "        48");  // numbered above the end
    EXPECT_EQ(Curves(sheet).size(), 2u * 2);

    // A text that is no number is 0:00 and ends a plot that has passed 0:00.
    Worksheet odd;
    AddData(odd, 4, "    600", "        69", "        11");
    AddData(odd, 5, "    abc", "        76", "        23");
    AddData(odd, 6, "    700", "        76", "        23");
    // Only the 6:00 point remains; 7:00 would follow it in time but comes after the end.
    EXPECT_EQ(Curves(odd).size(), 1u * 2);
}

TEST_F(GraphTest, LinesBeyondTheRowLimitAreNotPlotted) {
    Start();
    Worksheet sheet;
    // The limit goes by the line's own number, not by how many lines the sheet holds: of these
    // two, 200 is drawn and 201 is not.
    AddData(sheet, 200, "    600", "        69", "        11");
    AddData(sheet, 201, "    700", "        76", "        23");
    EXPECT_EQ(Curves(sheet).size(), 1u * 2);
}

TEST_F(GraphTest, ItPlotsTheMainWindowsRunAsItIsWhenPainted) {
    Start();
    Command(901);
    Window& graph = *Graphs()[0];
    // Measured on a temporary window, so the counts below need no fixed number for the axes. The
    // graph opened by the command stays open meanwhile.
    const std::size_t axes = Axes().size();
    EXPECT_EQ(Describe(headless::PaintNow(graph)).size(), axes);
    // The graph is already open when the Run fills the worksheet, so the second painting can show
    // the curves only by reading the main window's lines afresh.
    Command(401);
    // 15 data lines, each drawing two segments, and the azimuth's break at noon.
    EXPECT_EQ(Describe(headless::PaintNow(graph)).size(), axes + 15 * 2 + 1);
}

}  // namespace
}  // namespace azelo::testing
