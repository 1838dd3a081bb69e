// The seam's calls: the real system calls unless a test's hook injects a fault.
#include "windowed/platform/system_calls.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace azelo::win::sys {
namespace {

// Passes each call on to the system unless a hook answers in its place. Every wrapper first asks
// Injected, which consults the single hook slot held here; a fault sets errno and its result is
// returned, otherwise the real call runs with the same arguments. The slot is shared by the whole
// process and has no lock.
FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

std::optional<Fault> Injected(Call call) {
    const FaultHook& hook = Hook();
    // An empty std::function throws when called, so the usual case without a hook must leave here.
    if (!hook) return std::nullopt;
    std::optional<Fault> fault = hook(call);
    if (fault) errno = fault->error;
    return fault;
}

}  // namespace

int Open(const char* path, int flags, mode_t mode) {
    if (const auto fault = Injected(Call::Open)) return static_cast<int>(fault->result);
    return open(path, flags, mode);
}

ssize_t Write(int fd, const void* data, size_t size) {
    if (const auto fault = Injected(Call::Write)) return fault->result;
    return write(fd, data, size);
}

int Fsync(int fd) {
    if (const auto fault = Injected(Call::Fsync)) return static_cast<int>(fault->result);
    return fsync(fd);
}

int Rename(const char* from, const char* to) {
    if (const auto fault = Injected(Call::Rename)) return static_cast<int>(fault->result);
    return rename(from, to);
}

int LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (const auto fault = Injected(Call::Link)) return static_cast<int>(fault->result);
    return linkat(fromFolder, from, toFolder, to, flags);
}

int Fchown(int fd, uid_t owner, gid_t group) {
    if (const auto fault = Injected(Call::Fchown)) return static_cast<int>(fault->result);
    return fchown(fd, owner, group);
}

int Close(int fd) {
    if (const auto fault = Injected(Call::Close)) {
        // The real close may change errno, so the injected value is put back after it; the caller
        // then sees the fault's error although the descriptor is gone.
        const int error = errno;
        close(fd);
        errno = error;
        return static_cast<int>(fault->result);
    }
    return close(fd);
}

ScopedFaultHook::ScopedFaultHook(FaultHook hook) {
    Hook() = std::move(hook);
}

ScopedFaultHook::~ScopedFaultHook() {
    // Empties the slot and does not bring back an earlier hook, so scopes are not meant to nest.
    Hook() = nullptr;
}

}  // namespace azelo::win::sys
