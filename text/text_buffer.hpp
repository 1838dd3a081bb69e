// The one rule for handing a text to the program's C buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace azelo {

// Copies at most size - 1 characters of text and a terminator into buffer and
// returns the number of characters copied; 0, with nothing written, when
// there is no buffer or no room for the terminator.
inline int CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    if (count > 0) std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace azelo
