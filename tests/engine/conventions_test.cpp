/*
 * Pins the numeric rules the solar engine is built on: remainders, signs, guarded trigonometry, a
 * calendar without leap days, clock times and compass angles. The tests call free functions and
 * share no state, so their order does not matter. Many expected values differ slightly from
 * textbook ones because DegreesPerRadian is 57.3, not 57.2958; a more exact constant would break
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/solar_engine.hpp"

namespace azelo {
namespace {

// Twice 360 comes off 725 to leave 5, and -725 gives -5. A value already inside the range stays as
// it is: -17.2 does not become 342.8.
TEST(Conventions, RealRemainderKeepsTheSignOfTheDividend) {
    struct Case {
        double a, b, expected;
    } cases[] = {
        {725, 360, 5}, {-17.2, 360, -17.2}, {360, 360, 0}, {2590, 2400, 190}, {-725, 360, -5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(RealRemainder(c.a, c.b), c.expected) << c.a;
}

TEST(Conventions, SignOfCountsZeroAsPositive) {
    EXPECT_EQ(SignOf(0), 1.0);
    EXPECT_EQ(SignOf(-1e-30), -1.0);
    EXPECT_EQ(SignOf(5), 1.0);
}

// 90 / 57.3 is 1.570681, short of pi/2 by about 0.000116, and the tangent there is about one over
// that gap, 8643.
TEST(Conventions, GuardedTangent) {
    EXPECT_EQ(GuardedTangent(0), 0);
    // 90 degrees at 57.3 per radian is not pi/2, so the guard does not fire there.
    EXPECT_NEAR(GuardedTangent(90 / DegreesPerRadian), 8643.15, 0.01);
    EXPECT_NEAR(GuardedTangent(0.7853981633974483), 1.0, 1e-15);
}

// Rounding can push a sine just past 1, where std::asin returns NaN; the end value is expected
// instead.
TEST(Conventions, ArcSineHoldsAtTheEnds) {
    EXPECT_DOUBLE_EQ(ArcSine(1), M_PI / 2);
    EXPECT_DOUBLE_EQ(ArcSine(-1), -M_PI / 2);
    EXPECT_DOUBLE_EQ(ArcSine(1 + 1e-15), M_PI / 2);
    EXPECT_DOUBLE_EQ(ArcSine(-1 - 1e-15), -M_PI / 2);
    EXPECT_NEAR(ArcSine(0.5), std::asin(0.5), 1e-15);
}

// 29 February is 31 + 29 = 60, the same number as 1 March, 31 + 28 + 1.
TEST(Conventions, DayOfYearHasNoLeapYears) {
    struct Case {
        int month, day, expected;
    } cases[] = {{1, 1, 1}, {3, 1, 60}, {6, 21, 172}, {12, 31, 365}, {2, 29, 60}, {12, 21, 355}};
    for (const auto& c : cases)
        EXPECT_EQ(DayOfYear(c.month, c.day), c.expected) << c.month << "/" << c.day;
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthLength(m), lengths[m - 1]);
}

// Declinations are in radians, 0.40907 being about 23.4 degrees on 21 June (day 172); the equation
// of time is in minutes.
TEST(Conventions, DeclinationAndEquationOfTime) {
    EXPECT_NEAR(SunDeclination(172), 0.40907, 5e-6);
    EXPECT_NEAR(SunDeclination(81), -0.00130, 5e-6);
    EXPECT_NEAR(SunDeclination(355), -0.40908, 5e-6);
    EXPECT_NEAR(EquationOfTime(44), -13.70, 5e-3);
    EXPECT_NEAR(EquationOfTime(307), 15.06, 5e-3);
    EXPECT_NEAR(EquationOfTime(172), -0.90, 5e-3);
}

// A clock time holds hours before the point and minutes as hundredths after it: 370 minutes is 6 h
// 10 min, so 6.10. For -20 the hours are 0, so the minutes must carry the sign. 367.5 encodes as
// 6.075 and decodes to 6 and 7, without the half minute.
TEST(Conventions, ClockTimeEncoding) {
    struct Case {
        double minutes, clock;
        int hours, mins;
    } cases[] = {{370, 6.10, 6, 10},   {-200, -3.20, -3, -20}, {-20, -0.20, 0, -20},
                 {367.5, 6.075, 6, 7}, {0, 0, 0, 0},           {1439, 23.59, 23, 59}};
    for (const auto& c : cases) {
        const double clock = EncodeClockTime(c.minutes);
        EXPECT_NEAR(clock, c.clock, 1e-12) << c.minutes;
        const ClockParts parts = DecodeClockTime(clock);
        EXPECT_EQ(parts.hours, c.hours) << c.minutes;
        EXPECT_EQ(parts.minutes, c.mins) << c.minutes;
    }
}

// Values such as 6.10 have no exact double, so a decoder that merely truncates could lose a
// minute. The range runs from a day before midnight to two days after it.
TEST(Conventions, EveryWholeMinuteSurvivesEncodeAndDecode) {
    for (int t = -1440; t <= 2880; ++t) {
        const ClockParts parts = DecodeClockTime(EncodeClockTime(t));
        ASSERT_EQ(60 * parts.hours + parts.minutes, t) << "minute " << t;
        ASSERT_EQ(parts.hours, t / 60) << "minute " << t;  // both parts carry the sign
    }
}

// Fractions are cut towards zero, so -7.5 gives -7, but a value within rounding error of a whole
// minute counts as that minute.
TEST(Conventions, WholeMinutesDropsFractionsButNotRoundingErrors) {
    struct Case {
        double minutes, whole;
    } cases[] = {{9.99999999999996, 10}, {-9.99999999999996, -10}, {7.5, 7}, {-7.5, -7}, {0.999, 0},
                 {1439.0000000001, 1439}};
    for (const auto& c : cases) EXPECT_EQ(WholeMinutes(c.minutes), c.whole) << c.minutes;
}

// The engine measures from south, so 0 becomes 180. 1.5 * EnginePi is 270.0199 degrees; adding 180
// gives 450.0199, which folds to 90.0199.
TEST(Conventions, CompassAzimuth) {
    struct Case {
        double radians, degrees;
    } cases[] = {{0, 180},           {EnginePi / 2, 270.0066}, {1.5 * EnginePi, 90.0199},
                 {EnginePi, 0.0133}, {-0.3, 162.81},           {2 * EnginePi, 180.0266}};
    for (const auto& c : cases)
        EXPECT_NEAR(ToCompassAzimuth(c.radians), c.degrees, 5e-4) << c.radians;
    // 180 after the fold becomes 360, never 0.
    EXPECT_DOUBLE_EQ(ToCompassAzimuth(180 / DegreesPerRadian), 360);
}

}  // namespace
}  // namespace azelo
