// The typed scripts and the expected screens and files kept beside the tests
// in cases/, and the shared test helpers the console tests use with them.
#pragma once

#include <optional>
#include <string>

#include "tests/support/test_support.hpp"

namespace azelo::console::testing {

using azelo::testing::ReadFile;
using azelo::testing::TempFolder;
using azelo::testing::WriteFile;

inline std::string CasePath(const std::string& name) {
    return std::string(AZELO_CASES) + "/" + name;
}

// The content of cases/NAME, or nullopt when there is no such file.
inline std::optional<std::string> ReadCase(const std::string& name) {
    return ReadFile(CasePath(name));
}

}  // namespace azelo::console::testing
