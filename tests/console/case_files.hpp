// Reading the expected transcripts kept beside the tests.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace azelo::console::testing {

// The whole content of a file, or nullopt when it cannot be read.
inline std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline std::string CasePath(const std::string& name) {
    return std::string(AZELO_CASES) + "/" + name;
}

}  // namespace azelo::console::testing
