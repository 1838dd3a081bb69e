// The one line both programs write when their output to the screen is lost.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace azelo::cli {

// What is said when the program's output to the screen could not be written.
inline constexpr const char* kLostScreen = "output to the screen was lost";

// One line for standard error, without its line end, when output to the
// screen was lost: "<program>: output to the screen was lost", with the
// system's reason when `error` (an errno value) is not 0.
inline std::string LostScreenMessage(const char* program, int error) {
    std::string message = std::string(program) + ": " + kLostScreen;
    if (error != 0) message += std::string(": ") + std::strerror(error);
    return message;
}

// When standard output's reader went away (error EPIPE), ends the program as
// a pipeline's programs end, by SIGPIPE and without a word (`Azelo ... | head
// -1`); returns for any other error. The console program ignores SIGPIPE so
// that a pipe it names as a file fails as a file does, and calls this once
// everything else is finished.
inline void EndQuietlyWhenThePipeClosed(int error) {
    if (error != EPIPE) return;
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
}

}  // namespace azelo::cli
