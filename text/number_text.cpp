#include "text/number_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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

// Power of ten of the first non-zero digit of whole.fraction e exponent; its
// sign tells a number too large for a double from one too small. Saturates long
// before a 64-bit overflow, however many digits the text has.
std::int64_t Order(std::string_view whole, std::string_view fraction, bool exponentNegative,
                   std::string_view exponent) {
    constexpr std::int64_t kFar = std::int64_t{1} << 60;
    std::int64_t power = 0;
    for (const char c : exponent) {
        if (power > kFar / 10) {
            power = kFar;
            break;
        }
        power = power * 10 + (c - '0');
    }
    if (exponentNegative) power = -power;
    const std::size_t wholeLead = whole.find_first_not_of('0');
    if (wholeLead != std::string_view::npos)
        return power + static_cast<std::int64_t>(whole.size() - wholeLead - 1);
    const std::size_t fractionLead = fraction.find_first_not_of('0');
    // All zeros never leaves the range; callers only ask about non-zero numbers.
    if (fractionLead == std::string_view::npos) return 0;
    return power - static_cast<std::int64_t>(fractionLead + 1);
}

// True when magnitude lies exactly halfway between two neighbours at `decimals`
// places: 2 * 10^decimals * magnitude is then an odd whole number, which for a
// double means its lowest set bit is worth exactly 2^-(decimals + 1).
bool IsHalfway(double magnitude, int decimals) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto field = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (mantissa == 0 && field == 0) return false;
    if (field != 0) mantissa |= std::uint64_t{1} << 52;
    const int lowestBit = (field == 0 ? -1074 : field - 1075) + std::countr_zero(mantissa);
    return lowestBit == -(std::int64_t{decimals} + 1);
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
    text = SkipBlanks(text);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t wholeStart = i;
    std::size_t digits = DigitRun(text.substr(i));
    if (digits == 0) return std::nullopt;
    i += digits;
    const std::string_view whole = text.substr(wholeStart, digits);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        digits = DigitRun(text.substr(i + 1));
        if (digits == 0) return std::nullopt;
        fraction = text.substr(i + 1, digits);
        i += 1 + digits;
    }
    bool exponentNegative = false;
    std::string_view exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        digits = DigitRun(text.substr(i));
        if (digits == 0) return std::nullopt;
        exponent = text.substr(i, digits);
        i += digits;
    }
    if (i != text.size()) return std::nullopt;

    // The grammar above is a subset of from_chars' general format once a '+' is
    // dropped (from_chars takes no '+'), so it reads exactly these characters.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec != std::errc::result_out_of_range) return value;
    // Out of range: a number all the same, far above or below what a double
    // holds. Too large stays a number that every range check refuses; too small
    // is zero, as a user would expect of 1e-400.
    const double size = Order(whole, fraction, exponentNegative, exponent) > 0
                            ? std::numeric_limits<double>::infinity()
                            : 0.0;
    return negative ? -size : size;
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

namespace {

// The text of most values the programs print, made without to_chars, which
// costs about ten times as much with a precision: the value in units of its
// last place is below 1e9, so it is held within 1e-7 of the exact product, and
// unless that lies within 1e-6 of a half its nearest whole number is the
// exactly rounded one. Written backwards from `end`; the first character, or
// nullptr for every other value.
char* QuickFixed(double value, int decimals, char* end) {
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    constexpr int kMostDecimals = 6;
    if (decimals > kMostDecimals) return nullptr;
    const double scaled = std::fabs(value) * kPowers[decimals];
    if (!(scaled < 1e9)) return nullptr;
    // Truncation is the floor here, and cheaper than std::floor.
    auto units = static_cast<std::uint32_t>(scaled);
    const double fraction = scaled - static_cast<double>(units);
    if (std::fabs(fraction - 0.5) <= 1e-6) return nullptr;
    if (fraction > 0.5) ++units;
    // Two digits at a time: a table's rows are mostly these digits.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* begin = end;
    int place = 0;
    for (; place + 2 <= decimals; place += 2, units /= 100) {
        begin -= 2;
        std::memcpy(begin, kPairs + 2 * (units % 100), 2);
    }
    if (place < decimals) {
        *--begin = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0) *--begin = '.';
    while (units >= 100) {
        begin -= 2;
        std::memcpy(begin, kPairs + 2 * (units % 100), 2);
        units /= 100;
    }
    if (units >= 10) {
        begin -= 2;
        std::memcpy(begin, kPairs + 2 * units, 2);
    } else {
        *--begin = static_cast<char>('0' + units);
    }
    if (value < 0) *--begin = '-';
    return begin;
}

std::string Padded(const char* begin, const char* end, int width) {
    const auto length = static_cast<std::size_t>(end - begin);
    const std::size_t padding = width > 0 && length < static_cast<std::size_t>(width)
                                    ? static_cast<std::size_t>(width) - length
                                    : 0;
    std::string text;
    text.reserve(padding + length);
    text.assign(padding, ' ');
    text.append(begin, length);
    return text;
}

}  // namespace

std::string Fixed(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value))
        return PadLeft(std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf", width);
    // A sign, ten digits, the point and six decimals.
    char quick[24];
    if (const char* begin = QuickFixed(value, decimals, quick + sizeof quick))
        return Padded(begin, quick + sizeof quick, width);
    const double magnitude = std::fabs(value);
    // Sign, up to 309 whole digits, the point, the decimals and one more digit.
    const std::size_t size = 320 + static_cast<std::size_t>(decimals);
    char onStack[400];
    std::string onHeap;
    char* const buffer = size <= sizeof onStack ? onStack : (onHeap.resize(size), onHeap.data());
    char* const digits = buffer + 1;
    char* end;
    if (IsHalfway(magnitude, decimals)) {
        // The held value ends in that 5, so one more place prints it exactly;
        // drop the 5 (and a bare point) and carry one into what is kept.
        end =
            std::to_chars(digits, buffer + size, magnitude, std::chars_format::fixed, decimals + 1)
                .ptr;
        --end;
        if (decimals == 0) --end;
        char* k = end;
        while (k != digits) {
            --k;
            if (*k == '.') continue;
            if (*k != '9') {
                ++*k;
                break;
            }
            *k = '0';
            if (k == digits) {
                std::memmove(digits + 1, digits, static_cast<std::size_t>(end - digits));
                *digits = '1';
                ++end;
                break;
            }
        }
    } else {
        // Everything else is no tie, so to_chars' nearest rounding is ours too.
        end =
            std::to_chars(digits, buffer + size, magnitude, std::chars_format::fixed, decimals).ptr;
    }
    char* begin = digits;
    if (value < 0) *--begin = '-';
    return Padded(begin, end, width);
}

void AppendFixed(std::string& out, double value, int decimals) {
    char quick[24];
    if (decimals >= 0 && std::isfinite(value)) {
        if (const char* begin = QuickFixed(value, decimals, quick + sizeof quick)) {
            out.append(begin, static_cast<std::size_t>(quick + sizeof quick - begin));
            return;
        }
    }
    out += Fixed(value, 0, decimals);
}

namespace {

// Whether a number's text, blanks and sign aside, holds only zeros.
bool ZeroText(std::string_view text) {
    return text.find_first_not_of(" -0.") == std::string_view::npos;
}

}  // namespace

std::string FixedWithPlainZero(double value, int width, int decimals) {
    std::string text = Fixed(value, width, decimals);
    return value < 0 && ZeroText(text) ? Fixed(0.0, width, decimals) : text;
}

void AppendFixedWithPlainZero(std::string& out, double value, int decimals) {
    const std::size_t from = out.size();
    AppendFixed(out, value, decimals);
    if (value < 0 && ZeroText(std::string_view(out).substr(from))) {
        out.resize(from);
        AppendFixed(out, 0.0, decimals);
    }
}

void AppendCompassFixed(std::string& out, double azimuth, int decimals) {
    if (azimuth < 359.5)
        AppendFixed(out, azimuth, decimals);
    else
        out += CompassFixed(azimuth, 0, decimals);
}

std::string CompassFixed(double azimuth, int width, int decimals) {
    std::string text = Fixed(azimuth, width, decimals);
    // Only an azimuth a hair below 360 can round up to it.
    if (azimuth < 359.5) return text;
    return text == Fixed(360, width, decimals) ? Fixed(0, width, decimals) : text;
}

std::string WholeText(std::int64_t value, int width) {
    return PadLeft(std::to_string(value), width);
}

std::string RangeText(double low, double high, std::string_view between) {
    const auto bound = [](double value) {
        if (value == std::trunc(value)) return WholeText(static_cast<std::int64_t>(value), 0);
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    };
    return bound(low) + std::string(between) + bound(high);
}

}  // namespace azelo
