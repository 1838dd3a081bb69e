/*
 * Checks the reading of numbers from text and their printing in fixed decimals, with halves
 * rounded away from zero. Hand-written cases pin the rules, and large seeded random sets then look
 * for the rest: what is read is compared bit for bit with strtod, what is printed with a slow
 * reference that rounds the exact decimal expansion digit by digit. Both yardsticks expect a point
 * as the decimal mark, so the test that switches the process's C locale has to put the old one
 * back when it ends.
 */
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.hpp"

namespace azelo {
namespace {

// The formatter as it was before it was made fast, kept as the slow exact
// reference: glibc prints the exact decimal expansion of a double when asked for
// enough digits (at most 1074 after the point), and the digits are then rounded
// by hand. Split in two so that one expansion serves every number of decimals.
std::string ExactExpansion(double magnitude) {
    // The largest double has 309 digits before the point; with the point, 1100 decimals and the
    // closing zero that makes 1411 characters.
    std::vector<char> buffer(1500);
    // No finite double needs more than 1074 decimals, so 1100 leave snprintf nothing to round. Its
    // own rounding would send exact halves to the even neighbour.
    std::snprintf(buffer.data(), buffer.size(), "%.1100f", magnitude);
    return buffer.data();
}

// Rounds by looking at one digit, the first one dropped. As the digits are exact, a 5 or more
// there means at least half a unit, whatever follows: 2.675 is held as 2.67499..., so at 2
// decimals the 4 decides and the text is 2.67. The digits must be those of the magnitude of the
// value, with a point in them; the sign comes from the value alone.
std::string ReferenceFixed(double value, int width, int decimals, const std::string& digits) {
    if (decimals < 0) decimals = 0;
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    // The digit after the last kept one must exist. At 1100 decimals the expansion has exactly
    // 1100, so one zero is added here.
    if (fraction.size() < static_cast<std::size_t>(decimals) + 1)
        fraction.append(static_cast<std::size_t>(decimals) + 1 - fraction.size(), '0');
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = whole + fraction.substr(0, static_cast<std::size_t>(decimals));
    if (roundUp) {
        // The carry runs leftwards through the nines. 999.5 at 0 decimals keeps "999", which
        // becomes "000", and the '1' put in front then gives "1000".
        std::size_t k = kept.size();
        while (k > 0) {
            --k;
            if (kept[k] == '9') {
                kept[k] = '0';
            } else {
                ++kept[k];
                break;
            }
            // Reached only after a 9 has turned into 0, as the other branch leaves the loop; at
            // the first digit the carry has nowhere to go but a new digit.
            if (k == 0) kept.insert(kept.begin(), '1');
        }
    }
    // Counted from the right, because a carry may have made the whole part one digit longer.
    const std::size_t wholeLength = kept.size() - static_cast<std::size_t>(decimals);
    // The sign follows the value and not the rounded digits: -0.3 at 0 decimals gives "-0". A
    // negative zero is not below 0 and so gets no sign.
    std::string text = value < 0 ? "-" : "";
    text += kept.substr(0, wholeLength);
    if (decimals > 0) {
        text += '.';
        text += kept.substr(wholeLength);
    }
    return PadLeft(text, width);
}

std::string ReferenceFixed(double value, int width, int decimals) {
    return ReferenceFixed(value, width, decimals, ExactExpansion(std::fabs(value)));
}

constexpr double kFar = std::numeric_limits<double>::infinity();
// The smallest subnormal, 2 to the power -1074, about 4.94e-324; the subnormals are its whole
// multiples.
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

// An empty value in the table means that the text is refused. Spaces may lead but not trail, a tab
// may not lead, and a point needs a digit on both sides.
TEST(ParseReal, AcceptsOnlyOneWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},     {"  -106.8", -106.8}, {"+3.25", 3.25}, {"1e3", 1000}, {"2.5E-1", 0.25},
        {"7e+2", 700},  {"5.", {}},           {".5", {}},      {"1e", {}},    {"inf", {}},
        {"nan", {}},    {"0x10", {}},         {"12 ", {}},     {"", {}},      {"   ", {}},
        {"W106.8", {}}, {"1e999", kFar},      {"1 2", {}},     {"--1", {}},   {"\t5", {}},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
        // RealValue turns a refusal into 0, so a caller of it cannot tell "abc" from "0"; an
        // overflowing number still comes back as infinity.
        EXPECT_EQ(RealValue(c.text), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

// Numbers beyond a double's range are numbers far out of range, or 0.
TEST(ParseReal, BeyondTheRangeOfADouble) {
    // The last rows lie on either side of a rounding limit. Half the smallest subnormal is about
    // 2.47032822920623272e-324, so the text ending in 28 rounds up to it and the one ending in 27
    // down to 0. 1000e-326 is 1e-323, nearest to twice the smallest. The exponents of twenty
    // digits do not fit in 64 bits and must still give 0 or infinity.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"-1e400", -kFar},
        {"+1e400", kFar},
        {"-1e-400", -0.0},
        {"0e99999999999999999999", 0},
        {"1e-99999999999999999999", 0},
        {"1e99999999999999999999", kFar},
        {"0.00001e400", kFar},
        {"1000e-326", kSmallest * 2},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kFar},
        {"4.9406564584124654e-324", kSmallest},
        {"2.4703282292062328e-324", kSmallest},
        {"2.4703282292062327e-324", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = ParseReal(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        // The sign needs its own check, since -0.0 and 0.0 compare equal.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text;
    }
}

// Neither the count of digits nor the exponent alone may decide that a number is out of range;
// only the two together do.
TEST(ParseReal, TwoMillionDigitsAreStillANumber) {
    const std::string zeros(2'000'000, '0');
    EXPECT_EQ(ParseReal("1" + zeros), kFar);
    EXPECT_EQ(ParseReal("-" + zeros + "7" + zeros), -kFar);
    EXPECT_EQ(ParseReal("0." + zeros + "1"), 0);
    // The 1 stands 2,000,001 places after the point, and the exponent moves it back by just as
    // many, which leaves 1.
    EXPECT_EQ(ParseReal(zeros + "." + zeros + "1e2000001"), 1);
    EXPECT_EQ(ParseReal("1" + zeros + "e-2000000"), 1);
    // The 5 is worth 0.5 once the exponent is applied; the last 1 lies some two million places
    // lower and cannot change the result.
    EXPECT_EQ(ParseReal("0." + zeros + "5" + zeros + "1e2000000"), 0.5);
    EXPECT_EQ(ParseReal("1" + zeros + "x"), std::nullopt);
}

// The reading must be the correctly rounded one, as strtod gives in the C locale.
TEST(ParseReal, ReadsWhatStrtodReads) {
    // A fixed seed, so that a failing text turns up again in the next run.
    std::mt19937_64 random(20261222);
    // Texts near a rounding limit: 9007199254740993 is 2 to the power 53 plus 1, halfway between
    // two doubles, and goes to the even one, ...992. The last is a hair below one and a half times
    // the smallest subnormal.
    std::vector<std::string> texts = {"0.1",
                                      "106.78",
                                      "9007199254740993",
                                      "2.2250738585072011e-308",
                                      "2.2250738585072012e-308",
                                      "1.7976931348623158e308",
                                      "4.9406564584124654417656879286822137e-324",
                                      "7.4109846876186981626485318930233205e-324"};
    for (int i = 0; i < 200'000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int length = 1 + static_cast<int>(random() % 40);
        // A point at 0 or at the full length is never written, so a digit stands on both sides of
        // it, as ParseReal demands.
        const int point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        for (int k = 0; k < length; ++k) {
            if (k == point && k > 0) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        // Exponents from -350 to 349 with up to 40 digits reach past both ends of a double's
        // range.
        text += 'e' + std::to_string(static_cast<int>(random() % 700) - 350);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const std::optional<double> value = ParseReal(text);
        ASSERT_TRUE(value) << text;
        // Comparing the bytes also tells -0.0 from 0.0, which the texts with a minus and a very
        // small exponent produce.
        ASSERT_EQ(std::memcmp(&*value, &expected, sizeof expected), 0)
            << text << ": " << *value << " instead of " << expected;
    }
}

// A number one past either end of the range is refused and not wrapped or clamped.
TEST(ParseWhole, DigitsOnlyWithinRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"21", 21},
        {" -7", -7},
        {"+6", 6},
        {"6.5", {}},
        {"", {}},
        {"1a", {}},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWhole(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseWhole("32768", INT16_MIN, INT16_MAX), std::nullopt);
    EXPECT_EQ(Whole16Value("32767"), 32767);
    EXPECT_EQ(Whole16Value("-32768"), -32768);
    // Whole16Value gives 0 both for a number outside 16 bits and for text that is no number.
    EXPECT_EQ(Whole16Value("32768"), 0);
    EXPECT_EQ(Whole16Value("x"), 0);
}

// The value rounded is the binary one that the double holds, not the decimal typed in the source.
// The width is a minimum: 123456 in width 3 is printed in full.
TEST(Fixed, RoundsTheHeldValueWithHalvesAwayFromZero) {
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {12.5, 0, 0, "13"},
        {-7.5, 0, 0, "-8"},
        {0.125, 0, 2, "0.13"},
        {2.5, 0, 0, "3"},
        {0.5, 0, 0, "1"},
        {-0.5, 0, 0, "-1"},
        {-0.3, 0, 0, "-0"},
        {-0.001, 0, 2, "-0.00"},
        {0.0, 0, 2, "0.00"},
        {-106.8, 7, 2, "-106.80"},
        {32.3, 6, 2, " 32.30"},
        {-7, 6, 1, "  -7.0"},
        {0, 6, 1, "   0.0"},
        {630, 7, 0, "    630"},
        {123456, 3, 0, "123456"},
        {9.995, 0, 2, "9.99"},  // held as 9.99499999...
        {2.675, 0, 2, "2.67"},  // held as 2.67499999...
        {1.005, 0, 2, "1.00"},  // held as 1.00499999...
        {999.5, 0, 0, "1000"},
        {-999.96, 0, 1, "-1000.0"},
        {1e20, 0, 0, "100000000000000000000"},
        {47.5, 2, 0, "48"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.value, c.width, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Exact halves at 0 to 3 decimals and their neighbours one ulp away, values
// rounding to zero from below, very large and subnormal values, narrow widths.
TEST(Fixed, HardCases) {
    // One step towards zero, for either sign.
    const auto inward = [](double v) { return std::nextafter(v, 0.0); };
    // Twice the value lies further from zero on the same side, so this steps outwards for negative
    // values as well.
    const auto outward = [](double v) { return std::nextafter(v, 2 * v); };
    // 4503599627370495.5 is the largest double that still has a half. Negative widths pad nothing,
    // and a negative number of decimals counts as 0.
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.5, 0, 0, "1"},
        {2.5, 0, 0, "3"},
        {4.5, 0, 0, "5"},
        {-2.5, 0, 0, "-3"},
        {-0.5, 0, 0, "-1"},
        {9.5, 0, 0, "10"},
        {99.5, 4, 0, " 100"},
        {4503599627370495.5, 0, 0, "4503599627370496"},
        {inward(2.5), 0, 0, "2"},
        {outward(2.5), 0, 0, "3"},
        {inward(-0.5), 0, 0, "-0"},
        {outward(-0.5), 0, 0, "-1"},
        {0.25, 0, 1, "0.3"},
        {0.75, 0, 1, "0.8"},
        {-0.25, 0, 1, "-0.3"},
        {9.75, 0, 1, "9.8"},
        {inward(0.25), 0, 1, "0.2"},
        {1.5e-1, 0, 1, "0.1"},  // held as 0.1499999...
        {0.35, 0, 1, "0.3"},    // held as 0.3499999...
        {0.125, 0, 2, "0.13"},
        {0.625, 0, 2, "0.63"},
        {-0.375, 0, 2, "-0.38"},
        {9.875, 0, 2, "9.88"},
        {inward(0.125), 0, 2, "0.12"},
        {outward(0.125), 0, 2, "0.13"},
        {0.0625, 0, 3, "0.063"},
        {0.3125, 0, 3, "0.313"},
        {-99.9375, 0, 3, "-99.938"},
        {inward(0.0625), 0, 3, "0.062"},
        {0.0005, 0, 3, "0.001"},  // held as 0.00050000000000000001...
        {-0.4, 0, 0, "-0"},
        {-0.004, 6, 2, " -0.00"},
        {-0.0004, 0, 3, "-0.000"},
        {-0.0, 0, 2, "0.00"},
        {-std::numeric_limits<double>::denorm_min(), 0, 1, "-0.0"},
        {std::numeric_limits<double>::denorm_min(), 0, 3, "0.000"},
        {std::numeric_limits<double>::min(), 7, 2, "   0.00"},
        {1e22, 0, 0, "10000000000000000000000"},
        {1e23, 0, 1, "99999999999999991611392.0"},
        {-1e22, 0, 3, "-10000000000000000000000.000"},
        {123.456, 3, 2, "123.46"},
        {-5, 1, 0, "-5"},
        {12.5, -4, 0, "13"},
        {2.5, 0, -1, "3"},
        {0.1, 0, 20, "0.10000000000000000555"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.width, c.decimals), c.text)
            << c.value << " at " << c.decimals << " decimals";
        // The reference must meet the hand-written texts too, because the random comparison below
        // has nothing else to vouch for it.
        EXPECT_EQ(ReferenceFixed(c.value, c.width, c.decimals), c.text) << "reference";
    }
    // Too long to write out: checked against the reference alone.
    for (const double value : {1e300, -1e300, std::numeric_limits<double>::max(), 0x1p-1074 * 3})
        for (const int decimals : {0, 2, 3, 1100})
            EXPECT_EQ(Fixed(value, 8, decimals), ReferenceFixed(value, 8, decimals))
                << value << " at " << decimals << " decimals";
}

// Random doubles from every exponent range, compared with the reference at each
// of 0 to 3 decimals. The reference takes some microseconds a value, so the
// values are shared among threads.
TEST(Fixed, AgreesWithTheExactReference) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
    constexpr int kValues = 200'000;  // instrumented code is several times slower
#else
    constexpr int kValues = 1'000'000;
#endif
    std::mt19937_64 random(1);
    std::vector<double> values;
    values.reserve(kValues);
    // Counts the values kept, not the draws, so a discarded draw is repeated for the same kind of
    // value.
    while (values.size() < kValues) {
        const std::uint64_t bits = random();
        const bool negative = bits & 1;
        double v = 0;
        switch (values.size() % 4) {
            case 0:  // any bit pattern: mostly far from 1
                v = std::bit_cast<double>(bits);
                break;
            case 1:  // the magnitudes the programs print, with random bits below
                // The upper 52 bits fill the mantissa, giving a number from 1 up to 2, which is
                // then scaled by 2 to a power from -16 to 63.
                v = std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52,
                               static_cast<int>(bits % 80) - 16);
                break;
            case 2: {  // exact halves at 0 to 4 decimals, and a few ulps from them
                const int decimals = static_cast<int>(bits % 5);
                const auto odd = static_cast<double>(((bits >> 11) % (1ull << 40)) | 1);
                // An odd number over 2 to the power decimals + 1 is a tie at that many decimals: 3
                // over 4 is 0.75, halfway between 0.7 and 0.8.
                v = std::ldexp(odd, -(decimals + 1));
                // Moves the value by 0 to 2 ulps, outwards for a positive step and inwards for a
                // negative one, so that near misses are tried as well as ties.
                for (int step = static_cast<int>((bits >> 4) % 5) - 2; step != 0;
                     step += step > 0 ? -1 : 1)
                    v = std::nextafter(v, step > 0 ? 1e300 : 0.0);
                break;
            }
            default:  // values typed as decimals, such as 106.78 or 2.675
                // A whole number below 100 million over a power of ten up to 7, so 10678 over 100
                // gives the double nearest to 106.78.
                v = static_cast<double>((bits >> 8) % 100'000'000) /
                    std::pow(10.0, static_cast<double>(bits % 8));
                break;
        }
        // Random bit patterns include infinities and NaNs, whose expansion has no point for the
        // reference to find.
        if (!std::isfinite(v)) continue;
        values.push_back(negative ? -v : v);
    }

    // hardware_concurrency may return 0 when it cannot tell, and the stride below must be at least
    // 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Each worker adds to its own list and only reads the values, so no lock is needed.
    std::vector<std::vector<std::string>> faults(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // The index is captured by copy because the loop goes on changing it while the workers
        // run.
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < values.size(); i += threads) {
                // The expansion is the slow part, so it is made once and serves the five numbers
                // of decimals.
                const std::string digits = ExactExpansion(std::fabs(values[i]));
                for (int decimals = 0; decimals <= 4; ++decimals) {
                    const std::string expected = ReferenceFixed(values[i], 9, decimals, digits);
                    const std::string text = Fixed(values[i], 9, decimals);
                    // Ten faults a thread are enough to see a pattern; a broken formatter would
                    // otherwise report millions.
                    if (text != expected && faults[t].size() < 10) {
                        char exact[40];
                        // The hexadecimal form gives the double exactly, so that a fault can be
                        // tried again by itself.
                        std::snprintf(exact, sizeof exact, "%a", values[i]);
                        faults[t].push_back(std::string(exact) + " at " + std::to_string(decimals) +
                                            " decimals: \"" + text + "\" instead of \"" + expected +
                                            "\"");
                    }
                }
            }
        });
    }
    // The lists may be read only after the workers have ended; the failures are then reported from
    // the test's own thread.
    for (std::thread& worker : workers) worker.join();
    for (const auto& list : faults)
        for (const std::string& fault : list) ADD_FAILURE() << fault;
}

// The process's C locale taken from the environment for one scope; the old
// one is put back afterwards.
class ScopedEnvironmentLocale {
  public:
    // setlocale returns a string that a later call may overwrite, so the name is copied before the
    // locale changes.
    ScopedEnvironmentLocale() : old_(std::setlocale(LC_ALL, nullptr)) {
        // An empty name takes the locale from the environment. On failure the result is null and
        // the locale stays as it was.
        taken_ = std::setlocale(LC_ALL, "") != nullptr;
    }
    ~ScopedEnvironmentLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    // A copy would put the old locale back a second time, possibly in the middle of another scope.
    ScopedEnvironmentLocale(const ScopedEnvironmentLocale&) = delete;
    ScopedEnvironmentLocale& operator=(const ScopedEnvironmentLocale&) = delete;

    bool Taken() const { return taken_; }

  private:
    std::string old_;
    bool taken_ = false;
};

// A comma locale changes neither what is read nor what is written.
TEST(NumberText, CommaLocaleChangesNothing) {
    // These texts are made before the switch, so they are what the comma locale's texts must
    // equal.
    const double values[] = {-106.8, 32.3, 0.125, 2.5, -0.004, 1e22, 630, 12345.678};
    std::vector<std::string> texts;
    for (const double v : values)
        for (int decimals = 0; decimals <= 3; ++decimals) texts.push_back(Fixed(v, 9, decimals));

    // The variable must be set before the next line reads it. At the end of the test the two are
    // undone in reverse order, also when an assertion leaves early.
    const testing::ScopedEnv commaUser("LC_ALL", "de_DE.UTF-8");
    const ScopedEnvironmentLocale locale;
    ASSERT_TRUE(locale.Taken())
        << "the locale de_DE.UTF-8 is not installed (scripts/install-deps installs it)";
    // Without a comma in force the comparisons below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    std::vector<std::string> localTexts;
    for (const double v : values)
        for (int decimals = 0; decimals <= 3; ++decimals)
            localTexts.push_back(Fixed(v, 9, decimals));

    EXPECT_EQ(localTexts, texts);
    EXPECT_EQ(ParseReal(" -106.8e0"), -106.8);
    EXPECT_EQ(ParseReal("106,8"), std::nullopt);
}

// NaN and infinity are padded to the width like numbers, so the columns after them stay in line.
TEST(Fixed, NonFiniteValuesDoNotBreakTheLayout) {
    EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 7, 2), "    NaN");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 7, 2), "   -Inf");
}

// The precise tables' form: a value that rounds to zero has no minus sign,
// in the width asked for; every other value is Fixed()'s.
TEST(FixedWithPlainZero, ShowsZeroWithoutAMinusSign) {
    // The sign goes only if the rounded digits are zero: -0.004 at 2 decimals loses it, while -0.5
    // at 0 decimals rounds to -1 and keeps it.
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {-0.00004, 0, 4, "0.0000"}, {-0.00005, 0, 4, "-0.0001"}, {-0.004, 7, 2, "   0.00"},
        {-0.3, 0, 0, "0"},          {-0.5, 0, 0, "-1"},          {-1e-300, 0, 2, "0.00"},
        {-12.5, 6, 1, " -12.5"},    {0.00004, 0, 4, "0.0000"},   {-HUGE_VAL, 0, 2, "-Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedWithPlainZero(c.value, c.width, c.decimals), c.text) << c.value;
        // The appending form must keep what the string already holds. It takes no width, so it is
        // compared with the text of width 0.
        std::string appended = "x,";
        AppendFixedWithPlainZero(appended, c.value, c.decimals);
        EXPECT_EQ(appended, "x," + FixedWithPlainZero(c.value, 0, c.decimals)) << c.value;
    }
}

// A compass azimuth that only rounding brings to 360 is north, 0.
TEST(CompassFixed, ShowsNorthAsZeroNever360) {
    // Whether 360 is reached depends on the decimals: 359.995 at 2 would round to 360.00 and
    // becomes 0.00, while 359.994 stays 359.99.
    const struct {
        double azimuth;
        int width, decimals;
        const char* text;
    } cases[] = {
        {359.995, 10, 2, "      0.00"}, {359.994, 10, 2, "    359.99"}, {359.99996, 0, 4, "0.0000"},
        {0.004, 0, 2, "0.00"},          {180.125, 7, 2, " 180.13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompassFixed(c.azimuth, c.width, c.decimals), c.text) << c.azimuth;
}

// Text longer than the width is kept whole, so 100 in width 2 stays "100".
TEST(WholeText, RightAlignedAndWidened) {
    EXPECT_EQ(WholeText(6, 2), " 6");
    EXPECT_EQ(WholeText(21, 2), "21");
    EXPECT_EQ(WholeText(100, 2), "100");
    EXPECT_EQ(WholeText(-7, 3), " -7");
    EXPECT_EQ(PadLeft("ab", 0), "ab");
}

}  // namespace
}  // namespace azelo
