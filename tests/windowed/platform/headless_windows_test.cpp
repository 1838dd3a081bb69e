// Windows on the headless back end: creation records, deferred destruction,
// ownership, the scripted message loop and captured painting.
#include <gtest/gtest.h>

#include <memory>

#include "windowed/platform/headless/headless.hpp"
#include "windowed/platform/resources.hpp"

namespace azelo::win {
namespace {

using headless::DrawOp;
using headless::User;

// Drives windows through the headless back end, which plays the user and records what happens. The
// fixture hands a test window to the application; a test then sends it commands, closes, keys or a
// paint, and checks the window's own fields and flags along with the back end's transcript, window
// records and drawing operations. Those records outlive a single test, so the fixture resets them
// around each one. The application owns its main window and a parent owns its children, so tests
// hold plain references and must not touch a window once it has closed.
class TestWindow : public Window {
  public:
    TestWindow(Window* parent, std::string title, bool* destroyed = nullptr)
        : Window(parent, std::move(title)), destroyed_(destroyed) {}
    // The flag is written during destruction, so it must outlive the window. A window the
    // application still holds when a test body ends is destroyed after the body's locals, so pass
    // a local flag only if the test closes the window.
    ~TestWindow() override {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }

    bool QueryClose() override { return allowClose; }
    bool DispatchCommand(const Message& message) override;
    void HandleDefaultMessage(const Message& message) override {
        if (message.message == WM_KEYDOWN) lastKey = message.wParam;
        Window::HandleDefaultMessage(message);
    }
    // Makes six recorded operations: two texts, a pen selection, a move, a line and the old pen's
    // return. The text positions come from the current metrics, so with a height of 20 the lines
    // lie at y 20 and 40.
    void Paint(DC& dc, const PaintInfo& info) override {
        const int height = dc.GetTextMetrics().height;
        dc.SetTextAlign(TA_RIGHT);
        dc.TextOut(info.update.right, height, "right");
        dc.SetTextAlign(TA_LEFT);
        dc.TextOut(0, 2 * height, "left");
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HPEN old = dc.SelectObject(pen);
        dc.MoveTo(1, 2);
        dc.LineTo(3, 4);
        // A pen must not be deleted while it is selected, so the old one goes back first.
        dc.SelectObject(old);
        DeleteObject(pen);
    }

    // Shuts itself down and carries on with its own fields, as a handler may.
    void CmShutDown(const Message&) {
        ShutDownWindow();
        // Reads a member after the shutdown, which is sound only because deletion waits until the
        // handler has returned. Without a flag to consult, the window counts as alive.
        gAliveAfterShutDown = destroyed_ == nullptr || !*destroyed_;
        ++commands;
    }
    // Static because the test reads it when the window that set it is already gone.
    static inline bool gAliveAfterShutDown = false;
    void CmCount(const Message&) { ++commands; }

    bool allowClose = true;
    int commands = 0;
    std::uint16_t lastKey = 0;

  private:
    bool* destroyed_;
};

// True means the command was handled; ids other than 1 and 3 report false.
bool TestWindow::DispatchCommand(const Message& message) {
    switch (message.wParam) {
        case 1:
            CmShutDown(message);
            return true;
        case 3:
            CmCount(message);
            return true;
        default:
            return false;
    }
}

class HeadlessWindows : public ::testing::Test {
  protected:
    // The application member, with any window it still holds, is destroyed after TearDown, so
    // resetting here as well keeps what that may record out of the next test.
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }

    // The application with a main window titled "main", created and shown.
    TestWindow& Start(bool* destroyed = nullptr) {
        auto window = std::make_unique<TestWindow>(nullptr, "main", destroyed);
        // Taken before ownership moves to the application. It dangles once the main window has
        // closed.
        TestWindow& main = *window;
        main.Attr.style = WS_OVERLAPPEDWINDOW | WS_VSCROLL;
        main.Attr.menu = "AZELO";
        // Units of 8 by 16 pixels and ranges of 80 by 200. Attached before InitInstance, so that
        // the size given at creation already sets the pages.
        main.SetScroller(std::make_unique<Scroller>(main, 8, 16, 80, 200));
        application.SetMainWindow(std::move(window));
        application.InitInstance();
        return main;
    }

    Application application{"test"};
};

// Command 1 shuts the window down from within its own handler. The window survives to the end of
// the handler, yet is gone by the time SendCommand returns.
TEST_F(HeadlessWindows, ShutDownInsideACommandDeletesOnlyAfterItReturns) {
    bool destroyed = false;
    TestWindow& main = Start(&destroyed);
    // A static keeps its value from test to test, so an earlier true could hide a failure here.
    TestWindow::gAliveAfterShutDown = false;
    headless::SendCommand(main, 1);
    EXPECT_TRUE(TestWindow::gAliveAfterShutDown);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(application.MainWindow(), nullptr);
    const std::vector<std::string> expected = {R"(window "main" opened)", "command 1 to main",
                                               R"(window "main" closed)"};
    EXPECT_EQ(headless::Transcript(), expected);
}

TEST_F(HeadlessWindows, ChildWindowIsDeletedWithItsParent) {
    bool mainGone = false, childGone = false;
    TestWindow& main = Start(&mainGone);
    // The parent takes ownership through the constructor, so the test never deletes the child
    // itself.
    auto* child = new TestWindow(&main, "AZELO Graphs", &childGone);
    child->AutoCreate = false;
    child->Attr = {WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 400, ""};
    ASSERT_TRUE(application.MakeWindow(*child));

    headless::RequestClose(main);
    EXPECT_TRUE(mainGone);
    EXPECT_TRUE(childGone);
    // Records stay after their windows are destroyed and keep the order of creation: 0 is the main
    // window, 1 the child.
    ASSERT_EQ(headless::Windows().size(), 2u);
    EXPECT_TRUE(headless::Windows()[0].destroyed);
    EXPECT_TRUE(headless::Windows()[1].destroyed);
    // The child closes before its parent, and the request to close is logged for the main window
    // alone.
    const std::vector<std::string> expected = {
        R"(window "main" opened)",         R"(window "AZELO Graphs" opened)", "close to main",
        R"(window "AZELO Graphs" closed)", R"(window "main" closed)",
    };
    EXPECT_EQ(headless::Transcript(), expected);
}

TEST_F(HeadlessWindows, ClosingAChildLeavesTheParentAndARefusedCloseLeavesEverything) {
    bool childGone = false;
    TestWindow& main = Start();
    auto* child = new TestWindow(&main, "child", &childGone);
    child->Attr.style = WS_POPUP | WS_VISIBLE;
    ASSERT_TRUE(application.MakeWindow(*child));
    // Kept aside because the child cannot be asked for its handle after the close; the back end
    // still recognises the handle of a destroyed window.
    const HWND childHandle = child->Handle();
    EXPECT_EQ(headless::DescribeOwner(childHandle), "\"child\"");

    headless::RequestClose(*child);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(main.Children().empty());
    EXPECT_EQ(headless::DescribeOwner(childHandle), "destroyed");

    // QueryClose now answers false, so the request must leave the window, its handle and the
    // application's pointer as they were.
    main.allowClose = false;
    headless::RequestClose(main);
    EXPECT_EQ(application.MainWindow(), &main);
    EXPECT_EQ(headless::DescribeOwner(main.Handle()), "main");
    EXPECT_EQ(headless::DescribeOwner(nullptr), "none");
}

TEST_F(HeadlessWindows, MessageLoopDrivesTheMainWindowFromTheScript) {
    TestWindow& main = Start();
    // Steps only queue up here; Run takes them in order. Command 3 counts and the key goes through
    // HandleDefaultMessage into lastKey.
    User().Command(3).Key(VK_NEXT).Command(3);
    EXPECT_EQ(application.Run(), 0) << "an empty script ends the loop";
    EXPECT_EQ(application.MainWindow(), &main);
    EXPECT_EQ(main.commands, 2);
    EXPECT_EQ(main.lastKey, VK_NEXT);

    // Close ends the loop with one step still queued. From here on main refers to a deleted
    // window.
    User().Close().Command(3);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(application.MainWindow(), nullptr);
    EXPECT_EQ(User().Remaining(), 1u) << "nothing is taken once the main window is gone";
    const std::vector<std::string> expected = {
        R"(window "main" opened)", "command 3 to main", "key 0x22 to main",
        "command 3 to main",       "close to main",     R"(window "main" closed)",
    };
    EXPECT_EQ(headless::Transcript(), expected);
}

TEST_F(HeadlessWindows, MessageLoopRefusesADialogStepWithNoDialogOpen) {
    Start();
    User().Command(3).Answer(IDYES);
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked too.
    // Command 3 is a valid step; the dialog answer after it is what throws.
    try {
        application.Run();
        ADD_FAILURE() << "no exception";
    } catch (const headless::UnexpectedInteraction& e) {
        EXPECT_NE(std::string(e.what()).find("the script expected a dialog but none is open"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(HeadlessWindows, CreationIsRecordedAndMayBeMadeToFail) {
    // Changes the icon alone, so the class name checked below is the default one.
    struct IconWindow : TestWindow {
        using TestWindow::TestWindow;
        void SetWindowClassAttributes(WindowClass& windowClass) override {
            windowClass.icon = "AZELO";
        }
    };
    auto window = std::make_unique<IconWindow>(nullptr, "* Azelo 1.01 *");
    window->Attr.style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
    window->Attr.menu = "AZELO";
    IconWindow& main = *window;
    application.SetMainWindow(std::move(window));
    application.InitInstance();

    ASSERT_EQ(headless::Windows().size(), 1u);
    const headless::WindowRecord& record = headless::Windows()[0];
    EXPECT_EQ(record.title, "* Azelo 1.01 *");
    EXPECT_EQ(record.className, "AzeloWindow");
    EXPECT_EQ(record.icon, "AZELO");
    EXPECT_EQ(record.attributes.menu, "AZELO");
    // WS_VISIBLE was not asked for: the main window gets it when the application shows it.
    EXPECT_EQ(record.attributes.style, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
    EXPECT_TRUE(record.visible);

    auto* popup = new TestWindow(&main, "AZELO Graphs");
    popup->AutoCreate = false;
    // The failed creation leaves no record and does not delete the popup, which still belongs to
    // main and can be tried again.
    headless::FailNextWindowCreation();
    EXPECT_FALSE(application.MakeWindow(*popup));
    EXPECT_EQ(headless::Windows().size(), 1u);
    EXPECT_TRUE(application.MakeWindow(*popup)) << "only the next creation fails";
    EXPECT_FALSE(headless::Windows()[1].visible) << "shown only with WS_VISIBLE";
}

TEST_F(HeadlessWindows, ClientSizeSetsThePageSizes) {
    TestWindow& main = Start();
    Scroller& scroller = *main.GetScroller();
    EXPECT_EQ(scroller.XPage, (640 - 16) / 8) << "the default window less its scroll bar";
    EXPECT_EQ(scroller.YPage, 480 / 16) << "its menu resource does not exist here";
    // This sets the client area itself, so no bar is taken off, and part units are dropped: 330 /
    // 8 gives 41 and 170 / 16 gives 10.
    headless::SetClientSize(main, 330, 170);
    EXPECT_EQ(scroller.XPage, 41);
    EXPECT_EQ(scroller.YPage, 10);

    main.Invalidate();
    // Both forms count. The exact total of 2 also shows that creating and resizing the window
    // added nothing.
    main.Invalidate(false);
    EXPECT_EQ(headless::InvalidateCount(main), 2);
}

// As on the screen: a window is made at its size or the default one, and its
// client area is what its menu bar and scroll bars leave.
TEST_F(HeadlessWindows, ANewWindowsClientAreaIsWhatItsBarsLeave) {
    // Static so that the lambda can return its address without capturing anything.
    static const MenuTemplate kMenu = {{"&Run", 1, {}, false}};
    UseResources({[](std::string_view name) { return name == "BAR" ? &kMenu : nullptr; }});
    const struct {
        std::uint32_t style;
        const char* menu;
        int width, height;
        int clientWidth, clientHeight;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, "BAR", CW_USEDEFAULT, CW_USEDEFAULT, 624,
         440},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL, "BAR", CW_USEDEFAULT, CW_USEDEFAULT, 624, 456},
        {WS_OVERLAPPEDWINDOW | WS_HSCROLL, "NO SUCH MENU", 300, 200, 300, 184},
        {WS_POPUP | WS_CAPTION, "", 300, 400, 300, 400},
    };
    // The default size is 640 by 480; each scroll bar takes 16 and a menu bar 24. The first case
    // thus leaves 640 - 16 = 624 by 480 - 16 - 24 = 440. A menu that is not found takes nothing,
    // so the third leaves 200 - 16 = 184 in height, and a caption takes nothing either.
    for (const auto& c : cases) {
        TestWindow window(nullptr, "w");
        window.Attr = {c.style, CW_USEDEFAULT, CW_USEDEFAULT, c.width, c.height, c.menu};
        // With units of one pixel the page sizes equal the client area in pixels.
        window.SetScroller(std::make_unique<Scroller>(window, 1, 1, 0, 0));
        window.Create();
        EXPECT_EQ(window.GetScroller()->XPage, c.clientWidth) << c.style << " " << c.menu;
        EXPECT_EQ(window.GetScroller()->YPage, c.clientHeight) << c.style << " " << c.menu;
    }
    // Withdraws the lookup, so that later tests do not find "BAR".
    UseResources({});
}

TEST_F(HeadlessWindows, PaintIsToldTheClientAreaWhereTheScrollerShowsIt) {
    TestWindow& main = Start();
    headless::SetClientSize(main, 200, 100);
    // Three units of 8 pixels move the visible area 24 to the right, so its right edge is 24 + 200
    // = 224. Paint draws its first text at that edge.
    main.GetScroller()->ScrollTo(3, 4);
    const std::vector<DrawOp> ops = headless::PaintNow(main);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].x, 3 * 8 + 200) << "the update rectangle's right, in logical coordinates";
}

TEST_F(HeadlessWindows, EveryChangeOfTheScrollerRepaints) {
    TestWindow& main = Start();
    Scroller& scroller = *main.GetScroller();
    const struct {
        const char* name;
        void (*act)(Scroller&);
        bool repaints;
    } cases[] = {
        {"scroll", [](Scroller& s) { s.ScrollTo(3, 4); }, true},
        {"scroll to where it is", [](Scroller& s) { s.ScrollTo(s.XPos, s.YPos); }, false},
        {"range", [](Scroller& s) { s.SetRange(10, 10); }, true},
        {"units", [](Scroller& s) { s.SetUnits(9, 17); }, true},
    };
    // The cases share one scroller and their order matters: the second finds it at the position
    // the first scrolled to. Each compares the count with the one just before it.
    for (const auto& c : cases) {
        const int before = headless::InvalidateCount(main);
        c.act(scroller);
        EXPECT_EQ(headless::InvalidateCount(main), before + (c.repaints ? 1 : 0)) << c.name;
    }
}

TEST_F(HeadlessWindows, PaintingIsCapturedWithTheSetMetrics) {
    TestWindow& main = Start();
    headless::SetClientSize(main, 200, 100);
    // The first value is the height, 20, and the third the average character width, 9.
    headless::SetTextMetrics({20, 2, 9, 1});
    EXPECT_EQ(ScreenTextMetrics().averageCharWidth, 9);

    const std::vector<DrawOp> ops = headless::PaintNow(main);
    // Setting the alignment is not an operation of its own; it shows up in the align field of the
    // texts that follow.
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Text);
    EXPECT_EQ(ops[0].x, 200);
    EXPECT_EQ(ops[0].y, 20);
    EXPECT_EQ(ops[0].text, "right");
    EXPECT_EQ(ops[0].align, TA_RIGHT);
    EXPECT_EQ(ops[1].align, TA_LEFT);
    EXPECT_EQ(ops[1].y, 40);
    EXPECT_EQ(ops[2].kind, DrawOp::Kind::SelectPen);
    EXPECT_EQ(ops[2].pen.width, 1);
    EXPECT_EQ(ops[3].kind, DrawOp::Kind::MoveTo);
    EXPECT_EQ(ops[4].kind, DrawOp::Kind::LineTo);
    EXPECT_EQ(ops[4].x, 3);
    EXPECT_EQ(ops[4].y, 4);
    EXPECT_EQ(ops[5].kind, DrawOp::Kind::SelectPen);

    // The captured operations are the test's own vector; only the back end's settings go back.
    headless::Reset();
    EXPECT_EQ(ScreenTextMetrics().height, 16) << "Reset brings back the default metrics";
}

}  // namespace
}  // namespace azelo::win
