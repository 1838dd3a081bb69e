// The platform tests' way to act as another user: a piece of a test run in a
// child process as that user, and the kernel's link protection switched on
// for one scope.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace azelo::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// Runs body in a child process as uid and gid, without supplementary groups,
// and hands back the text it returned. Fails the test loudly (and gives none)
// when privileges cannot be dropped or the child dies.
inline std::optional<std::string> RunAs(uid_t uid, gid_t gid,
                                        const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        const gid_t groups[] = {gid};
        const bool dropped = setgroups(1, groups) == 0 && setresgid(gid, gid, gid) == 0 &&
                             setresuid(uid, uid, uid) == 0 && geteuid() == uid &&
                             (uid == 0 || setresuid(0, 0, 0) != 0);
        const std::string answer = dropped ? "=" + body() : "!";
        [[maybe_unused]] const ssize_t sent = write(pipeFds[1], answer.data(), answer.size());
        _exit(0);
    }
    close(pipeFds[1]);
    std::string answer;
    char chunk[256];
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (answer == "!") {
        ADD_FAILURE() << "could not become uid " << uid;
        return std::nullopt;
    }
    if (!WIFEXITED(status) || answer.empty()) {
        ADD_FAILURE() << "the child acting as uid " << uid << " died";
        return std::nullopt;
    }
    return answer.substr(1);
}

// Turns one of the kernel's protections for shared sticky folders on for one
// scope (fs.protected_symlinks or fs.protected_regular, "/proc/sys/fs/" and
// the name), as Debian has them by default, and puts the old value back. Test
// programs running at the same time take turns on a lock, so none puts a
// value back under another.
class ScopedKernelProtection {
  public:
    explicit ScopedKernelProtection(std::string setting) : setting_(std::move(setting)) {
        lock_ = open(kLock, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (lock_ < 0) {
            lock_ = open(kLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (lock_ >= 0) fchmod(lock_, 0666);  // every test user takes turns on it
        }
        if (lock_ >= 0) flock(lock_, LOCK_EX);
        old_ = Value();
        if (old_ == "1") {
            on_ = true;
        } else if (Set("1")) {
            on_ = restore_ = true;
        }
    }
    ~ScopedKernelProtection() {
        if (restore_) Set(old_);
        if (lock_ >= 0) close(lock_);
    }
    ScopedKernelProtection(const ScopedKernelProtection&) = delete;
    ScopedKernelProtection& operator=(const ScopedKernelProtection&) = delete;

    bool On() const { return on_; }

  private:
    static constexpr const char* kLock = "/tmp/azelo-tests-kernel-protection.lock";

    std::string Value() const {
        char value[8] = {};
        const int fd = open(setting_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return "";
        const ssize_t got = read(fd, value, sizeof value - 1);
        close(fd);
        return got > 0 ? std::string(value, 1) : "";
    }
    bool Set(const std::string& value) const {
        const int fd = open(setting_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written =
            write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size());
        close(fd);
        return written && Value() == value;
    }

    std::string setting_;
    int lock_ = -1;
    std::string old_;
    bool on_ = false;
    bool restore_ = false;
};

}  // namespace azelo::testing
