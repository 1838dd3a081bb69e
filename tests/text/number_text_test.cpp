#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace azelo {
namespace {

TEST(ParseReal, AcceptsOnlyOneWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},     {"  -106.8", -106.8}, {"+3.25", 3.25}, {"1e3", 1000}, {"2.5E-1", 0.25},
        {"7e+2", 700},  {"5.", {}},           {".5", {}},      {"1e", {}},    {"inf", {}},
        {"nan", {}},    {"0x10", {}},         {"12 ", {}},     {"", {}},      {"   ", {}},
        {"W106.8", {}}, {"1e999", {}},        {"1 2", {}},     {"--1", {}},   {"\t5", {}},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(RealValue(c.text), c.value.value_or(0)) << '"' << c.text << '"';
    }
}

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
    EXPECT_EQ(Whole16Value("32768"), 0);
    EXPECT_EQ(Whole16Value("x"), 0);
}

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

TEST(Fixed, NonFiniteValuesDoNotBreakTheLayout) {
    EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 7, 2), "    NaN");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 7, 2), "   -Inf");
}

TEST(WholeText, RightAlignedAndWidened) {
    EXPECT_EQ(WholeText(6, 2), " 6");
    EXPECT_EQ(WholeText(21, 2), "21");
    EXPECT_EQ(WholeText(100, 2), "100");
    EXPECT_EQ(WholeText(-7, 3), " -7");
    EXPECT_EQ(PadLeft("ab", 0), "ab");
}

}  // namespace
}  // namespace azelo
