// The system calls the file writer makes, behind one thin seam so that tests
// can make any of them fail. Each behaves as the call of the same name.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>

namespace azelo::win::sys {

enum class Call { Open, Write, Fsync, Rename, Link, Fchown, Close };

int Open(const char* path, int flags, mode_t mode = 0);
ssize_t Write(int fd, const void* data, size_t size);
int Fsync(int fd);
int Rename(const char* from, const char* to);
int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int Fchown(int fd, uid_t owner, gid_t group);
int Close(int fd);  // the descriptor is released even when a failure is injected

// What an injected fault makes a call return instead of doing its work, with errno.
struct Fault {
    long result = -1;
    int error = 0;
};

// Asked before every call; a fault it returns replaces the call.
using FaultHook = std::function<std::optional<Fault>(Call)>;

// Installs hook for one scope (tests only) and removes it again.
class ScopedFaultHook {
  public:
    explicit ScopedFaultHook(FaultHook hook);
    ~ScopedFaultHook();
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;
};

}  // namespace azelo::win::sys
