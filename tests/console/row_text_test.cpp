// The texts every output form shares: ISO times rounded to the second on
// both sides of 1970 and with offsets of odd sizes, azimuths that stay below
// 360 after rounding, and JSON numbers that are never NaN.
#include <gtest/gtest.h>

#include <limits>

#include "console/row_writers.hpp"

namespace azelo::console {
namespace {

TEST(RowText, IsoTimesRoundToTheSecondWithTheirOffset) {
    struct Case {
        double utcSeconds;
        int offsetSeconds;
        const char* local;
        const char* utc;
    } const cases[] = {
        {1782021600, 7200, "2026-06-21T08:00:00+02:00", "2026-06-21T06:00:00Z"},
        {1782021600.4999, -12600, "2026-06-21T02:30:00-03:30", "2026-06-21T06:00:00Z"},
        {1782021599.5, 20700, "2026-06-21T11:45:00+05:45", "2026-06-21T06:00:00Z"},
        // Before 1970, and local mean time with seconds in its offset.
        {-2208988800, 1172, "1900-01-01T00:19:32+00:19:32", "1900-01-01T00:00:00Z"},
        {-2208988800.6, -37800, "1899-12-31T13:29:59-10:30", "1899-12-31T23:59:59Z"},
        {4133980799, 50400, "2101-01-01T13:59:59+14:00", "2100-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsoLocalTime({c.utcSeconds, c.offsetSeconds}), c.local) << c.utcSeconds;
        EXPECT_EQ(IsoUtcTime(c.utcSeconds), c.utc) << c.utcSeconds;
    }
}

TEST(RowText, AzimuthStaysBelow360) {
    EXPECT_EQ(AzimuthText(359.99996, 4), "0.0000");
    EXPECT_EQ(AzimuthText(359.99994, 4), "359.9999");
    EXPECT_EQ(AzimuthText(359.995, 2), "0.00");
}

TEST(RowText, JsonNumbersAreNumbersOrNull) {
    for (const char* number : {"0.0000", "-0.0001", "359.9999", "12", "-7.25"})
        EXPECT_EQ(JsonNumber(number), number);
    for (const char* text : {"NaN", "Inf", "-Inf", "", "-", "1.", ".5", "01.5", "1e5"})
        EXPECT_EQ(JsonNumber(text), "null") << text;
}

}  // namespace
}  // namespace azelo::console
