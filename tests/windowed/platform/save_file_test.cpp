// Saving over real files, checked the way a user would check afterwards: the
// bytes, mode, owner, group, link count, links still being links, and nothing
// left over in the folder. Failures come from the system-call seam; the
// permission cases run as an unprivileged user in a child process.
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "tests/support/test_support.hpp"
#include "windowed/platform/files.hpp"
#include "windowed/platform/system_calls.hpp"

namespace azelo::win {
namespace {

using sys::Call;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// The uid and gid AsNobody drops to. Files handed to this pair belong to the child that saves
// them, and files left to root belong to somebody else.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNobodyGroup = 65534;
constexpr gid_t kOtherGroup = 4242;  // a group nobody is no member of
// The two texts differ in length, 10 bytes against 28, so a file that was half overwritten, or put
// back without being cut to its old size, equals neither.
const std::string kOld = "old line\r\n";
const std::string kNew = "new line one\r\nnew line two\r\n";

// What a user sees of one name.
struct State {
    // Without a value when stat cannot reach a file under the name, which keeps a missing file
    // apart from one of zero bytes.
    std::optional<std::string> bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    // Tells the two ways of saving apart: a rename brings in another inode, writing in place keeps
    // the old one.
    ino_t inode = 0;
    bool isLink = false;
    // The inode takes part in the comparison, so states on either side of a replacement must both
    // have it cleared first.
    bool operator==(const State&) const = default;
};

// Used by EXPECT_EQ to print a mismatch. The mode goes out in octal, and std::dec follows because
// the stream would otherwise print the owner and group in octal too. The inode is not printed.
std::ostream& operator<<(std::ostream& out, const State& s) {
    return out << (s.bytes ? '"' + *s.bytes + '"' : std::string("(none)")) << " mode " << std::oct
               << s.mode << std::dec << " " << s.owner << ":" << s.group << " links " << s.links
               << (s.isLink ? " symlink" : "");
}

// lstat looks at the name itself and stat at what it leads to, so isLink describes the name while
// the other fields describe the target. A dangling link gives isLink true and defaults for the
// rest.
State StateOf(const std::string& path) {
    State state;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) state.isLink = S_ISLNK(status.st_mode);
    if (stat(path.c_str(), &status) != 0) return state;
    state.bytes = ReadFile(path);
    // Drops the file type and keeps the permission, set-ID and sticky bits: a regular file's
    // 0103750 becomes 03750.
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
    // A state from here matches a real one only after that one has passed through WithoutInode,
    // since a real inode number is not 0.
    state.inode = 0;
    return state;
}
State WithoutInode(State state) {
    state.inode = 0;
    return state;
}

// Hidden names are listed too, so a temporary file left behind shows up. Folders are named but not
// entered.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The access ACL as comma-separated text, for comparing before and after. Failure gives an empty
// string, and both the ACL and its text come from the library and go back through acl_free.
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
    // A value longer than the 64 bytes makes getxattr fail, which reads here like a missing
    // attribute. The value has no terminating zero, so the string is built from the returned size.
    const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "" : std::string(value, static_cast<std::size_t>(size));
}

// Counts the seam's calls and makes chosen ones fail: the nth call of a kind.
class Faults {
  public:
    // nth counts from 1 for each kind of call separately. Planning the same call and number twice
    // keeps the later plan, and returning the object lets plans be chained.
    Faults& Fail(Call call, int nth, int error, long result = -1) {
        planned_[{call, nth}] = sys::Fault{result, error};
        return *this;
    }
    std::optional<sys::Fault> operator()(Call call) {
        // Counting comes before the lookup, so the first call of a kind is number 1. A planned
        // fault hits that one call: with Write 1 planned, a retry arrives as Write 2 and goes
        // through.
        const int nth = ++counts_[call];
        const auto planned = planned_.find({call, nth});
        if (planned == planned_.end()) return std::nullopt;
        return planned->second;
    }
    int Count(Call call) const {
        // Uses find because operator[] would add an entry, which a const method cannot do. A kind
        // that was not called counts as 0.
        const auto count = counts_.find(call);
        return count == counts_.end() ? 0 : count->second;
    }

  private:
    std::map<std::pair<Call, int>, sys::Fault> planned_;
    std::map<Call, int> counts_;
};

// The hook lives for this one save, so what the test reads afterwards meets no faults. It refers
// to the caller's object, whose counts can therefore be read once the save is over.
SaveResult SaveWith(Faults& faults, const std::string& path, const std::string& content) {
    const sys::ScopedFaultHook hook([&faults](Call call) { return faults(call); });
    return SaveFile(path, content);
}

const char* NameOf(Call call) {
    // There is no default label, so a compiler can warn when a Call value is added without a name
    // here.
    switch (call) {
        case Call::Open:
            return "open";
        case Call::Write:
            return "write";
        case Call::Fsync:
            return "fsync";
        case Call::Rename:
            return "rename";
        case Call::Link:
            return "link";
        case Call::Fchown:
            return "fchown";
        case Call::Close:
            return "close";
    }
    return "?";
}

// What a save of one kind of file starts from.
struct Subject {
    const char* name;
    std::function<void(const TempFolder&)> setUp;  // makes folder/"table.txt" and more
    bool hardLinked;                               // "other name" is a second name of it
};

// The order matters: FailuresNameTheStepAndTheReason picks subjects by index, so new ones belong
// at the end.
const Subject kSubjects[] = {
    {"a plain file, replaced by rename",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         // Set with chmod because a mode given at creation would be cut by the umask.
         chmod((f / "table.txt").c_str(), 0640);
     },
     false},
    {"a set-group-ID file with a sticky bit",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         // 03750 is set-group-ID (02000) and sticky (01000) over 0750. A change of owner can clear
         // the set-group-ID bit, so a save that sets the mode too early would show up here.
         chmod((f / "table.txt").c_str(), 03750);
     },
     false},
    {"a hard-linked file, written in place",
     [](const TempFolder& f) {
         WriteFile(f / "table.txt", kOld);
         // A rename would give table.txt a new inode and leave the other name on the old content,
         // hence the writing in place.
         link((f / "table.txt").c_str(), (f / "other name").c_str());
     },
     true},
    {"a file made anew", [](const TempFolder&) {}, false},
    {"a link to a file",
     [](const TempFolder& f) {
         WriteFile(f / "real.txt", kOld);
         // The target is relative to the folder the link lies in. The link itself must survive,
         // which the comparison of isLink checks.
         symlink("real.txt", (f / "table.txt").c_str());
     },
     false},
};

// Every single failure of every call a save makes leaves either the old file
// or the new one, whole, with everything else about it as it was.
TEST(SaveFile, AnyFailingCallLeavesTheOldFileOrTheNewOneWhole) {
    const Call calls[] = {Call::Open, Call::Write,  Call::Fsync, Call::Rename,
                          Call::Link, Call::Fchown, Call::Close};
    struct Injected {
        int error;
        long result;
    };
    // A plain I/O error, an operation the file system lacks, an interruption that may be retried,
    // and a write that reports no error but takes no bytes.
    const Injected kinds[] = {{EIO, -1}, {EOPNOTSUPP, -1}, {EINTR, -1}, {0, 0}};
    for (const Subject& subject : kSubjects) {
        // A run without faults counts how often a good save of this subject makes each call. Those
        // counts bound nth below, so the sweep follows SaveFile when its calls change.
        Faults counting;
        {
            TempFolder folder;
            subject.setUp(folder);
            ASSERT_TRUE(SaveWith(counting, folder / "table.txt", kNew).Ok()) << subject.name;
        }
        for (const Call call : calls) {
            for (int nth = 1; nth <= counting.Count(call); ++nth) {
                for (const Injected& kind : kinds) {
                    if (kind.result == 0 && call != Call::Write) continue;  // only write gives 0
                    SCOPED_TRACE(std::string(subject.name) + ": " + NameOf(call) + " #" +
                                 std::to_string(nth) + " gives " + std::to_string(kind.result) +
                                 " errno " + std::to_string(kind.error));
                    // Made afresh for each fault, because the save before may have replaced the
                    // file or changed its bytes.
                    TempFolder folder;
                    subject.setUp(folder);
                    const std::string path = folder / "table.txt";
                    const State before = StateOf(path);
                    const std::set<std::string> names = NamesIn(folder.Path());

                    Faults faults;
                    faults.Fail(call, nth, kind.error, kind.result);
                    const SaveResult result = SaveWith(faults, path, kNew);

                    const State after = StateOf(path);
                    // A fault does not have to end in failure, since a retry or another way of
                    // saving may succeed. The test leaves that open and demands that the reported
                    // result agrees with the bytes on disk.
                    if (result.Ok()) {
                        EXPECT_EQ(after.bytes, kNew);
                    } else {
                        EXPECT_EQ(after.bytes, before.bytes) << result.Text();
                        EXPECT_FALSE(result.Step().empty()) << result.Text();
                    }
                    // A file made anew has no earlier mode, owner or link count to compare with.
                    if (before.bytes) {
                        // Bytes were checked above, and a save may replace or overwrite, so both
                        // are blanked on both sides. Mode, owner, group, link count and being a
                        // link remain to be compared.
                        EXPECT_EQ(WithoutInode(WithBytes(after, "")),
                                  WithoutInode(WithBytes(before, "")));
                    }
                    std::set<std::string> expected = names;
                    // Changes the set only for the subject that starts without a file; elsewhere
                    // the name is in it already.
                    if (result.Ok()) expected.insert("table.txt");
                    EXPECT_EQ(NamesIn(folder.Path()), expected) << "nothing is left over";
                    if (subject.hardLinked) {
                        EXPECT_EQ(ReadFile(folder / "other name"), after.bytes);
                    }
                }
            }
        }
    }
}

TEST(SaveFile, FailuresNameTheStepAndTheReason) {
    struct Case {
        const char* name;
        int subject;  // into kSubjects: 0 plain, 2 hard-linked, 3 new
        Call call;
        // Depends on the order in which SaveFile makes its calls. For the plain file, Open 1 opens
        // the file itself and Open 2 asks for an unnamed one; for the hard-linked file, Open 2
        // belongs to keeping the old bytes. A change of that order means new numbers here.
        int nth;
        int error;
        long result;
        const char* text;  // empty: the save succeeds
        bool replaced;     // the file is another inode afterwards
    };
    // The replaced column shows which fallback ran. Refusing Fchown ends with writing in place, so
    // the inode stays; refusing the unnamed file still ends in a rename, so it changes. A write
    // giving 0 with errno 0 is expected to be reported as an input/output error.
    const Case cases[] = {
        {"refused at opening", 0, Call::Open, 1, EACCES, -1, "cannot open it: Permission denied",
         false},
        {"a write that makes no progress", 0, Call::Write, 1, 0, 0,
         "cannot write it: Input/output error", false},
        {"an interrupted write is retried", 0, Call::Write, 1, EINTR, -1, "", true},
        {"a flush that fails", 0, Call::Fsync, 1, EIO, -1, "cannot write it: Input/output error",
         false},
        {"the rename", 0, Call::Rename, 1, EACCES, -1, "cannot replace it: Permission denied",
         false},
        {"an owner that cannot be given: in place", 0, Call::Fchown, 1, EPERM, -1, "", false},
        {"no unnamed files: a hidden name", 0, Call::Open, 2, EOPNOTSUPP, -1, "", true},
        {"no link for an unnamed file: in place", 0, Call::Link, 1, EPERM, -1, "", false},
        {"a full disk in place puts the old bytes back", 2, Call::Write, 1, ENOSPC, -1,
         "cannot write it: No space left on device", false},
        {"a flush in place that fails", 2, Call::Fsync, 1, EIO, -1,
         "cannot write it: Input/output error", false},
        {"the old bytes cannot be read", 2, Call::Open, 2, EACCES, -1,
         "cannot keep its old content: Permission denied", false},
        {"a new file in a folder that refuses it", 3, Call::Open, 1, EACCES, -1,
         "cannot create it: Permission denied", false},
        {"a new file that cannot be linked in", 3, Call::Link, 1, ENOSPC, -1,
         "cannot create it: No space left on device", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        kSubjects[c.subject].setUp(folder);
        const std::string path = folder / "table.txt";
        const State before = StateOf(path);
        Faults faults;
        faults.Fail(c.call, c.nth, c.error, c.result);
        const SaveResult result = SaveWith(faults, path, kNew);
        // Text is empty after success, so this one comparison settles both whether the save
        // succeeded and what it said.
        EXPECT_EQ(result.Text(), c.text);
        const State after = StateOf(path);
        EXPECT_EQ(after.bytes, result.Ok() ? std::optional(kNew) : before.bytes);
        // The inode is compared only after a save over an existing file; a new file has no earlier
        // one.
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
    // Two links in a row: chain leads to first, and first to elsewhere/real.txt. Both must still
    // be links after the save.
    symlink("first", (folder / "chain").c_str());
    EXPECT_TRUE(SaveFile(folder / "chain", kNew).Ok());
    EXPECT_EQ(ReadFile(real), kNew);
    EXPECT_TRUE(StateOf(folder / "chain").isLink);
    EXPECT_TRUE(StateOf(folder / "first").isLink);

    // A dangling link: its target is made, the link stays.
    symlink("elsewhere/made.txt", (folder / "dangling").c_str());
    EXPECT_TRUE(SaveFile(folder / "dangling", kNew).Ok());
    EXPECT_TRUE(StateOf(folder / "dangling").isLink);
    EXPECT_EQ(ReadFile(folder / "elsewhere/made.txt"), kNew);

    // A loop is refused and left as it is.
    symlink("loop-b", (folder / "loop-a").c_str());
    symlink("loop-a", (folder / "loop-b").c_str());
    // The loop has no file at its end, so the error must come from following the links, before
    // anything is created.
    EXPECT_EQ(SaveFile(folder / "loop-a", kNew).Text(),
              "cannot follow its link: Too many levels of symbolic links");
    EXPECT_TRUE(StateOf(folder / "loop-a").isLink);
    EXPECT_TRUE(StateOf(folder / "loop-b").isLink);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"elsewhere", "first", "chain",
                                                             "dangling", "loop-a", "loop-b"}));
}

TEST(SaveFile, NamesUpToTheSystemsLimitSave) {
    TempFolder folder;
    // 255 bytes is the longest name Linux file systems commonly take. A temporary name made by
    // lengthening this one would not fit, so the save needs a name of its own.
    const std::string longest = folder / std::string(255, 'n');
    WriteFile(longest, kOld);
    EXPECT_TRUE(SaveFile(longest, kNew).Ok());
    EXPECT_EQ(ReadFile(longest), kNew);
    const std::string fresh = folder / std::string(254, 'f');
    EXPECT_TRUE(SaveFile(fresh, kNew).Ok());
    // One byte over the limit. No such file can exist, so the refusal is worded as a failed
    // creation.
    EXPECT_EQ(SaveFile(folder / std::string(256, 'n'), kNew).Text(),
              "cannot create it: File name too long");
    // The two saved files and nothing from the refused save.
    EXPECT_EQ(NamesIn(folder.Path()).size(), 2u);
}

TEST(SaveFile, WhatAKilledSaveLeftIsRemovedByTheNext) {
    TempFolder folder;
    const std::string path = folder / "table.txt";
    WriteFile(path, kOld);
    // Plays the part of a killed save. It works because TemporaryNameFor gives the same name for
    // the same path, which also lets the next save find the leftover.
    WriteFile(TemporaryNameFor(path), "half a table");
    // Only the length is compared: 7 characters of prefix and 16 more, however long the file's own
    // name is.
    EXPECT_EQ(TemporaryNameFor(path).size(), (folder / ".azelo-0123456789abcdef").size());
    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"table.txt"});

    // Also when the file system has no unnamed files.
    WriteFile(TemporaryNameFor(path), "half a table");
    Faults noUnnamed;
    // Open 2 is the request for an unnamed file. Refusing it sends the save to the hidden name,
    // where the leftover already lies. kOld is saved this time because the file now holds kNew.
    noUnnamed.Fail(Call::Open, 2, EOPNOTSUPP);
    EXPECT_TRUE(SaveWith(noUnnamed, path, kOld).Ok());
    EXPECT_EQ(ReadFile(path), kOld);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"table.txt"});
}

TEST(SaveFile, AclsAndExtendedAttributesAreKept) {
    TempFolder folder;
    const std::string path = folder / "table.txt";
    WriteFile(path, kOld);
    // With a mask present, the group bits of the mode show the mask, so this file reads as 0660
    // although its group entry is r--. The mode alone would not reveal a lost ACL.
    acl_t acl = acl_from_text("u::rw-,u:1234:r--,g::r--,m::rw-,o::---");
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0) << std::strerror(errno);
    acl_free(acl);
    // The length 4 leaves out the terminating zero, so XattrOf gives back exactly "kept".
    ASSERT_EQ(setxattr(path.c_str(), "user.comment", "kept", 4, 0), 0) << std::strerror(errno);
    const State before = StateOf(path);
    const std::string acls = AclOf(path);

    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    EXPECT_EQ(WithoutInode(StateOf(path)), WithoutInode(WithBytes(before, kNew)));
    // Shows that the ACL and the attribute were carried over to a new file and did not merely
    // survive an overwrite.
    EXPECT_NE(StateOf(path).inode, before.inode) << "replaced by rename";
    EXPECT_EQ(AclOf(path), acls);
    EXPECT_EQ(XattrOf(path, "user.comment"), "kept");
}

// Too large to keep in memory, the old content goes to an unnamed copy first.
TEST(SaveFile, ALargeFileOverwrittenInPlaceIsPutBackFromItsCopy) {
    TempFolder folder;
    const std::string path = folder / "large.txt";
    // 17 << 20 is 17,825,792 bytes. The marker put at the start makes the bytes that kNew would
    // overwrite differ from the rest, so content put back at a wrong offset is noticed.
    std::string large(17 << 20, 'x');
    large.replace(0, 5, "start");
    WriteFile(path, large);
    // The second name is what forces writing in place.
    link(path.c_str(), (folder / "other name").c_str());
    Faults faults;
    // Only the first flush fails, so a later one made while putting the old bytes back would go
    // through.
    faults.Fail(Call::Fsync, 1, EIO);
    EXPECT_EQ(SaveWith(faults, path, kNew).Text(), "cannot write it: Input/output error");
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print 17 MB.
    EXPECT_TRUE(ReadFile(path) == large) << "the old bytes are back";
    EXPECT_EQ(StateOf(path).links, 2u);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"large.txt", "other name"}));
    EXPECT_TRUE(SaveFile(path, kNew).Ok());
    EXPECT_EQ(ReadFile(folder / "other name"), kNew);
}

// Runs save in a child process as nobody (no groups but nobody's own) and
// hands back what it gave. Fails loudly when privileges cannot be dropped.
SaveResult AsNobody(const std::function<SaveResult()>& save) {
    // The child has its own memory, so the result comes back as text: "!" when privileges could
    // not be dropped, a lone newline for success, otherwise the step, a newline and the reason.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const gid_t groups[] = {kNobodyGroup};
        // Groups go first and the user last, because a process that has given up uid 0 may no
        // longer change its groups. The setres calls also set the saved ids, which could otherwise
        // be used to return.
        bool dropped = setgroups(1, groups) == 0 &&
                       setresgid(kNobodyGroup, kNobodyGroup, kNobodyGroup) == 0 &&
                       setresuid(kNobody, kNobody, kNobody) == 0;
        // Proves the drop: asking for uid 0 again has to be refused.
        dropped = dropped && geteuid() == kNobody && setresuid(0, 0, 0) != 0;
        std::string answer = dropped ? "" : "!";
        if (dropped) {
            const SaveResult result = save();
            answer = result.Ok() ? "\n" : result.Step() + '\n' + result.Reason();
        }
        [[maybe_unused]] const ssize_t sent = write(pipeFds[1], answer.data(), answer.size());
        // _exit leaves at once, so the child neither runs on into the remaining tests nor flushes
        // output buffers copied from the parent.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop below would wait for an
    // end of file that does not come.
    close(pipeFds[1]);
    std::string answer;
    char chunk[256];
    // Reads to the end before waitpid, so a long answer cannot leave the child blocked on a full
    // pipe while the parent waits for it.
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (answer == "!" || !WIFEXITED(status))
        ADD_FAILURE() << "could not drop privileges to uid " << kNobody;
    const std::size_t newline = answer.find('\n');
    // Catches both "!" and an empty answer, as neither holds a newline.
    if (newline == std::string::npos) return SaveResult::Failed("", "no answer from the child");
    if (answer == "\n") return SaveResult::Done();
    return SaveResult::Failed(answer.substr(0, newline), answer.substr(newline + 1));
}

// Who saves what: the owner and permission cases, each as a user would try them.
TEST(SaveFile, OwnersAndPermissionsAreThoseOfAPlainWrite) {
    ASSERT_EQ(geteuid(), 0u) << "these cases set up files of other users, so they need root; "
                                "each drops to uid 65534 itself where the case says so";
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
    // Replacing needs a folder the user may write and the right to give the new file its old owner
    // and group. In a sticky 01777 folder uid 65534 may rename over its own file but not over
    // root's, so root's 0666 file is written in place. The 0200 file could be written but not
    // read, so its old bytes could not be kept for putting back.
    const Case cases[] = {
        {"root keeps another user's owner and group", false, 0755, kNobody, kOtherGroup, 0660,
         false, "", true},
        {"root writes a read-only file, as a write would", false, 0755, 0, 0, 0444, false, "",
         true},
        {"root keeps both names of a hard link", false, 0755, kNobody, kOtherGroup, 0600, true, "",
         false},
        {"a user's own file", true, 01777, kNobody, kNobodyGroup, 0644, false, "", true},
        {"a user's own read-only file is refused", true, 01777, kNobody, kNobodyGroup, 0444, false,
         "cannot open it: Permission denied", false},
        {"another user's file the user may not write", true, 01777, 0, 0, 0644, false,
         "cannot open it: Permission denied", false},
        {"another user's writable file: written in place", true, 01777, 0, 0, 0666, false, "",
         false},
        {"a group the user is not in: written in place", true, 01777, kNobody, kOtherGroup, 0664,
         false, "", false},
        {"a writable file in a read-only folder: in place", true, 0755, kNobody, kNobodyGroup, 0644,
         false, "", false},
        {"a write-only file cannot be kept, so it is refused", true, 0755, kNobody, kNobodyGroup,
         0200, false, "cannot keep its old content: Permission denied", false},
        {"a new file in a read-only folder", true, 0755, 0, 0, 0, false,
         "cannot create it: Permission denied", false},
        {"a new file in a writable folder", true, 01777, 0, 0, 0, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        // The child must be able to pass through the top folder to reach the shared one.
        chmod(top.Path().c_str(), 0755);
        const std::string folder = top / "shared";
        std::filesystem::create_directory(folder);
        // A separate chmod, since the umask may cut the mode given when a folder is created.
        chmod(folder.c_str(), c.folderMode);
        const std::string path = folder + "/table.txt";
        if (c.mode != 0) {
            WriteFile(path, kOld);
            ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            if (c.hardLinked) link(path.c_str(), (folder + "/other name").c_str());
        }
        // Read by the test process as root, so even the 0200 file shows its bytes.
        const State before = StateOf(path);
        const std::set<std::string> names = NamesIn(folder);

        const SaveResult result =
            c.asNobody ? AsNobody([&] { return SaveFile(path, kNew); }) : SaveFile(path, kNew);

        EXPECT_EQ(result.Text(), c.text);
        const State after = StateOf(path);
        if (c.mode == 0) {
            EXPECT_EQ(after.bytes, result.Ok() ? std::optional(kNew) : std::nullopt);
            if (result.Ok()) {
                // The one new file expected to be saved is made by the child, so it must belong to
                // that uid.
                EXPECT_EQ(after.owner, kNobody);
            }
        } else if (result.Ok()) {
            EXPECT_EQ(WithoutInode(after), WithoutInode(WithBytes(before, kNew)));
            EXPECT_EQ(after.inode != before.inode, c.replaced);
        } else {
            // After a refusal the whole state must match, inode included: the file was neither
            // changed nor swapped.
            EXPECT_EQ(after, before);
        }
        if (c.hardLinked) {
            EXPECT_EQ(ReadFile(folder + "/other name"), after.bytes);
        }
        std::set<std::string> expected = names;
        if (result.Ok()) expected.insert("table.txt");
        EXPECT_EQ(NamesIn(folder), expected) << "nothing is left over";
    }
}

}  // namespace
}  // namespace azelo::win
