// Private profile files: "[section]" lines and "key=value" lines. Names match
// without regard to case; a write changes only the one value and keeps every
// other byte of the file, and replaces the file atomically.
#pragma once

#include <string>
#include <string_view>

namespace azelo::win {

// Copies the key's value (or defaultText when the file, section or key is
// missing) into buffer, at most size - 1 characters and a terminator; returns
// the number of characters copied.
int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultText, char* buffer, int size,
                            std::string_view fileName);

// Sets key=value in section, creating the file, the section or the key where
// missing. Returns nonzero on success; on failure the file is as it was.
int WritePrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view value, std::string_view fileName);

// Where a profile file named without a folder lives: $XDG_CONFIG_HOME/azelo/,
// by default ~/.config/azelo/. A name with a '/' is used as it stands.
std::string ProfilePath(std::string_view fileName);

}  // namespace azelo::win
