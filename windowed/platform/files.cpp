// Saving a file so that only its content changes, and the file-save dialog's
// name resolution.
#include "windowed/platform/files.hpp"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "windowed/platform/system_calls.hpp"

namespace azelo::win {
namespace {

// Old content up to this size is kept in memory while a file is overwritten in
// place; a larger file is first copied to an unnamed temporary file.
constexpr off_t kKeepInMemory = 16 << 20;
constexpr int kMaxLinkHops = 40;  // as the kernel allows when it follows links itself

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

// Folder part of path, "." when it names none.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveResult Failed(std::string step, int error) {
    return SaveResult::Failed(std::move(step), std::strerror(error));
}

// Closes fd and keeps errno as the failure before it left it.
void CloseQuietly(int fd) {
    const int error = errno;
    sys::Close(fd);
    errno = error;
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

// Hands each chunk of fd, from offset 0 to its end, to use; false when a read
// or use fails.
template <typename Use>
bool ForEachChunk(int fd, Use&& use) {
    char chunk[65536];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!use(std::string_view(chunk, static_cast<std::size_t>(got)))) return false;
        at += got;
    }
}

// Reads all of fd from offset 0.
bool ReadAll(int fd, std::string& text) {
    return ForEachChunk(fd, [&text](std::string_view chunk) {
        text.append(chunk);
        return true;
    });
}

// Copies all of from (from offset 0) to the start of to.
bool CopyAll(int from, int to) {
    return lseek(to, 0, SEEK_SET) == 0 &&
           ForEachChunk(from, [to](std::string_view chunk) { return WriteAll(to, chunk); });
}

void SyncFolder(const std::string& folder) {
    // Makes the new name durable; the new file is in place whatever this gives.
    if (const int fd = sys::Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        sys::Fsync(fd);
        sys::Close(fd);
    }
}

// The file a path names once every link on the way is followed; a missing
// final target is the name to create.
struct Resolved {
    std::string path;
    std::optional<struct stat> status;  // none when nothing exists there yet
};

std::optional<Resolved> Resolve(const std::string& path, SaveResult& failure) {
    std::string current = path;
    for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            // Creating it will tell why a missing folder or a long name fails.
            if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
                return Resolved{current, std::nullopt};
            failure = Failed(errno == ELOOP ? "cannot follow its link" : "cannot open it", errno);
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) return Resolved{current, status};
        std::vector<char> target(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t size = readlink(current.c_str(), target.data(), target.size());
        if (size < 0 || static_cast<std::size_t>(size) >= target.size()) {
            failure = Failed("cannot follow its link", size < 0 ? errno : ENAMETOOLONG);
            return std::nullopt;
        }
        const std::string next(target.data(), static_cast<std::size_t>(size));
        current = next.starts_with('/') ? next : FolderOf(current) + "/" + next;
    }
    failure = Failed("cannot follow its link", ELOOP);
    return std::nullopt;
}

bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A file being written beside target, unnamed where the file system allows.
struct NewFile {
    int fd = -1;
    bool named = false;
    std::string hidden;  // its hidden name once it has one
};

// Opens the new file; -1 with errno when it cannot be made.
NewFile CreateNewFile(const std::string& target, mode_t mode) {
    NewFile file;
    file.hidden = TemporaryNameFor(target);
    unlink(file.hidden.c_str());  // left by a save that was killed
    file.fd = sys::Open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (file.fd >= 0 || !UnnamedFilesUnsupported(errno)) return file;
    file.fd = sys::Open(file.hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    file.named = file.fd >= 0;
    return file;
}

// Gives an unnamed file the name `name`.
bool LinkUnnamed(int fd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (sys::LinkAt(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Without /proc only a privileged process may link a descriptor.
    return errno == ENOENT && sys::LinkAt(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

void Discard(const NewFile& file) {
    if (file.fd >= 0) CloseQuietly(file.fd);
    if (file.named) unlink(file.hidden.c_str());
}

// A file that did not exist: written complete under no name or a hidden one,
// then given its name.
SaveResult Create(const std::string& target, std::string_view content) {
    NewFile file = CreateNewFile(target, 0666);
    if (file.fd < 0) return Failed("cannot create it", errno);
    if (!WriteAll(file.fd, content) || sys::Fsync(file.fd) != 0) {
        const int error = errno;
        Discard(file);
        return Failed("cannot write it", error);
    }
    const bool placed = file.named ? sys::Rename(file.hidden.c_str(), target.c_str()) == 0
                                   : LinkUnnamed(file.fd, target);
    if (!placed) {
        const int error = errno;
        Discard(file);
        return Failed("cannot create it", error);
    }
    sys::Close(file.fd);
    SyncFolder(FolderOf(target));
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

// A rename can put a new file in place of the old one only when nobody could
// tell them apart but for the content.
bool RenameKeepsTheFile(const std::string& target, const struct stat& status) {
    return status.st_nlink == 1 && CanKeepOwner(status) &&
           faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The new file gets the old one's owner, group, mode, ACLs and extended attributes.
bool CopyMetadata(int from, const std::string& target, const NewFile& file,
                  const struct stat& status) {
    if (sys::Fchown(file.fd, status.st_uid, status.st_gid) != 0) return false;
    const char* newName = file.named ? file.hidden.c_str() : target.c_str();
    // The mode last: a change of owner clears the set-user-ID bits, and with
    // an ACL the mode's group bits are its mask, which this leaves as it is.
    return perm_copy_fd(target.c_str(), from, newName, file.fd, nullptr) == 0 &&
           attr_copy_fd(target.c_str(), from, newName, file.fd, nullptr, nullptr) == 0 &&
           fchmod(file.fd, status.st_mode & 07777) == 0;
}

enum class Outcome { Done, Failed, NotPossible };

// Replaces target by a complete new file. NotPossible, with nothing changed,
// when the new file could not be made the same as the old one.
Outcome ReplaceByRename(int old, const std::string& target, const struct stat& status,
                        std::string_view content, SaveResult& result) {
    NewFile file = CreateNewFile(target, 0600);
    if (file.fd < 0) return Outcome::NotPossible;
    if (!CopyMetadata(old, target, file, status)) {
        Discard(file);
        return Outcome::NotPossible;
    }
    if (!WriteAll(file.fd, content) || sys::Fsync(file.fd) != 0) {
        result = Failed("cannot write it", errno);
        Discard(file);
        return Outcome::Failed;
    }
    if (!file.named) {
        if (!LinkUnnamed(file.fd, file.hidden)) {
            Discard(file);
            return Outcome::NotPossible;
        }
        file.named = true;
    }
    if (sys::Rename(file.hidden.c_str(), target.c_str()) != 0) {
        result = Failed("cannot replace it", errno);
        Discard(file);
        return Outcome::Failed;
    }
    sys::Close(file.fd);  // flushed already: closing can lose nothing
    SyncFolder(FolderOf(target));
    return Outcome::Done;
}

// The old content, kept to be put back: in memory, or for a large file in an
// unnamed copy.
struct OldContent {
    std::string bytes;
    int copy = -1;
    off_t size = 0;
};

bool KeepOldContent(const std::string& target, off_t size, OldContent& old) {
    const int fd = sys::Open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool kept = false;
    if (size <= kKeepInMemory) {
        kept = ReadAll(fd, old.bytes);
        old.size = static_cast<off_t>(old.bytes.size());
    } else {
        const std::string scratch = std::filesystem::temp_directory_path().string();
        old.copy = sys::Open(scratch.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (old.copy < 0)
            old.copy = sys::Open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        kept = old.copy >= 0 && CopyAll(fd, old.copy);
        if (kept) old.size = lseek(old.copy, 0, SEEK_CUR);
    }
    CloseQuietly(fd);
    return kept;
}

// Ends the file after size bytes and makes it durable.
bool TruncateAndSync(int fd, off_t size) {
    return ftruncate(fd, size) == 0 && sys::Fsync(fd) == 0;
}

bool WriteContentOver(int fd, std::string_view content) {
    return lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, content) &&
           TruncateAndSync(fd, static_cast<off_t>(content.size()));
}

bool PutBack(int fd, const OldContent& old) {
    if (old.copy < 0) return WriteContentOver(fd, old.bytes);
    return CopyAll(old.copy, fd) && TruncateAndSync(fd, old.size);
}

// Overwrites the open file; on failure its old bytes go back.
SaveResult OverwriteInPlace(int fd, const std::string& target, const struct stat& status,
                            std::string_view content) {
    OldContent old;
    if (!KeepOldContent(target, status.st_size, old)) {
        const int error = errno;
        if (old.copy >= 0) sys::Close(old.copy);
        return Failed("cannot keep its old content", error);
    }
    SaveResult result = SaveResult::Done();
    if (!WriteContentOver(fd, content)) {
        const int error = errno;
        result = Failed(
            PutBack(fd, old) ? "cannot write it" : "cannot write it, nor put its old content back",
            error);
    }
    if (old.copy >= 0) sys::Close(old.copy);
    return result;
}

// Renaming a new file over a device or a pipe would destroy the device itself,
// so those are written in place. Without O_NONBLOCK on opening, a pipe that
// nobody reads would hang the program.
SaveResult WriteToDevice(const std::string& path, std::string_view content) {
    const int fd = sys::Open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Failed("cannot open it", errno);
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd, content)) {
        const int error = errno;
        sys::Close(fd);
        return Failed("cannot write it", error);
    }
    if (sys::Close(fd) != 0) return Failed("cannot write it", errno);
    return SaveResult::Done();
}

// An existing regular file: refused unless a plain write may open it.
SaveResult Replace(const std::string& target, std::string_view content) {
    const int fd = sys::Open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Failed("cannot open it", errno);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        sys::Close(fd);
        return Failed("cannot open it", error);
    }
    SaveResult result = SaveResult::Done();
    if (!RenameKeepsTheFile(target, status) ||
        ReplaceByRename(fd, target, status, content, result) == Outcome::NotPossible)
        result = OverwriteInPlace(fd, target, status, content);
    sys::Close(fd);  // flushed or put back already: closing can lose nothing
    return result;
}

}  // namespace

SaveResult SaveFile(const std::string& path, std::string_view content) {
    if (path.empty()) return SaveResult::Failed("cannot create it", "no file name given");
    SaveResult failure = SaveResult::Done();
    const std::optional<Resolved> file = Resolve(path, failure);
    if (!file) return failure;
    if (!file->status) return Create(file->path, content);
    if (S_ISDIR(file->status->st_mode)) return Failed("cannot open it", EISDIR);
    if (!S_ISREG(file->status->st_mode)) return WriteToDevice(file->path, content);
    return Replace(file->path, content);
}

std::string TemporaryNameFor(const std::string& path) {
    // Short whatever the name's length, and the same for every save of it.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : BaseNameOf(path)) hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, ".azelo-%016llx", static_cast<unsigned long long>(hash));
    const std::string folder = FolderOf(path);
    return (folder == "/" ? "" : folder) + "/" + name;
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed) {
    std::filesystem::path path;
    if (typed == "~")
        path = HomeFolder();
    else if (typed.starts_with("~/"))
        path = std::filesystem::path(HomeFolder()) / typed.substr(2);
    else if (typed.starts_with("/"))
        path = typed;
    else
        path = std::filesystem::path(folder) / typed;

    std::string normal = path.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal.empty() ? "." : normal;
}

}  // namespace azelo::win
