#include <gtest/gtest.h>

#include <sstream>

#include "engine/solar_engine.hpp"

namespace azelo {
namespace {

struct Instant {
    double lat, lon, st;
    int month, day;
    double betaRadians, compass;  // expected
};

// Reference values worked by hand from the model; elevation in radians to 5
// places, compass degrees to 2.
const Instant kInstants[] = {
    {40, -75, 17.00, 6, 21, 1.28178, 180.03},       // local noon, third rule gives 2 pi
    {40, -75, 13.00, 6, 21, 0.65264, 89.32},        // morning
    {40, -75, 21.00, 6, 21, 0.65598, 270.55},       // afternoon
    {40, -75, 9.30, 6, 21, -0.01294, 58.01},        // before sunrise, north-east
    {40, -75, 17.00, 12, 21, 0.46363, 180.26},      // winter noon
    {10, 0, 12.00, 6, 21, 1.33625, 0.01},           // sun north of the zenith at noon
    {40, -75, 3.00, 6, 21, -20.70 / 57.3, 330.71},  // more than twelve hours from noon
};

TEST(SolarPosition, MatchesWorkedInstants) {
    std::ostringstream dump;
    const Diagnostics sink{dump, true};
    for (const auto& c : kInstants) {
        const SolarPositionResult r = SolarPosition(c.lat, c.lon, 0, c.st, c.day, c.month, sink);
        EXPECT_NEAR(r.BETA, c.betaRadians, 6e-5) << "lat " << c.lat << " ST " << c.st;
        EXPECT_NEAR(ToCompassAzimuth(r.azimuth), c.compass, 6e-3)
            << "lat " << c.lat << " ST " << c.st;
    }
    EXPECT_EQ(dump.str(), "");  // off the equator nothing is written
}

TEST(SolarPosition, NoonAzimuthIsExactlyTwoEnginePi) {
    std::ostringstream dump;
    const auto r = SolarPosition(40, -75, 0, 17.00, 21, 6, {dump, true});
    EXPECT_EQ(r.azimuth, 2 * EnginePi);
}

TEST(SolarPosition, FractionOfAMinuteIsDropped) {
    std::ostringstream dump;
    const Diagnostics sink{dump, false};
    const auto a = SolarPosition(40, -75, 0, 6.075, 21, 6, sink);
    const auto b = SolarPosition(40, -75, 0, 6.07, 21, 6, sink);
    EXPECT_EQ(a.BETA, b.BETA);
    EXPECT_EQ(a.azimuth, b.azimuth);
}

TEST(SolarPosition, EquatorWritesBothDiagnostics) {
    const std::string first =
        " RLAT = 0 FOR SLAT =  0.0000000000E+00 AND SLONG =  0.0000000000E+00, SM =  "
        "0.0000000000E+00, ST =  1.2000000000E+01";
    const std::string tan = "TAN(RLAT) =  0.0000000000E+00 FOR RLAT =  0.0000000000E+00\n";
    struct Case {
        bool failureLine;
        std::string prefix;
    } cases[] = {
        {true, first + "*** Program failure Error *** Send Info on data used ***\n" + tan},
        {false, first + tan},
    };
    for (const auto& c : cases) {
        std::ostringstream dump;
        const auto r = SolarPosition(0, 0, 0, 12.00, 21, 3, {dump, c.failureLine});
        EXPECT_NEAR(r.BETA, 1.53914, 5e-6);
        EXPECT_NEAR(r.azimuth, 1.30409, 5e-6);
        EXPECT_NEAR(ToCompassAzimuth(r.azimuth), 254.72, 5e-3);
        const std::string text = dump.str();
        ASSERT_EQ(text.substr(0, c.prefix.size()), c.prefix);
        const std::string last = text.substr(c.prefix.size());
        // " DELTA = " d "SEETA = " s ", BETA = " b ", SFI = " f, each 17 wide.
        ASSERT_EQ(last.size(), 9 + 17 + 8 + 17 + 9 + 17 + 8 + 17 + 1) << last;
        EXPECT_EQ(last.substr(0, 9), " DELTA = ");
        EXPECT_EQ(last.substr(26, 8), "SEETA = ");
        EXPECT_EQ(last.substr(51, 9), ", BETA = ");
        EXPECT_EQ(last.substr(60, 6), " 1.539");
        EXPECT_EQ(last.substr(77, 8), ", SFI = ");
        EXPECT_EQ(last.back(), '\n');
    }
}

TEST(SolarPosition, TinyLatitudeWritesOnlyTheSecondDiagnostic) {
    std::ostringstream dump;
    SolarPosition(1e-20, 0, 0, 12.00, 21, 3, {dump, true});
    EXPECT_EQ(dump.str().rfind("*** Program failure Error ***", 0), 0u) << dump.str();
}

TEST(SolarPosition, NegativeNumbersInTheDumpUseTheSignPosition) {
    std::ostringstream dump;
    SolarPosition(0, -4, 0, -3.20, 1, 1, {dump, false});
    EXPECT_NE(dump.str().find(
                  "SLONG = -4.0000000000E+00, SM =  0.0000000000E+00, ST = -3.2000000000E+00"),
              std::string::npos)
        << dump.str();
}

}  // namespace
}  // namespace azelo
