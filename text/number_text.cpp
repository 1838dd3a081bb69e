#include "text/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace azelo {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return text.substr(i);
}

// Length of the run of digits at the start of text.
std::size_t DigitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
    text = SkipBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = DigitRun(text.substr(i));
    if (digits == 0) return std::nullopt;
    i += digits;
    if (i < text.size() && text[i] == '.') {
        digits = DigitRun(text.substr(i + 1));
        if (digits == 0) return std::nullopt;
        i += 1 + digits;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        digits = DigitRun(text.substr(i));
        if (digits == 0) return std::nullopt;
        i += digits;
    }
    if (i != text.size()) return std::nullopt;
    // The grammar above is a subset of strtod's, so strtod reads exactly these characters.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max) {
    text = SkipBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digits = DigitRun(text.substr(i));
    if (digits == 0 || i + digits != text.size()) return std::nullopt;
    // Accumulate as a negative number so that INT64_MIN itself is reachable.
    std::int64_t value = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        const int d = text[k] - '0';
        if (value < (INT64_MIN + d) / 10) return std::nullopt;
        value = value * 10 - d;
    }
    if (!negative) {
        if (value == INT64_MIN) return std::nullopt;
        value = -value;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

double RealValue(std::string_view text) {
    return ParseReal(text).value_or(0.0);
}

std::int16_t Whole16Value(std::string_view text) {
    return static_cast<std::int16_t>(ParseWhole(text, INT16_MIN, INT16_MAX).value_or(0));
}

std::string PadLeft(std::string_view text, int width) {
    std::string out;
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
    return out;
}

std::string Fixed(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value))
        return PadLeft(std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf", width);
    // glibc prints the exact decimal expansion of a double when asked for enough
    // digits (at most 1074 after the point), so the rounding below sees the value
    // that is held, not one already rounded half-to-even by printf.
    std::vector<char> buffer(1500 + static_cast<std::size_t>(decimals));
    const double magnitude = std::fabs(value);
    std::snprintf(buffer.data(), buffer.size(), "%.1100f", magnitude);
    std::string digits(buffer.data());
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    if (fraction.size() < static_cast<std::size_t>(decimals) + 1)
        fraction.append(static_cast<std::size_t>(decimals) + 1 - fraction.size(), '0');
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    // Kept digits as one string; carry through it when rounding up.
    std::string kept = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        std::size_t k = kept.size();
        while (k > 0) {
            --k;
            if (kept[k] == '9') {
                kept[k] = '0';
            } else {
                ++kept[k];
                break;
            }
            if (k == 0) kept.insert(kept.begin(), '1');
        }
    }
    const std::size_t wholeLength = kept.size() - static_cast<std::size_t>(decimals);
    std::string text = value < 0 ? "-" : "";
    text += kept.substr(0, wholeLength);
    if (decimals > 0) {
        text += '.';
        text += kept.substr(wholeLength);
    }
    return PadLeft(text, width);
}

std::string WholeText(std::int64_t value, int width) {
    return PadLeft(std::to_string(value), width);
}

}  // namespace azelo
