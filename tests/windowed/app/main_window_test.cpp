// The main window's frame: attributes, menu, help boxes, the parameter
// dialogs it launches and Exit.
#include <string>
#include <vector>

#include "tests/windowed/app/app_fixture.hpp"
#include "windowed/platform/menus.hpp"
#include "windowed/platform/resources.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::testing {
namespace {

using MainWindowTest = AppTest;

TEST_F(MainWindowTest, StartsAsAnOverlappedWindowWithBothScrollBars) {
    Start();
    MainWindow& main = Main();
    EXPECT_EQ(main.Title(), "* Azelo 1.01 *");
    EXPECT_EQ(main.Attr.style,
              win::WS_OVERLAPPEDWINDOW | win::WS_VSCROLL | win::WS_HSCROLL | win::WS_VISIBLE);
    EXPECT_EQ(main.Attr.menu, "AZELO");
    EXPECT_EQ(main.Attr.x, win::CW_USEDEFAULT);
    EXPECT_EQ(main.Attr.width, win::CW_USEDEFAULT);
    EXPECT_NE(main.Handle(), nullptr);
    const win::Scroller& scroller = *main.GetScroller();
    // The units 8 and 16 are the numbers in the text metrics that SetUp() gives the headless back
    // end; other metrics there would need other values here.
    EXPECT_EQ(scroller.XUnit, 8);
    EXPECT_EQ(scroller.XRange, 80);
    EXPECT_EQ(scroller.YUnit, 16);
    EXPECT_EQ(scroller.YRange, 200);
    // Asserted and not just expected, because the next lines index the list.
    ASSERT_EQ(headless::Windows().size(), 1u);
    EXPECT_EQ(headless::Windows()[0].icon, "AZELO");
    EXPECT_TRUE(headless::Windows()[0].visible);
    EXPECT_NE(win::LoadIconResource("azelo"), nullptr);
    EXPECT_FALSE(main.DataChanged);
    EXPECT_EQ(DialogOwner, nullptr);
    EXPECT_EQ(LineCount, 0);
}

// Every command of the menu in menu order: the path of its shown texts, the
// access letters that reach it from the menu bar, and its number.
struct MenuRow {
    const char* path;
    const char* letters;
    int command;
};
// The order of the rows counts, as the test below compares the whole list with the menu's own. A
// new menu command needs its row here at the same place.
constexpr MenuRow kMenuRows[] = {
    {"File/New", "fn", 101},
    {"File/SaveAs", "fa", 104},
    {"File/Exit", "fx", 105},
    {"Control Data/Observer Position Data...", "co", 201},
    {"Control Data/Time of Day Data", "ct", 202},
    {"Control Data/Astronomy Model...", "ca", 203},
    {"Control Data/Find Place...", "cf", 204},
    {"Run", "r", 401},
    {"Sunrise", "n", 610},
    {"Reset", "e", 701},
    {"Graph", "g", 901},
    {"Sun Path", "p", 902},
    {"Help/Startup info", "hs", 501},
    {"Help/File info", "hf", 502},
    {"Help/Graph info", "hg", 507},
    {"Help/Reset info", "hr", 503},
    {"Help/Sunrise info", "hn", 506},
    {"Help/Time Zone info", "ht", 505},
    {"Help/Azelo on Linux", "hl", 508},
    {"Help/About Azelo...", "ha", 504},
};

// The paths of the menu's commands in menu order, "-" for a separator.
void CommandPaths(const win::MenuTemplate& items, const std::string& prefix,
                  std::vector<std::string>& paths) {
    // A popup adds no path of its own; its text and a slash become the prefix of what it holds.
    // The File popup thus yields "File/New", "File/SaveAs", "File/-" and "File/Exit".
    for (const win::MenuItem& item : items) {
        if (item.separator)
            paths.push_back(prefix + "-");
        else if (!item.popup.empty())
            CommandPaths(item.popup, prefix + win::ShownText(item.label) + "/", paths);
        else
            paths.push_back(prefix + win::ShownText(item.label));
    }
}

TEST(MainMenuTest, EveryCommandIsReachedByItsPathAndByItsAccessLetters) {
    // No program is started in this test, so the resource tables are put in use by hand before the
    // menu is loaded.
    win::UseResources(resources::All());
    const win::MenuTemplate* menu = win::LoadMenuResource("azelo");
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> expected;
    for (const MenuRow& row : kMenuRows) {
        SCOPED_TRACE(row.path);
        const win::MenuItem* byPath = win::FindMenuPath(*menu, row.path);
        ASSERT_NE(byPath, nullptr);
        EXPECT_EQ(byPath->command, row.command);
        const win::MenuItem* byLetters = win::FindAccessLetters(*menu, row.letters);
        ASSERT_NE(byLetters, nullptr);
        EXPECT_EQ(byLetters->command, row.command);
        // Only commands are gathered here. The separator goes in afterwards at index 2, between
        // File/SaveAs and File/Exit.
        expected.push_back(row.path);
    }
    // In this order, with Exit set apart from the other file commands.
    expected.insert(expected.begin() + 2, "File/-");
    std::vector<std::string> paths;
    CommandPaths(*menu, "", paths);
    EXPECT_EQ(paths, expected);
}

TEST_F(MainWindowTest, AccessLettersAndMenuPathsSendTheirCommands) {
    Start();
    // The button press is scripted before the keys that open the box, because the box has to find
    // its answer waiting when it runs.
    User().Press(win::IDOK);
    headless::PressAccessLetters(Main(), "HL");
    User().Press(win::IDCANCEL);
    headless::ChooseMenuItem(Main(), "Control Data/Time of Day Data");
    // The records stay after the boxes have closed, in the order they were opened.
    const std::vector<std::string> dialogs = {headless::Dialogs().at(0).name,
                                              headless::Dialogs().at(1).name};
    EXPECT_EQ(dialogs, (std::vector<std::string>{"LINUXINFO", "WHEN"}));
    // Neither choice ends at a command: the menu has no File/Open, and the letter f alone only
    // names a popup. The back end answers both with an exception.
    EXPECT_THROW(headless::ChooseMenuItem(Main(), "File/Open"), headless::UnexpectedInteraction);
    EXPECT_THROW(headless::PressAccessLetters(Main(), "f"), headless::UnexpectedInteraction);
    EXPECT_TRUE(User().Empty());
}

// Keeps the order of the template, so the first and last entries are the first and last lines of
// text in the box.
std::vector<std::string> Labels(const win::DialogTemplate& box) {
    std::vector<std::string> labels;
    for (const win::ControlTemplate& control : box.controls)
        if (control.kind == win::ControlKind::Label) labels.push_back(control.text);
    return labels;
}

TEST_F(MainWindowTest, HelpCommandsShowTheirBoxes) {
    const struct {
        int command;
        const char* name;
        const char* caption;
        std::size_t lines;
        const char* first;
        const char* last;
        const char* button;
    } cases[] = {
        {501, "STARTUP", "Azelo Startup Information", 14,
         "Before &Running Azelo, you need to execute",
         "The &Run main menu item will start execution.", "&OK"},
        {502, "FILEINFO", "File Option Information", 5, "The &New file option performs the same",
         "display area as an ASCII formatted file.", "&OK"},
        {503, "RESET", "Reset Option", 6, "The  R&eset main menu item choice clears",
         "of about 100 lines for the scrollable area.)", "&OK"},
        {504, "ABOUTBOX", "About Azelo", 2, "Azelo ( Version 1.01 )", "For Windows 3.0", "&OK"},
        {505, "TIMEZONE", "Time Zone Information", 14,
         "The Time Zone value is an integer which is the", "Paris, France:                   + 1",
         "&OK"},
        {506, "SUNHLP1", "Sunrise /Sunset Info", 7, "Choose the S&unrise item from the main",
         "live in an area with a distant horizon.", "OK"},
        {507, "GRAFINFO", "Graph Info", 13, "The &Graph main menu item will create an",
         "CLOSE option to close the graph window.", "&Ok"},
        {508, "LINUXINFO", "Azelo on Linux", 25,
         "Settings: the observer position and the astronomy",
         "CC BY 4.0, through libgeonames (GPL-3).", "&OK"},
    };
    // One start serves the whole table, so the list of dialogs grows by one with each case and the
    // newest is at its back.
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User().Press(win::IDOK);
        Command(c.command);
        ASSERT_FALSE(headless::Dialogs().empty());
        const headless::DialogRecord& shown = headless::Dialogs().back();
        EXPECT_EQ(shown.name, c.name);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.parent, Main().Handle());

        // The lines of text are read from the template itself, as the checks on the record cover
        // just its name, caption and parent.
        const win::DialogTemplate* box = win::LoadDialogResource(c.name);
        ASSERT_NE(box, nullptr);
        const std::vector<std::string> labels = Labels(*box);
        ASSERT_EQ(labels.size(), c.lines);
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), c.last);
        // Relies on the button being the last control of each box; a control added after it would
        // be taken for the button.
        const win::ControlTemplate& button = box->controls.back();
        EXPECT_EQ(button.id, win::IDOK);
        EXPECT_EQ(button.text, c.button);
        // The About box, command 504, is the one whose button must be the default button.
        EXPECT_EQ(button.kind,
                  c.command == 504 ? win::ControlKind::DefaultButton : win::ControlKind::Button);
    }
    EXPECT_EQ(headless::Dialogs().size(), 8u);
    // Escape or Close ends a help box too.
    User().Press(win::IDCANCEL);
    Command(505);
    EXPECT_EQ(headless::Dialogs().size(), 9u);
    // The box is named SUNHLP1 in the table above, so finding it in small letters shows that case
    // does not matter.
    EXPECT_NE(win::LoadDialogResource("sunhlp1"), nullptr);
}

TEST_F(MainWindowTest, ParameterDialogsRunOverTheMainWindow) {
    const struct {
        int command;
        const char* name;
        int press;
        bool ownsMessages;
    } cases[] = {
        {610, "SUNUP", win::IDOK, false},
        {201, "WHERE", win::IDCANCEL, true},
        {202, "WHEN", win::IDCANCEL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh program and empty records, so that one dialog is expected each
        // time and the owner left by the case before does not count.
        app_.reset();
        headless::Reset();
        Start();
        // Taken after the start, which may itself ask for repaints; only an increase during the
        // command counts.
        const int invalidated = headless::InvalidateCount(Main());
        User().Press(c.press);
        Command(c.command);
        ASSERT_EQ(headless::Dialogs().size(), 1u);
        EXPECT_EQ(headless::Dialogs()[0].name, c.name);
        EXPECT_EQ(headless::Dialogs()[0].parent, Main().Handle());
        // WHERE and WHEN make the main window the owner of messages, while SUNUP leaves the null
        // that the start set.
        EXPECT_EQ(DialogOwner, c.ownsMessages ? Main().Handle() : nullptr);
        EXPECT_GT(headless::InvalidateCount(Main()), invalidated);
    }
}

// Sunrise neither sets nor clears DialogOwner: after command 202 has set it, command 610 must
// leave it standing.
TEST_F(MainWindowTest, SunriseKeepsTheOwnerAnEarlierDialogSet) {
    Start();
    User().Press(win::IDCANCEL);
    Command(202);
    User().Press(win::IDOK);
    Command(610);
    EXPECT_EQ(DialogOwner, Main().Handle());
}

// The application object outlives its window here, which is why MainExists() can still be asked
// after Exit.
TEST_F(MainWindowTest, ExitEndsAtOnceWithoutUnsavedLines) {
    Start();
    Command(105);
    EXPECT_FALSE(MainExists());
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(MainWindowTest, ExitAsksAboutUnsavedLines) {
    Start();
    // Run fills the worksheet with 19 lines and marks them as unsaved, which is what makes Exit
    // ask.
    Command(401);
    // Yes to saving followed by a cancelled save dialog must call off the exit; leaving then would
    // lose the lines the user wanted to keep.
    User().Answer(win::IDYES).CancelSave();
    Command(105);
    ASSERT_TRUE(MainExists());
    EXPECT_TRUE(Main().DataChanged);
    EXPECT_EQ(Rows().size(), 19u);

    // The lines are still unsaved, so Exit asks again, and No gives them up and ends the program.
    User().Answer(win::IDNO);
    Command(105);
    EXPECT_FALSE(MainExists());
}

TEST_F(MainWindowTest, CloseFromTheSystemMenuAsksToo) {
    Start();
    Command(401);
    User().Answer(win::IDYES).CancelSave();
    // This does not go through Command(), so the check that the script was used up is made by hand
    // on the next line.
    headless::RequestClose(Main());
    EXPECT_TRUE(User().Empty());
    ASSERT_TRUE(MainExists());
    User().Answer(win::IDNO);
    headless::RequestClose(Main());
    EXPECT_FALSE(MainExists());
    // One question for each request to close. The records can still be read although the window is
    // gone.
    ASSERT_EQ(headless::MessageBoxes().size(), 2u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "Do you want to save?");
}

}  // namespace
}  // namespace azelo::testing
