// What a user typed, made safe to show on one line of a message or a screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace azelo {

// A C0 control character or DEL: it would break the line or move the cursor.
constexpr bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

// text with each control character as '?', every other byte as it is.
std::string WithoutControls(std::string_view text);

// text for a one-line message: control characters (C1 ones too) and bytes
// that are not UTF-8 as '?', cut after `most` characters, never inside one,
// with "..." when cut.
std::string ShownCut(std::string_view text, std::size_t most);
// A value as a message shows it: on one line (control characters and bytes
// that are not UTF-8 as '?'), and cut after 40 characters, never inside one.
std::string Shown(std::string_view value);

}  // namespace azelo
