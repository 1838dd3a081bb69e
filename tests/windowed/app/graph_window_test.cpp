// The graph window: its life beside the main window and what it draws.
#include "windowed/graph/graph_window.hpp"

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
            case Op::Kind::SelectPen:
                out.push_back("pen " + std::to_string(op.pen.style) + " " +
                              std::to_string(op.pen.width) + " " + std::to_string(op.pen.color));
                break;
        }
    }
    return out;
}

// Axes, ticks and labels in drawing order.
const std::vector<std::string> kAxes = {
    "pen 0 1 0",
    "text 10,0 \"Elevation Angle (deg)\"",
    "text 92,350 \"Local Time (hours)\"",
    "line 32,112 to 272,112",
    "line 32,112 to 32,22",
    "line 30,22 to 34,22",
    "text 8,16 \"90\"",
    "line 30,52 to 34,52",
    "text 8,46 \"60\"",
    "line 30,82 to 34,82",
    "text 8,76 \"30\"",
    "text 8,106 \" 0\"",
    "text 27,120 \" 0\"",
    "line 92,110 to 92,114",
    "text 87,120 \" 6\"",
    "line 152,110 to 152,114",
    "text 147,120 \"12\"",
    "line 212,110 to 212,114",
    "text 207,120 \"18\"",
    "line 272,110 to 272,114",
    "text 267,120 \"24\"",
    "text 10,144 \"Azimuth Angle (deg)\"",
    "line 32,260 to 272,260",
    "line 32,350 to 32,170",
    "line 30,170 to 34,170",
    "text 0,162 \" 180\"",
    "line 30,200 to 34,200",
    "text 0,192 \" 120\"",
    "line 30,230 to 34,230",
    "text 0,222 \"  60\"",
    "line 30,260 to 34,260",
    "text 0,252 \"   0\"",
    "line 30,290 to 34,290",
    "text 0,282 \" -60\"",
    "line 30,320 to 34,320",
    "text 0,312 \"-120\"",
    "line 30,350 to 34,350",
    "text 0,342 \"-180\"",
    "line 92,258 to 92,262",
    "text 87,268 \" 6\"",
    "line 152,258 to 152,262",
    "text 147,268 \"12\"",
    "line 212,258 to 212,262",
    "text 207,268 \"18\"",
    "line 272,258 to 272,262",
    "text 267,268 \"24\"",
};

class GraphTest : public AppTest {
  protected:
    std::vector<Window*> Graphs() {
        std::vector<Window*> graphs;
        for (win::Window* child : Main().Children())
            if (child->Title() == "AZELO Graphs") graphs.push_back(child);
        return graphs;
    }
    // Opens a graph window on sheet and returns what it paints after the axes.
    std::vector<std::string> Curves(const Worksheet& sheet) {
        auto* graph = new GraphWindow(&Main(), "AZELO Graphs", sheet);
        EXPECT_TRUE(app_->MakeWindow(*graph));
        const std::vector<std::string> ops = Describe(headless::PaintNow(*graph));
        delete graph;
        EXPECT_GE(ops.size(), kAxes.size());
        EXPECT_TRUE(std::equal(kAxes.begin(), kAxes.end(), ops.begin()));
        return {ops.begin() + static_cast<long>(std::min(ops.size(), kAxes.size())), ops.end()};
    }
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
    Command(901);
    ASSERT_EQ(Graphs().size(), 2u);
    // Closing either clears the flag.
    headless::RequestClose(*Graphs()[0]);
    EXPECT_FALSE(GraphOpen);
    EXPECT_EQ(Graphs().size(), 1u);
}

TEST_F(GraphTest, TheMainWindowTakesItsGraphWithIt) {
    Start();
    Command(901);
    Command(105);
    EXPECT_FALSE(MainExists());
    EXPECT_FALSE(GraphOpen);
}

TEST_F(GraphTest, AnEmptyWorksheetDrawsTheAxesOnly) {
    Start();
    Command(901);
    EXPECT_EQ(Describe(headless::PaintNow(*Graphs()[0])), kAxes);
}

TEST_F(GraphTest, PointsArePlacedByTimeElevationAndAzimuth) {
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
    };
    Start();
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
    EXPECT_EQ(Curves(sheet),
              (std::vector<std::string>{"line 92,101 to 92,101", "line 92,226 to 92,226",
                                        "line 92,101 to 102,89", "line 92,226 to 102,222"}));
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
    EXPECT_EQ(Curves(odd).size(), 1u * 2);
}

TEST_F(GraphTest, LinesBeyondTheRowLimitAreNotPlotted) {
    Start();
    Worksheet sheet;
    AddData(sheet, 200, "    600", "        69", "        11");
    AddData(sheet, 201, "    700", "        76", "        23");
    EXPECT_EQ(Curves(sheet).size(), 1u * 2);
}

TEST_F(GraphTest, ItPlotsTheMainWindowsRunAsItIsWhenPainted) {
    Start();
    Command(901);
    Window& graph = *Graphs()[0];
    EXPECT_EQ(Describe(headless::PaintNow(graph)), kAxes);
    Command(401);
    // 15 data lines, each drawing two segments.
    EXPECT_EQ(Describe(headless::PaintNow(graph)).size(), kAxes.size() + 15 * 2);
}

}  // namespace
}  // namespace azelo::testing
