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

// Southern observers against an independent ephemeris: PyEphem 4.1.4, apparent
// position of the sun's centre, no refraction (pressure 0), year 2026. The fixed
// model stays within a few degrees; an azimuth mirrored across the east-west line
// would be off by tens.
struct Reference {
    const char* where;
    double lat, lon, st;  // st: GMT clock time
    int month, day;
    double compass, elevation;  // degrees, from the ephemeris
};

const Reference kSouthern[] = {
    // North of the east-west line, morning (north-east).
    {"Sydney winter 9:00", -33.9, 151.2, -1.00, 7, 2, 43.25, 18.88},
    {"Sydney winter 11:00", -33.9, 151.2, 1.00, 7, 2, 15.97, 31.34},
    {"Sydney summer 10:00", -33.9, 151.2, 0.00, 12, 21, 74.47, 63.20},
    {"Buenos Aires winter 10:00", -34.6, -58.4, 13.00, 6, 21, 42.12, 18.58},
    {"Ushuaia winter 12:00", -54.8, -68.3, 15.00, 6, 21, 21.99, 9.15},
    {"Darwin dry season 9:00", -12.5, 130.8, -0.30, 7, 2, 57.86, 23.29},
    {"Cape Town equinox 9:00", -33.9, 18.4, 7.00, 3, 21, 70.83, 25.61},
    // North of the east-west line, afternoon (north-west).
    {"Sydney winter 15:00", -33.9, 151.2, 5.00, 7, 2, 316.44, 18.66},
    {"Sydney summer 14:00", -33.9, 151.2, 4.00, 12, 21, 282.30, 60.41},
    {"Buenos Aires winter 15:00", -34.6, -58.4, 18.00, 6, 21, 328.48, 24.87},
    {"Darwin dry season 16:00", -12.5, 130.8, 6.30, 7, 2, 307.40, 31.65},
    {"Cape Town equinox 16:00", -33.9, 18.4, 14.00, 9, 23, 294.63, 32.15},
    // South of the east-west line, morning (south-east).
    {"Sydney summer 7:00", -33.9, 151.2, -3.00, 12, 21, 101.74, 26.19},
    {"Buenos Aires summer 8:00", -34.6, -58.4, 11.00, 1, 15, 100.37, 23.16},
    {"Ushuaia summer 6:00", -54.8, -68.3, 9.00, 12, 21, 121.57, 6.89},
    {"Darwin wet season 9:00", -12.5, 130.8, -0.30, 12, 21, 110.02, 35.80},
    // South of the east-west line, afternoon (south-west).
    {"Sydney summer 17:00", -33.9, 151.2, 7.00, 12, 21, 256.62, 23.38},
    {"Buenos Aires summer 18:00", -34.6, -58.4, 21.00, 1, 15, 260.47, 24.36},
    {"Ushuaia summer 20:00", -54.8, -68.3, 23.00, 12, 21, 250.51, 15.03},
    {"Darwin wet season 16:00", -12.5, 130.8, 6.30, 12, 21, 249.55, 42.53},
};

TEST(SolarPosition, SouthernAzimuthsAgreeWithAnEphemeris) {
    std::ostringstream dump;
    const Diagnostics sink{dump, false};
    for (const auto& c : kSouthern) {
        const auto r = SolarPosition(c.lat, c.lon, 0, c.st, c.day, c.month, sink);
        EXPECT_NEAR(ToCompassAzimuth(r.azimuth), c.compass, 5.0) << c.where;
        EXPECT_NEAR(r.BETA * DegreesPerRadian, c.elevation, 1.0) << c.where;
    }
    EXPECT_EQ(dump.str(), "");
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
