// Starts a program and reports how long it took from exec until a window
// with the given title was mapped, and the program's peak resident memory.
//
//   startup_timer TITLE PROGRAM [ARGS...]
// prints "mapped_ms=12.3 peak_rss_kb=9000". The program is ended once its
// window has been mapped and had SETTLE_MS (default 300) to paint. The peak is
// the program's own (VmHWM in /proc, read just before it is ended): a
// parent's view of its child (wait4's ru_maxrss) is not the program's figure.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool HasTitle(Display* display, ::Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// Waits for a MapNotify of a window titled title; false after timeout.
bool WaitForMap(Display* display, const char* title, Clock::time_point deadline) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasTitle(display, event.xmap.window, title)) return true;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return false;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
}

// The peak resident memory of process pid in KiB (VmHWM); -1 when unknown.
long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    // Top-level windows are children of the root window: their mapping is reported here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const char* settle = std::getenv("SETTLE_MS");
    const int settleMs = settle != nullptr ? std::atoi(settle) : 300;

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror("exec");
        _exit(127);
    }
    const bool mapped = WaitForMap(display, argv[1], start + std::chrono::seconds(10));
    const double mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (mapped) std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peakKiB = PeakResidentKiB(child);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "no window titled \"%s\" was mapped\n", argv[1]);
        return 1;
    }
    if (peakKiB < 0) {
        std::fprintf(stderr, "the program's peak memory could not be read\n");
        return 1;
    }
    std::printf("mapped_ms=%.1f peak_rss_kb=%ld\n", mappedMs, peakKiB);
    return 0;
}
