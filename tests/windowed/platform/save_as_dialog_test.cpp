// The "File Save As" dialog's own rules, played by the scripted user: what it
// refuses, which folder it enters, and what it lists there.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"
#include "windowed/platform/headless/headless.hpp"
#include "windowed/platform/save_as.hpp"

namespace azelo::win {
namespace {

using headless::User;
using testing::TempFolder;

// A folder with a subfolder, a file and a hidden file, shown by the dialog
// as the working folder.
class SaveAsDialog : public ::testing::Test {
  protected:
    // Makes one example of each kind of entry: a folder to enter, a file to choose, and a hidden
    // file that must stay out of the list.
    void SetUp() override {
        headless::Reset();
        std::filesystem::create_directory(folder_ / "sub");
        testing::WriteFile(folder_ / "plain.txt", "x");
        testing::WriteFile(folder_ / ".hidden", "x");
    }
    void TearDown() override { headless::Reset(); }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> Told() {
        std::vector<std::string> texts;
        for (const auto& box : headless::MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    TempFolder folder_;
    // Declared after folder_ because it needs its path. It is also destroyed first, so the working
    // folder is left before the temporary one goes.
    testing::ScopedWorkingFolder here_{folder_.Path()};
};

TEST_F(SaveAsDialog, RefusesANameInAFolderThatDoesNotExistAndWaits) {
    const std::string root = folder_.Path();
    const struct {
        const char* typed;
        std::string told;
    } cases[] = {
        {"missing/table.txt", "The folder " + root + "/missing does not exist."},
        {"plain.txt/inside.txt", "The folder " + root + "/plain.txt does not exist."},
        {"missing/", "The folder " + root + "/missing does not exist."},
        {"plain.txt/", "The folder " + root + "/plain.txt does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        headless::Reset();
        // The first name brings up a message box, which the answer closes; the second is typed
        // into the same dialog. It lands in the root, so the refused name did not change the
        // folder.
        User().SaveAs(c.typed).Answer(IDOK).SaveAs("table.txt");
        EXPECT_EQ(GetSaveFileName(nullptr), root + "/table.txt") << "the dialog stays open";
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
        EXPECT_EQ(box.text, c.told);
        EXPECT_EQ(box.caption, "File Save As");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(box.ownerName, "\"FILESAVEAS\"") << "the dialog owns it";
    }
}

TEST_F(SaveAsDialog, AFolderNameEntersTheFolderAndLaterNamesLieThere) {
    const std::string root = folder_.Path();
    // The first call takes two steps and the second the remaining three. The second dialog starts
    // again in the working folder, not in the "sub" where the first one ended.
    User().SaveAs("sub").SaveAs("t.txt").SaveAs("sub/").SaveAs("..").CancelSave();
    EXPECT_EQ(GetSaveFileName(nullptr), root + "/sub/t.txt");
    EXPECT_EQ(GetSaveFileName(nullptr), std::nullopt) << "entered sub, then came back up";
    // A line appears for every folder shown, including the one at opening, and one for the
    // outcome.
    const std::vector<std::string> expected = {
        "file-save dialog shows folder \"" + root + "\"",
        "file-save dialog shows folder \"" + root + "/sub\"",
        "file-save dialog -> \"" + root + "/sub/t.txt\"",
        "file-save dialog shows folder \"" + root + "\"",
        "file-save dialog shows folder \"" + root + "/sub\"",
        "file-save dialog shows folder \"" + root + "\"",
        "file-save dialog -> cancelled",
    };
    EXPECT_EQ(headless::Transcript(), expected);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SaveAsDialog, AbsoluteAndHomeNamesAndAnEmptyName) {
    // "~" stands for HOME, so HOME has to point into the temporary folder for the result to be
    // known.
    const testing::ScopedEnv home("HOME", folder_.Path().c_str());
    User().SaveAs("").SaveAs("~/sub/a.txt").SaveAs(folder_ / "plain.txt");
    // Takes two steps: the empty name leaves the dialog waiting, and the second name ends it. The
    // next call returns an existing file without any question.
    EXPECT_EQ(GetSaveFileName(nullptr), folder_ / "sub/a.txt") << "an empty name does nothing";
    EXPECT_EQ(GetSaveFileName(nullptr), folder_ / "plain.txt") << "the caller asks to overwrite";
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SaveAsDialog, UnscriptedStepsWhileItWaitsThrow) {
    // The first answer closes the box about the missing folder. The second finds the dialog
    // waiting for a name, with no box to answer, and throws.
    User().SaveAs("missing/x").Answer(IDOK).Answer(IDOK);
    EXPECT_THROW(GetSaveFileName(nullptr), headless::UnexpectedInteraction);
    // Clears what the aborted dialog left behind, so that the second part starts with its own
    // script alone.
    headless::Reset();
    User().Answer(IDOK);
    EXPECT_THROW(GetSaveFileName(nullptr), headless::UnexpectedInteraction);
}

// The browser on its own, as the screen's list drives it.
TEST_F(SaveAsDialog, ListsFoldersFirstWithoutHiddenOnesAndChoosesFromTheList) {
    SaveAsBrowser browser;
    int shown = 0;
    // The callback runs whenever a folder is shown, which Open does once at the start.
    browser.Open(nullptr, [&shown] { ++shown; });
    EXPECT_EQ(browser.Folder(), folder_.Path());
    ASSERT_EQ(browser.Entries().size(), 3u);
    EXPECT_EQ(browser.Entries()[0].name, "..");
    EXPECT_EQ(browser.Entries()[1].name, "sub");
    EXPECT_TRUE(browser.Entries()[1].folder);
    EXPECT_EQ(browser.Entries()[2].name, "plain.txt");
    EXPECT_FALSE(browser.Entries()[2].folder);
    EXPECT_EQ(shown, 1);

    // Choosing a file returns its path without showing the folder again.
    EXPECT_EQ(browser.Choose(2), folder_ / "plain.txt") << "a file chosen is the answer";
    EXPECT_EQ(browser.Confirm("", 0), std::nullopt) << "OK on a selected folder enters it";
    EXPECT_EQ(browser.Folder(), std::filesystem::path(folder_.Path()).parent_path().string());
    // The number of entries is one past the last line, so nothing is chosen and nothing is shown
    // again.
    EXPECT_EQ(browser.Choose(browser.Entries().size()), std::nullopt) << "no such line";
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace azelo::win
