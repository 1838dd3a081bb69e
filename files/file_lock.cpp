// Bounded waits for flock: the kernel's own wait has no time limit.
#include "files/file_lock.hpp"

#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "files/system_calls.hpp"

namespace azelo::files {

bool LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Short steps, so a reader slips in between two saves that follow closely.
    constexpr std::chrono::milliseconds kStep{1};
    for (;;) {
        if (sys::Flock(fd, operation | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kStep);
    }
}

}  // namespace azelo::files
