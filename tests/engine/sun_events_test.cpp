/*
 * Checks the search for sunrise and sunset against worked days, an ephemeris, polar days and the
 * equator. FindSunrise and FindSunset take the same place, zone and date and report through a
 * SunEvent, whose noEvent is checked before its time and azimuth are used. Both also receive a
 * diagnostics stream, which must stay empty for the worked days and is examined in detail at
 * latitude 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/solar_engine.hpp"

namespace azelo {
namespace {

// Times are whole numbers with the hour in the hundreds: 436 is 4:36 and 1928 is 19:28. A negative
// setTime is not checked either.
struct Day {
    const char* name;
    double lat, lon, zone;
    int month, day;
    double riseTime, riseAzimuth, setTime, setAzimuth;  // azimuth < 0: not checked
};

const Day kDays[] = {
    {"summer mid-latitude", 40, -75, -5, 6, 21, 436, 58.97, 1928, 301.54},
    {"winter mid-latitude", 40, -75, -5, 12, 21, 724, 121.42, 1634, 238.76},
    {"first evaluation already close", 69, 20, 1, 5, 15, 136, -1, 2152, -1},
    {"southern, negative clock times", -33.9, 151.2, 10, 12, 21, 446, 118.53, 1904, 241.07},
    {"half-hour zone", 20, 78, 5.5, 6, 21, 542, -1, 1856, -1},
    {"sun up at local midnight", 67, 10, 2, 6, 1, 0, -1, 2416, -1},
    {"restart before midnight", 66.8, -15, 1, 6, 5, 104, -1, -1, -1},
};

TEST(SunEvents, MatchesWorkedDays) {
    std::ostringstream dump;
    const Diagnostics sink{dump, true};
    for (const auto& d : kDays) {
        // The day goes before the month in these calls, the reverse of their order in the table.
        const SunEvent rise = FindSunrise(d.lat, d.lon, d.zone, d.day, d.month, sink);
        const SunEvent set = FindSunset(d.lat, d.lon, d.zone, d.day, d.month, sink);
        // A day whose sunrise is reported at 0, local midnight, still counts as having an event,
        // so noEvent is what decides and not the time.
        ASSERT_FALSE(rise.noEvent) << d.name;
        ASSERT_FALSE(set.noEvent) << d.name;
        EXPECT_EQ(rise.eventTime, d.riseTime) << d.name;
        if (d.setTime >= 0) {
            EXPECT_EQ(set.eventTime, d.setTime) << d.name;
        }
        if (d.riseAzimuth >= 0) {
            EXPECT_NEAR(rise.eventAzimuth, d.riseAzimuth, 5e-3) << d.name;
        }
        if (d.setAzimuth >= 0) {
            EXPECT_NEAR(set.eventAzimuth, d.setAzimuth, 5e-3) << d.name;
        }
    }
    // The failure line is switched on in the sink, yet away from the equator nothing may be
    // written.
    EXPECT_EQ(dump.str(), "");
}

// Southern sunrises and sunsets against PyEphem 4.1.4 (sun's centre on a zero
// horizon, no refraction, year 2026): the azimuths within 5 degrees.
TEST(SunEvents, SouthernAzimuthsAgreeWithAnEphemeris) {
    // Five degrees is wide enough for the fixed model but not for a mirrored result: 118.63
    // reflected across the east-west line would be 61.37, some 57 degrees off.
    struct Case {
        const char* where;
        double lat, lon, zone;
        int month, day;
        double riseAzimuth, setAzimuth;
    } const cases[] = {
        {"Sydney summer", -33.9, 151.2, 10, 12, 21, 118.63, 241.37},
        {"Sydney winter", -33.9, 151.2, 10, 7, 2, 61.84, 298.12},
        {"Ushuaia summer", -54.8, -68.3, -3, 12, 21, 133.62, 226.37},
    };
    std::ostringstream dump;
    const Diagnostics sink{dump, true};
    for (const auto& c : cases) {
        const SunEvent rise = FindSunrise(c.lat, c.lon, c.zone, c.day, c.month, sink);
        const SunEvent set = FindSunset(c.lat, c.lon, c.zone, c.day, c.month, sink);
        ASSERT_FALSE(rise.noEvent || set.noEvent) << c.where;
        EXPECT_NEAR(rise.eventAzimuth, c.riseAzimuth, 5.0) << c.where;
        EXPECT_NEAR(set.eventAzimuth, c.setAzimuth, 5.0) << c.where;
    }
}

TEST(SunEvents, PolarDaysHaveNoEvent) {
    std::ostringstream dump;
    const Diagnostics sink{dump, true};
    // At these latitudes the June sun stays up and the December sun stays down. Both give noEvent,
    // so a caller cannot tell from it which of the two it was.
    for (int month : {6, 12}) {
        EXPECT_TRUE(FindSunrise(70, 20, 1, 21, month, sink).noEvent) << month;
        EXPECT_TRUE(FindSunset(70, 20, 1, 21, month, sink).noEvent) << month;
        EXPECT_TRUE(FindSunrise(80, -106.78, -7, 21, month, sink).noEvent) << month;
    }
}

TEST(SunEvents, EquatorReportsWesternAzimuthsAndDumpsEveryEvaluation) {
    std::ostringstream dump;
    const SunEvent rise = FindSunrise(0, 0, 0, 21, 3, {dump, true});
    // Copied before the sunset search, which appends to the same stream; the counts below are for
    // sunrise alone.
    const std::string riseDump = dump.str();
    const SunEvent set = FindSunset(0, 0, 0, 21, 3, {dump, true});
    EXPECT_EQ(rise.eventTime, 608);
    EXPECT_EQ(set.eventTime, 1810);
    // At latitude 0 the sunrise azimuth is expected on the western side, equal to the sunset's.
    EXPECT_NEAR(rise.eventAzimuth, 269.53, 5e-3);
    EXPECT_NEAR(set.eventAzimuth, 269.53, 5e-3);
    // One dump (first line, failure line, two more) per SolarPosition call.
    std::size_t dumps = 0;
    for (std::size_t at = riseDump.find(" RLAT = 0"); at != std::string::npos;
         at = riseDump.find(" RLAT = 0", at + 1))
        ++dumps;
    // Each evaluation leaves one dump, so these two limits say that the search evaluated the
    // position at least once and at most 50 times.
    EXPECT_GT(dumps, 0u);
    EXPECT_LE(dumps, 50u);
    // The failure line continues the first diagnostic's line.
    EXPECT_EQ(riseDump.find("*** Program failure Error ***"), riseDump.find(", ST = ") + 7 + 17);
}

}  // namespace
}  // namespace azelo
