// The moon's options: its phases, position columns and events, with their
// refusals, against golden files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "case_files.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

Outcome RunWith(const std::string& arguments) {
    return RunWithArguments(arguments, "America/Denver", {}, {});
}

const std::string kBerlin = "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin";

TEST(MoonOptions, RefusalsNameTheOption) {
    struct Case {
        std::string arguments;
        std::string message;
    } const cases[] = {
        {kBerlin + " --model classic --phases",
         "--phases: the classic model has none; it needs --model precise"},
        {kBerlin + " --phases --events",
         "--phases: not used with --events, which gives the sun's events"},
        {kBerlin + " --phases --sunpath",
         "--phases: not used with --sunpath, which gives the sun path"},
        {kBerlin + " --phases --step 10",
         "--phases: not used with --step, the phases come when they come"},
        {kBerlin + " --model classic --moon --sunpath",
         "--moon: the classic model has none; it needs --model precise"},
        {kBerlin + " --moon --phases",
         "--moon: not used with --phases, whose lines are the moon's already"},
        {kBerlin + " --phases --date 2100-12-01 --days 32",
         "--days: 32 days from 2100-12-01 run past 2100-12-31"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.exitStatus, 2) << c.arguments;
        EXPECT_EQ(outcome.errors, "Azelo: " + c.message + "\n") << c.arguments;
        EXPECT_EQ(outcome.screen, "") << c.arguments;
    }
}

// The phases of a span lie within its local dates: a full moon at 00:30 local
// belongs to its own date, not the one before.
TEST(MoonOptions, PhasesKeepToTheLocalDates) {
    // The full moon of 2026-05-01 is at 17:23 UTC; in Kiritimati (+14:00) that is 07:23 on May 2.
    const std::string kiritimati = "--latitude 1.87 --longitude -157.4 --zone Pacific/Kiritimati";
    EXPECT_EQ(RunWith(kiritimati + " --phases --date 2026-05-01 --format csv --no-header").screen,
              "");
    EXPECT_NE(RunWith(kiritimati + " --phases --date 2026-05-02 --format csv --no-header").screen,
              "");
}

// The phases are the same everywhere: without a place they are the lines of any place.
TEST(MoonOptions, PhasesNeedNoPlace) {
    const std::string span = " --zone Europe/Berlin --date 2026-03-01 --days 45 --phases";
    const Outcome alone = RunWith(span.substr(1));
    ASSERT_EQ(alone.exitStatus, 0) << alone.errors;
    EXPECT_EQ(alone.screen, RunWith("--latitude -33.9 --longitude 151.2" + span).screen);
}

// --moon adds the moon's rows to the sun path table after the sun's, which
// stay as they were; every row of the moon's is above the horizon on --date.
TEST(MoonOptions, TheSunPathTableGainsTheMoonsPath) {
    const std::string table = kBerlin + " --date 2026-01-03 --sunpath --format csv --utc";
    const std::string sun = RunWith(table).screen;
    const Outcome both = RunWith(table + " --moon");
    ASSERT_EQ(both.exitStatus, 0) << both.errors;
    ASSERT_TRUE(both.screen.starts_with(sun));
    std::istringstream moon(both.screen.substr(sun.size()));
    int rows = 0;
    for (std::string line; std::getline(moon, line); ++rows) {
        ASSERT_TRUE(line.starts_with("moon:2026-01-03,2026-01-03,")) << line;
        EXPECT_NE(line.substr(line.rfind(',') + 1)[0], '-') << line;
    }
    EXPECT_GT(rows, 100);
}

TEST(MoonOptions, MatchTheGoldenFiles) {
    const std::string spring = kBerlin + " --date 2026-03-01 --days 45 --phases";
    const Golden goldens[] = {
        {"moon_phases.txt", spring},
        {"moon_phases.csv", spring + " --format csv"},
        {"moon_phases.json", spring + " --format json --utc"},
        // A full moon that culminates after midnight, then a date without
        // transit's neighbours; a new moon; the moon's rows beside the sun's.
        {"moon_events.txt", kBerlin + " --date 2026-01-02 --days 4 --events --moon"},
        {"moon_events.csv", kBerlin + " --date 2026-01-17 --days 3 --events --moon --format csv"},
        {"moon_select.json",
         kBerlin + " --date 2026-01-03 --events --select moonrise,moon_phase,sunset --format json"},
        {"moon_positions.csv", kBerlin + " --date 2026-01-03 --step 180 --moon --format csv"},
        {"moon_positions.txt", kBerlin + " --date 2026-01-03 --step 240 --moon --refraction none"},
    };
    for (const Golden& golden : goldens) ExpectGoldenOutput(golden, RunWith(golden.arguments));
}

}  // namespace
}  // namespace azelo::console::testing
