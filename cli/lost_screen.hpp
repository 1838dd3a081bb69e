// The one line both programs write when their output to the screen is lost.
#pragma once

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

}  // namespace azelo::cli
