// Profile files on real files: what is read, and that a write changes the one
// value and not a byte more.
#include "files/profile.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "files/system_calls.hpp"
#include "tests/files/other_users.hpp"
#include "tests/support/test_support.hpp"

namespace azelo::files {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Exercises reading and writing of key=value settings by comparing the answer and count of a read,
// and the exact bytes a file holds after a save. A small helper turns the buffer-style read into a
// comparable value, and one shared sample text serves as the starting file of several tests.
// Failures come from an injected fault, a file size limit, changed environment variables or an
// unsuitable target, and the old content is then expected to be intact. The concurrency tests use
// forked processes, flock and a loading thread. Their children leave through _exit, so the
// temporary folder and the test results stay with the parent.
struct Read {
    std::string text;
    int count;
};

// Size must lie between 1 and 64: the buffer holds 64 characters, and with size 0 no terminator
// can be written, so building the string would run past the end. The text comes from the
// terminator and the count from the return value, so a disagreement between the two shows.
Read Get(std::string_view section, std::string_view key, const std::string& file, int size = 5,
         std::string_view defaultText = "?") {
    char buffer[64];
    // With no stray zero in the buffer, the text can end only where the call itself put a
    // terminator.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    const int count = GetPrivateProfileString(section, key, defaultText, buffer, size, file);
    return {buffer, count};
}

// Each oddity is bait for a wrong match: longdeg stands in [Other] before the section asked for,
// orphan stands before the first header, and timzon only in [azelo2], whose name begins like the
// right one. Blanks, mixed case and mixed line ends let a byte comparison show whether a save
// disturbed its surroundings.
const char* const kSettings =
    "orphan=1\n"
    "; position of the observer\n"
    "[Other]\n"
    "longdeg=999\n"
    "[ AZELO ]\r\n"
    "  LongDeg =  106  \r\n"
    "latmin=\n"
    "LONGEW=west\n"
    "[azelo2]\n"
    "timzon=-7\n";

// The size includes the terminator while the count does not: west with size 5 fits whole and
// counts 4, with size 4 it becomes wes and counts 3. Size 1 leaves room for the terminator alone,
// hence empty text and 0.
TEST(GetPrivateProfileString, FindsKeysCaseBlindAndCountsWhatItCopies) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    struct Case {
        const char* section;
        const char* key;
        int size;
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"azelo", "Longdeg", 5, "106", 3},  // blanks and CR around key and value go
        {"AzElO", "LONGDEG", 3, "10", 2},   // cut to size - 1
        {"azelo", "longew", 5, "west", 4}, {"azelo", "longew", 4, "wes", 3},
        {"azelo", "latmin", 5, "", 0},   // present but empty: not the default
        {"azelo", "timzon", 5, "?", 1},  // in a later section only
        {"azelo", "orphan", 5, "?", 1},  // before every section
        {"other", "longdeg", 5, "999", 3}, {"nosuch", "longdeg", 5, "?", 1},
        {"azelo", "longdeg", 1, "", 0},
    };
    for (const Case& c : cases) {
        const Read read = Get(c.section, c.key, file, c.size);
        EXPECT_EQ(read.text, c.text) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(read.count, c.count) << c.section << "/" << c.key << " size " << c.size;
    }
}

// The default goes through the same cut as a value from the file: "-25 hours" with size 5 gives
// "-25 ", four characters with the trailing blank kept.
TEST(GetPrivateProfileString, MissingFileGivesTheDefaultCutToTheBuffer) {
    TempFolder folder;
    const Read whole = Get("azelo", "longdeg", folder / "AZELO.INI");
    EXPECT_EQ(whole.text, "?");
    EXPECT_EQ(whole.count, 1);
    const Read cut = Get("azelo", "timzon", folder / "AZELO.INI", 5, "-25 hours");
    EXPECT_EQ(cut.text, "-25 ");
    EXPECT_EQ(cut.count, 4);

    // With size 0 there is no room even for a terminator, so the single character must stay as it
    // was. The call is made directly because Get would read an unterminated buffer.
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileString("azelo", "longdeg", "?", &untouched, 0, folder / "AZELO.INI"),
              0);
    EXPECT_EQ(untouched, 'x');
}

// The part of the line up to the equals sign stays and everything from there to the line end is
// replaced: "  LongDeg =  106  " becomes "  LongDeg =  5", where the two blanks before 5 belong to
// the new value. The CR LF of that line and the LF of its neighbours survive.
TEST(WritePrivateProfileString, ChangesOnlyTheValueOfTheOneKey) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "  5", file), 0);
    ASSERT_NE(WritePrivateProfileString("azelo", "latmin", "47", file), 0);
    EXPECT_EQ(ReadFile(file),
              "orphan=1\n"
              "; position of the observer\n"
              "[Other]\n"
              "longdeg=999\n"
              "[ AZELO ]\r\n"
              "  LongDeg =  5\r\n"
              "latmin=47\n"
              "LONGEW=west\n"
              "[azelo2]\n"
              "timzon=-7\n");
    // The blanks saved in front of the value are stripped again on reading.
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "5");
}

// Whatever spacing the old value had, a save writes key=value, so saving the
// same value again and again gives the same line every time.
TEST(WritePrivateProfileValues, AValueSavedAgainAndAgainKeepsOneLine) {
    // Both before and after are single lines without their line end. Blanks in front of the equals
    // sign belong to the kept part, so "timzon = -7" turns into "timzon =-7", while blanks behind
    // it come from the new value alone.
    struct Case {
        const char* before;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"timzon=-7", " -7", "timzon= -7"},
        {"timzon=   -7  ", " -7", "timzon= -7"},
        {"timzon = -7\t", "-7", "timzon =-7"},
        {"timzon=", "-7", "timzon=-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TempFolder folder;
        const std::string file = folder / "AZELO.INI";
        WriteFile(file, std::string("[azelo]\n") + c.before + "\nlatns=N\n");
        const ProfileValue values[] = {{"timzon", c.value}};
        // From the second round on, the input is the line the previous save wrote, so a save that
        // added to the old blanks would show at save 2.
        for (int save = 1; save <= 6; ++save) {
            ASSERT_TRUE(WritePrivateProfileValues("azelo", values, file).Ok());
            EXPECT_EQ(ReadFile(file), std::string("[azelo]\n") + c.after + "\nlatns=N\n")
                << "save " << save;
            EXPECT_EQ(Get("azelo", "timzon", file).text, "-7");
        }
    }
}

// A new key goes directly behind the last key of its section, ahead of the blank line and comment
// that lead up to the next header. The unfinished last line x=1 first gets the CR LF used by the
// rest of the file, or y=2 would be glued to it.
TEST(WritePrivateProfileString, AddsTheKeyAtTheEndOfItsSection) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, "[azelo]\r\nlongdeg=106\r\n\r\n; others\r\n[next]\r\nx=1");
    ASSERT_NE(WritePrivateProfileString("azelo", "timzon", "-7", file), 0);
    ASSERT_NE(WritePrivateProfileString("next", "y", "2", file), 0);
    EXPECT_EQ(ReadFile(file),
              "[azelo]\r\nlongdeg=106\r\ntimzon=-7\r\n\r\n; others\r\n[next]\r\nx=1\r\ny=2\r\n");
}

// The last line has no line end, so one must be added before the header; otherwise the result
// would be sky=blue[azelo] and the section would be lost.
TEST(WritePrivateProfileString, AddsTheSectionAtTheEndOfTheFile) {
    TempFolder folder;
    const std::string file = folder / "other.ini";
    WriteFile(file, "[colours]\nsky=blue");
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "106", file), 0);
    EXPECT_EQ(ReadFile(file), "[colours]\nsky=blue\n[azelo]\nlongdeg=106\n");
}

// A bare file name is looked up in the azelo folder below XDG_CONFIG_HOME. That folder does not
// exist yet, so the save has to make it, and the load with the same bare name has to arrive at the
// same file.
TEST(WritePrivateProfileString, CreatesTheSettingsFolderAndFile) {
    TempFolder folder;
    testing::ScopedEnv config("XDG_CONFIG_HOME", folder.Path().c_str());
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "106", "AZELO.INI"), 0);
    EXPECT_EQ(ReadFile(folder / "azelo/AZELO.INI"), "[azelo]\nlongdeg=106\n");
    EXPECT_EQ(Get("AZELO", "LONGDEG", "AZELO.INI").text, "106");
}

TEST(WritePrivateProfileString, FailureReturnsZeroAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    {
        // Eight bytes are fewer than the new text needs, so writing it breaks off. The limit ends
        // with this block because the 12 bytes of "not a folder" written below would exceed it
        // too.
        testing::ScopedFileSizeLimit full(8);
        EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 0);
    }
    EXPECT_EQ(ReadFile(file), kSettings);

    const std::string notFolder = folder / "plain";
    WriteFile(notFolder, "not a folder");
    // A plain file stands where a folder is needed, first as part of the path given and then as
    // the settings home, where the azelo folder cannot be created below it.
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", notFolder + "/AZELO.INI"), 0);
    {
        testing::ScopedEnv config("XDG_CONFIG_HOME", notFolder.c_str());
        EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", "AZELO.INI"), 0);
    }
    EXPECT_EQ(ReadFile(notFolder), "not a folder");

    // A folder occupying the file's own name must make the save fail and still be there
    // afterwards.
    std::filesystem::create_directory(folder / "folder.ini");
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", folder / "folder.ini"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.ini"));
}

// Each of these would come back as something else: long=deg with value 1 reads as key long with
// value deg=1, a line break in the value would start a section [x], and a key beginning with a
// semicolon would be a comment. The file is compared once at the end, so a single accepted case
// changes it.
TEST(WritePrivateProfileString, RefusesWhatWouldNotReadBack) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"azelo", "long=deg", "1"},     {"azelo", "", "1"},         {"azelo", "a\nb", "1"},
        {"azelo", "longdeg", "1\n[x]"}, {"az]elo", "longdeg", "1"}, {"", "longdeg", "1"},
        {"azelo", "; note", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file), 0)
            << c.section << "/" << c.key;
    EXPECT_EQ(ReadFile(file), kSettings);
}

// A changed line keeps its own line end, while an added line takes the style of the file. The
// mixed case shows both: latmin=30 keeps its lone CR, and timzon=-7 behind it gets CR LF like the
// earlier lines.
TEST(WritePrivateProfileValues, EveryLineEndReadsBackAndNewLinesFollowTheFile) {
    struct Case {
        const char* name;
        std::string before, after;
    };
    const Case cases[] = {
        {"LF", "[azelo]\nlatdeg=40\nlatmin=0\n", "[azelo]\nlatdeg=40\nlatmin=30\ntimzon=-7\n"},
        {"CR LF", "[azelo]\r\nlatdeg=40\r\nlatmin=0\r\n",
         "[azelo]\r\nlatdeg=40\r\nlatmin=30\r\ntimzon=-7\r\n"},
        {"lone CR", "[azelo]\rlatdeg=40\rlatmin=0\r", "[azelo]\rlatdeg=40\rlatmin=30\rtimzon=-7\r"},
        {"CR LF, the last line ending in a lone CR", "[azelo]\r\nlatdeg=40\r\nlatmin=0\r",
         "[azelo]\r\nlatdeg=40\r\nlatmin=30\rtimzon=-7\r\n"},
        {"no line end at the end", "[azelo]\r\nlatdeg=40\r\nlatmin=0",
         "[azelo]\r\nlatdeg=40\r\nlatmin=30\r\ntimzon=-7\r\n"},
        {"a new section after CR lines", "[other]\rx=1",
         "[other]\rx=1\r[azelo]\rlatmin=30\rtimzon=-7\r"},
    };
    // No case contains timzon, so each save adds at least one line; latmin is changed where it
    // exists and added in the case that lacks the whole section.
    const ProfileValue values[] = {{"latmin", "30"}, {"timzon", "-7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder / "AZELO.INI";
        WriteFile(file, c.before);
        ASSERT_TRUE(WritePrivateProfileValues("azelo", values, file).Ok());
        EXPECT_EQ(ReadFile(file), c.after);
        EXPECT_EQ(Get("azelo", "latmin", file).text, "30");
        EXPECT_EQ(Get("azelo", "timzon", file).text, "-7");
        // The case with a new section has no latdeg; elsewhere it is the untouched neighbour that
        // must still be readable.
        if (c.before.find("latdeg") != std::string::npos) {
            EXPECT_EQ(Get("azelo", "latdeg", file).text, "40");
        }
    }
}

// One save carries two existing keys and a new one, so a save done key by key would leave a partly
// changed file after a fault, or need more than one rename.
TEST(WritePrivateProfileValues, AllKeysChangeInOneReplacementOrNoneDoes) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    const ProfileValue values[] = {{"longdeg", "5"}, {"latmin", "30"}, {"timzon", "1"}};
    for (const sys::Call call :
         {sys::Call::Open, sys::Call::Write, sys::Call::Fsync, sys::Call::Rename}) {
        // The hook answers the chosen call with -1 and EIO and gives an empty optional for the
        // others, which lets them run. Its scope is one round, so the faults do not add up.
        const sys::ScopedFaultHook fail([call](sys::Call made) {
            return made == call ? std::optional(sys::Fault{-1, EIO}) : std::nullopt;
        });
        EXPECT_FALSE(WritePrivateProfileValues("azelo", values, file).Ok());
        EXPECT_EQ(ReadFile(file), kSettings);
    }
    int renames = 0;
    {
        // This hook injects nothing and just counts renames on the way to a successful save.
        const sys::ScopedFaultHook count([&renames](sys::Call made) {
            renames += made == sys::Call::Rename;
            return std::optional<sys::Fault>();
        });
        ASSERT_TRUE(WritePrivateProfileValues("azelo", values, file).Ok());
    }
    EXPECT_EQ(renames, 1) << "one replacement for all keys";
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "5");
    EXPECT_EQ(Get("azelo", "latmin", file).text, "30");
    EXPECT_EQ(Get("azelo", "timzon", file).text, "1");
}

// Each save reads the whole file, changes one key and writes it all back. Without a lock around
// those steps, two writers could start from the same text and the later one would wipe out the
// other's key. The file does not exist at first, so its creation is raced for as well.
TEST(WritePrivateProfileValues, WritersAtTheSameTimeLoseNothing) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    constexpr int kSaves = 40;
    std::vector<pid_t> children;
    for (const char* key : {"first", "second", "third"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool good = true;
            // The save stands to the left of the && so that it still runs after an earlier
            // failure; the other way round, good being false would skip the remaining saves.
            for (int i = 1; i <= kSaves; ++i)
                good =
                    WritePrivateProfileString("azelo", key, std::to_string(i), file) != 0 && good;
            _exit(good ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Each key has one writer that counts upwards, so its last value must be 40 whatever the order
    // in which the writers took turns.
    for (const char* key : {"first", "second", "third"})
        EXPECT_EQ(Get("azelo", key, file).text, std::to_string(kSaves)) << key;
}

// Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends, so a
// load that did not check the kind of file would hang here instead of giving the default. The link
// shows that the target counts, not the name.
TEST(GetPrivateProfileString, OnlyRegularFilesAreRead) {
    TempFolder folder;
    const std::string pipe = folder / "pipe.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.ini");
    for (const std::string& file : {pipe, folder / "zero.ini", std::string("/dev/null")}) {
        const Read read = Get("azelo", "longdeg", file);
        EXPECT_EQ(read.text, "?") << file;
    }
}

TEST(GetPrivateProfileString, FilesAboveTheLimitAreNeitherReadNorRewritten) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    const std::string head = "[azelo]\nlongdeg=106\n;";
    // The sizes add up to exactly kMaxProfileSize: the head, the filler, and one byte for the
    // final line end. The head ends in a semicolon, so the filler is one long comment and longdeg
    // stays readable.
    std::string text = head + std::string(kMaxProfileSize - head.size() - 1, 'x') + "\n";
    WriteFile(file, text);
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "106") << "at the limit";

    // One more character inside the comment puts the file a single byte above the limit.
    text.insert(text.size() - 1, "x");
    WriteFile(file, text);
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "?");
    // A save builds on the old text, so a file too large to read must not be rewritten either; the
    // unchanged size shows that nothing replaced it.
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 0);
    EXPECT_EQ(std::filesystem::file_size(file), kMaxProfileSize + 1);
}

TEST(ProfilePath, SettingsFolderFromTheEnvironment) {
    testing::ScopedEnv home("HOME", "/home/tester");
    {
        testing::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(ProfilePath("AZELO.INI"), "/cfg/azelo/AZELO.INI");
        // A name containing a slash is taken as a path already and returned unchanged.
        EXPECT_EQ(ProfilePath("dir/AZELO.INI"), "dir/AZELO.INI");
    }
    // Unset, empty and relative values all fall back to .config below HOME. The cast gives the
    // list one element type, since a bare nullptr beside string literals would not compile.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        testing::ScopedEnv config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(ProfilePath("AZELO.INI"), "/home/tester/.config/azelo/AZELO.INI")
            << (unusable ? unusable : "unset");
    }
}

TEST(WritePrivateProfileValues, OnlyARegularFileIsReplaced) {
    TempFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The name pipe is relative, so the link resolves to the pipe beside it in the temporary
    // folder.
    for (const char* target : {"/dev/null", "pipe"}) {
        SCOPED_TRACE(target);
        const std::string file = folder / "AZELO.INI";
        // This removes the link of the previous round and not its target; in the first round there
        // is nothing to remove.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        const ProfileValue values[] = {{"longdeg", "5"}};
        EXPECT_EQ(WritePrivateProfileValues("azelo", values, file).Text(),
                  "cannot replace it: it is not a regular file");
        EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 0);
        EXPECT_TRUE(std::filesystem::is_symlink(file));
    }
    // The targets are checked as well as the links, because a test running as root has the rights
    // to replace /dev/null.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(WritePrivateProfileValues, TheLockIsAPrivateFileNeverFollowedThroughALink) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    const std::string lock = folder / ".AZELO.INI.lock";
    ASSERT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 1);
    struct stat status {};
    ASSERT_EQ(lstat(lock.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // The mask keeps the permission, set-id and sticky bits and drops the file type, so the mode
    // must be exactly 0600.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // A link planted in its place is neither followed nor replaced.
    std::filesystem::remove(lock);
    // The link points at a name that does not exist, so opening it with creation and following
    // links would make the file elsewhere, which the check below would find.
    std::filesystem::create_symlink(folder / "elsewhere", lock);
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "6", file), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "5");
}

// Another save of the same user that holds the lock (a program that hangs)
// makes a save give up after its wait, with nothing changed. A load does not
// wait for it at all: only a file being written in place is waited for.
TEST(WritePrivateProfileValues, ALockHeldTooLongFailsTheSaveAndHoldsNoLoadUp) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    ASSERT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 1);
    // An flock belongs to the open file description, so this separate open conflicts with the
    // save's own even though both happen in one process.
    const int held = open((folder / ".AZELO.INI.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    constexpr std::chrono::milliseconds kWait{200};
    auto start = std::chrono::steady_clock::now();
    const ProfileValue values[] = {{"longdeg", "6"}};
    EXPECT_EQ(WritePrivateProfileValues("azelo", values, file, kWait).Text(),
              "cannot lock it: another save holds the lock");
    // The save must have kept trying for the whole 200 ms; giving up at once would produce the
    // same message.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kWait);
    start = std::chrono::steady_clock::now();
    // The load is allowed to wait an hour, so if it depended on this lock it would run far past
    // the 30 seconds checked below.
    EXPECT_EQ(ProfileText::Load(file, std::chrono::hours(1)).Value("azelo", "longdeg"), "5");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "the load waited for the save's lock";
    // Closing the one descriptor of this open releases the lock, and the next save succeeds.
    close(held);
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "6", file), 1) << "free again";
}

// A settings folder that someone else could have put links in, and a lock
// file that is not the user's own, are refused with a reason that names them;
// nothing is written.
TEST(WritePrivateProfileValues, ASettingsFolderOrLockNotTheUsersOwnIsRefused) {
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;  // 0: the user's own
        uid_t lockOwner;    // 0: no lock file yet
        const char* text;   // after the folder's path; empty: saved
    };
    const uid_t other = 4242;
    const Case cases[] = {
        {"the user's own private folder", 0700, 0, 0, ""},
        {"a folder others may write", 0777, 0, 0, " is writable by group or others"},
        {"a folder its group may write", 0770, 0, 0, " is writable by group or others"},
        {"a folder of another user", 0755, other, 0, " belongs to another user"},
        {"a lock file of another user", 0700, 0, other, "/.AZELO.INI.lock belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Giving a file to another user needs root, so without it those cases are left out and the
        // mode cases still run.
        if ((c.folderOwner != 0 || c.lockOwner != 0) && geteuid() != 0) {
            std::cout << "skipped without root: " << c.name << "\n";
            continue;
        }
        TempFolder config;
        const testing::ScopedEnv home("XDG_CONFIG_HOME", config.Path().c_str());
        const std::string folder = config / "azelo";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        // The umask trims the mode given to mkdir, for example 0777 to 0755 under a umask of 022,
        // so chmod sets the wanted bits exactly.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        if (c.folderOwner != 0) {
            ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        }
        if (c.lockOwner != 0) {
            const std::string lock = folder + "/.AZELO.INI.lock";
            WriteFile(lock, "");
            ASSERT_EQ(chown(lock.c_str(), c.lockOwner, c.lockOwner), 0);
            // With mode 0600 the lock looks just like one a save makes itself, and the owner is
            // the one thing left to object to.
            ASSERT_EQ(chmod(lock.c_str(), 0600), 0);
        }
        const ProfileValue values[] = {{"longdeg", "5"}};
        const std::string text = WritePrivateProfileValues("azelo", values, "AZELO.INI").Text();
        if (*c.text == '\0') {
            EXPECT_EQ(text, "");
            EXPECT_EQ(Get("azelo", "longdeg", "AZELO.INI").text, "5");
        } else {
            // The start of the message names the step that failed: a foreign lock is noticed when
            // locking, a bad folder before that, when the folder is checked.
            const std::string step =
                c.lockOwner != 0 ? "cannot lock it: " : "cannot use its folder: ";
            EXPECT_EQ(text, step + folder + c.text);
            EXPECT_FALSE(std::filesystem::exists(folder + "/AZELO.INI"));
        }
    }
}

// A save that writes the file in place holds it locked meanwhile; a load
// waits for that, and so never reads half of it.
TEST(ProfileText, ALoadWaitsForAFileBeingWrittenInPlace) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, "[azelo]\nlongdeg=5\nlatdeg=40\n");
    // Opened without truncation, so the file stays whole until the lock is held.
    const int writer = open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    // The old text has 28 bytes and this one 20. Writing it over the start and cutting off the
    // rest leaves a file that parses well but lacks latdeg, which a load that does not wait would
    // report.
    const std::string torn = "[azelo]\nlongdeg=106\n";
    ASSERT_EQ(pwrite(writer, torn.data(), torn.size(), 0), static_cast<ssize_t>(torn.size()));
    ASSERT_EQ(ftruncate(writer, static_cast<off_t>(torn.size())), 0);

    // These live outside the thread so that the values found, and the loaded text they may point
    // into, outlast it. The main thread looks at them only after join.
    std::optional<std::string_view> longDeg, latDeg;
    ProfileText loaded;
    std::thread load([&] {
        loaded = ProfileText::Load(file, std::chrono::minutes(1));
        longDeg = loaded.Value("azelo", "longdeg");
        latDeg = loaded.Value("azelo", "latdeg");
    });
    // The pause gives the load time to run into the lock. A thread that starts later simply finds
    // the finished file, so a slow machine cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string whole = "[azelo]\nlongdeg=106\nlatdeg=32\n";
    ASSERT_EQ(pwrite(writer, whole.data(), whole.size(), 0), static_cast<ssize_t>(whole.size()));
    // Unlocking comes after the complete text is in place. That text has 30 bytes, more than the
    // 20 there before, so no leftover needs cutting.
    flock(writer, LOCK_UN);
    load.join();
    close(writer);
    EXPECT_EQ(longDeg, "106");
    EXPECT_EQ(latDeg, "32") << "the load read the file half written";
}

// Another program saves back to back, by rename or (with a second name to the
// file) in place; every load meanwhile sees all keys of one save.
TEST(ProfileText, LoadsDuringAStreamOfSavesSeeOneSaveWhole) {
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced by rename");
        TempFolder folder;
        const std::string file = folder / "AZELO.INI";
        // Keys far apart, so that a read could meet two saves in one file.
        const std::string filler = "; " + std::string(256 << 10, '-') + "\n";
        // Each filler is a comment of about 256 KiB, which puts a, b and c far from each other in
        // the file.
        WriteFile(file, "[azelo]\na=0\n" + filler + "b=0\n" + filler + "c=0\n");
        if (inPlace) {
            // With a second hard link a rename would leave the other name on the old file, so the
            // save has to write into the existing one.
            ASSERT_EQ(link(file.c_str(), (folder / "second name").c_str()), 0);
        }
        constexpr int kSaves = 100;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            bool good = true;
            for (int i = 1; i <= kSaves; ++i) {
                // Values of changing length, so a half-written file would show.
                const std::string value =
                    std::string(static_cast<std::size_t>(i % 9), '.') + std::to_string(i);
                const ProfileValue values[] = {{"a", value}, {"b", value}, {"c", value}};
                good = WritePrivateProfileValues("azelo", values, file).Ok() && good;
            }
            _exit(good ? 0 : 1);
        }
        int loads = 0, mixed = 0;
        // With WNOHANG the call returns 0 while the saver runs, so loads go on until it ends; the
        // call that ends the loop also reaps the child.
        for (int status = 0; waitpid(saver, &status, WNOHANG) == 0; ++loads) {
            const ProfileText loaded = ProfileText::Load(file);
            const auto a = loaded.Value("azelo", "a");
            // A missing key counts as mixed too: an empty a is caught first, and a missing b or c
            // differs from a present a.
            if (!a || a != loaded.Value("azelo", "b") || a != loaded.Value("azelo", "c")) ++mixed;
        }
        EXPECT_GT(loads, 0);
        EXPECT_EQ(mixed, 0) << "of " << loads << " loads";
        // The last save has i = 100 and 100 % 9 = 1, so the value is one dot and the number:
        // ".100".
        EXPECT_EQ(ProfileText::Load(file).Value("azelo", "c"),
                  std::string(kSaves % 9, '.') + std::to_string(kSaves));
        // Both names show the same new text only if the saves went into the one shared file.
        if (inPlace) {
            EXPECT_EQ(ReadFile(folder / "second name"), ReadFile(file)) << "still one file";
        }
    }
}

// Another user can neither open the lock nor hold a save up by locking the
// folder, as the folder itself was locked before.
TEST(WritePrivateProfileValues, AnotherUserCannotHoldTheLock) {
    if (geteuid() != 0) GTEST_SKIP() << "acts as another user, so it needs root";
    TempFolder folder;
    // The other user must be able to enter and open the folder, so that a refusal further down
    // comes from the lock file's own mode.
    chmod(folder.Path().c_str(), 0755);
    const std::string file = folder / "AZELO.INI";
    ASSERT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 1);
    // The child reports over ready once it has tried both locks, and then stays alive until the
    // parent closes done.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t other = fork();
    if (other == 0) {
        close(ready[0]);
        // The child must drop its own copy of the writing end, or its read on done would never see
        // the end of the pipe.
        close(done[1]);
        // The groups are changed before the user id, because after setuid the process no longer
        // has the right to change them.
        const gid_t groups[] = {testing::kNobodyGroup};
        if (setgroups(1, groups) != 0 || setgid(testing::kNobodyGroup) != 0 ||
            setuid(testing::kNobody) != 0)
            _exit(2);
        const bool lockRefused =
            open((folder / ".AZELO.INI.lock").c_str(), O_RDONLY | O_CLOEXEC) < 0 && errno == EACCES;
        // Opening for reading is enough for flock, so a user who may merely look into the folder
        // can lock it. If this failed, the timing below would prove nothing, hence it is part of
        // the answer.
        const int folderFd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool folderHeld = folderFd >= 0 && flock(folderFd, LOCK_EX) == 0;
        const char answer = lockRefused && folderHeld ? 'y' : 'n';
        [[maybe_unused]] const ssize_t sent = write(ready[1], &answer, 1);
        char wait;
        // Blocks until the parent closes its end, which keeps the folder locked during the
        // parent's save.
        [[maybe_unused]] const ssize_t got = read(done[0], &wait, 1);
        _exit(0);
    }
    // Without this close, a child that died early would leave the parent waiting; now the read
    // returns 0 and the assertion fails.
    close(ready[1]);
    close(done[0]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y') << "the other user could open the lock, or not lock the folder";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "6", file), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kProfileLockWait)
        << "the save waited for the other user";
    // Ends the child's wait, so that waitpid below can return.
    close(done[1]);
    close(ready[0]);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "6");
}

// Without HOME and without a passwd entry there is no settings folder: nothing
// is created at "/.config", and a save says why it fails.
TEST(ProfilePath, NoneWithoutAHome) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a user without a passwd entry, so root";
    const testing::ScopedEnv home("HOME", nullptr);
    const testing::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    // The environment set above is inherited by the child. The child gives its findings back as
    // text, since a failed expectation inside it would be lost with the process; the parent
    // compares both lines at once.
    const std::optional<std::string> answer = testing::RunAs(4242, 4242, [] {
        const ProfileValue values[] = {{"longdeg", "5"}};
        return std::string(ProfilePath("AZELO.INI") ? "a path" : "none") + "\n" +
               WritePrivateProfileValues("azelo", values, "AZELO.INI").Text();
    });
    EXPECT_EQ(answer, "none\ncannot keep settings: no home folder is known");
    // A missing home taken as an empty string would have led to this path.
    EXPECT_FALSE(std::filesystem::exists("/.config/azelo"));
}

}  // namespace
}  // namespace azelo::files
