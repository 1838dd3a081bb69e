// The system calls the file writer and the profile functions make, behind one
// thin seam so that tests can make any of them fail. Each behaves as the call
// of the same name.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace azelo::files::sys {

enum class Call {
    Open,
    Read,
    Write,
    Fsync,
    Rename,
    Link,
    Unlink,
    Fchown,
    Fchmod,
    Close,
    Stat,
    Readlink,
    Seek,
    Truncate,
    Access,
    Fcntl,
    Lock,
    MakeFolder,
    ListFolder,
    Random,
    CopyAcl,
    CopyXattr,
};

// Paths are taken relative to folder (AT_FDCWD: the working folder).
int OpenAt(int folder, const char* path, int flags, mode_t mode = 0);
ssize_t Pread(int fd, void* data, size_t size, off_t at);
ssize_t Write(int fd, const void* data, size_t size);
int Fsync(int fd);
int RenameAt(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int UnlinkAt(int folder, const char* path, int flags);
int Fchown(int fd, uid_t owner, gid_t group);
int Fchmod(int fd, mode_t mode);
int Close(int fd);  // the descriptor is released even when a failure is injected
int Fstat(int fd, struct stat* status);
int FstatAt(int folder, const char* path, struct stat* status, int flags);
ssize_t ReadlinkAt(int folder, const char* path, char* buffer, size_t size);
off_t Lseek(int fd, off_t offset, int whence);
int Ftruncate(int fd, off_t size);
int FaccessAt(int folder, const char* path, int mode, int flags);
int Fcntl(int fd, int command, int argument);
int Flock(int fd, int operation);
int MkdirAt(int folder, const char* path, mode_t mode);
// The names in the folder fd (not "." or ".."); fd itself is left open.
int ListFolder(int fd, std::vector<std::string>& names);
ssize_t GetRandom(void* data, size_t size);
// The ACL (and with it the mode's permission bits) and the extended
// attributes of one file copied to another, as libacl and libattr do.
int CopyAcl(const char* fromName, int from, const char* toName, int to);
int CopyXattrs(const char* fromName, int from, const char* toName, int to);

// What an injected fault makes a call return instead of doing its work, with errno.
struct Fault {
    long result = -1;
    int error = 0;
};

// Asked before every call; a fault it returns replaces the call.
using FaultHook = std::function<std::optional<Fault>(Call)>;

// Installs hook for one scope (tests only); the hook that was there before
// comes back when it ends, so hooks nest.
class ScopedFaultHook {
  public:
    explicit ScopedFaultHook(FaultHook hook);
    ~ScopedFaultHook();
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;

  private:
    FaultHook previous_;
};

}  // namespace azelo::files::sys
