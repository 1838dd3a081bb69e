// The console program against what a file system, a shell or a careless script
// can hand it: unreadable files, FIFOs, very long lines and a screen that
// cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "case_files.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

std::string Case(const std::string& name) {
    return ReadCase(name).value();
}

// The table_to_file script with another name typed at "Enter file name: ".
std::string ScriptWritingTo(const std::string& name) {
    return "\n\n-75\n40\ny\n" + name + "\n" + "y\n6 21\n8 16 240\nn\n";
}

TEST(ScreenOutput, LostScreenIsToldOnStandardErrorWithStatusOne) {
    struct Row {
        const char* what;
        Screen screen;
        const char* script;
        const char* reason;
    } const rows[] = {
        {"full disk, table on the screen", Screen::FullDisk, "table_to_screen.in",
         "No space left on device"},
        {"closed, table on the screen", Screen::Closed, "table_to_screen.in",
         "Bad file descriptor"},
        {"closed, table in a file", Screen::Closed, "table_to_file.in", "Bad file descriptor"},
    };
    for (const Row& row : rows) {
        const TempFolder folder;
        const std::optional<Outcome> outcome =
            RunAzelo(folder.Path(), Case(row.script), {row.screen});
        ASSERT_TRUE(outcome) << row.what << ": the program did not end";
        EXPECT_EQ(outcome->exitStatus, 1) << row.what;
        EXPECT_EQ(outcome->errors,
                  std::string("Azelo: output to the screen was lost: ") + row.reason + "\n")
            << row.what;
        // The file keeps the table alone, however the screen fared.
        if (std::string(row.script) == "table_to_file.in") {
            EXPECT_EQ(ReadFile(folder / "table.txt"), Case("table_to_file.file")) << row.what;
        }
    }
}

TEST(LongLines, KeepTheirFirst255CharactersInBoundedMemory) {
    // The first ENTER pause takes a 100 MB line; the screen must not change and
    // the program must not grow with it.
    const std::string script = Case("table_to_screen.in");
    const TempFolder shortFolder;
    const TempFolder longFolder;
    const std::optional<Outcome> plain = RunAzelo(shortFolder.Path(), script);
    RunOptions longLine;
    longLine.typedAhead = 100 << 20;
    const std::optional<Outcome> huge = RunAzelo(longFolder.Path(), script, longLine);
    ASSERT_TRUE(plain && huge);
    EXPECT_EQ(huge->screen, plain->screen);
    EXPECT_EQ(huge->exitStatus, 0);
    EXPECT_LT(huge->peakMemoryKb, plain->peakMemoryKb + 8 * 1024)
        << "peak " << huge->peakMemoryKb << " kB against " << plain->peakMemoryKb << " kB";
}

TEST(LongLines, FileNameKeepsItsFirst255Characters) {
    const TempFolder folder;
    const std::string kept(255, 'a');
    const std::optional<Outcome> outcome =
        RunAzelo(folder.Path(), ScriptWritingTo(kept + std::string(45, 'b')));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_NE(outcome->screen.find("FNAME is " + kept + "\n"), std::string::npos);
    EXPECT_EQ(ReadFile(folder / kept), Case("table_to_file.file"));
}

TEST(ExistingFiles, AFileNobodyMayReadIsStillAskedAbout) {
    const TempFolder folder;
    const std::string file = folder / "table.txt";
    WriteFile(file, "old table\n");
    ASSERT_EQ(chmod(file.c_str(), 0222), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0) << "the test must run as root";
    ASSERT_EQ(chown(folder.Path().c_str(), 65534, 65534), 0);

    // Not overwritten, not appended, run cancelled.
    const std::optional<Outcome> outcome =
        RunAzelo(folder.Path(), "\n\n-75\n40\ny\ntable.txt\nn\nn\n1\nn\n", {Screen::File, true});
    ASSERT_TRUE(outcome) << "the program did not end";
    ASSERT_NE(outcome->exitStatus, kCannotDropPrivileges) << "could not become user 65534";
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_NE(outcome->screen.find("File table.txt already exists! Overwrite it (Y/N) ?"),
              std::string::npos)
        << outcome->screen;
    EXPECT_EQ(ReadFile(file), "old table\n");
}

TEST(ExistingFiles, AFifoNeverBlocks) {
    struct Row {
        const char* what;
        bool withReader;
        bool opens;
    } const rows[] = {
        {"no reader", false, false},
        {"a reader waiting", true, true},
    };
    for (const Row& row : rows) {
        const TempFolder folder;
        const std::string fifo = folder / "pipe";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int reader = row.withReader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(reader >= 0, row.withReader);

        const std::optional<Outcome> outcome = RunAzelo(folder.Path(), ScriptWritingTo("pipe"));
        ASSERT_TRUE(outcome) << row.what << ": the program did not end";
        EXPECT_NE(outcome->screen.find("File pipe already exists! Overwrite it (Y/N) ?"),
                  std::string::npos)
            << row.what;
        const bool failed = outcome->screen.find(
                                "UNABLE TO OPEN THE FILE pipe\n"
                                "Terminating this run till error handling "
                                "is found.\n") != std::string::npos;
        EXPECT_EQ(failed, !row.opens) << row.what << "\n" << outcome->screen;
        if (reader >= 0) {
            std::string received(4096, '\0');
            const ssize_t got = read(reader, received.data(), received.size());
            close(reader);
            received.resize(got > 0 ? got : 0);
            EXPECT_EQ(received, Case("table_to_file.file")) << row.what;
        }
    }
}

}  // namespace
}  // namespace azelo::console::testing
