// The two programs' command line: --help and --version, as GNU programs have
// them, and nothing else. Handled before anything else starts, so both work
// without a terminal dialogue or a display.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "azelo_version.hpp"
#include "cli/lost_screen.hpp"

namespace azelo::cli {

// Prints text on standard output; 0 when all of it got there, else 1 with
// one line on standard error that says so.
inline int Print(const char* text, const char* program) {
    errno = 0;
    std::fputs(text, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    EndQuietlyWhenThePipeClosed(errno);
    std::fprintf(stderr, "%s\n", LostScreenMessage(program, errno).c_str());
    return 1;
}

// nullopt when there are no arguments and the program should start; otherwise
// the exit status after --help (help on standard output), --version (name and
// version), or anything else (usage line on standard error, status 2).
inline std::optional<int> HandleArguments(int argc, char** argv, const char* program,
                                          const char* help) {
    if (argc <= 1) return std::nullopt;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Print(help, program);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program, AZELO_VERSION);
        return Print("", program);
    }
    std::fprintf(stderr, "%s: unknown argument '%s'\nUsage: %s [--help] [--version]\n", program,
                 argv[1], program);
    return 2;
}

}  // namespace azelo::cli
