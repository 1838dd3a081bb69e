// The months' names as both programs print them in their tables.
#pragma once

#include <array>
#include <string_view>

namespace azelo {

// "Jan" .. "Dec", month 1 first.
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace azelo
