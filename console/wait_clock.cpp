#include "console/wait_clock.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace azelo::console {
namespace {

// A wake at least this often, whatever the kernel's timers do across a
// suspend or a clock that is set.
constexpr double kLongestSleepSeconds = 60;

// A timer on CLOCK_REALTIME at an absolute time, cancelled when the clock is
// set, and SIGTERM as a file descriptor: one poll waits for either, with no
// moment in which a signal could slip past.
class RealWaitClock final : public WaitClock {
  public:
    RealWaitClock() {
        sigset_t terms;
        sigemptyset(&terms);
        sigaddset(&terms, SIGTERM);
        sigprocmask(SIG_BLOCK, &terms, nullptr);
        signals_ = signalfd(-1, &terms, SFD_CLOEXEC);
        timer_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC);
    }
    ~RealWaitClock() override {
        if (signals_ >= 0) close(signals_);
        if (timer_ >= 0) close(timer_);
    }

    double Now() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    bool SleepUntil(double utcSeconds) override {
        if (Terminated()) return false;
        const double whole = std::floor(utcSeconds);
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(whole);
        at.it_value.tv_nsec = static_cast<long>((utcSeconds - whole) * 1e9);
        if (at.it_value.tv_sec <= 0 && at.it_value.tv_nsec <= 0) at.it_value.tv_nsec = 1;
        if (timer_ < 0 || timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at,
                                          nullptr) != 0) {
            // No timer: a plain sleep of the real-time clock, checked the same way.
            timespec until{at.it_value};
            clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &until, nullptr);
            return !Terminated();
        }
        pollfd fds[2] = {{timer_, POLLIN, 0}, {signals_, POLLIN, 0}};
        while (poll(fds, signals_ >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) {
        }
        if (fds[0].revents & POLLIN) {
            unsigned long long expirations = 0;
            [[maybe_unused]] const ssize_t n = read(timer_, &expirations, sizeof expirations);
        }
        return !Terminated();
    }

  private:
    bool Terminated() {
        if (terminated_ || signals_ < 0) return terminated_;
        pollfd pending{signals_, POLLIN, 0};
        if (poll(&pending, 1, 0) > 0 && (pending.revents & POLLIN)) terminated_ = true;
        return terminated_;
    }

    int signals_ = -1;
    int timer_ = -1;
    bool terminated_ = false;
};

}  // namespace

std::unique_ptr<WaitClock> MakeRealWaitClock() {
    return std::make_unique<RealWaitClock>();
}

bool WaitUntil(WaitClock& clock, double utcSeconds) {
    for (double now = clock.Now(); now < utcSeconds; now = clock.Now())
        if (!clock.SleepUntil(std::min(utcSeconds, now + kLongestSleepSeconds))) return false;
    return true;
}

}  // namespace azelo::console
