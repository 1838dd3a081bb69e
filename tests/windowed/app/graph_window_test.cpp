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

class GraphTest : public AppTest {
  protected:
    std::vector<Window*> Graphs() {
        std::vector<Window*> graphs;
        for (win::Window* child : Main().Children())
            if (child->Title() == "AZELO Graphs") graphs.push_back(child);
        return graphs;
    }
    // What a graph window on sheet paints.
    std::vector<std::string> Painted(const Worksheet& sheet) {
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
        EXPECT_TRUE(std::equal(axes.begin(), axes.end(), ops.begin()));
        return {ops.begin() + static_cast<long>(std::min(ops.size(), axes.size())), ops.end()};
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
        // A precise table's two decimals: degrees, cut to whole ones.
        {"   1200", "     90.75", "     45.99", 152, 67, 215},
        {"   1200", "    359.99", "     -0.50", 152, 112, 260},
        {"   1200", "    180.00", "      4.5e", 152, 112, 350},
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
    const std::size_t axes = Axes().size();
    EXPECT_EQ(Describe(headless::PaintNow(graph)).size(), axes);
    Command(401);
    // 15 data lines, each drawing two segments.
    EXPECT_EQ(Describe(headless::PaintNow(graph)).size(), axes + 15 * 2);
}

}  // namespace
}  // namespace azelo::testing
