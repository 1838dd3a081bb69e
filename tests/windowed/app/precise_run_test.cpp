// Run on the precise model: rows against the precise engine, civil time across
// the changes of daylight saving time, the side column, and what it refuses.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "precise/precise.hpp"
#include "tests/windowed/app/app_fixture.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"

namespace azelo::testing {
namespace {

class PreciseRunTest : public AppTest {
  protected:
    // The program started with the default position and date, on the precise model.
    void StartPrecise(const char* zone, int year = 2026) {
        Start();
        gModel.precise = true;
        gModel.year = year;
        gModel.yearText = std::to_string(year);
        gModel.zone = zone;
    }
    void SetDay(std::int16_t month, std::int16_t day, std::int16_t start, std::int16_t stop,
                std::int16_t increment) {
        gTimeOfDay.month = month;
        gTimeOfDay.day = day;
        gTimeOfDay.startHour = start;
        gTimeOfDay.stopHour = stop;
        gTimeOfDay.increment = increment;
    }
    // The data lines' local and global time fields, "local/global".
    std::vector<std::string> Times() {
        std::vector<std::string> times;
        Main().Lines().ForEach([&](const WorksheetLine& line) {
            if (line.Number >= 4 && line.LocalTime != std::string(7, ' '))
                times.push_back(line.LocalTime + "/" + line.GlobalTime);
        });
        return times;
    }
};

precise::Instant Utc(int year, int month, int day, int hour, int minute) {
    return *precise::FromUtc({{year, month, day}, hour, minute, 0});
}

TEST_F(PreciseRunTest, RowsAreThePreciseEnginesPositionsToTwoDecimals) {
    StartPrecise("America/Denver");
    Command(401);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 19u) << "15 steps of an hour from 6:00 to 20:00 MDT";
    const precise::Observer observer{32.32, -106.78, 0};
    double worst = 0;
    int row = 0;
    Main().Lines().ForEach([&](const WorksheetLine& line) {
        if (line.Number < 4 || line.Number > 18) return;
        const int step = line.Number - 4;
        const precise::Instant t =
            Utc(2026, 6, 21, 12, 0) + std::chrono::hours{step};  // 6:00 MDT is 12:00 UTC
        const auto sun = precise::SunPosition(observer, t, precise::kStandardAtmosphere);
        ASSERT_TRUE(sun.ok());
        EXPECT_EQ(line.LocalTime, WholeText((6 + step) * 100, 7)) << line.Number;
        EXPECT_EQ(line.GlobalTime, WholeText((12 + step) % 24 * 100, 7)) << line.Number;
        ASSERT_EQ(line.Azimuth.size(), 10u);
        ASSERT_EQ(line.Azimuth.substr(line.Azimuth.size() - 3, 1), ".") << line.Azimuth;
        // The table's track and the direct chain agree within 0.00005 degrees,
        // so the two-decimal texts are within half a unit of the last place.
        const double az = std::fabs(*ParseReal(line.Azimuth) - sun->azimuth);
        const double el = std::fabs(*ParseReal(line.Elevation) - sun->elevation);
        worst = std::max({worst, az, el});
        EXPECT_LE(az, 0.00505) << line.Number << " azimuth " << line.Azimuth << " vs "
                               << sun->azimuth;
        EXPECT_LE(el, 0.00505) << line.Number << " elevation " << line.Elevation << " vs "
                               << sun->elevation;
        ++row;
    });
    EXPECT_EQ(row, 15);
    // Recorded from PyEphem (pressure 1010 hPa, 10 C): 12:00 UTC 61.214 / -0.332,
    // 13:00 UTC 68.818 / 10.590, 19:00 UTC 166.837 / 80.900.
    EXPECT_EQ(rows[3], "4|    600|   1200|     61.21|     -0.34|2026-06-21");
    EXPECT_EQ(rows[4].substr(0, 39), "5|    700|   1300|     68.82|     10.59");
    EXPECT_EQ(rows[10].substr(0, 40), "11|   1300|   1900|    166.84|     80.90");
}

TEST_F(PreciseRunTest, TheSideColumnShowsDateYearPositionZoneAndModelInEachBlock) {
    StartPrecise("Europe/Berlin");
    SetDay(3, 29, 0, 23, 60);  // the spring change: 23 hours, 24 steps
    Command(401);
    std::vector<std::string> side;
    Main().Lines().ForEach([&](const WorksheetLine& line) { side.push_back(line.Parameters); });
    const std::vector<std::string> firstBlock(side.begin() + 3, side.begin() + 9);
    EXPECT_EQ(firstBlock, (std::vector<std::string>{"2026-03-29", "   32.32 N", "  106.78 W",
                                                    "       CET", "   precise", "          "}));
    // The second block begins at 17:00 CEST after the blank line and the headings.
    const std::vector<std::string> secondBlock(side.begin() + 24, side.begin() + 29);
    EXPECT_EQ(secondBlock, (std::vector<std::string>{"2026-03-29", "   32.32 N", "  106.78 W",
                                                     "      CEST", "   precise"}));
}

TEST_F(PreciseRunTest, StepsAreElapsedTimeAcrossTheChangesOfDaylightSavingTime) {
    struct Case {
        const char* zone;
        std::int16_t month, day, start, stop;
        std::vector<std::string> times;
    };
    const Case cases[] = {
        // Berlin springs forward at 2:00 CET: 2:00 is skipped, 6:00 CEST ends 5 hours on.
        {"Europe/Berlin",
         3,
         29,
         0,
         6,
         {"      0/   2300", "    100/      0", "    300/    100", "    400/    200",
          "    500/    300", "    600/    400"}},
        // ... and falls back at 3:00 CEST: 2:00 comes twice, 6:00 CET is 7 hours on.
        {"Europe/Berlin",
         10,
         25,
         0,
         6,
         {"      0/   2200", "    100/   2300", "    200/      0", "    200/    100",
          "    300/    200", "    400/    300", "    500/    400", "    600/    500"}},
        // Sydney's October change is in its spring; a start hour inside the gap moves on.
        {"Australia/Sydney",
         10,
         4,
         2,
         4,
         {"    300/   1600", "    400/   1700", "    500/   1800"}},
        // No zone given: the position's own, a fixed -7 hours all year, as the classic tables.
        {"", 6, 21, 6, 8, {"    600/   1300", "    700/   1400", "    800/   1500"}},
    };
    for (const Case& c : cases) {
        StartPrecise(c.zone);
        SetDay(c.month, c.day, c.start, c.stop, 60);
        Command(401);
        EXPECT_EQ(Times(), c.times) << c.zone << " " << c.month << "-" << c.day;
        app_.reset();
    }
}

TEST_F(PreciseRunTest, TheAbbreviationOfTheOwnZoneIsItsOffset) {
    StartPrecise("");
    Command(401);
    EXPECT_EQ(Rows()[6].substr(Rows()[6].size() - 10), "    -07:00");
}

TEST_F(PreciseRunTest, WhatThePreciseModelRefusesIsToldAndNothingIsAppended) {
    struct Case {
        const char* zone;
        double latitude;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"Nowhere/City", 32.32, " Time Zone Error ",
         "Nowhere/City is not a known time zone (names as listed by timedatectl "
         "list-timezones)!"},
        {"", 95, " Latitude Error ", "Latitude must be between 0 and 90!"},
    };
    for (const Case& c : cases) {
        StartPrecise(c.zone);
        gObserver.latitude = c.latitude;
        User().Answer(win::IDOK);
        Command(401);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u) << c.zone;
        EXPECT_EQ(headless::MessageBoxes()[0].caption, c.caption);
        EXPECT_EQ(headless::MessageBoxes()[0].text, c.text);
        EXPECT_TRUE(Rows().empty());
        EXPECT_FALSE(Main().DataChanged);
        app_.reset();
        headless::Reset();
    }
}

TEST_F(PreciseRunTest, ARowPastTheModelsYearsEndsTheTableWithItsMessage) {
    StartPrecise("UTC", 2100);
    SetDay(12, 31, 22, 26, 60);
    User().Answer(win::IDOK);
    Command(401);
    EXPECT_EQ(Times(), (std::vector<std::string>{"   2200/   2200", "   2300/   2300"}));
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "The time is outside the years 1900 to 2100!");
}

}  // namespace
}  // namespace azelo::testing
