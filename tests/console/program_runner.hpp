// Runs the real console program in a folder with a typed script as its keyboard.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "case_files.hpp"

namespace azelo::console::testing {

// Where the program's standard output goes.
enum class Screen {
    File,        // a file beside the folder, read back afterwards
    FullDisk,    // /dev/full: every write fails
    Closed,      // no standard output at all
    ClosedPipe,  // a pipe whose reader is gone, as after `| head -1`
};

struct RunOptions {
    Screen screen = Screen::File;
    bool asNobody = false;  // run as user and group 65534, without supplementary groups
    // Characters 'x' typed ahead of the script, written piecewise: the test holds no
    // copy, so the program's measured memory is its own.
    std::size_t typedAhead = 0;
    std::size_t addressSpaceLimit = 0;  // bytes of address space the program may take; 0: any
};

// What the child reports when it could not be set up as asked.
inline constexpr int kCannotDropPrivileges = 125;
inline constexpr int kCannotSetUp = 126;

// The command line and environment of one run.
struct Invocation {
    std::vector<std::string> arguments;  // after the program's name
    // Variables set (or, without a value, removed) for the program alone.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

struct Outcome {
    int exitStatus = -1;
    std::string screen;
    std::string errors;
    long peakMemoryKb = 0;  // the program's largest resident size
};

// Runs the program in `folder`; its keyboard, screen and error files lie in a
// folder of their own, removed afterwards. A program that keeps running long
// after its input ended is stopped: nullopt.
inline std::optional<Outcome> RunAzelo(const std::filesystem::path& folder,
                                       const std::string& input, const RunOptions& options = {},
                                       const Invocation& invocation = {}) {
    const TempFolder streams;
    const std::string in = streams / "in";
    const std::string out = streams / "out";
    const std::string err = streams / "err";
    {
        std::ofstream file(in, std::ios::binary);
        const std::string piece(1 << 20, 'x');
        for (std::size_t left = options.typedAhead; left > 0;) {
            const std::size_t now = std::min(left, piece.size());
            file.write(piece.data(), static_cast<std::streamsize>(now));
            left -= now;
        }
        file << input;
    }

    const pid_t child = fork();
    if (child == 0) {
        const int inFd = open(in.c_str(), O_RDONLY);
        const char* screen = options.screen == Screen::FullDisk ? "/dev/full" : out.c_str();
        const int outFd = open(screen, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (inFd < 0 || outFd < 0 || errFd < 0 || chdir(folder.c_str()) != 0) _exit(kCannotSetUp);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        for (int fd : {inFd, outFd, errFd})
            if (fd > 2) close(fd);
        if (options.screen == Screen::Closed) close(1);
        if (options.screen == Screen::ClosedPipe) {
            int ends[2];
            if (pipe(ends) != 0 || dup2(ends[1], 1) != 1) _exit(kCannotSetUp);
            close(ends[0]);
            close(ends[1]);
        }
        if (options.asNobody &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(kCannotDropPrivileges);
        // A runaway program fills no disk.
        const rlimit fileSize{64 << 20, 64 << 20};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        if (options.addressSpaceLimit > 0) {
            const rlimit space{options.addressSpaceLimit, options.addressSpaceLimit};
            if (setrlimit(RLIMIT_AS, &space) != 0) _exit(kCannotSetUp);
        }
        for (const auto& [name, value] : invocation.environment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::vector<char*> argv{const_cast<char*>("Azelo")};
        for (const std::string& argument : invocation.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(AZELO_BINARY, argv.data());
        _exit(127);
    }
    if (child < 0) return std::nullopt;

    int status = 0;
    rusage usage{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Outcome outcome;
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.screen = ReadFile(out).value_or("");
    outcome.errors = ReadFile(err).value_or("");
    outcome.peakMemoryKb = usage.ru_maxrss;
    return outcome;
}

// The blank-separated words of a command line (no quoting).
inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Runs the program with the blank-separated arguments and no input, TZ set
// to `tz` so that no result depends on the machine's zone, in `folder` (a
// folder of its own when none is given); a program that does not end fails
// the test.
inline Outcome RunWithArguments(const std::string& arguments, const char* tz,
                                const RunOptions& options = {},
                                const std::filesystem::path& folder = {}) {
    const TempFolder own;
    const Invocation invocation{Words(arguments), {{"TZ", tz}}};
    const std::optional<Outcome> outcome = RunAzelo(
        folder.empty() ? std::filesystem::path(own.Path()) : folder, "", options, invocation);
    if (!outcome) ADD_FAILURE() << "Azelo " << arguments << " did not end";
    return outcome.value_or(Outcome{});
}

// A run whose standard output must be the golden file options/NAME, with an
// empty standard error and status 0; AZELO_UPDATE_GOLDEN=1 writes the file
// instead.
struct Golden {
    const char* name;
    std::string arguments;
};
inline void ExpectGoldenOutput(const Golden& golden, const Outcome& outcome) {
    EXPECT_EQ(outcome.exitStatus, 0) << golden.name << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors, "") << golden.name;
    const std::string path = CasePath(std::string("options/") + golden.name);
    if (std::getenv("AZELO_UPDATE_GOLDEN") != nullptr) {
        WriteFile(path, outcome.screen);
        return;
    }
    EXPECT_EQ(outcome.screen, ReadFile(path).value_or("(no golden file)"))
        << golden.name << ": Azelo " << golden.arguments;
}

}  // namespace azelo::console::testing
