// The platform tests' way to act as another user: a piece of a test run in a
// child process as that user, or with mounts of its own, and the kernel's
// link protection switched on for one scope.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace azelo::testing {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNobodyGroup = 65534;

// Runs `child` in a forked process and hands back the text it returned; the
// process ends as soon as `child` has answered. None, after a failure of the
// test, when there is no pipe; `exited` says whether the process ended normally.
struct ChildAnswer {
    std::string text;
    bool exited = false;
};
inline std::optional<ChildAnswer> AnswerOfChild(const std::function<std::string()>& child) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string answer = child();
        [[maybe_unused]] const ssize_t sent = write(pipeFds[1], answer.data(), answer.size());
        _exit(0);
    }
    close(pipeFds[1]);
    ChildAnswer answer;
    char chunk[256];
    for (ssize_t got; (got = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        answer.text.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    answer.exited = WIFEXITED(status);
    return answer;
}

// Runs body in a child process as uid and gid, without supplementary groups,
// and hands back the text it returned. Fails the test loudly (and gives none)
// when privileges cannot be dropped or the child dies.
inline std::optional<std::string> RunAs(uid_t uid, gid_t gid,
                                        const std::function<std::string()>& body) {
    const std::optional<ChildAnswer> answer = AnswerOfChild([&] {
        const gid_t groups[] = {gid};
        const bool dropped = setgroups(1, groups) == 0 && setresgid(gid, gid, gid) == 0 &&
                             setresuid(uid, uid, uid) == 0 && geteuid() == uid &&
                             (uid == 0 || setresuid(0, 0, 0) != 0);
        return dropped ? "=" + body() : std::string("!");
    });
    if (!answer) return std::nullopt;
    if (answer->text == "!") {
        ADD_FAILURE() << "could not become uid " << uid;
        return std::nullopt;
    }
    if (!answer->exited || answer->text.empty()) {
        ADD_FAILURE() << "the child acting as uid " << uid << " died";
        return std::nullopt;
    }
    return answer->text.substr(1);
}

// Runs body in a child process with a mount namespace of its own, where it
// may mount file systems that nobody else sees: under root directly, under
// any other user in a user namespace of its own that maps the user to
// itself. Hands back the text body returned; fails the test loudly (and
// gives none) when the namespaces cannot be had.
inline std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& body) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const std::optional<ChildAnswer> answer = AnswerOfChild([&] {
        auto put = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY | O_CLOEXEC);
            const bool written =
                fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return written;
        };
        std::string failed;
        if (uid == 0) {
            if (unshare(CLONE_NEWNS) != 0) failed = "unshare(CLONE_NEWNS)";
        } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            failed = "unshare(CLONE_NEWUSER | CLONE_NEWNS)";
        } else if (!put("/proc/self/setgroups", "deny") ||
                   !put("/proc/self/uid_map",
                        std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
                   !put("/proc/self/gid_map",
                        std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
            failed = "the user namespace's maps";
        }
        if (failed.empty() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            failed = "a private mount tree";
        return failed.empty() ? "=" + body() : "!" + failed + ": " + std::strerror(errno);
    });
    if (!answer) return std::nullopt;
    if (!answer->text.empty() && answer->text[0] == '!') {
        ADD_FAILURE() << "no mount namespace of the test's own: " << answer->text.substr(1);
        return std::nullopt;
    }
    if (!answer->exited || answer->text.empty()) {
        ADD_FAILURE() << "the child with mounts of its own died";
        return std::nullopt;
    }
    return answer->text.substr(1);
}

// Turns one of the kernel's protections for shared sticky folders on for one
// scope (fs.protected_symlinks, protected_regular or protected_fifos,
// "/proc/sys/fs/" and the name), as Debian has them by default, and puts the old value back. Test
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
