// Saving a file so that only its content changes, and no other user can turn
// the save against its owner. Every step works from descriptors: the kernel
// follows links as open() would, and what is written is the file it found.
#include "files/save_file.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "files/file_lock.hpp"
#include "files/paths.hpp"
#include "files/system_calls.hpp"

namespace azelo::files {
namespace {

constexpr int kNameTries = 8;  // random names tried before giving up on a folder
// A leftover younger than this may be a save that is just starting.
constexpr std::time_t kLeftoverAge = 60;
// Room kept in a backup's name for the prefix and suffix within NAME_MAX.
constexpr std::size_t kBackupNameStem = 200;
// How the name of a backup being made ends, after the backup's own name.
constexpr std::string_view kMakingSuffix = "-new";
// How long an in-place write waits for readers of the file to finish.
constexpr std::chrono::milliseconds kInPlaceLockWait{1000};

SaveResult Failed(std::string step, int error) {
    return SaveResult::Failed(std::move(step), std::strerror(error));
}

// Closes fd and keeps errno as the failure before it left it.
void CloseQuietly(int fd) {
    const int error = errno;
    sys::Close(fd);
    errno = error;
}

// A descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor() { Reset(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes it now; false, with errno, when the close reports a failure.
    bool Close() { return sys::Close(std::exchange(fd_, -1)) == 0; }

  private:
    void Reset() {
        if (fd_ >= 0) CloseQuietly(std::exchange(fd_, -1));
    }
    int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of content at the descriptor's offset. A write that makes no
// progress is an error, so a stuck file never makes this loop.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = sys::Write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Copies all of from (from offset 0) to to at its offset, a block at a time;
// the bytes copied in size.
bool CopyFrom(int from, int to, off_t& size) {
    char chunk[65536];
    for (size = 0;;) {
        const ssize_t got = sys::Pread(from, chunk, sizeof chunk, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(to, std::string_view(chunk, static_cast<std::size_t>(got)))) return false;
        size += got;
    }
}

// Copies all of from (from offset 0) to the start of to; the bytes copied in size.
bool CopyAll(int from, int to, off_t& size) {
    return sys::Lseek(to, 0, SEEK_SET) == 0 && CopyFrom(from, to, size);
}

// What a save writes: bytes in memory, or all of an open file, which is
// copied a block at a time so that its length costs no memory.
struct Content {
    std::string_view bytes;
    int fd = -1;  // the file to copy, when not -1
};

// Writes the content at the descriptor's offset; its length in size.
bool WriteContent(int to, const Content& content, off_t& size) {
    if (content.fd >= 0) return CopyFrom(content.fd, to, size);
    size = static_cast<off_t>(content.bytes.size());
    return WriteAll(to, content.bytes);
}

// Ends the file after size bytes and makes it durable.
bool TruncateAndSync(int fd, off_t size) {
    return sys::Ftruncate(fd, size) == 0 && sys::Fsync(fd) == 0;
}

// Makes the folder's names durable; the files are in place whatever this gives.
void SyncFolder(int folder) {
    if (const int fd = sys::OpenAt(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        sys::Fsync(fd);
        sys::Close(fd);
    }
}

// 16 random hex digits; false, with errno, when no randomness could be had.
bool RandomHex(std::string& hex) {
    unsigned char bytes[8];
    for (std::size_t got = 0; got < sizeof bytes;) {
        const ssize_t now = sys::GetRandom(bytes + got, sizeof bytes - got);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) return false;
        got += static_cast<std::size_t>(now);
    }
    char text[17];
    for (std::size_t i = 0; i < sizeof bytes; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
    hex.assign(text, 16);
    return true;
}

// Creates a file of a random name made by name(hex) in folder, never one that
// already exists, never through a link; -1 with errno when none can be made.
template <typename Name>
int CreateRandomName(int folder, Name&& name, int flags, mode_t mode, std::string& made) {
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string hex;
        if (!RandomHex(hex)) return -1;
        made = name(hex);
        const int fd = sys::OpenAt(folder, made.c_str(),
                                   flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string NewFileName(const std::string& hex) {
    return ".azelo-" + hex + std::string(kNewFileSuffix);
}

// A file of that name is a new file an earlier save of this user left when it
// was killed, and so may go, when all of these hold: it has the name only this
// program gives (".azelo-", 16 hex digits, kNewFileSuffix), it is a plain file
// with one link owned by this user, nobody has changed it for kLeftoverAge,
// and no save holds its lock (a save locks its new file from before the file
// has a name until it is renamed into place, and a killed save's lock is gone).
bool IsOwnLeftover(int folder, const std::string& name) {
    const std::size_t hexEnd = 7 + 16;
    if (name.size() != hexEnd + kNewFileSuffix.size() || !name.starts_with(".azelo-") ||
        !name.ends_with(kNewFileSuffix) || name.find_first_not_of("0123456789abcdef", 7) != hexEnd)
        return false;
    struct stat status {};
    if (sys::FstatAt(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || status.st_nlink != 1 || status.st_uid != geteuid() ||
        std::time(nullptr) - status.st_mtime < kLeftoverAge)
        return false;
    Descriptor fd(
        sys::OpenAt(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    return fd.Valid() && sys::Fstat(fd.Get(), &opened) == 0 && SameFile(opened, status) &&
           sys::Flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
}

void RemoveOwnLeftovers(int folder) {
    std::vector<std::string> names;
    if (sys::ListFolder(folder, names) != 0) return;
    for (const std::string& name : names)
        if (IsOwnLeftover(folder, name)) sys::UnlinkAt(folder, name.c_str(), 0);
}

// Where a save writes: the folder (an O_PATH descriptor) that holds the file,
// the file's name in it and its real path; its status when it exists.
struct Located {
    Descriptor folder;
    std::string name;
    std::string path;
    std::optional<struct stat> status;
};

SaveResult FailedToFind(int error) {
    if (error == ELOOP) return Failed("cannot follow its link", error);
    // Creating it would fail the same way: a missing folder, a name too long.
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG)
        return Failed("cannot create it", error);
    return Failed("cannot open it", error);
}

// The folder path names a file in, and the name's last part: where the name
// itself lies, before any link at it is followed.
std::optional<Located> OpenFolderOf(const std::string& path, SaveResult& failure) {
    Located where;
    where.path = path;
    where.name = BaseNameOf(path);
    if (where.name.empty()) {  // "folder/": the folder itself
        failure = Failed("cannot open it", EISDIR);
        return std::nullopt;
    }
    where.folder =
        Descriptor(sys::OpenAt(AT_FDCWD, FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!where.folder.Valid()) {
        failure = FailedToFind(errno);
        return std::nullopt;
    }
    return where;
}

// The real path of an open file, and its folder opened afresh, checked to
// hold that very file under that name; else why not. The path is the one the
// kernel gives for the descriptor: no link is read to find it.
std::optional<std::string> FindByDescriptor(int fd, const struct stat& status, Located& where) {
    std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = sys::ReadlinkAt(AT_FDCWD, self.c_str(), target.data(), target.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= target.size() || target[0] != '/')
        return "the file it leads to cannot be named (without /proc)";
    const std::string real(target.data(), static_cast<std::size_t>(size));
    Descriptor folder(
        sys::OpenAt(AT_FDCWD, FolderOf(real).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat there {};
    if (!folder.Valid() ||
        sys::FstatAt(folder.Get(), BaseNameOf(real).c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(there, status))
        return "it changed while it was being found";
    where.folder = std::move(folder);
    where.name = BaseNameOf(real);
    where.path = real;
    return std::nullopt;
}

// Opens the name for writing as a shell's ">" opens it, but without
// truncating: O_CREAT without O_EXCL, so the kernel follows every link and
// applies fs.protected_symlinks, protected_regular and protected_fifos at this
// very open; a dangling link's target is made, empty. Without waiting, so a
// pipe that nobody reads cannot hang the program.
Descriptor OpenAsShellWould(const Located& named, SaveResult& failure) {
    Descriptor fd(sys::OpenAt(named.folder.Get(), named.name.c_str(),
                              O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.Valid()) failure = FailedToFind(errno);
    return fd;
}

// Opens the located file again, by its name in its folder and never through a
// link, and checks that it is still the file that was found.
Descriptor Reopen(const Located& where, int flags, SaveResult& failure) {
    Descriptor fd(sys::OpenAt(where.folder.Get(), where.name.c_str(),
                              flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.Valid()) {
        failure = Failed("cannot open it", errno);
        return fd;
    }
    struct stat status {};
    if (sys::Fstat(fd.Get(), &status) != 0 || !SameFile(status, *where.status)) {
        failure = SaveResult::Failed("cannot open it", "it changed while it was being saved");
        return Descriptor();
    }
    return fd;
}

// A new file being written in a folder: unnamed where the file system
// allows, else under a random hidden name; locked while it is written.
struct NewFile {
    Descriptor fd;
    std::string hidden;  // its hidden name once it has one
};

bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool CreateNewFile(int folder, mode_t mode, NewFile& file) {
    RemoveOwnLeftovers(folder);
    file.fd = Descriptor(sys::OpenAt(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.fd.Valid()) {
        if (!UnnamedFilesUnsupported(errno)) return false;
        file.fd = Descriptor(CreateRandomName(folder, NewFileName, O_WRONLY, mode, file.hidden));
        if (!file.fd.Valid()) return false;
    }
    // The lock tells a later save that this file is no leftover; one that
    // cannot be had costs only that proof.
    sys::Flock(file.fd.Get(), LOCK_EX | LOCK_NB);
    return true;
}

// Gives an unnamed file a name in folder; never replaces anything there.
bool LinkUnnamed(int fd, int folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (sys::LinkAt(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc only a privileged process may link a descriptor.
    return errno == ENOENT && sys::LinkAt(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives the unnamed file a random hidden name.
bool NameUnnamed(int folder, NewFile& file) {
    for (int tries = 0; tries < kNameTries; ++tries) {
        std::string hex;
        if (!RandomHex(hex)) return false;
        file.hidden = NewFileName(hex);
        if (LinkUnnamed(file.fd.Get(), folder, file.hidden)) return true;
        if (errno != EEXIST) break;
    }
    file.hidden.clear();
    return false;
}

void Discard(int folder, NewFile& file) {
    file.fd = Descriptor();
    if (!file.hidden.empty()) sys::UnlinkAt(folder, file.hidden.c_str(), 0);
}

// A file that did not exist: written complete under no name or a hidden one,
// then given its name, unless something else has taken the name meanwhile.
SaveResult Create(const Located& where, const Content& content) {
    const int folder = where.folder.Get();
    NewFile file;
    if (!CreateNewFile(folder, 0666, file)) return Failed("cannot create it", errno);
    off_t size = 0;
    if (!WriteContent(file.fd.Get(), content, size) || sys::Fsync(file.fd.Get()) != 0) {
        const int error = errno;
        Discard(folder, file);
        return Failed("cannot write it", error);
    }
    bool placed = false;
    if (file.hidden.empty()) {
        placed = LinkUnnamed(file.fd.Get(), folder, where.name);
    } else {
        placed = sys::RenameAt(folder, file.hidden.c_str(), folder, where.name.c_str(),
                               RENAME_NOREPLACE) == 0;
        if (!placed && errno == EINVAL)  // a file system without that kind of rename
            placed = sys::RenameAt(folder, file.hidden.c_str(), folder, where.name.c_str(), 0) == 0;
        if (placed) file.hidden.clear();
    }
    if (!placed) {
        const int error = errno;
        Discard(folder, file);
        return Failed("cannot create it", error);
    }
    file.fd.Close();
    SyncFolder(folder);
    return SaveResult::Done();
}

// Whether the saving user can give a new file this owner and group.
bool CanKeepOwner(const struct stat& status) {
    if (geteuid() == 0) return true;
    if (status.st_uid != geteuid()) return false;
    if (status.st_gid == getegid()) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<std::size_t>(i)] == status.st_gid) return true;
    return false;
}

bool FolderWritable(int folder) {
    return sys::FaccessAt(folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// A rename can put a new file in place of the old one only when nobody could
// tell them apart but for the content.
bool RenameKeepsTheFile(const Located& where) {
    return where.status->st_nlink == 1 && CanKeepOwner(*where.status) &&
           FolderWritable(where.folder.Get());
}

enum class Outcome { Done, Failed, NotPossible };

// Replaces the file by a complete new one with its owner, group, ACLs,
// extended attributes and, once the content is written (a write would clear
// set-ID bits), its mode. NotPossible, with nothing changed, when the new file
// could not be made the same as the old one.
Outcome ReplaceByRename(int old, const Located& where, const Content& content, SaveResult& result) {
    const int folder = where.folder.Get();
    const struct stat& status = *where.status;
    NewFile file;
    if (!CreateNewFile(folder, 0600, file)) return Outcome::NotPossible;
    const int fd = file.fd.Get();
    const std::string newName = file.hidden.empty() ? where.path : file.hidden;
    if (sys::Fchown(fd, status.st_uid, status.st_gid) != 0 ||
        sys::CopyAcl(where.path.c_str(), old, newName.c_str(), fd) != 0 ||
        sys::CopyXattrs(where.path.c_str(), old, newName.c_str(), fd) != 0) {
        Discard(folder, file);
        return Outcome::NotPossible;
    }
    off_t size = 0;
    if (!WriteContent(fd, content, size)) {
        result = Failed("cannot write it", errno);
        Discard(folder, file);
        return Outcome::Failed;
    }
    // With an ACL the mode's group bits are its mask, which this leaves as it is.
    if (sys::Fchmod(fd, status.st_mode & 07777) != 0) {
        Discard(folder, file);
        return Outcome::NotPossible;
    }
    if (sys::Fsync(fd) != 0) {
        result = Failed("cannot write it", errno);
        Discard(folder, file);
        return Outcome::Failed;
    }
    if (file.hidden.empty() && !NameUnnamed(folder, file)) {
        Discard(folder, file);
        return Outcome::NotPossible;
    }
    if (sys::RenameAt(folder, file.hidden.c_str(), folder, where.name.c_str(), 0) != 0) {
        result = Failed("cannot replace it", errno);
        Discard(folder, file);
        return Outcome::Failed;
    }
    file.fd.Close();  // flushed already: closing can lose nothing
    SyncFolder(folder);
    return Outcome::Done;
}

// A flushed copy of a file's old bytes under the one name the file's backup
// has, kept until the new bytes are flushed.
struct Backup {
    Descriptor folder;
    Descriptor fd;
    std::string name;
    std::string path;  // for the user, when it has to stay
    off_t size = 0;
};

// 16 hex digits that stand for the text (64-bit FNV-1a): the same text, the same digits.
std::string HashHex(std::string_view text) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The one backup name of a file beside it: ".table.txt.azelo-backup".
std::string BesideName(const std::string& name) {
    const std::string stem = name.size() <= kBackupNameStem
                                 ? name
                                 : name.substr(0, kBackupNameStem) + "." + HashHex(name);
    return "." + stem + std::string(kBackupSuffix);
}

// The one backup name of a file in the state folder, which holds the backups
// of files from many folders: its real path with '%' and '/' written as %25
// and %2F ("home%2Fann%2Ftable.txt.azelo-backup"), or, for a path too long for
// a name, its name and 16 hex digits made from its path.
std::string StateName(const Located& where) {
    std::string escaped;
    for (const char c : std::string_view(where.path).substr(where.path.starts_with('/')))
        escaped += c == '%' ? "%25" : c == '/' ? "%2F" : std::string(1, c);
    if (escaped.size() + kBackupSuffix.size() + kMakingSuffix.size() <= NAME_MAX)
        return escaped + std::string(kBackupSuffix);
    return where.name.substr(0, kBackupNameStem) + "." + HashHex(where.path) +
           std::string(kBackupSuffix);
}

// Puts a complete, flushed copy of the old bytes under the backup's name in
// folder: written as a new file under no name where the file system allows,
// given the name of a backup being made (the backup's name and kMakingSuffix,
// so a killed save leaves at most that one more name), then renamed over the
// backup's name, so that the name never holds a part of a copy and an older
// backup is replaced only by a whole one.
bool PlaceBackup(int reader, Descriptor folder, const std::string& name, Backup& backup) {
    if (!folder.Valid()) return false;
    const int at = folder.Get();
    const std::string making = name + std::string(kMakingSuffix);
    // One a killed save left is a whole copy of bytes older than these, or a part of one.
    sys::UnlinkAt(at, making.c_str(), 0);
    Descriptor fd(sys::OpenAt(at, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    const bool unnamed = fd.Valid();
    if (!unnamed) {
        if (!UnnamedFilesUnsupported(errno)) return false;
        fd = Descriptor(sys::OpenAt(at, making.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.Valid()) return false;
    }
    bool named = !unnamed;  // the name is this copy's, to be removed on failure
    const auto failed = [&] {
        const int error = errno;
        if (named) sys::UnlinkAt(at, making.c_str(), 0);
        errno = error;
        return false;
    };
    if (!CopyAll(reader, fd.Get(), backup.size) || sys::Fsync(fd.Get()) != 0) return failed();
    if (unnamed) {
        if (!LinkUnnamed(fd.Get(), at, making)) return false;
        named = true;
    }
    if (sys::RenameAt(at, making.c_str(), at, name.c_str(), 0) != 0) return failed();
    SyncFolder(at);
    backup.folder = std::move(folder);
    backup.fd = std::move(fd);
    backup.name = name;
    return true;
}

// Copies the file's old bytes into its backup: beside it when its folder is
// writable and the name there can be had (another user's file of that name in
// a shared folder cannot be replaced), else in the state folder.
bool KeepOldContent(const Located& where, Backup& backup) {
    SaveResult ignored = SaveResult::Done();
    const Descriptor reader = Reopen(where, O_RDONLY, ignored);
    if (!reader.Valid()) return false;
    if (FolderWritable(where.folder.Get())) {
        const std::string name = BesideName(where.name);
        if (PlaceBackup(reader.Get(),
                        Descriptor(sys::OpenAt(where.folder.Get(), ".", O_PATH | O_CLOEXEC)), name,
                        backup)) {
            backup.path = FolderOf(where.path) + "/" + name;
            return true;
        }
        if (errno != EACCES && errno != EPERM && errno != EEXIST) return false;
    }
    const std::optional<std::string> state = StateFolder();
    if (!state) {
        errno = ENOENT;
        return false;
    }
    if (!MakeFolders(*state)) return false;
    const std::string name = StateName(where);
    if (!PlaceBackup(
            reader.Get(),
            Descriptor(sys::OpenAt(AT_FDCWD, state->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
            name, backup))
        return false;
    backup.path = *state + "/" + name;
    return true;
}

// Removes the backup, unless its name is seen to hold another file now (the
// backup of a save that could not wait for the file's lock).
void RemoveBackup(const Backup& backup) {
    struct stat named {
    }, own{};
    if (sys::FstatAt(backup.folder.Get(), backup.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sys::Fstat(backup.fd.Get(), &own) == 0 && !SameFile(named, own))
        return;
    sys::UnlinkAt(backup.folder.Get(), backup.name.c_str(), 0);
}

bool WriteContentOver(int fd, const Content& content) {
    off_t size = 0;
    return sys::Lseek(fd, 0, SEEK_SET) == 0 && WriteContent(fd, content, size) &&
           TruncateAndSync(fd, size);
}

bool PutBack(int fd, const Backup& backup) {
    off_t size = 0;
    return CopyAll(backup.fd.Get(), fd, size) && TruncateAndSync(fd, backup.size);
}

// A write by anyone but root clears set-ID bits: they are given back as far
// as the user may. False, with errno, when a change the user may make failed.
bool RestoreMode(int fd, const struct stat& old) {
    struct stat now {};
    if (sys::Fstat(fd, &now) != 0) return false;
    if ((now.st_mode & 07777) == (old.st_mode & 07777)) return true;
    if (sys::Fchmod(fd, old.st_mode & 07777) == 0) return true;
    // Only the owner (or root) may change a mode.
    return errno == EPERM && now.st_uid != geteuid() && geteuid() != 0;
}

// Overwrites the open file after its old bytes are safe in a backup; on
// failure they go back, and the backup stays only when they could not.
SaveResult OverwriteInPlace(int fd, const Located& where, const Content& content) {
    // Readers that take a shared lock (the settings reader) never see the file
    // half written, and two saves of the file take turns with its one backup;
    // one that holds its lock too long is not waited for.
    LockWithin(fd, LOCK_EX, kInPlaceLockWait);
    Backup backup;
    if (!KeepOldContent(where, backup)) return Failed("cannot keep its old content", errno);
    std::string step = "cannot write it";
    if (WriteContentOver(fd, content)) {
        if (RestoreMode(fd, *where.status)) {
            RemoveBackup(backup);
            return SaveResult::Done();
        }
        step = "cannot keep its mode";
    }
    const int error = errno;
    if (!PutBack(fd, backup))
        return SaveResult::Failed(
            step + ", nor put its old content back (it is kept in " + backup.path + ")",
            std::strerror(error));
    RestoreMode(fd, *where.status);
    RemoveBackup(backup);
    return Failed(step, error);
}

// Renaming a new file over a device or a pipe would destroy the device itself,
// so those are written in place, through the descriptor the shell-like open gave.
SaveResult WriteToDevice(Descriptor fd, const Content& content) {
    const int flags = sys::Fcntl(fd.Get(), F_GETFL, 0);
    off_t size = 0;
    if (flags < 0 || sys::Fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !WriteContent(fd.Get(), content, size))
        return Failed("cannot write it", errno);
    if (!fd.Close()) return Failed("cannot write it", errno);
    return SaveResult::Done();
}

SaveResult Save(const std::string& path, const Content& content, SaveTo kind) {
    if (path.empty()) return SaveResult::Failed("cannot create it", "no file name given");
    SaveResult failure = SaveResult::Done();
    std::optional<Located> where = OpenFolderOf(path, failure);
    if (!where) return failure;
    struct stat named {};
    if (sys::FstatAt(where->folder.Get(), where->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return FailedToFind(errno);
        // Nothing there: made whole, then named where nothing may have come
        // meanwhile, so not even a link planted now is followed.
        return Create(*where, content);
    }
    if (S_ISDIR(named.st_mode)) return Failed("cannot open it", EISDIR);
    struct stat target {};
    if (kind == SaveTo::RegularFile &&
        sys::FstatAt(where->folder.Get(), where->name.c_str(), &target, 0) == 0 &&
        !S_ISREG(target.st_mode)) {  // refused before a device or pipe is opened
        if (S_ISDIR(target.st_mode)) return Failed("cannot open it", EISDIR);
        return SaveResult::Failed("cannot replace it", "it is not a regular file");
    }
    Descriptor fd = OpenAsShellWould(*where, failure);
    if (!fd.Valid()) return failure;
    struct stat status {};
    if (sys::Fstat(fd.Get(), &status) != 0) return Failed("cannot open it", errno);
    if (!S_ISREG(status.st_mode)) {
        if (kind == SaveTo::RegularFile)
            return SaveResult::Failed("cannot replace it", "it is not a regular file");
        return WriteToDevice(std::move(fd), content);
    }
    // A regular file reached through a link: its own folder and name, for the
    // rename or the backup beside it.
    if (S_ISLNK(named.st_mode) || !SameFile(named, status)) {
        if (const std::optional<std::string> notFound = FindByDescriptor(fd.Get(), status, *where))
            return SaveResult::Failed("cannot follow its link", *notFound);
    }
    where->status = status;
    SaveResult result = SaveResult::Done();
    if (!RenameKeepsTheFile(*where) ||
        ReplaceByRename(fd.Get(), *where, content, result) == Outcome::NotPossible)
        result = OverwriteInPlace(fd.Get(), *where, content);
    fd.Close();  // flushed or put back already: closing can lose nothing
    return result;
}

}  // namespace

SaveResult SaveFile(const std::string& path, std::string_view content, SaveTo kind) {
    return Save(path, Content{content}, kind);
}

SaveResult SaveFileFrom(const std::string& path, int source, SaveTo kind) {
    return Save(path, Content{{}, source}, kind);
}

std::optional<std::string> ExistingFileAt(const std::string& path) {
    SaveResult ignored = SaveResult::Done();
    std::optional<Located> where = OpenFolderOf(path, ignored);
    if (!where) return std::nullopt;
    struct stat named {};
    if (sys::FstatAt(where->folder.Get(), where->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(named.st_mode))
        return std::nullopt;
    if (!S_ISLNK(named.st_mode)) return path;
    // The kernel follows the link, or refuses as it would refuse the save.
    const Descriptor fd(sys::OpenAt(where->folder.Get(), where->name.c_str(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (!fd.Valid() || sys::Fstat(fd.Get(), &status) != 0 || S_ISDIR(status.st_mode) ||
        FindByDescriptor(fd.Get(), status, *where))
        return std::nullopt;
    return where->path;
}

}  // namespace azelo::files
