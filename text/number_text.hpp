// Number <-> text conversions shared by both programs. Every program reads and
// writes numbers through these, so a value typed anywhere means the same thing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace azelo {

// A decimal number: leading blanks skipped, then an optional sign, digits,
// optionally '.' and digits, optionally 'e'/'E', an optional sign and digits,
// and nothing after. nullopt for anything else. A number too large for a double
// gives +/-infinity, so that every range check refuses it; one too small gives 0.
// Never depends on the C locale.
std::optional<double> ParseReal(std::string_view text);

// An optional sign and digits, leading blanks skipped, nothing after; nullopt
// for anything else or a value outside [min, max].
std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min = INT64_MIN,
                                       std::int64_t max = INT64_MAX);

// ParseReal's value; 0, without a message, for a text that is not a number.
double RealValue(std::string_view text);
// Whole value held in 16 bits: 0 for a text that is not a whole number or that
// lies outside -32768..32767.
std::int16_t Whole16Value(std::string_view text);

// value rounded to `decimals` places (an exact half goes away from zero), a minus
// sign whenever the value is negative, no point when decimals is 0, right-aligned
// in `width` characters and widened when longer. Never depends on the C locale.
std::string Fixed(double value, int width, int decimals);

// Fixed() of a compass azimuth in 0..360, except that one a hair below 360,
// which rounds up to it, is shown as 0 (north).
std::string CompassFixed(double azimuth, int width, int decimals);

// Fixed(value, 0, decimals) and CompassFixed(azimuth, 0, decimals) appended
// to out, for tables that build a line of many numbers.
void AppendFixed(std::string& out, double value, int decimals);
void AppendCompassFixed(std::string& out, double azimuth, int decimals);

// Fixed() and AppendFixed() for the precise model's tables: a value that
// rounds to zero is shown as zero ("0.0000", never "-0.0000"). Fixed() itself
// keeps the classic tables' minus sign on every negative value ("-0").
std::string FixedWithPlainZero(double value, int width, int decimals);
void AppendFixedWithPlainZero(std::string& out, double value, int decimals);

// A whole number right-aligned in `width` characters, widened when longer.
std::string WholeText(std::int64_t value, int width);

// A range as messages name it: "-90 to 90", or with `between` " and " or
// "-" ("1900-2100"); a bound that is not whole as its shortest decimal
// ("-0.9 to 0.9").
std::string RangeText(double low, double high, std::string_view between = " to ");

// Right-aligns text in width characters (never cuts).
std::string PadLeft(std::string_view text, int width);

}  // namespace azelo
