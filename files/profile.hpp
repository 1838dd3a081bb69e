// Private profile files: "[section]" lines and "key=value" lines. Names match
// without regard to case; a write changes only the one value and keeps every
// other byte of the file. Files above kMaxProfileSize are not read.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/save_file.hpp"

namespace azelo::files {

// Larger profile files read as missing and are never rewritten: memory stays bounded.
inline constexpr std::size_t kMaxProfileSize = 16 << 20;

struct ProfileValue {
    std::string_view key;
    std::string_view value;
};

// How long a save waits for another save of the same profile to finish, and
// a load for a save that is writing the file in place.
inline constexpr std::chrono::milliseconds kProfileLockWait{5000};

// A profile file read once: every key taken from it comes from the same text,
// so a load never mixes two saves. Anything but a regular file reads as missing.
class ProfileText {
  public:
    // A file replaced by rename is read at once; one being written in place
    // is waited for, at most wait, and then read as it is.
    static ProfileText Load(std::string_view fileName,
                            std::chrono::milliseconds wait = kProfileLockWait);

    // The key's value without blanks around it; none when the file, the
    // section or the key is missing.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
    // As GetPrivateProfileString, from this text.
    int Get(std::string_view section, std::string_view key, std::string_view defaultText,
            char* buffer, int size) const;

  private:
    std::string text_;
};

// Copies the key's value (or defaultText when the file, section or key is
// missing) into buffer, at most size - 1 characters and a terminator; returns
// the number of characters copied.
int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultText, char* buffer, int size,
                            std::string_view fileName);

// Sets every key=value in section with one replacement of the file (only a
// regular file is replaced), under a lock that other saves of the same
// profile wait for, at most wait: all change or none does. A key's line
// becomes key=value, the value exactly as given. The lock is a file beside it
// that only its owner can open; a settings folder (a name without a '/') or a
// lock file that is not the user's own, or a folder that group or others may
// write, is refused with a reason that names it.
SaveResult WritePrivateProfileValues(std::string_view section, std::span<const ProfileValue> values,
                                     std::string_view fileName,
                                     std::chrono::milliseconds wait = kProfileLockWait);

// Sets key=value in section, creating the file, the section or the key where
// missing. Returns nonzero on success; on failure the file is as it was.
int WritePrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view value, std::string_view fileName);

// Where a profile file named without a folder lives: in SettingsFolder(); none
// when there is no such folder (no home). A name with a '/' is used as it stands.
std::optional<std::string> ProfilePath(std::string_view fileName);

}  // namespace azelo::files
