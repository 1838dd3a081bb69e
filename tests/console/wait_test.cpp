// --wait's two halves at instants the test chooses: the moment it waits for
// (across midnight, across a change to summer time, shifted and held to its
// bounds), and the sleep on a clock that a suspend or a setting moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/now_run.hpp"
#include "console/row_writers.hpp"
#include "console/wait_clock.hpp"

namespace azelo::console {
namespace {

PreciseRun Berlin() {
    PreciseRun run;
    run.observer = {52.52, 13.405, 0};
    run.refraction = precise::StandardAtmosphereAt(0);
    run.zone = precise::ZoneFromName("Europe/Berlin").value;
    return run;
}

double Utc(int year, int month, int day, int hour, int minute) {
    return precise::FromUtc({{year, month, day}, hour, minute, 0})->time_since_epoch().count();
}

// The date's events line as the events table has it.
EventsRow EventsOf(const PreciseRun& run, const CivilDate& date) {
    struct Kept final : RowWriter {
        void Begin(const TableHeading&) override {}
        void Write(const PositionRow&) override {}
        void Write(const EventsRow& r) override { row = r; }
        void Write(const SunPathRow&) override {}
        EventsRow row;
    } kept;
    PreciseRun one = run;
    one.first = date;
    OutputSink unused(-1, 1);
    EXPECT_EQ(WritePreciseEvents(one, kept, unused), precise::Status::Ok);
    kept.row.zone = &run.zone;  // the row points at its run's zone: the caller's outlives `one`
    return kept.row;
}

WaitEventRead Event(const char* text) {
    WaitEventRead read = ReadWaitEvent(text, {});
    EXPECT_EQ(read.error, "") << text;
    return read;
}

TEST(NextWaitMoment, IsTheNextEventAfterNowAcrossMidnightAndAClockChange) {
    const PreciseRun run = Berlin();
    const struct {
        const char* what;
        double now;
        const char* event;
        CivilDate date;  // whose event it is
        int offset;      // the zone's offset then, seconds
    } cases[] = {
        {"in the afternoon: today's sunset",
         Utc(2026, 6, 21, 14, 0),
         "sunset",
         {2026, 6, 21},
         7200},
        {"after sunset: tomorrow's", Utc(2026, 6, 21, 20, 0), "sunset", {2026, 6, 22}, 7200},
        {"ten minutes before midnight: the next day's sunrise",
         Utc(2026, 6, 21, 21, 50),
         "sunrise",
         {2026, 6, 22},
         7200},
        {"the night the clocks go forward: sunrise in summer time",
         Utc(2026, 3, 28, 23, 30),
         "sunrise",
         {2026, 3, 29},
         7200},
        {"the night they go back: sunrise in winter time",
         Utc(2026, 10, 24, 23, 30),
         "sunrise",
         {2026, 10, 25},
         3600},
        {"the last night of the year", Utc(2026, 12, 31, 22, 59), "civil_dawn", {2027, 1, 1}, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WaitEventRead event = Event(c.event);
        const WaitMoment moment = NextWaitMoment(run, event, std::nullopt, std::nullopt, c.now);
        ASSERT_TRUE(moment.when);
        const std::optional<ZonedInstant> expected =
            EventTimeOf(event.column, EventsOf(run, c.date));
        ASSERT_TRUE(expected);
        EXPECT_EQ(moment.when->utcSeconds, expected->utcSeconds);
        EXPECT_EQ(moment.when->offsetSeconds, c.offset);
    }
}

TEST(NextWaitMoment, MinutesShiftItAndTheBoundsHoldItToTheirLocalTimes) {
    const PreciseRun run = Berlin();
    const EventsRow june21 = EventsOf(run, {2026, 6, 21});
    const EventsRow june22 = EventsOf(run, {2026, 6, 22});
    const auto seconds = [](const std::optional<precise::Crossing>& c) {
        return c->time.time_since_epoch().count();
    };
    const double sunset21 = seconds(june21.events.sunrise.set);
    const double sunset22 = seconds(june22.events.sunrise.set);
    const double sunrise21 = seconds(june21.events.sunrise.rise);
    const struct {
        const char* what;
        double now;
        const char* event;
        std::optional<int> notBefore, notAfter;
        double expected;
    } cases[] = {
        {"half an hour before sunset", sunset21 - 3600, "sunset-30", {}, {}, sunset21 - 1800},
        {"the shifted moment passed: tomorrow's",
         sunset21 - 1000,
         "sunset-30",
         {},
         {},
         sunset22 - 1800},
        {"two hours after sunset, past midnight's date line",
         sunset21 - 60,
         "sunset+180",
         {},
         {},
         sunset21 + 10800},
        {"sunrise at 04:43 held to 07:00",
         sunrise21 - 60,
         "sunrise",
         7 * 60,
         {},
         Utc(2026, 6, 21, 5, 0)},
        {"sunset at 21:33 held to 21:00",
         sunset21 - 7200,
         "sunset",
         {},
         21 * 60,
         Utc(2026, 6, 21, 19, 0)},
        {"within the bounds it is itself", sunset21 - 60, "sunset", 6 * 60, 23 * 60, sunset21},
        {"held at 21:00 when it is already 21:30: tomorrow's",
         Utc(2026, 6, 21, 19, 30),
         "sunset",
         {},
         21 * 60,
         Utc(2026, 6, 22, 19, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WaitMoment moment =
            NextWaitMoment(run, Event(c.event), c.notBefore, c.notAfter, c.now);
        ASSERT_TRUE(moment.when);
        EXPECT_NEAR(moment.when->utcSeconds, c.expected, 1e-6);
    }
}

TEST(NextWaitMoment, NoneWhereTheEventDoesNotComeWithinAYear) {
    PreciseRun run = Berlin();
    run.observer = {89, 0, 0};
    run.angles = {30};
    const WaitEventRead event = ReadWaitEvent("rise_30", {{30}, {}, false});
    ASSERT_EQ(event.error, "");
    const WaitMoment moment =
        NextWaitMoment(run, event, std::nullopt, std::nullopt, Utc(2026, 6, 21, 12, 0));
    EXPECT_EQ(moment.status, precise::Status::Ok);
    EXPECT_FALSE(moment.when);
    // Polar night at Longyearbyen: the sunrise of February, not a refusal.
    run.observer = {78.22, 15.65, 0};
    const WaitMoment february =
        NextWaitMoment(run, Event("sunrise"), std::nullopt, std::nullopt, Utc(2027, 1, 4, 12, 0));
    ASSERT_TRUE(february.when);
    EXPECT_GT(february.when->utcSeconds, Utc(2027, 2, 1, 0, 0));
    EXPECT_LT(february.when->utcSeconds, Utc(2027, 3, 1, 0, 0));
}

// The moon's rising and setting, against PyEphem's (record_moon_waits.py):
// the moon's events are within a second or two of it, and a wait is for the
// next one, shifted by its minutes.
TEST(NextWaitMoment, WaitsForTheMoonsRisingAndSetting) {
    const PreciseRun run = Berlin();
    const struct {
        double now;
        const char* event;
        double pyephem;  // seconds since 1970, UTC
    } cases[] = {
        {Utc(2026, 6, 21, 10, 0), "moonrise", 20625.44682788 * 86400},
        {Utc(2026, 6, 21, 10, 0), "moonset", 20625.95197125 * 86400},
        {Utc(2026, 12, 21, 0, 0), "moonrise", 20808.50544063 * 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const WaitMoment moment =
            NextWaitMoment(run, Event(c.event), std::nullopt, std::nullopt, c.now);
        ASSERT_TRUE(moment.when);
        EXPECT_NEAR(moment.when->utcSeconds, c.pyephem, 2.0);
        const WaitMoment before = NextWaitMoment(run, Event((std::string(c.event) + "-10").c_str()),
                                                 std::nullopt, std::nullopt, c.now);
        ASSERT_TRUE(before.when);
        EXPECT_NEAR(before.when->utcSeconds, moment.when->utcSeconds - 600, 1e-6);
    }
}

// A clock whose time the test moves while it sleeps.
class ScriptedClock final : public WaitClock {
  public:
    explicit ScriptedClock(double start) : now_(start) {}
    double Now() override { return now_; }
    bool SleepUntil(double utcSeconds) override {
        sleeps.push_back(utcSeconds - now_);
        if (terminateAfter && sleeps.size() >= *terminateAfter) return false;
        // A jump set up for this sleep (a suspend, a clock set back), else the time asked for.
        if (!jumps.empty()) {
            now_ += jumps.front();
            jumps.erase(jumps.begin());
        } else {
            now_ = utcSeconds;
        }
        return true;
    }
    std::vector<double> jumps;
    std::vector<double> sleeps;
    std::optional<std::size_t> terminateAfter;

  private:
    double now_;
};

TEST(WaitUntil, SleepsOnTheClockUntilItReadsTheTarget) {
    // An hour's wait in sleeps of at most a minute.
    ScriptedClock plain(1000);
    EXPECT_TRUE(WaitUntil(plain, 1000 + 3600));
    EXPECT_EQ(plain.sleeps.size(), 60u);
    EXPECT_EQ(plain.Now(), 1000 + 3600);

    // Suspended for two hours in the second sleep: awake at the resume, done.
    ScriptedClock suspended(1000);
    suspended.jumps = {60, 7200};
    EXPECT_TRUE(WaitUntil(suspended, 1000 + 3600));
    EXPECT_EQ(suspended.sleeps.size(), 2u);

    // The clock set back an hour: the wait goes on until the clock reaches the target.
    ScriptedClock setBack(1000);
    setBack.jumps = {-3600};
    EXPECT_TRUE(WaitUntil(setBack, 1000 + 120));
    EXPECT_EQ(setBack.Now(), 1000 + 120);
    EXPECT_EQ(setBack.sleeps.size(), 1u + 62u);

    // A target in the past: no sleep at all.
    ScriptedClock late(5000);
    EXPECT_TRUE(WaitUntil(late, 4000));
    EXPECT_TRUE(late.sleeps.empty());
}

TEST(WaitUntil, EndsFalseWhenTerminated) {
    ScriptedClock clock(0);
    clock.terminateAfter = 3;
    EXPECT_FALSE(WaitUntil(clock, 3600));
    EXPECT_EQ(clock.sleeps.size(), 3u);
}

}  // namespace
}  // namespace azelo::console
