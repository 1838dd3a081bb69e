// Saving files, and the file-save dialog's name resolution.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/paths.hpp"
#include "files/save_file.hpp"
#include "files/system_calls.hpp"
#include "tests/support/test_support.hpp"

namespace azelo::files {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Counts the folder's direct entries, without going into subfolders, so that a leftover temporary
// file shows up whatever its name is.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    // Drops the file type bits and keeps the permissions: 0100644 becomes 0644.
    return status.st_mode & 07777;
}

TEST(SaveFile, CreatesAndReplaces) {
    TempFolder folder;
    const std::string path = folder / "table.txt";
    // The carriage return must come back unchanged: content is saved byte for byte.
    EXPECT_TRUE(SaveFile(path, "first\r\n").Ok());
    EXPECT_EQ(ReadFile(path), "first\r\n");
    // Empty content is a valid save that leaves an empty file, not a failure or a removal.
    EXPECT_TRUE(SaveFile(path, "").Ok());
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no temporary file is left behind";
}

TEST(SaveFile, NewFileFollowsUmaskAndOldFileKeepsItsMode) {
    TempFolder folder;
    // The umask belongs to the whole process, so the old one is kept and put back at the end. With
    // 022 a new file's 0666 becomes 0644.
    const mode_t mask = umask(022);
    const std::string fresh = folder / "fresh.txt";
    EXPECT_TRUE(SaveFile(fresh, "x").Ok());
    EXPECT_EQ(ModeOf(fresh), 0644u);

    const std::string kept = folder / "kept.txt";
    WriteFile(kept, "old");
    // 0640 differs from the 0644 a new file would get here, so a replacement that forgot to carry
    // the mode over would be noticed.
    chmod(kept.c_str(), 0640);
    EXPECT_TRUE(SaveFile(kept, "new").Ok());
    EXPECT_EQ(ModeOf(kept), 0640u);
    umask(mask);
}

// Renaming a new file onto the link's own name would turn the link into a plain file and leave the
// target old; both are checked.
TEST(SaveFile, ReplacesWhatALinkPointsTo) {
    TempFolder folder;
    const std::string target = folder / "real.txt";
    const std::string link = folder / "link.txt";
    WriteFile(target, "old");
    std::filesystem::create_symlink(target, link);
    EXPECT_TRUE(SaveFile(link, "new").Ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
}

// The first four saves fail because of the path: a parent that is a file, a missing parent, a
// folder as the target and an empty name. The last one has a good path and fails on the file size
// limit.
TEST(SaveFile, FailureGivesAReasonAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string notFolder = folder / "plain";
    WriteFile(notFolder, "a file, not a folder");
    EXPECT_FALSE(SaveFile(notFolder + "/table.txt", "x").Ok());
    EXPECT_FALSE(SaveFile(folder / "missing/table.txt", "x").Ok());
    EXPECT_FALSE(SaveFile(folder.Path(), "x").Ok()) << "a folder is not replaced";
    EXPECT_FALSE(SaveFile("", "x").Ok());

    const std::string path = folder / "table.txt";
    WriteFile(path, "old content");
    {
        // Limited to this block, so that the limit is lifted before the checks that follow.
        testing::ScopedFileSizeLimit limit(4);
        EXPECT_FALSE(SaveFile(path, "new content that does not fit").Ok());
    }
    EXPECT_EQ(ReadFile(path), "old content");
    // The two entries are "plain" and "table.txt".
    EXPECT_EQ(EntriesIn(folder.Path()), 2u) << "the temporary file is removed";
    EXPECT_EQ(ReadFile(notFolder), "a file, not a folder");
}

// A tilde stands for HOME only when alone or followed by a slash, so "~tester" is an ordinary
// name. Dots are resolved in the text, and ".." at the root stays at the root.
TEST(ResolveTypedPath, NamesAsTypedIntoTheDialog) {
    testing::ScopedEnv home("HOME", "/home/tester");
    struct Case {
        const char* folder;
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"/data/runs", "table.txt", "/data/runs/table.txt"},
        {"/data/runs", "sub/table.txt", "/data/runs/sub/table.txt"},
        {"/data/runs", "~", "/home/tester"},
        {"/data/runs", "~/table.txt", "/home/tester/table.txt"},
        {"/data/runs", "~/../other/t.txt", "/home/other/t.txt"},
        {"/data/runs", "~tester/t.txt", "/data/runs/~tester/t.txt"},
        {"/data/runs", "/abs/t.txt", "/abs/t.txt"},
        {"/data/runs", "../x/./t.txt", "/data/x/t.txt"},
        {"/data/runs", "./", "/data/runs"},
        {"/data/runs", "", "/data/runs"},
        {"/", "../../t.txt", "/t.txt"},
        {"/data/runs/", "my table.txt", "/data/runs/my table.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveTypedPath(c.folder, c.typed), c.path) << c.folder << " + " << c.typed;
}

TEST(ScopedFaultHook, AnInnerHookGivesTheOuterOneBack) {
    TempFolder folder;
    const std::string path = folder / "table.txt";
    // Builds a hook that makes Open fail with the given error and returns no fault for other
    // calls.
    auto failing = [](int error) {
        return [error](sys::Call call) {
            return call == sys::Call::Open ? std::optional(sys::Fault{-1, error}) : std::nullopt;
        };
    };
    {
        const sys::ScopedFaultHook outer(failing(EACCES));
        {
            const sys::ScopedFaultHook inner(failing(EROFS));
            EXPECT_EQ(SaveFile(path, "x").Reason(), "Read-only file system");
        }
        // The inner hook's scope has ended, so the outer one's error must be back.
        EXPECT_EQ(SaveFile(path, "x").Reason(), "Permission denied");
    }
    EXPECT_TRUE(SaveFile(path, "x").Ok());
}

TEST(SettingsFolders, FromTheEnvironment) {
    const testing::ScopedEnv home("HOME", "/home/tester");
    {
        const testing::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        // A relative value is passed over, and the folder under HOME is used instead.
        const testing::ScopedEnv state("XDG_STATE_HOME", "relative");
        EXPECT_EQ(SettingsFolder(), "/cfg/azelo");
        EXPECT_EQ(StateFolder(), "/home/tester/.local/state/azelo");
    }
    // The block's settings are gone by now; an absolute value is taken as it is.
    const testing::ScopedEnv state("XDG_STATE_HOME", "/st");
    EXPECT_EQ(StateFolder(), "/st/azelo");
}

}  // namespace
}  // namespace azelo::files
