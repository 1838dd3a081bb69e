// The Sun Path window: what it is made for, what it paints, its menu, its
// closing and its Save As.
#include "windowed/graph/sun_path_window.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/projection.hpp"
#include "chart/save_chart.hpp"
#include "precise/events.hpp"
#include "tests/windowed/app/app_fixture.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/platform/menus.hpp"
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::testing {
namespace {

using Op = headless::DrawOp;

// The window is found through the main window's child list, and references to it or to its diagram
// hold only while it stays open, so a test that closes it or resets the program must call Open()
// again before looking further.
class SunPathTest : public AppTest {
  protected:
    // The open Sun Path windows.
    std::vector<SunPathWindow*> SunPaths() {
        // The cast gives null for a child of another kind, so other windows of the program do not
        // disturb the counts the tests make.
        std::vector<SunPathWindow*> open;
        for (win::Window* child : Main().Children())
            if (auto* sunPath = dynamic_cast<SunPathWindow*>(child)) open.push_back(sunPath);
        return open;
    }
    // Opens the window as a user does, by its access letter.
    SunPathWindow& Open() {
        headless::PressAccessLetters(Main(), "p");
        EXPECT_TRUE(User().Empty());
        // This helper returns a value, so it can only use EXPECT, which goes on after a failure;
        // at(0) then throws when no window opened, instead of reading past an empty list. Exactly
        // one window is expected, so a test that closed an earlier one also learns here that it is
        // gone.
        const std::vector<SunPathWindow*> open = SunPaths();
        EXPECT_EQ(open.size(), 1u);
        return *open.at(0);
    }
    // The one picture a paint of window draws.
    static Op Painted(SunPathWindow& window) {
        const std::vector<Op> ops = headless::PaintNow(window);
        EXPECT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops.at(0).kind, Op::Kind::Picture);
        return ops.at(0);
    }
    // The marked items of the window's menu, in menu order.
    static std::vector<int> Marked(const SunPathWindow& window) {
        // The list fixes the order of the result, so expected vectors must name the projection
        // before the hours. Save As is asked too, so that a mark on it would show up as an extra
        // entry.
        std::vector<int> marked;
        for (const int item :
             {command::SunPathStereographic, command::SunPathEquidistant, command::SunPathCartesian,
              command::SunPathStandardHours, command::SunPathSolarHours, command::SunPathSaveAs})
            if (headless::MenuItemChecked(window, item)) marked.push_back(item);
        return marked;
    }
    // The colour of the picture at a point, as 0xRRGGBB.
    static std::uint32_t Pixel(const win::Picture& picture, double x, double y) {
        // Both coordinates are cut to the picture, so a probe beyond the border reads the nearest
        // edge pixel rather than outside the buffer. The picture must be at least one pixel wide
        // and high, as clamp needs its lower bound not above its upper one.
        const int column = std::clamp(static_cast<int>(x), 0, picture.width - 1);
        const int row = std::clamp(static_cast<int>(y), 0, picture.height - 1);
        // Pixels lie row by row with three bytes each and no padding between rows: in a picture
        // 500 wide, the point (2, 2) begins at byte (2 * 500 + 2) * 3 = 3006.
        const std::size_t at = (static_cast<std::size_t>(row) * picture.width + column) * 3;
        return static_cast<std::uint32_t>(picture.rgb[at]) << 16 | picture.rgb[at + 1] << 8 |
               picture.rgb[at + 2];
    }
    // Whether the chosen date's path is drawn (in its orange) within two pixels of its
    // highest point as the projection places it.
    static bool ChosenPathDrawnAtNoon(const SunPathWindow& window, const win::Picture& picture,
                                      chart::Projection projection) {
        // This points into the window's own diagram, so nothing may rebuild the diagram before the
        // point is projected. Of several equally high points the first is kept.
        const chart::SkyPoint* top = nullptr;
        for (const auto& piece : window.Diagram().chosenPath.pieces)
            for (const chart::SkyPoint& point : piece)
                if (top == nullptr || point.elevation > top->elevation) top = &point;
        if (top == nullptr) return false;
        // The frame is computed from the size of the painted picture, not from the window, so the
        // expected point and the drawn one share the same scale even after a resize.
        const chart::Frame frame = chart::FrameFor(projection, picture.width, picture.height);
        const chart::PlotPoint at = chart::Project(frame, top->azimuth, top->elevation);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                // The 25 pixels around the point are tried, which allows for rounding and for the
                // smoothing of the line's edges.
                const std::uint32_t pixel = Pixel(picture, at.x + dx, at.y + dy);
                const int red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
                // White paper fails on its green of 255, and a grey line fails as well, because
                // equal channels cannot be above 170 and below 90 at once.
                if (red > 170 && green < 140 && blue < 90) return true;
            }
        return false;
    }
};

// What the window is made with and what it hands to the chart code are both looked at here, from
// the fixture's starting records, without painting, so the test also runs in a build that draws no
// charts.
TEST_F(SunPathTest, OpensByItsLetterForTheRecordsOnTheClassicModel) {
    Start();
    SunPathWindow& window = Open();
    EXPECT_EQ(window.Title(), "AZELO Sun Path");
    // Resizable, unlike the graph's fixed pop-up, with its own menu.
    EXPECT_EQ(window.Attr.style, win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE);
    EXPECT_EQ(window.Attr.menu, "SUNPATH");
    EXPECT_EQ(window.ShownProjection(), chart::Projection::Stereographic);
    EXPECT_EQ(Marked(window),
              (std::vector<int>{command::SunPathStereographic, command::SunPathStandardHours}));
    // Only a choice's items take a mark.
    window.CheckMenuItem(command::SunPathSaveAs, true);
    EXPECT_EQ(Marked(window).size(), 2u);

    const chart::SunPathRequest& request = window.Diagram().request;
    EXPECT_EQ(request.model, chart::Model::Classic);
    EXPECT_DOUBLE_EQ(request.observer.latitude, 32.32);
    EXPECT_DOUBLE_EQ(request.observer.longitude, -106.78);
    EXPECT_DOUBLE_EQ(request.classicZoneHours, -7);
    // The record of the day holds only month and day, so the year of the model is expected in two
    // places: for the diagram as a whole and in the chosen date.
    EXPECT_EQ(request.year, gModel.year);
    EXPECT_EQ(request.chosen.year, gModel.year);
    EXPECT_EQ(request.chosen.month, 6);
    EXPECT_EQ(request.chosen.day, 21);
    EXPECT_EQ(request.hours, chart::Hours::Standard);
    EXPECT_EQ(window.Diagram().datePaths.size(), 12u);
}

// Each row puts one awkward value into the records and lists what the request must hold instead.
// In the last row the zone is missing: -106.78 / 15 is about -7.12, and the expected zone is the
// whole hour -7.
TEST_F(SunPathTest, OnTheEquatorOrWithoutAZoneItIsDrawnAsRunComputes) {
    // As Run computes: a few feet off the equator and the zero meridian, the
    // zone derived from the longitude; but the records stay, and nobody is told.
    const struct {
        double latitude, longitude, timeZone;
        double requestLatitude, requestLongitude, requestZone;
    } cases[] = {
        {0, -106.78, -7, kNearestToZero, -106.78, -7},
        {32.32, 0, 0, 32.32, kNearestToZero, 0},
        {32.32, -106.78, kMissingTimeZone, 32.32, -106.78, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.latitude << " " << c.longitude << " " << c.timeZone);
        Start();
        gObserver.latitude = c.latitude;
        gObserver.longitude = c.longitude;
        gObserver.timeZone = c.timeZone;
        // A copy taken before the window opens shows that the adjusted values go into the request
        // alone; writing them back would change what the user entered.
        const ObserverPosition before = gObserver;
        const chart::SunPathRequest& request = Open().Diagram().request;
        EXPECT_DOUBLE_EQ(request.observer.latitude, c.requestLatitude);
        EXPECT_DOUBLE_EQ(request.observer.longitude, c.requestLongitude);
        EXPECT_DOUBLE_EQ(request.classicZoneHours, c.requestZone);
        EXPECT_EQ(gObserver, before);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        // The next row needs a fresh program, since Open() expects a single Sun Path window. The
        // request refers into the window, so it must not be used after this.
        app_.reset();
    }
}

// The records are changed behind the open window's back, and only the second choice of the command
// brings them in. The same reference is used throughout, which holds because the window is reused
// and not replaced.
TEST_F(SunPathTest, ChosenAgainItDrawsTheRecordsAsTheyAreNowInTheSameWindow) {
    Start();
    SunPathWindow& window = Open();
    window.Deliver({win::WM_COMMAND, command::SunPathCartesian, 0});
    window.Deliver({win::WM_COMMAND, command::SunPathSolarHours, 0});
    gModel.precise = true;
    gModel.year = 2030;
    gModel.zone = "America/Denver";
    gModel.height = 1500;
    gModel.seaHorizon = true;
    gTimeOfDay.month = 12;
    gTimeOfDay.day = 1;
    // The count is taken after the projection and hours commands, which ask for repaints of their
    // own, so a rise can only come from the command below.
    const int invalidated = headless::InvalidateCount(window);
    Command(902);
    ASSERT_EQ(SunPaths().size(), 1u);
    EXPECT_GT(headless::InvalidateCount(window), invalidated);
    const chart::SunPath& path = window.Diagram();
    EXPECT_EQ(path.request.model, chart::Model::Precise);
    EXPECT_EQ(path.zoneName, "America/Denver");
    EXPECT_EQ(path.request.year, 2030);
    EXPECT_EQ(path.request.chosen.month, 12);
    EXPECT_EQ(path.request.chosen.day, 1);
    EXPECT_DOUBLE_EQ(path.request.dip, precise::DipOfHorizon(1500));  // for its sunrise marks
    // The user's choices stay.
    EXPECT_EQ(path.request.hours, chart::Hours::Solar);
    EXPECT_EQ(window.ShownProjection(), chart::Projection::Cartesian);
}

TEST_F(SunPathTest, AZoneThePreciseModelRefusesIsToldAndNoWindowOpens) {
    Start();
    gModel.precise = true;
    gModel.zone = "Mars/Olympus";
    // The answer has to be queued before the command, because the message box takes it while the
    // command is still running.
    User().Answer(win::IDOK);
    Command(902);
    EXPECT_TRUE(SunPaths().empty());
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, " Time Zone Error ");
    // The main window owns the message, as the refusal comes before there is any Sun Path window
    // to own it.
    EXPECT_EQ(headless::MessageBoxes()[0].owner, Main().Handle());
}

// The failure is armed for one creation only. Open() then finds exactly one window, so the failed
// attempt must leave no half-made child behind and nothing that blocks a second try.
TEST_F(SunPathTest, AWindowThatCannotBeMadeIsNoneAndTheNextOpens) {
    Start();
    headless::FailNextWindowCreation();
    Command(902);
    EXPECT_TRUE(SunPaths().empty());
    Open();
}

TEST_F(SunPathTest, ItPaintsTheDiagramOverItsClientAreaInEachProjection) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    Start();
    SunPathWindow& window = Open();
    // The size is set before the paint because the picture is made to fit the client area; a fixed
    // size also makes the later pictures comparable byte for byte.
    headless::SetClientSize(window, 500, 540);
    const Op first = Painted(window);
    EXPECT_EQ(first.area.left, 0);
    EXPECT_EQ(first.area.top, 0);
    EXPECT_EQ(first.area.right, 500);
    EXPECT_EQ(first.area.bottom, 540);
    EXPECT_EQ(first.picture.width, 500);
    EXPECT_EQ(first.picture.height, 540);
    EXPECT_EQ(Pixel(first.picture, 2, 2), 0xFFFFFFu) << "paper in the corner";
    EXPECT_TRUE(ChosenPathDrawnAtNoon(window, first.picture, chart::Projection::Stereographic));

    // The order matters: each row must differ from the projection shown before it, or the picture
    // would not change, and the last row returns to the first projection so that its picture can
    // be compared with the very first one.
    const struct {
        int command;
        chart::Projection projection;
    } projections[] = {
        {command::SunPathEquidistant, chart::Projection::Equidistant},
        {command::SunPathCartesian, chart::Projection::Cartesian},
        {command::SunPathStereographic, chart::Projection::Stereographic},
    };
    std::vector<std::uint8_t> previous = first.picture.rgb;
    for (const auto& p : projections) {
        SCOPED_TRACE(p.command);
        const int invalidated = headless::InvalidateCount(window);
        headless::SendCommand(window, p.command);
        EXPECT_EQ(window.ShownProjection(), p.projection);
        EXPECT_EQ(Marked(window), (std::vector<int>{p.command, command::SunPathStandardHours}));
        EXPECT_GT(headless::InvalidateCount(window), invalidated);
        const Op op = Painted(window);
        EXPECT_NE(op.picture.rgb, previous);
        // The Cartesian picture is only required to differ from the one before it; the search for
        // the chosen date's colour is made for the other two projections.
        if (p.projection != chart::Projection::Cartesian) {
            EXPECT_TRUE(ChosenPathDrawnAtNoon(window, op.picture, p.projection));
        }
        previous = op.picture.rgb;
    }
    // Equality of every byte means that drawing depends on the diagram, projection and size alone,
    // with nothing carried over from the projections shown in between.
    EXPECT_EQ(previous, first.picture.rgb) << "back where it began";

    // A resize is drawn afresh at the new size.
    headless::SetClientSize(window, 320, 200);
    const Op resized = Painted(window);
    EXPECT_EQ(resized.picture.width, 320);
    EXPECT_EQ(resized.picture.height, 200);
}

TEST_F(SunPathTest, HoursChooseTheClockOfTheHourLines) {
    Start();
    SunPathWindow& window = Open();
    // This has to be a copy, since choosing solar hours rebuilds the diagram and would change the
    // lines behind a reference.
    const std::vector<chart::Curve> standard = window.Diagram().hourLines;
    headless::SendCommand(window, command::SunPathSolarHours);
    EXPECT_EQ(window.Diagram().request.hours, chart::Hours::Solar);
    EXPECT_EQ(Marked(window),
              (std::vector<int>{command::SunPathStereographic, command::SunPathSolarHours}));
    // In solar time noon stands due south all year.
    bool noonFound = false;
    for (const chart::Curve& line : window.Diagram().hourLines) {
        if (line.hour != 12) continue;
        noonFound = true;
        // The latitude of 32.32 is north of the tropics, so even the June sun, at a declination of
        // about 23.4 degrees, passes noon at about 81 degrees on the south side and never crosses
        // to an azimuth near 0.
        for (const auto& piece : line.pieces)
            for (const chart::SkyPoint& point : piece) EXPECT_NEAR(point.azimuth, 180, 0.5);
    }
    // Without this flag the test would also pass if there were no line for hour 12, because the
    // loop would then check nothing.
    EXPECT_TRUE(noonFound);
    headless::SendCommand(window, command::SunPathStandardHours);
    EXPECT_EQ(window.Diagram().request.hours, chart::Hours::Standard);
    ASSERT_EQ(window.Diagram().hourLines.size(), standard.size());
    // The values are compared exactly, not within a tolerance, because the same request worked out
    // again must give the same number.
    EXPECT_EQ(window.Diagram().hourLines.front().pieces.front().front().azimuth,
              standard.front().pieces.front().front().azimuth);
}

TEST_F(SunPathTest, EscapeAndTheCloseBoxCloseItAndNothingElse) {
    Start();
    // Escape destroys the window, so its reference is not kept; the close request below works on a
    // newly opened one.
    headless::PressKey(Open(), win::VK_ESCAPE);
    EXPECT_TRUE(SunPaths().empty());
    headless::RequestClose(Open());
    EXPECT_TRUE(SunPaths().empty());
    EXPECT_TRUE(MainExists());
    // And the main window takes an open one with it.
    Open();
    Command(105);
    EXPECT_FALSE(MainExists());
}

// No program is started here: the menu is read straight from the resources, which must therefore
// be registered first. The name is given in small letters although the window asks for SUNPATH, so
// the lookup has to ignore case.
TEST(SunPathMenuTest, EveryCommandIsReachedByItsPathAndByItsAccessLetters) {
    const struct {
        const char* path;
        const char* letters;
        int command;
    } rows[] = {
        {"Projection/Stereographic", "ps", command::SunPathStereographic},
        {"Projection/Equidistant", "pe", command::SunPathEquidistant},
        {"Projection/Cartesian", "pc", command::SunPathCartesian},
        {"Hours/Standard time", "hs", command::SunPathStandardHours},
        {"Hours/Solar time", "ho", command::SunPathSolarHours},
        {"Save As...", "s", command::SunPathSaveAs},
    };
    win::UseResources(resources::All());
    const win::MenuTemplate* menu = win::LoadMenuResource("sunpath");
    ASSERT_NE(menu, nullptr);
    // Access letters are taken one level at a time, so the same letter can serve twice: "s" alone
    // is Save As, while "ps" opens Projection and picks Stereographic. Within Hours, Standard time
    // has the "s", so Solar time answers to "o".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const win::MenuItem* byPath = win::FindMenuPath(*menu, row.path);
        ASSERT_NE(byPath, nullptr);
        EXPECT_EQ(byPath->command, row.command);
        const win::MenuItem* byLetters = win::FindAccessLetters(*menu, row.letters);
        ASSERT_NE(byLetters, nullptr);
        EXPECT_EQ(byLetters->command, row.command);
    }
}

// ---- Save As ------------------------------------------------------------------

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    // The highest byte comes first, as in PNG: 00 00 01 A4 is 1 * 256 + 164 = 420.
    std::uint32_t value = 0;
    // Each byte goes through unsigned char because plain char may be signed; A4 would then widen
    // to a negative number and set all the upper bits of the result. A file that is too short
    // makes at() throw.
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

TEST_F(SunPathTest, SaveAsWritesTheTypeOfTheNamesExtensionAtTheShownSize) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    Start();
    SunPathWindow& window = Open();
    headless::SetClientSize(window, 420, 460);
    // The paint is what fixes the size to be saved: a window not painted yet saves at its usual
    // size instead of 420 by 460.
    Painted(window);
    // The middle name has its extension in capitals, so the type must be recognised whatever the
    // case.
    const struct {
        const char* name;
        const char* begins;
    } files[] = {
        {"diagram.png", "\x89PNG\r\n\x1a\n"},
        {"diagram.SVG", "<?xml"},
        {"diagram.pdf", "%PDF-"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        User().SaveAs(Path(file.name));
        headless::SendCommand(window, command::SunPathSaveAs);
        EXPECT_TRUE(User().Empty());
        const std::string bytes = ReadFile(Path(file.name));
        EXPECT_TRUE(bytes.starts_with(file.begins)) << bytes.substr(0, 16);
    }
    const std::string png = ReadFile(Path("diagram.png"));
    // A PNG has 8 bytes of signature, then 4 of length and 4 of chunk name, so the width lies at
    // bytes 16 to 19 and the height at 20 to 23.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(BigEndian32(png, 16), 420u);
    EXPECT_EQ(BigEndian32(png, 20), 460u);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SunPathTest, SaveAsRefusesAnUnknownTypeAndAsksBeforeReplacing) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    Start();
    SunPathWindow& window = Open();
    // An unknown extension is told, and another name asked for.
    User().SaveAs(Path("diagram.txt")).Answer(win::IDOK).SaveAs(Path("diagram.png"));
    // One command runs through the whole script: the refused name, the answer to its message, then
    // the second name. An empty script afterwards shows that each step was really asked for.
    headless::SendCommand(window, command::SunPathSaveAs);
    EXPECT_TRUE(User().Empty());
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "* Unknown File Type! *");
    EXPECT_EQ(headless::MessageBoxes()[0].owner, window.Handle());
    EXPECT_FALSE(std::filesystem::exists(Path("diagram.txt")));
    const std::string saved = ReadFile(Path("diagram.png"));
    ASSERT_FALSE(saved.empty());
    // Not yet painted: the usual size.
    EXPECT_EQ(BigEndian32(saved, 16), 1000u);

    // An existing file: No asks for another name, Cancel leaves it, Yes replaces it.
    WriteFile(Path("old.png"), "old");
    User().SaveAs(Path("old.png")).Answer(win::IDNO).SaveAs(Path("old.png")).Answer(win::IDCANCEL);
    headless::SendCommand(window, command::SunPathSaveAs);
    EXPECT_TRUE(User().Empty());
    EXPECT_EQ(ReadFile(Path("old.png")), "old");
    // The count includes the unknown type message from above, so the two questions about replacing
    // the file are entries 1 and 2.
    ASSERT_EQ(headless::MessageBoxes().size(), 3u);
    EXPECT_EQ(headless::MessageBoxes()[1].text, "Destroy file: " + Path("old.png") + " ?");
    EXPECT_EQ(headless::MessageBoxes()[1].caption, "* File Already Exists! *");
    User().SaveAs(Path("old.png")).Answer(win::IDYES);
    headless::SendCommand(window, command::SunPathSaveAs);
    EXPECT_TRUE(ReadFile(Path("old.png")).starts_with("\x89PNG"));
}

TEST_F(SunPathTest, AFailedSaveIsToldWithTheSystemsReason) {
    Start();
    SunPathWindow& window = Open();
    // With its extension the name has 304 characters, more than the 255 bytes usual file systems
    // allow for one name, so the save fails whatever rights the user has.
    const std::string tooLong = Path(std::string(300, 'x') + ".png");
    User().SaveAs(tooLong).Answer(win::IDOK);
    headless::SendCommand(window, command::SunPathSaveAs);
    EXPECT_TRUE(User().Empty());
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const auto& failure = headless::MessageBoxes()[0];
    EXPECT_TRUE(failure.text.starts_with("Unable to save " + tooLong + ": ")) << failure.text;
    // The reason's wording belongs to the system, so the test only asks that some text follows the
    // colon.
    EXPECT_GT(failure.text.size(), ("Unable to save " + tooLong + ": ").size());
    EXPECT_EQ(failure.caption, "* Save Failed! *");
    EXPECT_EQ(failure.flags, win::MB_OK | win::MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace azelo::testing
