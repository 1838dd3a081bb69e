// The seam's calls: the real system calls unless a test's hook injects a fault.
#include "files/system_calls.hpp"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace azelo::files::sys {
namespace {

// The one hook of the process, built on first use, so code that runs during static initialisation
// finds it constructed. It is handed out by reference because ScopedFaultHook moves it out and
// replaces it. Nothing locks it: install hooks only while no other thread makes calls.
FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

std::optional<Fault> Injected(Call call) {
    const FaultHook& hook = Hook();
    // An empty std::function throws when called, so this test is what lets calls through when no
    // hook is installed.
    if (!hook) return std::nullopt;
    std::optional<Fault> fault = hook(call);
    // Set here, so a caller that reads errno after the failed call finds the injected reason.
    if (fault) errno = fault->error;
    return fault;
}

// The real call, unless the hook replaces it.
template <typename Result, typename Real>
Result Through(Call call, Real&& real) {
    // The result need not be -1: a Write fault with result 3 reports three bytes written although
    // the kernel wrote none.
    if (const auto fault = Injected(call)) return static_cast<Result>(fault->result);
    return real();
}

}  // namespace

int OpenAt(int folder, const char* path, int flags, mode_t mode) {
    return Through<int>(Call::Open, [&] { return openat(folder, path, flags, mode); });
}

ssize_t Pread(int fd, void* data, size_t size, off_t at) {
    return Through<ssize_t>(Call::Read, [&] { return pread(fd, data, size, at); });
}

ssize_t Write(int fd, const void* data, size_t size) {
    return Through<ssize_t>(Call::Write, [&] { return write(fd, data, size); });
}

int Fsync(int fd) {
    return Through<int>(Call::Fsync, [&] { return fsync(fd); });
}

// renameat2 takes flags that renameat lacks, such as RENAME_NOREPLACE, which fails with EEXIST
// instead of replacing a file.
int RenameAt(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return Through<int>(Call::Rename,
                        [&] { return renameat2(fromFolder, from, toFolder, to, flags); });
}

int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return Through<int>(Call::Link, [&] { return linkat(fromFolder, from, toFolder, to, flags); });
}

int UnlinkAt(int folder, const char* path, int flags) {
    return Through<int>(Call::Unlink, [&] { return unlinkat(folder, path, flags); });
}

int Fchown(int fd, uid_t owner, gid_t group) {
    return Through<int>(Call::Fchown, [&] { return fchown(fd, owner, group); });
}

int Fchmod(int fd, mode_t mode) {
    return Through<int>(Call::Fchmod, [&] { return fchmod(fd, mode); });
}

// Does not go through Through, which would skip the real close and leak a descriptor on each
// injected failure.
int Close(int fd) {
    if (const auto fault = Injected(Call::Close)) {
        // The real close may set errno itself, so the injected value is kept across it.
        const int error = errno;
        close(fd);
        errno = error;
        return static_cast<int>(fault->result);
    }
    return close(fd);
}

int Fstat(int fd, struct stat* status) {
    return Through<int>(Call::Stat, [&] { return fstat(fd, status); });
}

int FstatAt(int folder, const char* path, struct stat* status, int flags) {
    return Through<int>(Call::Stat, [&] { return fstatat(folder, path, status, flags); });
}

ssize_t ReadlinkAt(int folder, const char* path, char* buffer, size_t size) {
    return Through<ssize_t>(Call::Readlink, [&] { return readlinkat(folder, path, buffer, size); });
}

off_t Lseek(int fd, off_t offset, int whence) {
    return Through<off_t>(Call::Seek, [&] { return lseek(fd, offset, whence); });
}

int Ftruncate(int fd, off_t size) {
    return Through<int>(Call::Truncate, [&] { return ftruncate(fd, size); });
}

int FaccessAt(int folder, const char* path, int mode, int flags) {
    return Through<int>(Call::Access, [&] { return faccessat(folder, path, mode, flags); });
}

// The argument is an int, so commands that take a pointer, such as F_SETLK, do not fit.
int Fcntl(int fd, int command, int argument) {
    return Through<int>(Call::Fcntl, [&] { return fcntl(fd, command, argument); });
}

int Flock(int fd, int operation) {
    return Through<int>(Call::Lock, [&] { return flock(fd, operation); });
}

int MkdirAt(int folder, const char* path, mode_t mode) {
    return Through<int>(Call::MakeFolder, [&] { return mkdirat(folder, path, mode); });
}

// On failure names may hold the entries read so far; an injected fault leaves it untouched.
int ListFolder(int fd, std::vector<std::string>& names) {
    return Through<int>(Call::ListFolder, [&] {
        names.clear();
        // A directory stream of its own, so the caller's descriptor stays as it was.
        const int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (own < 0) return -1;
        // On success the stream owns the descriptor and closedir releases it; on failure it must
        // be closed here.
        DIR* folder = fdopendir(own);
        if (folder == nullptr) {
            const int error = errno;
            close(own);
            errno = error;
            return -1;
        }
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        errno = 0;
        while (const dirent* entry = readdir(folder)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
            // Cleared again because storing a name may change errno, which would make the end look
            // like a failure.
            errno = 0;
        }
        const int error = errno;
        closedir(folder);
        errno = error;
        return error == 0 ? 0 : -1;
    });
}

ssize_t GetRandom(void* data, size_t size) {
    return Through<ssize_t>(Call::Random, [&] { return getrandom(data, size, 0); });
}

int CopyAcl(const char* fromName, int from, const char* toName, int to) {
    return Through<int>(Call::CopyAcl,
                        [&] { return perm_copy_fd(fromName, from, toName, to, nullptr); });
}

// With a null check function libattr skips the attributes that hold permissions, so ACLs need
// CopyAcl.
int CopyXattrs(const char* fromName, int from, const char* toName, int to) {
    return Through<int>(Call::CopyXattr,
                        [&] { return attr_copy_fd(fromName, from, toName, to, nullptr, nullptr); });
}

ScopedFaultHook::ScopedFaultHook(FaultHook hook) : previous_(std::move(Hook())) {
    Hook() = std::move(hook);
}

// Hooks must end in the reverse order of their installation, as nested scopes do, or an older hook
// would come back too early.
ScopedFaultHook::~ScopedFaultHook() {
    Hook() = std::move(previous_);
}

}  // namespace azelo::files::sys
