// The console program against what a file system, a shell or a careless script
// can hand it: unreadable files, FIFOs, very long lines and a screen that
// cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "case_files.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

// Starts the console program in a temporary folder, feeds it a typed script, and checks its exit
// status, screen, error output and the files left behind. Scripts and expected tables come from
// the recorded cases through Case, which throws if one is missing, or are built around a file name
// by ScriptWritingTo. Tests prepare the folder before the run, since the dialogue reacts to what
// already exists under the typed name. Several need root, because they hand files to user 65534
// and run the program as that user.
std::string Case(const std::string& name) {
    return ReadCase(name).value();
}

// The table_to_file script with another name typed at "Enter file name: ".
std::string ScriptWritingTo(const std::string& name) {
    // The answers stay the same whatever the name, so differences between runs come from the file
    // system. The y after the name is the next answer read; for a name that exists, such as the
    // FIFO below, it meets the overwrite question.
    return "\n\n-75\n40\ny\n" + name + "\n" + "y\n6 21\n8 16 240\nn\n";
}

// A screen that cannot be written is told, with status 1; a pipe whose reader
// went away ends the program quietly by SIGPIPE, as pipelines end, once the
// output file is finished.
TEST(ScreenOutput, LostScreenIsToldOnStandardErrorWithStatusOne) {
    struct Row {
        const char* what;
        Screen screen;
        const char* script;
        const char* reason;  // nullptr: nothing is said
    } const rows[] = {
        {"full disk, table on the screen", Screen::FullDisk, "table_to_screen.in",
         "No space left on device"},
        {"closed, table on the screen", Screen::Closed, "table_to_screen.in",
         "Bad file descriptor"},
        {"closed, table in a file", Screen::Closed, "table_to_file.in", "Bad file descriptor"},
        {"a pipe without its reader, table in a file", Screen::ClosedPipe, "table_to_file.in",
         nullptr},
    };
    for (const Row& row : rows) {
        const TempFolder folder;
        const std::optional<Outcome> outcome =
            RunAzelo(folder.Path(), Case(row.script), {row.screen});
        ASSERT_TRUE(outcome) << row.what << ": the program did not end";
        EXPECT_EQ(outcome->exitStatus, row.reason ? 1 : 128 + SIGPIPE) << row.what;
        EXPECT_EQ(outcome->errors,
                  row.reason
                      ? std::string("Azelo: output to the screen was lost: ") + row.reason + "\n"
                      : "")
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
    // Each run has its own folder, so neither can find files left by the other.
    const TempFolder shortFolder;
    const TempFolder longFolder;
    const std::optional<Outcome> plain = RunAzelo(shortFolder.Path(), script);
    RunOptions longLine;
    // 100 << 20 is 104,857,600 characters ahead of the script's first newline. The excess has to
    // be read and thrown away: anything left over would be taken as answers to the next questions
    // and change the screen.
    longLine.typedAhead = 100 << 20;
    const std::optional<Outcome> huge = RunAzelo(longFolder.Path(), script, longLine);
    ASSERT_TRUE(plain && huge);
    EXPECT_EQ(huge->screen, plain->screen);
    EXPECT_EQ(huge->exitStatus, 0);
    // Comparing with the plain run cancels the program's own needs. The allowance is 8 * 1024 kB,
    // or 8 MB, while keeping the whole line would add about 100 MB.
    EXPECT_LT(huge->peakMemoryKb, plain->peakMemoryKb + 8 * 1024)
        << "peak " << huge->peakMemoryKb << " kB against " << plain->peakMemoryKb << " kB";
}

// A name is never cut: one longer than 255 characters is refused as a name
// that cannot be opened, and no file of its first 255 is written or asked about.
TEST(FileNames, LongerThan255CharactersAreRefusedNotCut) {
    const std::string kept(255, 'a');
    struct Row {
        const char* what;
        std::string name;
        bool before;  // a file of the name's first 255 characters exists
        bool written;
        bool crlf = false;  // the script's lines end in CR LF
    } const rows[] = {
        {"255 characters", kept, false, true},
        {"255 characters on a CR LF line", kept, false, true, true},
        {"256 characters", kept + "b", false, false},
        {"256 characters on a CR LF line", kept + "b", false, false, true},
        {"300 characters, its first 255 an existing file", kept + std::string(45, 'b'), true,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TempFolder folder;
        if (row.before) WriteFile(folder / kept, "old table\n");
        std::string script = ScriptWritingTo(row.name);
        if (row.crlf) {
            std::string lines;
            for (const char c : script)
                lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
            script = lines;
        }
        const std::optional<Outcome> outcome = RunAzelo(folder.Path(), script);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->exitStatus, row.written ? 0 : 1);
        EXPECT_NE(outcome->screen.find("FNAME is " + kept), std::string::npos);
        EXPECT_EQ(outcome->screen.find("already exists"), std::string::npos);
        const bool refused =
            outcome->screen.find("UNABLE TO OPEN THE FILE " + kept) != std::string::npos;
        EXPECT_EQ(refused, !row.written);
        EXPECT_EQ(ReadFile(folder / kept), row.written  ? std::optional(Case("table_to_file.file"))
                                           : row.before ? std::optional<std::string>("old table\n")
                                                        : std::nullopt);
    }
}

// A table that cannot go to the file it was asked for ends the program with
// status 1; the dialogue goes on as before.
TEST(FileNames, AnOpeningThatFailsMakesTheStatusOne) {
    struct Row {
        const char* what;
        std::function<void(const TempFolder&)> make;
        std::string name;
        bool asNobody;
    };
    // The rows that need user 65534 come last: the skip in the loop leaves the whole test, and by
    // then the folder and FIFO rows have already run.
    const Row rows[] = {
        {"a folder", [](const TempFolder& f) { std::filesystem::create_directory(f / "dir"); },
         "dir", false},
        {"a FIFO without a reader", [](const TempFolder& f) { mkfifo((f / "pipe").c_str(), 0600); },
         "pipe", false},
        {"a read-only file",
         [](const TempFolder& f) {
             WriteFile(f / "table.txt", "old table\n");
             chmod((f / "table.txt").c_str(), 0444);
         },
         "table.txt", true},
        {"a read-only folder", [](const TempFolder& f) { chmod(f.Path().c_str(), 0555); },
         "table.txt", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Root is not held back by permission bits, so the read-only rows mean something only as
        // another user. Root can switch to 65534, and a test already running as 65534 needs no
        // switch.
        if (row.asNobody && geteuid() != 0 && geteuid() != 65534)
            GTEST_SKIP() << "needs root, to run the program as user 65534";
        const TempFolder folder;
        row.make(folder);
        if (row.asNobody && geteuid() == 0) {
            // Owning the folder and file lets user 65534 reach them, so the refusal comes from the
            // read-only mode alone. Mode 0444 stops even the owner from opening for writing, and
            // 0555 from creating a file in the folder.
            ASSERT_EQ(chown(folder.Path().c_str(), 65534, 65534), 0);
            if (std::filesystem::exists(folder / "table.txt")) {
                ASSERT_EQ(chown((folder / "table.txt").c_str(), 65534, 65534), 0);
            }
        }
        // Overwrite, else append, else give up: whichever the dialogue asks.
        const std::string script = "\n\n-75\n40\ny\n" + row.name + "\ny\n6 21\n8 16 240\nn\n";
        RunOptions options;
        options.asNobody = row.asNobody && geteuid() == 0;
        const std::optional<Outcome> outcome = RunAzelo(folder.Path(), script, options);
        ASSERT_TRUE(outcome) << "the program did not end";
        ASSERT_NE(outcome->exitStatus, kCannotDropPrivileges);
        EXPECT_NE(outcome->screen.find("UNABLE TO OPEN THE FILE " + row.name + "\n"),
                  std::string::npos)
            << outcome->screen;
        EXPECT_EQ(outcome->exitStatus, 1);
    }
}

// Control characters in a name are shown as '?', never sent to the terminal.
TEST(FileNames, ControlCharactersAreEchoedAsQuestionMarks) {
    const TempFolder folder;
    // The literal is split after \x07 because a hex escape takes in all hex digits that follow:
    // joined up, \x07c would be one character instead of a bell and the letter c.
    const std::string name =
        "a\x1b[2Jb\x07"
        "c\x7f.txt";
    const std::optional<Outcome> outcome = RunAzelo(folder.Path(), ScriptWritingTo(name));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->exitStatus, 0);
    EXPECT_NE(outcome->screen.find("FNAME is a?[2Jb?c?.txt\n"), std::string::npos);
    // The raw sequence would clear a terminal. Only its escape character is replaced, so the
    // harmless "[2J" still shows in the echoed name.
    EXPECT_EQ(outcome->screen.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(ReadFile(folder / name), Case("table_to_file.file")) << "the file has the name typed";
}

TEST(ExistingFiles, AFileNobodyMayReadIsStillAskedAbout) {
    if (geteuid() != 0) GTEST_SKIP() << "runs the program as user 65534, so it needs root";
    const TempFolder folder;
    const std::string file = folder / "table.txt";
    WriteFile(file, "old table\n");
    // Mode 0222 lets the owner write but not read, so a check for existence that tried to open the
    // file for reading would miss it.
    ASSERT_EQ(chmod(file.c_str(), 0222), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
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
    // The test itself runs as root here, so it can read the file back in spite of mode 0222.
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
        // Without O_NONBLOCK this open would wait for a writer, and the program that writes starts
        // only afterwards, so the test would hang.
        const int reader = row.withReader ? open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(reader >= 0, row.withReader);

        const std::optional<Outcome> outcome = RunAzelo(folder.Path(), ScriptWritingTo("pipe"));
        ASSERT_TRUE(outcome) << row.what << ": the program did not end";
        EXPECT_NE(outcome->screen.find("File pipe already exists! Overwrite it (Y/N) ?"),
                  std::string::npos)
            << row.what;
        // Opening a FIFO for writing without blocking fails when nobody reads it, which the
        // dialogue reports as a file it cannot open. With the reader held open, the same script
        // must go through.
        const bool failed = outcome->screen.find(
                                "UNABLE TO OPEN THE FILE pipe\n"
                                "Terminating this run till error handling "
                                "is found.\n") != std::string::npos;
        EXPECT_EQ(failed, !row.opens) << row.what << "\n" << outcome->screen;
        EXPECT_EQ(outcome->exitStatus, row.opens ? 0 : 1) << row.what;
        if (reader >= 0) {
            std::string received(4096, '\0');
            // The program has ended by now and its table waits in the pipe, so the reader must
            // stay open until this point. A single read is made, so the expected table has to fit
            // in the 4096 bytes.
            const ssize_t got = read(reader, received.data(), received.size());
            close(reader);
            // A failed read returns -1 and becomes an empty string, so it shows up as a mismatch
            // with the expected table.
            received.resize(got > 0 ? got : 0);
            EXPECT_EQ(received, Case("table_to_file.file")) << row.what;
        }
    }
}

}  // namespace
}  // namespace azelo::console::testing
