// New, Reset, Save As and the closing prompt.
#include "windowed/app/file_commands.hpp"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/windowed/app/app_fixture.hpp"
#include "windowed/graph/graph_window.hpp"

namespace azelo::testing {
namespace {

// Drives the save, reset and closing commands of a running program through a scripted user. A test
// queues dialog choices and message-box answers first, then sends a menu command or calls
// QueryClose, which uses them up in order. Results are read back from the files on disk, the
// worksheet's DataChanged flag and rows, and the back end's record of message boxes and dialogs.
// Tests that loop over cases call Restart for each case, so that those records start from nothing.
class FileCommandsTest : public AppTest {
  protected:
    // File-save dialogs that ended, by their result lines.
    int FileDialogs() {
        int count = 0;
        // A cancelled dialog counts too, and so does one that is reopened after an overwrite
        // question: No followed by another name gives 2.
        for (const std::string& line : headless::Transcript())
            if (line.starts_with("file-save dialog -> ")) ++count;
        return count;
    }
    // Gives a looping test a new program and an empty dialog record, without which
    // MessageBoxes()[0] and the dialog counts would still show the previous case. The old
    // application goes before the back end is reset under it. The test's folder is not emptied, so
    // cases must put their own files back.
    void Restart() {
        app_.reset();
        headless::Reset();
        Start();
    }
};

// Put into a file before a save; a later comparison with it tells whether the save touched the
// file.
const std::string kOld = "old content\r\n";

TEST_F(FileCommandsTest, SaveAsWritesEveryLineAsFiftyFourCharacters) {
    Start();
    Command(401);
    const std::string path = Path("table.txt");
    User().SaveAs(path);
    Command(104);
    EXPECT_FALSE(Main().DataChanged);
    EXPECT_EQ(Main().FileName, path);
    const std::string text = ReadFile(path);
    // A Run gives 19 worksheet lines, and a written line is 54 characters plus CR and LF, so 19 *
    // 56 = 1064 bytes. The check is fatal because the loop below cuts the text at fixed offsets.
    // The 54 are nine blanks, two times of 7, two angles of 10, and 11 for the parameters.
    ASSERT_EQ(text.size(), 19u * 56);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size(); at += 56) {
        EXPECT_EQ(text.substr(at + 54, 2), "\r\n") << "line at " << at;
        lines.push_back(text.substr(at, 54));
    }
    const std::string nine(9, ' ');
    EXPECT_EQ(lines[0], nine + "  Local Global     Solar     Solar   Observer");
    EXPECT_EQ(lines[1], nine + "   time   time   Azimuth Elevation Parameters");
    EXPECT_EQ(lines[2], std::string(54, ' '));
    EXPECT_EQ(lines[3], nine + "    600   1300        69        11     21 Jun");
    EXPECT_EQ(lines[18], std::string(54, ' '));

    // A further Run has unsaved lines again.
    Command(401);
    EXPECT_TRUE(Main().DataChanged);
    // The answer has to be queued before QueryClose, which asks its question during the call.
    User().Answer(win::IDNO);
    EXPECT_TRUE(Main().QueryClose());
    // The one box is the closing question, which also shows that the earlier save to a new name
    // asked nothing.
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
}

TEST_F(FileCommandsTest, AnEmptyWorksheetGivesAnEmptyFile) {
    Start();
    const std::string path = Path("empty.txt");
    User().SaveAs(path);
    Command(104);
    // Checked separately because ReadFile gives an empty string for a missing file as well.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_FALSE(Main().DataChanged);
}

TEST_F(FileCommandsTest, CancelledSaveDialogWritesNothing) {
    Start();
    Command(401);
    User().CancelSave();
    Command(104);
    // Cancelling leaves the lines unsaved, so closing would still ask about them.
    EXPECT_TRUE(Main().DataChanged);
    EXPECT_EQ(FileDialogs(), 1);
}

TEST_F(FileCommandsTest, SaveAsOntoAnExistingFileAsksFirst) {
    const std::string existing = Path("existing.txt");
    const std::string other = Path("other.txt");
    const struct {
        const char* name;
        std::vector<int> answers;  // to the overwrite question, one per dialog showing existing
        bool thenOther;            // the dialog reopened and other was chosen
        bool existingReplaced, otherWritten, dataChanged;
        int dialogs;
    } cases[] = {
        {"Yes overwrites", {win::IDYES}, false, true, false, false, 1},
        {"No asks again", {win::IDNO}, true, false, true, false, 2},
        {"Cancel ends", {win::IDCANCEL}, false, false, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The folder outlives a case: without this, the file written by the "No" case would still
        // be there for "Cancel", which expects none. The existing file is likewise rewritten,
        // since "Yes" replaces it.
        std::filesystem::remove(other);
        WriteFile(existing, kOld);
        Command(401);
        // Choosing the existing name raises the question, so the two are queued as a pair. For
        // "No" the script is existing, IDNO, other: the dialog comes back and the second choice is
        // written, making 2 dialogs. For "Cancel" the command ends after 1 dialog with the data
        // still unsaved.
        for (int answer : c.answers) User().SaveAs(existing).Answer(answer);
        if (c.thenOther) User().SaveAs(other);
        Command(104);
        ASSERT_FALSE(headless::MessageBoxes().empty());
        const auto& question = headless::MessageBoxes()[0];
        EXPECT_EQ(question.text, "Destroy file: " + existing + " ?");
        EXPECT_EQ(question.caption, "* File Already Exists! *");
        EXPECT_EQ(question.flags, win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
        EXPECT_EQ(question.owner, Main().Handle());
        EXPECT_EQ(ReadFile(existing) != kOld, c.existingReplaced);
        EXPECT_EQ(std::filesystem::exists(other), c.otherWritten);
        EXPECT_EQ(Main().DataChanged, c.dataChanged);
        EXPECT_EQ(FileDialogs(), c.dialogs);
    }
}

// The question names what would be destroyed: for a link, the file it leads to.
TEST_F(FileCommandsTest, TheOverwriteQuestionNamesTheFileALinkLeadsTo) {
    Start();
    const std::string real = Path("real.txt");
    const std::string link = Path("link.txt");
    WriteFile(real, kOld);
    // The target is relative, so it is resolved from the link's own folder, where real.txt lies.
    std::filesystem::create_symlink("real.txt", link);
    Command(401);
    User().SaveAs(link).Answer(win::IDCANCEL);
    Command(104);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    // The expected path goes through canonical() because the temporary folder's own path may
    // contain links, which would make a plain Path("real.txt") differ.
    EXPECT_EQ(headless::MessageBoxes()[0].text,
              "Destroy file: " + std::filesystem::canonical(real).string() + " ?");
    EXPECT_EQ(ReadFile(real), kOld);
}

// Calls FoundOnSearchPath directly, so no program is started. A bare name is looked up in the
// folders of PATH, passing over a missing folder and an empty entry; a name with a full path is
// tested where it points, with or without PATH. With ';' the whole text is one folder name that
// does not exist, so nothing is found.
TEST_F(FileCommandsTest, TheExistenceTestLooksAlongThePath) {
    const std::filesystem::path bin = folder_ / "bin";
    std::filesystem::create_directories(bin / "sub");
    WriteFile((bin / "tool").string(), kOld);
    const struct {
        std::string name;
        std::optional<std::string> path;
        bool found;
    } cases[] = {
        {"tool", Path("nowhere") + "::" + bin.string(), true},
        {"tool", bin.string(), true},
        {"tool", Path("nowhere") + ";" + bin.string(), false},  // ':' separates, not ';'
        {"tool", std::nullopt, false},
        {"sub", bin.string(), false},  // a folder is not a file
        {(bin / "tool").string(), std::nullopt, true},
        {(bin / "none").string(), bin.string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " on " + c.path.value_or("(no PATH)"));
        // A named object, so that the changed PATH holds until the end of this pass and covers the
        // call below.
        const ScopedEnv path("PATH", c.path ? c.path->c_str() : nullptr);
        EXPECT_EQ(FoundOnSearchPath(c.name), c.found);
    }
}

TEST_F(FileCommandsTest, AFolderIsEnteredNotSavedOver) {
    Start();
    std::filesystem::create_directories(folder_ / "folder");
    Command(401);
    // The first choice makes the dialog enter the folder instead of returning it; the second name
    // is relative and therefore lands inside that folder.
    User().SaveAs(Path("folder")).SaveAs("table.txt");
    Command(104);
    EXPECT_TRUE(headless::MessageBoxes().empty());  // no overwrite question, no failure
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "folder"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "folder" / "table.txt"));
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheWorksheetAndSaysWhy) {
    const std::string plain = Path("plain.txt");
    // Names the file-save dialog lets through but the system refuses: one too
    // long, and a link into a folder that does not exist.
    const std::string dangling = Path("dangling");
    // The link itself exists but leads nowhere, so no overwrite question comes up and the failure
    // is the single message box. Creating the file through it fails because its parent folder is
    // missing.
    std::filesystem::create_symlink(Path("missing/table.txt"), dangling);
    const std::vector<std::string> paths = {Path(std::string(300, 'x')), dangling};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Restart();
        WriteFile(plain, kOld);
        Command(401);
        User().SaveAs(path).Answer(win::IDOK);
        Command(104);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        const auto& failure = headless::MessageBoxes()[0];
        EXPECT_TRUE(failure.text.starts_with("Unable to save " + path + ": ")) << failure.text;
        // The prefix test alone would pass with nothing after the colon; this requires a reason to
        // follow it.
        EXPECT_GT(failure.text.size(), ("Unable to save " + path + ": ").size());
        EXPECT_EQ(failure.caption, "* Save Failed! *");
        EXPECT_EQ(failure.flags, win::MB_OK | win::MB_ICONEXCLAMATION);
        EXPECT_EQ(failure.owner, Main().Handle());
        EXPECT_TRUE(Main().DataChanged);
        EXPECT_EQ(Rows().size(), 19u);
        // A file beside the failed target must come through untouched.
        EXPECT_EQ(ReadFile(plain), kOld);
    }
}

TEST_F(FileCommandsTest, DevicesAndPipesAreWrittenInPlaceNeverReplaced) {
    const std::string pipe = Path("pipe");
    // The pipe gets no reader. A plain blocking open for writing would wait for one forever, so
    // the save has to fail at once instead. On /dev/full the open succeeds and the writing fails
    // for lack of space.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A full device, and a pipe nobody reads (which must not hang the program).
    for (const std::string& path : {std::string("/dev/full"), pipe}) {
        SCOPED_TRACE(path);
        Restart();
        Command(401);
        // Both paths exist, so the script first agrees to the overwrite question and then
        // dismisses the failure message: two boxes, in that order.
        User().SaveAs(path).Answer(win::IDYES).Answer(win::IDOK);
        Command(104);
        ASSERT_EQ(headless::MessageBoxes().size(), 2u);
        EXPECT_EQ(headless::MessageBoxes()[0].text, "Destroy file: " + path + " ?");
        EXPECT_EQ(headless::MessageBoxes()[1].caption, "* Save Failed! *");
        EXPECT_TRUE(headless::MessageBoxes()[1].text.starts_with("Unable to save " + path + ": "));
        EXPECT_TRUE(Main().DataChanged);
        // Writing a new file and renaming it over the path would leave a regular file here, which
        // is what the check below rules out.
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode)) << "the device or pipe was replaced by a file";
    }
}

// Runs whole closing conversations. "Do you want to save?" is asked once; after Yes, the file
// dialog returns until a save succeeds or the dialog itself is cancelled, which keeps the window
// open. Unlike in Save As, Cancel at the overwrite question leads back to the dialog: Yes,
// existing, Cancel, fresh makes 2 dialogs and closes with the fresh file written.
TEST_F(FileCommandsTest, ClosingOffersToSaveUntilSavedOrCancelled) {
    const std::string existing = Path("existing.txt");
    const std::string fresh = Path("fresh.txt");
    const std::string unwritable = Path(std::string(300, 'x'));  // too long a name
    // One entry per thing the user does, so that a case reads as the conversation in order. Yes,
    // No and Cancel serve both the closing question and the overwrite question; Ok dismisses the
    // failure message.
    enum Step { Yes, No, Cancel, Ok, SaveExisting, SaveFresh, SaveUnwritable, CancelDialog };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool closes, existingReplaced, freshWritten;
        int dialogs;
    } cases[] = {
        {"No gives the lines up", {No}, true, false, false, 0},
        {"Yes then a cancelled dialog stays", {Yes, CancelDialog}, false, false, false, 1},
        {"Yes then a new file saves", {Yes, SaveFresh}, true, false, true, 1},
        {"No at the overwrite question asks again",
         {Yes, SaveExisting, No, CancelDialog},
         false,
         false,
         false,
         2},
        {"Cancel at the overwrite question asks again",
         {Yes, SaveExisting, Cancel, SaveFresh},
         true,
         false,
         true,
         2},
        {"Yes at the overwrite question saves", {Yes, SaveExisting, Yes}, true, true, false, 1},
        {"a failed write asks again", {Yes, SaveUnwritable, Ok, SaveFresh}, true, false, true, 2},
        {"a failed write then cancel keeps everything",
         {Yes, SaveUnwritable, Ok, CancelDialog},
         false,
         false,
         false,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        WriteFile(existing, kOld);
        std::filesystem::remove(fresh);
        Command(401);
        // Queues the entire conversation before QueryClose runs, as the questions are asked inside
        // that one call.
        for (Step step : c.steps) {
            switch (step) {
                case Yes:
                    User().Answer(win::IDYES);
                    break;
                case No:
                    User().Answer(win::IDNO);
                    break;
                case Cancel:
                    User().Answer(win::IDCANCEL);
                    break;
                case Ok:
                    User().Answer(win::IDOK);
                    break;
                case SaveExisting:
                    User().SaveAs(existing);
                    break;
                case SaveFresh:
                    User().SaveAs(fresh);
                    break;
                case SaveUnwritable:
                    User().SaveAs(unwritable);
                    break;
                case CancelDialog:
                    User().CancelSave();
                    break;
            }
        }
        EXPECT_EQ(Main().QueryClose(), c.closes);
        // QueryClose is called directly, without the check for unused steps that Command makes, so
        // it is made here. A leftover step would mean that the conversation ended early.
        EXPECT_TRUE(User().Empty());
        EXPECT_EQ(headless::MessageBoxes()[0].text, "Do you want to save?");
        EXPECT_EQ(headless::MessageBoxes()[0].caption, "Data have changed!");
        EXPECT_EQ(headless::MessageBoxes()[0].flags, win::MB_YESNO | win::MB_ICONQUESTION);
        EXPECT_EQ(ReadFile(existing) != kOld, c.existingReplaced);
        EXPECT_EQ(std::filesystem::exists(fresh), c.freshWritten);
        EXPECT_EQ(FileDialogs(), c.dialogs);
        // QueryClose only decides: even when it allows closing, the window and its 19 rows are
        // still there to be inspected.
        EXPECT_EQ(Rows().size(), 19u);
        // Just a successful write clears the flag. Answering No allows closing but leaves it set.
        EXPECT_EQ(Main().DataChanged, !(c.existingReplaced || c.freshWritten));
    }
}

TEST_F(FileCommandsTest, ResetAndNewEmptyTheWorksheetWithoutAsking) {
    for (int command : {701, 101}) {
        SCOPED_TRACE(command);
        Restart();
        headless::SetClientSize(Main(), 640, 160);
        Command(401);
        Command(901);
        ASSERT_TRUE(GraphOpen);
        // Both flags are set to the opposite of what is expected below, so the expectations hold
        // only if the command itself changes them.
        positionChanged = true;
        sunriseStale = false;
        const int invalidated = headless::InvalidateCount(Main());
        Command(command);
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(LineCount, 0);
        EXPECT_EQ(BlockRow, 0);
        EXPECT_FALSE(Main().DataChanged);
        EXPECT_EQ(Main().GetScroller()->XPos, 0);
        EXPECT_EQ(Main().GetScroller()->YPos, 0);
        EXPECT_FALSE(positionChanged);
        EXPECT_TRUE(sunriseStale);
        // The flag goes off although the graph window remains, so a later Graph command can open
        // another one.
        EXPECT_FALSE(GraphOpen);
        EXPECT_EQ(Main().Children().size(), 1u);  // the graph window stays open
        EXPECT_GT(headless::InvalidateCount(Main()), invalidated);
        // With DataChanged cleared there is nothing to offer for saving, so no answer is scripted.
        EXPECT_TRUE(Main().QueryClose());
        EXPECT_TRUE(headless::MessageBoxes().empty());

        // Rows count from 1 again.
        Command(401);
        EXPECT_EQ(Rows().front().substr(0, 2), "1|");
    }
}

}  // namespace
}  // namespace azelo::testing
