// Private profile files: "[section]" lines and "key=value" lines. Names match
// without regard to case; a write changes only the one value and keeps every
// other byte of the file. Files above kMaxProfileSize are not read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace azelo::win {

// Larger profile files read as missing and are never rewritten: memory stays bounded.
inline constexpr std::size_t kMaxProfileSize = 16 << 20;

struct ProfileValue {
    std::string_view key;
    std::string_view value;
};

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

// Sets every key=value in section with one replacement of the file, under a
// lock that other writers of the same folder's profiles wait for: all change
// or none does. Returns nonzero on success.
int WritePrivateProfileValues(std::string_view section, std::span<const ProfileValue> values,
                              std::string_view fileName);

// Where a profile file named without a folder lives: $XDG_CONFIG_HOME/azelo/,
// by default ~/.config/azelo/. A name with a '/' is used as it stands.
std::string ProfilePath(std::string_view fileName);

}  // namespace azelo::win
