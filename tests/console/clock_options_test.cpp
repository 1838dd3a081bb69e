// The options of the present instant at fixed instants: the program runs
// under libfaketime (Debian's faketime), which sets the clock it reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "case_files.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
constexpr const char* kBerlin = "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin";

class AtAFixedInstant : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFakeTime)) GTEST_SKIP() << "faketime is not installed";
    }
};

// Azelo with `arguments`, its clock starting at `utc` ("2026-06-21 10:00:00").
Outcome RunAt(const std::string& utc, const std::string& arguments) {
    const TempFolder folder;
    // A sanitized build refuses a preloaded library ahead of its runtime
    // unless told that this one is wanted.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    const Invocation invocation{Words(arguments),
                                {{"TZ", "UTC"},
                                 {"LD_PRELOAD", kFakeTime},
                                 {"FAKETIME", "@" + utc},
                                 {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                 {"ASAN_OPTIONS", asanOptions}}};
    const std::optional<Outcome> outcome = RunAzelo(folder.Path(), "", {}, invocation);
    if (!outcome) ADD_FAILURE() << "Azelo " << arguments << " did not end";
    return outcome.value_or(Outcome{});
}

Outcome RunNow(const std::string& arguments) {
    return RunWithArguments(arguments, "UTC");
}

// Today is the date in the run's zone: at 22:30 UTC it is already the next
// day in Berlin and still the same one in New York.
TEST_F(AtAFixedInstant, DateWordsCountFromTodayInTheZone) {
    const struct {
        const char* utc;
        const char* zone;
        const char* word;
        const char* date;
    } cases[] = {
        {"2026-06-21 22:30:00", "Europe/Berlin", "today", "2026-06-22"},
        {"2026-06-21 22:30:00", "America/New_York", "today", "2026-06-21"},
        {"2026-06-21 22:30:00", "Europe/Berlin", "tomorrow", "2026-06-23"},
        {"2026-06-21 22:30:00", "America/New_York", "yesterday", "2026-06-20"},
        {"2026-12-31 12:00:00", "Europe/Berlin", "+1", "2027-01-01"},
        {"2028-03-01 12:00:00", "Europe/Berlin", "-1", "2028-02-29"},
        {"2026-06-21 12:00:00", "+05:30", "+365", "2027-06-21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.utc) + " " + c.zone + " " + c.word);
        const std::string place =
            std::string("--latitude 52.52 --longitude 13.405 --zone ") + c.zone;
        const Outcome relative = RunAt(c.utc, place + " --events --format csv --date " + c.word);
        const Outcome fixed = RunNow(place + " --events --format csv --date " + c.date);
        EXPECT_EQ(relative.exitStatus, 0) << relative.errors;
        EXPECT_EQ(relative.screen, fixed.screen);
    }
}

TEST_F(AtAFixedInstant, NowIsTheRowOfThePresentInstant) {
    const Outcome now =
        RunAt("2026-06-21 10:00:00", std::string(kBerlin) + " --now --format csv --shadow 2");
    const Outcome table =
        RunNow(std::string(kBerlin) +
               " --date 2026-06-21 --from 12:00 --to 12:00 --format csv --shadow 2");
    EXPECT_EQ(now.exitStatus, 0) << now.errors;
    // The same header and, the clock having run a few milliseconds, the same row.
    EXPECT_EQ(now.screen, table.screen);
    const Outcome events = RunAt("2026-06-21 10:00:00", std::string(kBerlin) + " --events --now");
    EXPECT_EQ(events.screen, RunNow(std::string(kBerlin) + " --events --date 2026-06-21").screen);
}

// One word, and the status a shell's `if` reads: 0 only in the day.
TEST_F(AtAFixedInstant, PollSaysTheTwilightTheSunIsIn) {
    // Berlin, 2026-06-21 (CEST, UTC+2): civil dawn 03:52:52, sunrise 04:43:06,
    // nautical dawn 02:29:24, no astronomical night; and a winter midnight.
    const struct {
        const char* utc;
        const char* word;
        int status;
    } cases[] = {
        {"2026-06-21 10:00:00", "day", 0},          {"2026-06-21 02:43:30", "day", 0},
        {"2026-06-21 02:42:30", "civil", 3},        {"2026-06-21 01:52:00", "nautical", 3},
        {"2026-06-21 00:28:00", "astronomical", 3}, {"2026-12-21 23:00:00", "night", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utc);
        const Outcome outcome = RunAt(c.utc, std::string(kBerlin) + " --poll");
        EXPECT_EQ(outcome.screen, std::string(c.word) + "\n");
        EXPECT_EQ(outcome.exitStatus, c.status);
        EXPECT_EQ(outcome.errors, "");
    }
    const Outcome classic =
        RunAt("2026-06-21 10:00:00", std::string(kBerlin) + " --poll --model classic");
    EXPECT_EQ(classic.exitStatus, 2);
    EXPECT_EQ(classic.errors,
              "Azelo: --poll: the classic model has none; it needs --model precise\n");
}

// A wait that starts two seconds before sunset ends at it, with its time.
TEST_F(AtAFixedInstant, WaitEndsAtTheEventWithItsTime) {
    const Outcome sunset = RunAt("2026-06-21 19:33:15", std::string(kBerlin) + " --wait sunset");
    EXPECT_EQ(sunset.exitStatus, 0) << sunset.errors;
    EXPECT_EQ(sunset.screen, "2026-06-21T21:33:17+02:00\n");
    // Thirty minutes before it, in UTC.
    const Outcome before =
        RunAt("2026-06-21 19:03:15", std::string(kBerlin) + " --wait sunset-30 --utc");
    EXPECT_EQ(before.screen, "2026-06-21T19:03:17Z\n");
    // Held at --not-after: 21:00 local, long before the sunset.
    const Outcome bounded =
        RunAt("2026-06-21 18:59:58", std::string(kBerlin) + " --wait sunset --not-after 21:00");
    EXPECT_EQ(bounded.screen, "2026-06-21T21:00:00+02:00\n");
}

TEST_F(AtAFixedInstant, WaitRefusesAnEventThatDoesNotComeWithinAYear) {
    // So near the pole the sun never climbs to 30 degrees.
    const Outcome outcome = RunAt(
        "2026-06-21 10:00:00", "--latitude 89 --longitude 0 --zone UTC --angle 30 --wait rise_30");
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.errors,
              "Azelo: --wait: no rise_30 at this place within a year (a polar day or night)\n");
    EXPECT_EQ(outcome.screen, "");
    // On the model's last day the search runs out of years, which is no polar night.
    const Outcome last = RunAt("2100-12-31 12:00:00", std::string(kBerlin) + " --wait sunrise");
    EXPECT_EQ(last.exitStatus, 2);
    EXPECT_EQ(last.errors,
              "Azelo: --wait: the day does not begin within the years 1900 to 2100 (UTC)\n");
}

TEST(WaitOption, RefusesWhatItCannotWaitFor) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--wait sunrise_azimuth",
         "--wait: 'sunrise_azimuth' is not an event; give one of sunrise, "
         "sunset, noon, the dawns and dusks, the golden hours' columns, moonrise, moonset"},
        {"--wait rise_10",
         "--wait: 'rise_10' is not an event; give one of sunrise, sunset, noon, "
         "the dawns and dusks, the golden hours' columns, moonrise, moonset, or rise_DEG and "
         "set_DEG "
         "of an --angle"},
        {"--wait sunset+2000",
         "--wait: 'sunset+2000': the minutes after sunset are not a number, 0 "
         "to 1440"},
        {"--wait 30", "--wait: '30' is not EVENT[+|-MINUTES], such as sunset-30"},
        {"--wait sunset --events", "--wait: not used with --events, which gives the day's events"},
        {"--wait sunset --date tomorrow", "--wait: not used with --date, which is today"},
        {"--not-before 07:00", "--not-before: used only with --wait"},
        {"--wait sunrise --not-before 09:00 --not-after 08:00",
         "--not-after: 08:00 is earlier than --not-before 09:00"},
        {"--now --from 10:00", "--now: not used with --from, which is now"},
        {"--date someday",
         "--date: 'someday' is not a date YYYY-MM-DD, today, tomorrow, yesterday, "
         "+N or -N"},
        {"--date +99999",
         "--date: '+99999' is not a date YYYY-MM-DD, today, tomorrow, yesterday, "
         "+N or -N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunNow(std::string(kBerlin) + " " + c.arguments);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.errors, std::string("Azelo: ") + c.message + "\n");
    }
}

}  // namespace
}  // namespace azelo::console::testing
