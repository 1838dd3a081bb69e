// Saving over real files, checked the way a user would check afterwards: the
// bytes, mode, owner, group, link count, links still being links, and nothing
// left over in the folder. Failures come from the system-call seam; the
// permission cases run as an unprivileged user in a child process, and the
// kills in a child process stopped at each call.
#include "files/save_file.hpp"

#include <acl/libacl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "files/system_calls.hpp"
#include "tests/files/other_users.hpp"
#include "tests/support/test_support.hpp"

namespace azelo::files {
namespace {

using sys::Call;
using testing::kNobody;
using testing::kNobodyGroup;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

constexpr uid_t kOtherUser = 4242;   // a user who is neither root nor nobody
constexpr gid_t kOtherGroup = 4242;  // a group nobody is no member of
const std::string kOld = "old line\r\n";
const std::string kNew = "new line one\r\nnew line two\r\n";

// What a user sees of one name.
struct State {
    std::optional<std::string> bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    ino_t inode = 0;
    bool isLink = false;
    bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << (s.bytes ? '"' + *s.bytes + '"' : std::string("(none)")) << " mode " << std::oct
               << s.mode << std::dec << " " << s.owner << ":" << s.group << " links " << s.links
               << (s.isLink ? " symlink" : "");
}

State StateOf(const std::string& path) {
    State state;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) state.isLink = S_ISLNK(status.st_mode);
    if (stat(path.c_str(), &status) != 0) return state;
    state.bytes = ReadFile(path);
    state.mode = status.st_mode & 07777;
    state.owner = status.st_uid;
    state.group = status.st_gid;
    state.links = status.st_nlink;
    state.inode = status.st_ino;
    return state;
}

// The same state with other bytes (and, when replaced, another inode).
State WithBytes(State state, const std::string& bytes) {
    state.bytes = bytes;
    state.inode = 0;
    return state;
}
State WithoutInode(State state) {
    state.inode = 0;
    return state;
}

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string AclOf(const std::string& path) {
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) return "";
    char* text = acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text != nullptr ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string XattrOf(const std::string& path, const char* name) {
    char value[64];
    const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "" : std::string(value, static_cast<std::size_t>(size));
}

// Counts the seam's calls and makes chosen ones fail: the nth call of a kind.
class Faults {
  public:
    Faults& Fail(Call call, int nth, int error, long result = -1) {
        planned_[{call, nth}] = sys::Fault{result, error};
        return *this;
    }
    std::optional<sys::Fault> operator()(Call call) {
        const int nth = ++counts_[call];
        const auto planned = planned_.find({call, nth});
        if (planned == planned_.end()) return std::nullopt;
        return planned->second;
    }
    int Count(Call call) const {
        const auto count = counts_.find(call);
        return count == counts_.end() ? 0 : count->second;
    }

  private:
    std::map<std::pair<Call, int>, sys::Fault> planned_;
    std::map<Call, int> counts_;
};

// What a save is given: bytes in memory, or an open file to copy them from.
enum class Given { Bytes, Descriptor };

SaveResult SaveWith(Faults& faults, const std::string& path, const std::string& content,
                    Given given = Given::Bytes) {
    if (given == Given::Descriptor) {
        const int source = memfd_create("content", MFD_CLOEXEC);
        EXPECT_GE(source, 0);
        EXPECT_EQ(write(source, content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        SaveResult result = SaveResult::Done();
        {
            const sys::ScopedFaultHook hook([&faults](Call call) { return faults(call); });
            result = SaveFileFrom(path, source);
        }
        close(source);
        return result;
    }
    const sys::ScopedFaultHook hook([&faults](Call call) { return faults(call); });
    return SaveFile(path, content);
}

// Every call of the seam, with the name a failing case is told by.
const std::pair<Call, const char*> kCalls[] = {
    {Call::Open, "open"},          {Call::Read, "read"},
    {Call::Write, "write"},        {Call::Fsync, "fsync"},
    {Call::Rename, "rename"},      {Call::Link, "link"},
    {Call::Unlink, "unlink"},      {Call::Fchown, "fchown"},
    {Call::Fchmod, "fchmod"},      {Call::Close, "close"},
    {Call::Stat, "stat"},          {Call::Readlink, "readlink"},
    {Call::Seek, "lseek"},         {Call::Truncate, "ftruncate"},
    {Call::Access, "faccessat"},   {Call::Fcntl, "fcntl"},
    {Call::Lock, "flock"},         {Call::MakeFolder, "mkdir"},
    {Call::ListFolder, "readdir"}, {Call::Random, "getrandom"},
    {Call::CopyAcl, "acl copy"},   {Call::CopyXattr, "xattr copy"},
};

bool IsBackup(const std::string& name) {
    return name.ends_with(kBackupSuffix);
}

// The names in folder that are no save's backup.
std::set<std::string> NamesBesideBackups(const std::string& folder) {
    std::set<std::string> names;
    for (const std::string& name : NamesIn(folder))
        if (!IsBackup(name)) names.insert(name);
    return names;
}

// The contents of the backups in folder.
std::vector<std::string> BackupsIn(const std::string& folder) {
    std::vector<std::string> backups;
    for (const std::string& name : NamesIn(folder))
        if (IsBackup(name)) backups.push_back(ReadFile(folder + "/" + name).value_or(""));
    return backups;
}

// Backups go to a state folder of the test's own.
class StateFolder {
  public:
    StateFolder() : env_("XDG_STATE_HOME", folder_.Path().c_str()) {}
    std::string Backups() const { return folder_ / "azelo"; }
    std::vector<std::string> Kept() const {
        return std::filesystem::exists(Backups()) ? BackupsIn(Backups())
                                                  : std::vector<std::string>{};
    }

  private:
    TempFolder folder_;
    testing::ScopedEnv env_;
};

// What a save of one kind of file starts from.
struct Subject {
    const char* name;
    std::function<void(const TempFolder&)> setUp;  // makes folder/"table.txt" and more
    bool hardLinked;                               // "other name" is a second name of it
};

const Subject kSubjects[] = {
    {"a plain file, replaced by rename",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         chmod((f / "table.txt").c_str(), 0640);
     },
     false},
    {"a set-group-ID file with a sticky bit",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         chmod((f / "table.txt").c_str(), 03750);
     },
     false},
    {"a hard-linked file, written in place",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         link((f / "table.txt").c_str(), (f / "other name").c_str());
     },
     true},
    {"a hard-linked set-user-ID file, written in place",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         chmod((f / "table.txt").c_str(), 04750);
         link((f / "table.txt").c_str(), (f / "other name").c_str());
     },
     true},
    {"a file made anew", [](const TempFolder&) {}, false},
    {"a link to a file",
     [](const TempFolder& f) {
         WriteFile(f / "real.txt", kOld);
         symlink("real.txt", (f / "table.txt").c_str());
     },
     false},
};

// Every single failure of every call a save makes leaves either the old file
// or the new one, whole, with everything else about it as it was.
TEST(SaveFile, AnyFailingCallLeavesTheOldFileOrTheNewOneWhole) {
    const StateFolder state;
    struct Injected {
        int error;
        long result;
    };
    const Injected kinds[] = {{EIO, -1}, {EOPNOTSUPP, -1}, {EINTR, -1}, {0, 0}};
    for (const Given given : {Given::Bytes, Given::Descriptor})
        for (const Subject& subject : kSubjects) {
            Faults counting;
            {
                TempFolder folder;
                subject.setUp(folder);
                ASSERT_TRUE(SaveWith(counting, folder / "table.txt", kNew, given).Ok())
                    << subject.name;
            }
            for (const auto& [call, callName] : kCalls) {
                for (int nth = 1; nth <= counting.Count(call); ++nth) {
                    for (const Injected& kind : kinds) {
                        if (kind.result == 0 && call != Call::Write)
                            continue;  // only write gives 0
                        SCOPED_TRACE(std::string(given == Given::Bytes ? "" : "from a file: ") +
                                     subject.name + ": " + callName + " #" + std::to_string(nth) +
                                     " gives " + std::to_string(kind.result) + " errno " +
                                     std::to_string(kind.error));
                        TempFolder folder;
                        subject.setUp(folder);
                        const std::string path = folder / "table.txt";
                        const State before = StateOf(path);
                        const std::set<std::string> names = NamesIn(folder.Path());

                        Faults faults;
                        faults.Fail(call, nth, kind.error, kind.result);
                        const SaveResult result = SaveWith(faults, path, kNew, given);

                        const State after = StateOf(path);
                        if (result.Ok()) {
                            EXPECT_EQ(after.bytes, kNew);
                        } else {
                            EXPECT_EQ(after.bytes, before.bytes) << result.Text();
                            EXPECT_FALSE(result.Step().empty()) << result.Text();
                        }
                        if (before.bytes) {
                            EXPECT_EQ(WithoutInode(WithBytes(after, "")),
                                      WithoutInode(WithBytes(before, "")));
                        }
                        std::set<std::string> expected = names;
                        if (result.Ok()) expected.insert("table.txt");
                        EXPECT_EQ(NamesBesideBackups(folder.Path()), expected)
                            << "nothing is left over";
                        // Only a backup whose removal failed may stay, and it holds the old bytes.
                        std::vector<std::string> kept = BackupsIn(folder.Path());
                        for (const std::string& backup : state.Kept()) kept.push_back(backup);
                        if (call != Call::Unlink) {
                            EXPECT_TRUE(kept.empty()) << kept.size() << " backups left";
                        }
                        for (const std::string& backup : kept) EXPECT_EQ(backup, before.bytes);
                        std::filesystem::remove_all(state.Backups());
                        if (subject.hardLinked) {
                            EXPECT_EQ(ReadFile(folder / "other name"), after.bytes);
                        }
                    }
                }
            }
        }
}

TEST(SaveFile, FailuresNameTheStepAndTheReason) {
    const StateFolder state;
    struct Fault {
        Call call;
        int nth;
        int error;
        long result = -1;
    };
    struct Case {
        const char* name;
        int subject;  // into kSubjects: 0 plain, 2 hard-linked, 4 new, 5 a link
        std::vector<Fault> faults;
        const char* text;  // empty: the save succeeds
        bool replaced;     // the file is another inode afterwards
    };
    // The opens of a save over a file: its folder (O_PATH), the file for
    // writing, then the new file (replace) or the file for reading, the
    // backup's folder and the backup (in place). A new file: its folder, the
    // new file.
    const Case cases[] = {
        {"refused at opening",
         0,
         {{Call::Open, 2, EACCES}},
         "cannot open it: Permission denied",
         false},
        {"its folder cannot be opened",
         0,
         {{Call::Open, 1, EACCES}},
         "cannot open it: Permission denied",
         false},
        {"a write that makes no progress",
         0,
         {{Call::Write, 1, 0, 0}},
         "cannot write it: Input/output error",
         false},
        {"an interrupted write is retried", 0, {{Call::Write, 1, EINTR}}, "", true},
        {"a flush that fails",
         0,
         {{Call::Fsync, 1, EIO}},
         "cannot write it: Input/output error",
         false},
        {"the rename",
         0,
         {{Call::Rename, 1, EACCES}},
         "cannot replace it: Permission denied",
         false},
        {"an owner that cannot be given: in place", 0, {{Call::Fchown, 1, EPERM}}, "", false},
        {"a mode that cannot be given: in place", 0, {{Call::Fchmod, 1, EPERM}}, "", false},
        {"an ACL that cannot be copied: in place", 0, {{Call::CopyAcl, 1, EOPNOTSUPP}}, "", false},
        {"no unnamed files: a random hidden name", 0, {{Call::Open, 3, EOPNOTSUPP}}, "", true},
        {"no link for an unnamed file: in place", 0, {{Call::Link, 1, EPERM}}, "", false},
        {"no random name for an unnamed file: in place", 0, {{Call::Random, 1, EIO}}, "", false},
        {"a full disk in place puts the old bytes back",
         2,
         {{Call::Write, 2, ENOSPC}},
         "cannot write it: No space left on device",
         false},
        {"a flush in place that fails",
         2,
         {{Call::Fsync, 3, EIO}},
         "cannot write it: Input/output error",
         false},
        {"a truncation in place that fails",
         2,
         {{Call::Truncate, 1, EIO}},
         "cannot write it: Input/output error",
         false},
        {"the old bytes cannot be read",
         2,
         {{Call::Open, 3, EACCES}},
         "cannot keep its old content: Permission denied",
         false},
        {"the backup cannot be flushed",
         2,
         {{Call::Fsync, 1, EIO}},
         "cannot keep its old content: Input/output error",
         false},
        {"no backup beside it: one in the state folder", 2, {{Call::Open, 5, EACCES}}, "", false},
        {"no backup anywhere",
         2,
         {{Call::Open, 5, EACCES}, {Call::MakeFolder, 1, EROFS}},
         "cannot keep its old content: Read-only file system",
         false},
        {"the old bytes cannot be put back: the backup stays",
         2,
         {{Call::Write, 2, ENOSPC}, {Call::Write, 3, EIO}},
         "cannot write it, nor put its old content back (it is kept in ",
         false},
        {"a new file in a folder that refuses it",
         4,
         {{Call::Open, 2, EACCES}},
         "cannot create it: Permission denied",
         false},
        {"a new file that cannot be linked in",
         4,
         {{Call::Link, 1, ENOSPC}},
         "cannot create it: No space left on device",
         false},
        {"a new name taken meanwhile is not replaced",
         4,
         {{Call::Open, 2, EOPNOTSUPP}, {Call::Rename, 1, EEXIST}},
         "cannot create it: File exists",
         false},
        {"no random name for a new file",
         4,
         {{Call::Open, 2, EOPNOTSUPP}, {Call::Random, 1, EIO}},
         "cannot create it: Input/output error",
         false},
        {"a folder missing on the way",
         4,
         {{Call::Open, 1, ENOENT}},
         "cannot create it: No such file or directory",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        kSubjects[c.subject].setUp(folder);
        const std::string path = folder / "table.txt";
        const State before = StateOf(path);
        Faults faults;
        for (const Fault& f : c.faults) faults.Fail(f.call, f.nth, f.error, f.result);
        const SaveResult result = SaveWith(faults, path, kNew);
        EXPECT_TRUE(result.Text().starts_with(c.text)) << result.Text();
        EXPECT_EQ(result.Ok(), *c.text == '\0');
        const State after = StateOf(path);
        const bool backupStays = result.Text().find("it is kept in") != std::string::npos;
        if (!backupStays) {
            EXPECT_EQ(after.bytes, result.Ok() ? std::optional(kNew) : before.bytes);
            EXPECT_EQ(NamesBesideBackups(folder.Path()), NamesIn(folder.Path()));
            EXPECT_TRUE(state.Kept().empty());
        } else {
            const std::string kept = result.Text().substr(result.Text().find(" in ") + 4);
            EXPECT_EQ(ReadFile(kept.substr(0, kept.find(')'))), before.bytes);
        }
        if (result.Ok() && before.bytes) {
            EXPECT_EQ(after.inode != before.inode, c.replaced);
        }
        if (before.bytes) {
            EXPECT_EQ(after.mode, before.mode);
        }
    }
}

TEST(SaveFile, LinksAreFollowedToTheFileTheyName) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "elsewhere");
    const std::string real = folder / "elsewhere/real.txt";
    WriteFile(real, kOld);
    symlink("elsewhere/real.txt", (folder / "first").c_str());
    symlink("first", (folder / "chain").c_str());
    EXPECT_EQ(ExistingFileAt(folder / "chain"), std::filesystem::canonical(real).string())
        << "the overwrite question names the file a link leads to";
    EXPECT_TRUE(SaveFile(folder / "chain", kNew).Ok());
    EXPECT_EQ(ReadFile(real), kNew);
    EXPECT_TRUE(StateOf(folder / "chain").isLink);
    EXPECT_TRUE(StateOf(folder / "first").isLink);

    // A dangling link: nothing to overwrite; its target is made, the link stays.
    symlink("elsewhere/made.txt", (folder / "dangling").c_str());
    EXPECT_EQ(ExistingFileAt(folder / "dangling"), std::nullopt);
    EXPECT_TRUE(SaveFile(folder / "dangling", kNew).Ok());
    EXPECT_TRUE(StateOf(folder / "dangling").isLink);
    EXPECT_EQ(ReadFile(folder / "elsewhere/made.txt"), kNew);

    // A loop is refused and left as it is.
    symlink("loop-b", (folder / "loop-a").c_str());
    symlink("loop-a", (folder / "loop-b").c_str());
    EXPECT_EQ(ExistingFileAt(folder / "loop-a"), std::nullopt);
    EXPECT_EQ(SaveFile(folder / "loop-a", kNew).Text(),
              "cannot follow its link: Too many levels of symbolic links");
    EXPECT_TRUE(StateOf(folder / "loop-a").isLink);
    EXPECT_TRUE(StateOf(folder / "loop-b").isLink);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"elsewhere", "first", "chain",
                                                             "dangling", "loop-a", "loop-b"}));

    // Names that are no link are named as given; a folder is no file to overwrite.
    EXPECT_EQ(ExistingFileAt(folder / "elsewhere/../elsewhere/real.txt"),
              folder / "elsewhere/../elsewhere/real.txt");
    EXPECT_EQ(ExistingFileAt(folder / "elsewhere"), std::nullopt);
    EXPECT_EQ(ExistingFileAt(folder / "none"), std::nullopt);
}

TEST(SaveFile, NamesUpToTheSystemsLimitSave) {
    TempFolder folder;
    const std::string longest = folder / std::string(255, 'n');
    WriteFile(longest, kOld);
    EXPECT_TRUE(SaveFile(longest, kNew).Ok());
    EXPECT_EQ(ReadFile(longest), kNew);
    // In place, its backup's name fits too.
    link(longest.c_str(), (folder / "other name").c_str());
    EXPECT_TRUE(SaveFile(longest, kOld).Ok());
    EXPECT_EQ(ReadFile(folder / "other name"), kOld);
    const std::string fresh = folder / std::string(254, 'f');
    EXPECT_TRUE(SaveFile(fresh, kNew).Ok());
    EXPECT_EQ(SaveFile(folder / std::string(256, 'n'), kNew).Text(),
              "cannot create it: File name too long");
    EXPECT_EQ(NamesIn(folder.Path()).size(), 3u);
}

// The new file's hidden name, caught while the save flushes it.
std::string HiddenNameOfANewFile(const std::string& folder, const std::string& path) {
    std::string hidden;
    Faults noUnnamed;
    noUnnamed.Fail(Call::Open, 3, EOPNOTSUPP);
    const sys::ScopedFaultHook hook([&](Call call) {
        if (call == Call::Fsync && hidden.empty())
            for (const std::string& name : NamesIn(folder))
                if (name.starts_with(".azelo-")) hidden = name;
        return noUnnamed(call);
    });
    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    return hidden;
}

TEST(SaveFile, NewFilesHaveRandomNames) {
    TempFolder folder;
    WriteFile(folder / "table.txt", kOld);
    const std::string first = HiddenNameOfANewFile(folder.Path(), folder / "table.txt");
    const std::string second = HiddenNameOfANewFile(folder.Path(), folder / "table.txt");
    EXPECT_EQ(first.size(), std::string(".azelo-0123456789abcdef.azelo-new").size()) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"table.txt"});
}

// What a killed save left is removed by a later save only when it is
// provably the program's own; anything else stays.
TEST(SaveFile, OnlyProvablyOwnLeftoversAreRemoved) {
    const std::string ownName = ".azelo-0123456789abcdef.azelo-new";
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const std::string&)> make;
        bool removed;
    };
    auto plain = [](const std::string& path) { WriteFile(path, "half a table"); };
    int heldLock = -1;
    const Case cases[] = {
        {"a killed save's new file", ownName, plain, true},
        {"another name", ".azelo-0123456789abcdef.azelo-new~", plain, false},
        {"not hex", ".azelo-0123456789abcdeg.azelo-new", plain, false},
        {"a backup", ".table.txt.0123456789abcdef" + std::string(kBackupSuffix), plain, false},
        {"a second name of another file", ownName,
         [](const std::string& path) {
             WriteFile(path + "-original", "x");
             link((path + "-original").c_str(), path.c_str());
         },
         false},
        {"a link", ownName, [](const std::string& path) { symlink("/etc/passwd", path.c_str()); },
         false},
        {"one a save still holds", ownName,
         [&heldLock](const std::string& path) {
             WriteFile(path, "being written");
             heldLock = open(path.c_str(), O_RDONLY | O_CLOEXEC);
             flock(heldLock, LOCK_EX);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteFile(folder / "table.txt", kOld);
        const std::string path = folder / c.file;
        c.make(path);
        // Old enough to be no save that is just starting.
        const timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
        utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW);
        EXPECT_TRUE(SaveFile(folder / "table.txt", kNew).Ok());
        EXPECT_EQ(NamesIn(folder.Path()).contains(c.file), !c.removed);
        if (heldLock >= 0) close(std::exchange(heldLock, -1));
    }

    // A fresh one may be a save that is just starting.
    TempFolder folder;
    WriteFile(folder / "table.txt", kOld);
    WriteFile(folder / ownName, "just made");
    EXPECT_TRUE(SaveFile(folder / "table.txt", kNew).Ok());
    EXPECT_TRUE(NamesIn(folder.Path()).contains(ownName));
}

TEST(SaveFile, AclsAndExtendedAttributesAreKept) {
    TempFolder folder;
    const std::string path = folder / "table.txt";
    WriteFile(path, kOld);
    acl_t acl = acl_from_text("u::rw-,u:1234:r--,g::r--,m::rw-,o::---");
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0) << std::strerror(errno);
    acl_free(acl);
    ASSERT_EQ(setxattr(path.c_str(), "user.comment", "kept", 4, 0), 0) << std::strerror(errno);
    const State before = StateOf(path);
    const std::string acls = AclOf(path);

    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    EXPECT_EQ(WithoutInode(StateOf(path)), WithoutInode(WithBytes(before, kNew)));
    EXPECT_NE(StateOf(path).inode, before.inode) << "replaced by rename";
    EXPECT_EQ(AclOf(path), acls);
    EXPECT_EQ(XattrOf(path, "user.comment"), "kept");
}

TEST(SaveFile, ALargeFileOverwrittenInPlaceIsPutBackFromItsBackup) {
    TempFolder folder;
    const std::string path = folder / "large.txt";
    std::string large(17 << 20, 'x');
    large.replace(0, 5, "start");
    WriteFile(path, large);
    link(path.c_str(), (folder / "other name").c_str());
    Faults faults;
    faults.Fail(Call::Fsync, 3, EIO);  // the new bytes' flush, after the backup's and its folder's
    EXPECT_EQ(SaveWith(faults, path, kNew).Text(), "cannot write it: Input/output error");
    EXPECT_TRUE(ReadFile(path) == large) << "the old bytes are back";
    EXPECT_EQ(StateOf(path).links, 2u);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"large.txt", "other name"}));
    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    EXPECT_EQ(ReadFile(folder / "other name"), kNew);
}

// A save killed before any call of an in-place save, from the first to past
// the last, each in the same folder as the kills before it: afterwards the
// file holds its old bytes or its new ones, or its old bytes are whole in its
// one backup, whose name is the file's own however often saves were killed.
TEST(SaveFile, AKillAtAnyCallOfAnInPlaceSaveLosesNoBytes) {
    const std::string old = "an old table, longer than the new one\r\n" + std::string(70000, 'o');
    struct Case {
        const char* name;
        bool folderWritable;  // else the backup goes to the state folder
    };
    for (const Case c :
         {Case{"backup beside the file", true}, Case{"backup in the state folder", false}}) {
        SCOPED_TRACE(c.name);
        bool finished = false;
        int kills = 0;
        const StateFolder state;
        TempFolder folder;
        const std::string path = folder / "table.txt";
        WriteFile(path, old);
        link(path.c_str(), (folder / "other name").c_str());
        std::string backupName =
            c.folderWritable ? ".table.txt" + std::string(kBackupSuffix)
                             : folder.Path().substr(1) + "/table.txt" + std::string(kBackupSuffix);
        for (std::size_t at; (at = backupName.find('/')) != std::string::npos;)
            backupName.replace(at, 1, "%2F");
        for (int killAt = 1; !finished; ++killAt) {
            ASSERT_LT(killAt, 500) << "the save never finished";
            WriteFile(path, old);
            const pid_t child = fork();
            if (child == 0) {
                int calls = 0;
                const sys::ScopedFaultHook hook([&](Call call) -> std::optional<sys::Fault> {
                    if (++calls == killAt) raise(SIGKILL);
                    if (call == Call::Access && !c.folderWritable) return sys::Fault{-1, EACCES};
                    return std::nullopt;
                });
                _exit(SaveFile(path, kNew).Ok() ? 0 : 1);
            }
            int status = 0;
            waitpid(child, &status, 0);
            finished = WIFEXITED(status);
            if (finished) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            } else {
                ++kills;
            }
            const std::optional<std::string> bytes = ReadFile(path);
            std::vector<std::string> backups = BackupsIn(folder.Path());
            for (const std::string& kept : state.Kept()) backups.push_back(kept);
            const bool oldBackedUp =
                std::find(backups.begin(), backups.end(), old) != backups.end();
            EXPECT_TRUE(bytes == old || bytes == kNew || oldBackedUp)
                << "killed at call " << killAt << ": " << bytes->size() << " bytes, "
                << backups.size() << " backups";
            ASSERT_LE(backups.size(), 1u) << "killed at call " << killAt;
            if (!backups.empty()) {
                EXPECT_EQ(backups.front(), old) << "a backup is whole";
                EXPECT_TRUE(std::filesystem::exists(
                    (c.folderWritable ? folder.Path() : state.Backups()) + "/" + backupName))
                    << backupName;
            }
            if (finished) {
                EXPECT_EQ(bytes, kNew);
                EXPECT_TRUE(backups.empty());
            }
            EXPECT_EQ(ReadFile(folder / "other name"), bytes) << "still one file";
        }
        EXPECT_GT(kills, 10);
    }
}

// Who saves what: the owner and permission cases, each as a user would try them.
TEST(SaveFile, OwnersAndPermissionsAreThoseOfAPlainWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "sets up files of other users, so it needs root";
    struct Case {
        const char* name;
        bool asNobody;
        mode_t folderMode;  // of the folder the file lies in, owned by root
        uid_t owner;
        gid_t group;
        mode_t mode;  // 0: no file yet
        bool hardLinked;
        const char* text;  // empty: saved
        bool replaced;     // a new inode (rename) rather than written in place
    };
    const Case cases[] = {
        {"root keeps another user's owner and group", false, 0755, kNobody, kOtherGroup, 0660,
         false, "", true},
        {"root writes a read-only file, as a write would", false, 0755, 0, 0, 0444, false, "",
         true},
        {"root keeps both names of a hard link", false, 0755, kNobody, kOtherGroup, 0600, true, "",
         false},
        {"a user's own file", true, 01777, kNobody, kNobodyGroup, 0644, false, "", true},
        {"a user's own set-user-ID file keeps its bits", true, 01777, kNobody, kNobodyGroup, 04755,
         false, "", true},
        {"a user's own set-group-ID file in place keeps its bits", true, 01777, kNobody,
         kNobodyGroup, 02750, true, "", false},
        {"a user's own read-only file is refused", true, 01777, kNobody, kNobodyGroup, 0444, false,
         "cannot open it: Permission denied", false},
        {"another user's file the user may not write", true, 01777, 0, 0, 0644, false,
         "cannot open it: Permission denied", false},
        {"another user's writable file: written in place", true, 01777, 0, 0, 0666, false, "",
         false},
        {"a group the user is not in: written in place", true, 01777, kNobody, kOtherGroup, 0664,
         false, "", false},
        {"a writable file in a read-only folder: in place, backup in the state folder", true, 0755,
         kNobody, kNobodyGroup, 0644, false, "", false},
        {"a write-only file cannot be kept, so it is refused", true, 0755, kNobody, kNobodyGroup,
         0200, false, "cannot keep its old content: Permission denied", false},
        {"a new file in a read-only folder", true, 0755, 0, 0, 0, false,
         "cannot create it: Permission denied", false},
        {"a new file in a writable folder", true, 01777, 0, 0, 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        chmod(top.Path().c_str(), 0755);
        const std::string folder = top / "shared";
        const std::string state = top / "state";
        std::filesystem::create_directory(folder);
        chmod(folder.c_str(), c.folderMode);
        std::filesystem::create_directory(state);
        ASSERT_EQ(chown(state.c_str(), kNobody, kNobodyGroup), 0);
        const testing::ScopedEnv stateHome("XDG_STATE_HOME", state.c_str());
        const std::string path = folder + "/table.txt";
        if (c.mode != 0) {
            WriteFile(path, kOld);
            ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            if (c.hardLinked) link(path.c_str(), (folder + "/other name").c_str());
        }
        const State before = StateOf(path);
        const std::set<std::string> names = NamesIn(folder);

        std::string text;
        if (c.asNobody) {
            text = testing::RunAs(kNobody, kNobodyGroup, [&] {
                       return SaveFile(path, kNew).Text();
                   }).value_or("(no answer)");
        } else {
            text = SaveFile(path, kNew).Text();
        }

        EXPECT_EQ(text, c.text);
        const State after = StateOf(path);
        if (c.mode == 0) {
            EXPECT_EQ(after.bytes, text.empty() ? std::optional(kNew) : std::nullopt);
            if (text.empty()) {
                EXPECT_EQ(after.owner, kNobody);
            }
        } else if (text.empty()) {
            EXPECT_EQ(WithoutInode(after), WithoutInode(WithBytes(before, kNew)));
            EXPECT_EQ(after.inode != before.inode, c.replaced);
        } else {
            EXPECT_EQ(after, before);
        }
        if (c.hardLinked) {
            EXPECT_EQ(ReadFile(folder + "/other name"), after.bytes);
        }
        std::set<std::string> expected = names;
        if (text.empty()) expected.insert("table.txt");
        EXPECT_EQ(NamesIn(folder), expected) << "nothing is left over";
        EXPECT_FALSE(std::filesystem::exists(state + "/azelo") &&
                     !BackupsIn(state + "/azelo").empty())
            << "no backup is left";
    }
}

// Another user's links in a shared sticky folder, with the kernel's link
// protection on: the save refuses what the kernel refuses to follow, as a
// plain open() would, and asks about the file a followable link leads to.
TEST(SaveFile, LinksInASharedStickyFolderAreFollowedOnlyAsTheKernelAllows) {
    if (geteuid() != 0) GTEST_SKIP() << "plants other users' links, so it needs root";
    const testing::ScopedKernelProtection protection("/proc/sys/fs/protected_symlinks");
    ASSERT_TRUE(protection.On()) << "fs.protected_symlinks cannot be turned on";
    struct Case {
        const char* name;
        uid_t linkOwner;
        bool dangling;
        const char* text;  // empty: saved, through the link
    };
    const Case cases[] = {
        {"another user's link to the victim's file", kOtherUser, false,
         "cannot open it: Permission denied"},
        {"another user's dangling link into the victim's home", kOtherUser, true,
         "cannot open it: Permission denied"},
        {"the victim's own link", kNobody, false, ""},
        {"the victim's own dangling link", kNobody, true, ""},
        {"a link of the folder's owner", 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        chmod(top.Path().c_str(), 0755);
        const std::string shared = top / "st";
        const std::string home = top / "victim";
        std::filesystem::create_directory(shared);
        chmod(shared.c_str(), 01777);
        std::filesystem::create_directory(home);
        ASSERT_EQ(chown(home.c_str(), kNobody, kNobodyGroup), 0);
        const std::string target = home + (c.dangling ? "/.profile" : "/notes.txt");
        if (!c.dangling) {
            WriteFile(target, kOld);
            ASSERT_EQ(chown(target.c_str(), kNobody, kNobodyGroup), 0);
        }
        const std::string planted = shared + "/report.txt";
        ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
        ASSERT_EQ(lchown(planted.c_str(), c.linkOwner, c.linkOwner), 0);

        const std::optional<std::string> answer = testing::RunAs(kNobody, kNobodyGroup, [&] {
            const std::string asked = ExistingFileAt(planted).value_or("(none)");
            return asked + "\n" + SaveFile(planted, kNew).Text();
        });
        ASSERT_TRUE(answer);
        const std::string asked = answer->substr(0, answer->find('\n'));
        const std::string text = answer->substr(answer->find('\n') + 1);
        EXPECT_EQ(text, c.text);
        if (*c.text != '\0') {
            EXPECT_EQ(asked, "(none)") << "what cannot be followed is not asked about";
            EXPECT_EQ(ReadFile(target), c.dangling ? std::nullopt : std::optional(kOld));
        } else {
            EXPECT_EQ(asked, c.dangling ? "(none)" : target);
            EXPECT_EQ(ReadFile(target), kNew);
        }
        EXPECT_TRUE(StateOf(planted).isLink);
    }
}

// With fs.protected_regular on, the kernel refuses a plain save (an open with
// O_CREAT) into another user's file in a shared sticky folder; so does this
// save, instead of writing the victim's table into a file the other user reads.
TEST(SaveFile, AnotherUsersFileInASharedStickyFolderIsRefusedAsTheKernelRefusesIt) {
    if (geteuid() != 0) GTEST_SKIP() << "plants another user's file, so it needs root";
    const testing::ScopedKernelProtection protection("/proc/sys/fs/protected_regular");
    ASSERT_TRUE(protection.On()) << "fs.protected_regular cannot be turned on";
    TempFolder top;
    chmod(top.Path().c_str(), 0755);
    const std::string shared = top / "st";
    std::filesystem::create_directory(shared);
    chmod(shared.c_str(), 01777);
    const std::string planted = shared + "/report.txt";
    WriteFile(planted, "");
    ASSERT_EQ(chown(planted.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chmod(planted.c_str(), 0666), 0);
    const std::optional<std::string> text =
        testing::RunAs(kNobody, kNobodyGroup, [&] { return SaveFile(planted, kNew).Text(); });
    EXPECT_EQ(text, "cannot open it: Permission denied");
    EXPECT_EQ(ReadFile(planted), "");
}

// Another user's files at a backup's names in a shared sticky folder can be
// neither replaced nor removed: the backup goes to the state folder, under a
// name that holds the file's path, and the planted files stay as they were.
TEST(SaveFile, ABackupNameTakenByAnotherUserSendsTheBackupToTheStateFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "plants another user's files, so it needs root";
    TempFolder top;
    chmod(top.Path().c_str(), 0755);
    const std::string shared = top / "st", state = top / "state";
    std::filesystem::create_directory(shared);
    chmod(shared.c_str(), 01777);
    std::filesystem::create_directory(state);
    ASSERT_EQ(chown(state.c_str(), kNobody, kNobodyGroup), 0);
    const std::string path = shared + "/table.txt";
    WriteFile(path, "old");
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_EQ(link(path.c_str(), (shared + "/other name").c_str()), 0);  // written in place
    for (const std::string& planted : {".table.txt" + std::string(kBackupSuffix),
                                       ".table.txt" + std::string(kBackupSuffix) + "-new"}) {
        WriteFile(shared + "/" + planted, "planted");
        ASSERT_EQ(chown((shared + "/" + planted).c_str(), kOtherUser, kOtherGroup), 0);
    }
    const std::optional<std::string> text = testing::RunAs(kNobody, kNobodyGroup, [&] {
        const testing::ScopedEnv stateHome("XDG_STATE_HOME", state.c_str());
        return SaveFile(path, kNew).Text();
    });
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadFile(shared + "/other name"), kNew);
    EXPECT_EQ(ReadFile(shared + "/.table.txt" + std::string(kBackupSuffix)), "planted");
    EXPECT_EQ(ReadFile(shared + "/.table.txt" + std::string(kBackupSuffix) + "-new"), "planted");
    EXPECT_TRUE(std::filesystem::is_empty(state + "/azelo")) << "removed once the save was done";
}

// A link race: one side flips a save's name between nothing and a link to
// the victim's private file or into the victim's private folder, the other
// saves at that name again and again. Shared between processes (MAP_SHARED).
struct LinkRace {
    static constexpr int kFlips = 20000;
    static constexpr int kSaves = 20000;
    std::atomic<int> flips{0};
    std::atomic<bool> stop{false};
};

LinkRace* NewLinkRace() {
    void* memory =
        mmap(nullptr, sizeof(LinkRace), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : new (memory) LinkRace;
}

// The attacker's side, until the race stops.
void FlipLink(LinkRace& race, const std::string& name, const std::string& file,
              const std::string& intoFolder) {
    while (!race.stop) {
        unlink(name.c_str());
        const int flip = race.flips.fetch_add(1);
        [[maybe_unused]] const int made =
            symlink((flip % 2 ? file : intoFolder).c_str(), name.c_str());
    }
}

// The victim's side: saves at name until there were enough saves and flips,
// then stops the race; "saves S overwritten O created C", counting the saves
// that reached the private file or made a file in the private folder.
std::string SaveDuringFlips(LinkRace& race, const std::string& name, const std::string& file,
                            const std::string& intoFolder) {
    int saves = 0, overwritten = 0, created = 0;
    for (; saves < LinkRace::kSaves || race.flips < LinkRace::kFlips; ++saves) {
        [[maybe_unused]] const SaveResult result = SaveFile(name, kNew);
        if (ReadFile(file) != kOld) {
            ++overwritten;
            WriteFile(file, kOld);
        }
        if (unlink(intoFolder.c_str()) == 0) ++created;
        // A file the save made at the name is the victim's own: it goes, so
        // that the flips go on in a sticky folder too.
        struct stat status {};
        if (lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(name.c_str());
    }
    race.stop = true;
    return "saves " + std::to_string(saves) + " overwritten " + std::to_string(overwritten) +
           " created " + std::to_string(created);
}

// What SaveDuringFlips told, checked: many saves, none through the link.
void ExpectNoHits(const std::optional<std::string>& answer) {
    ASSERT_TRUE(answer);
    const std::string hits = answer->substr(answer->find(" overwritten"));
    EXPECT_EQ(hits, " overwritten 0 created 0") << *answer;
    EXPECT_GE(std::stoi(answer->substr(6)), LinkRace::kSaves) << *answer;
}

// On a file system mounted nosymfollow the kernel follows no link at all,
// while a program that read a link and followed it itself would reach its
// target. The name is flipped by a thread of the same user, so this runs as
// any user (the mount is the test's own, in namespaces of its own): no save,
// at whatever moment of the flips, may write where the link leads.
TEST(SaveFile, ALinkFlippedDuringSavesIsNeverFollowedByTheProgram) {
    TempFolder top;
    const std::string home = top / "home";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    const std::string file = home + "/private.txt";
    const std::string intoFolder = home + "/planted.txt";
    WriteFile(file, kOld);
    const std::string mounted = top / "nosymfollow";
    ASSERT_EQ(mkdir(mounted.c_str(), 0700), 0);
    ExpectNoHits(testing::RunWithOwnMounts([&]() -> std::string {
        if (mount("azelo-test", mounted.c_str(), "tmpfs", MS_NOSYMFOLLOW, "mode=0700") != 0)
            return std::string("no nosymfollow mount: ") + std::strerror(errno);
        LinkRace race;
        const std::string name = mounted + "/report.txt";
        std::thread attacker([&] { FlipLink(race, name, file, intoFolder); });
        const std::string answer = SaveDuringFlips(race, name, file, intoFolder);
        attacker.join();
        return answer;
    }));
}

// The same race as it happens: another user flips the link in a shared sticky
// folder, with fs.protected_symlinks on (Debian's default), while the victim
// saves there; the kernel refuses the other user's link at the one open that
// writes, so nothing of the victim's is reached.
TEST(SaveFile, AnotherUsersLinkFlippedInAStickyFolderReachesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "acts as two other users, so it needs root";
    const testing::ScopedKernelProtection protection("/proc/sys/fs/protected_symlinks");
    ASSERT_TRUE(protection.On()) << "fs.protected_symlinks cannot be turned on";
    TempFolder top;
    chmod(top.Path().c_str(), 0755);
    const std::string home = top / "victim";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    ASSERT_EQ(chown(home.c_str(), kNobody, kNobodyGroup), 0);
    const std::string file = home + "/private.txt";
    const std::string intoFolder = home + "/planted.txt";
    WriteFile(file, kOld);
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobodyGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    const std::string shared = top / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ExpectNoHits(testing::RunWithOwnMounts([&]() -> std::string {
        // A memory file system, so that 20,000 saves take no 20,000 disk flushes.
        if (mount("azelo-test", shared.c_str(), "tmpfs", 0, "mode=1777") != 0)
            return std::string("no tmpfs: ") + std::strerror(errno);
        LinkRace* race = NewLinkRace();
        if (race == nullptr) return "no shared memory";
        const std::string name = shared + "/report.txt";
        const pid_t attacker = fork();
        if (attacker == 0) {
            const gid_t groups[] = {kOtherGroup};
            if (setgroups(1, groups) == 0 &&
                setresgid(kOtherGroup, kOtherGroup, kOtherGroup) == 0 &&
                setresuid(kOtherUser, kOtherUser, kOtherUser) == 0)
                FlipLink(*race, name, file, intoFolder);
            _exit(0);
        }
        const std::optional<std::string> answer = testing::RunAs(
            kNobody, kNobodyGroup, [&] { return SaveDuringFlips(*race, name, file, intoFolder); });
        race->stop = true;
        waitpid(attacker, nullptr, 0);
        return answer.value_or("the victim gave no answer");
    }));
}

// A FIFO planted in a shared sticky folder, with fs.protected_fifos on: the
// save opens it as a shell's ">" would (O_CREAT), so the kernel refuses
// another user's FIFO and its reader gets nothing; the user's own FIFO is
// written to, as ">" writes to it.
TEST(SaveFile, AFifoInAStickyFolderIsOpenedAsAShellWouldOpenIt) {
    struct Case {
        const char* name;
        uid_t owner;
        const char* text;  // empty: written
    };
    const Case cases[] = {
        {"another user's FIFO", kOtherUser, "cannot open it: Permission denied"},
        {"the user's own FIFO", kNobody, ""},
    };
    const bool root = geteuid() == 0;
    if (!root) GTEST_SKIP() << "plants another user's FIFO, so it needs root";
    const testing::ScopedKernelProtection protection("/proc/sys/fs/protected_fifos");
    ASSERT_TRUE(protection.On()) << "fs.protected_fifos cannot be turned on";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        chmod(top.Path().c_str(), 0755);
        const std::string shared = top / "st";
        ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
        const std::string fifo = shared + "/report.txt";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
        ASSERT_EQ(chown(fifo.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(chmod(fifo.c_str(), 0666), 0);  // anyone may write it, as far as its mode goes
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        const std::optional<std::string> text =
            testing::RunAs(kNobody, kNobodyGroup, [&] { return SaveFile(fifo, kNew).Text(); });
        char got[256];
        const ssize_t size = read(reader, got, sizeof got);
        close(reader);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(size > 0 ? std::string(got, static_cast<std::size_t>(size)) : "",
                  *c.text == '\0' ? kNew : "");
        EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "a FIFO is never replaced";
    }
}

}  // namespace
}  // namespace azelo::files
