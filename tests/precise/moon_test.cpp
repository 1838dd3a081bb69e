#include "precise/moon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

#include "tests/precise/moon_reference.hpp"

namespace azelo::precise {
namespace {

Instant At(double posixSeconds) {
    return Instant{Seconds{posixSeconds}};
}
double PosixOf(Instant t) {
    return t.time_since_epoch().count();
}

// Tolerance 0.006 degrees on the sky (what eraMoon98 allows), 0.002 in the
// illuminated fraction and 10 km in distance (eraMoon98's own is a few km).
TEST(MoonPosition, AgreesWithPyEphem) {
    double worst = 0, worstLight = 0;
    for (const reference::MoonCase& c : reference::kMoonPositions) {
        SCOPED_TRACE(testing::Message() << "lat " << c.latitude << " lon " << c.longitude << " h "
                                        << c.height << " at " << c.posixSeconds);
        const Result<MoonPlace> moon =
            MoonPosition({c.latitude, c.longitude, c.height}, At(c.posixSeconds), std::nullopt);
        ASSERT_TRUE(moon.ok()) << Message(moon.status);
        const double da = std::remainder(moon->position.azimuth - c.azimuth, 360.0) *
                          std::cos(c.elevation * M_PI / 180);
        const double de = moon->position.elevation - c.elevation;
        EXPECT_LE(std::hypot(da, de), 0.006) << "azimuth x cos(el) " << da << ", elevation " << de;
        EXPECT_NEAR(moon->distance, c.distance, 10);
        EXPECT_NEAR(moon->light.illumination, c.illumination, 0.002);
        worst = std::max(worst, std::hypot(da, de));
        worstLight = std::max(worstLight, std::abs(moon->light.illumination - c.illumination));
    }
    std::cout << "moon against PyEphem: at most " << worst * 3600 << " arcseconds, " << worstLight
              << " in the illuminated fraction\n";
}

// The moon's disc and light at quarters and syzygies: the size follows the
// distance, the phase angle the elongation, and waxing its sense.
TEST(MoonPosition, LightAndSizeFollowTheGeometry) {
    struct Case {
        double posixSeconds;          // a principal phase of January 2026 (PyEphem)
        double illumination, within;  // the moon moves half a degree in the hour
        bool waxing;
        const char* phaseBetween;
    };
    const Case cases[] = {
        {1767434575, 1.0, 0.01, false, "waning gibbous"},   // full, 2026-01-03 10:03
        {1768060105, 0.5, 0.01, false, "waning crescent"},  // last quarter, 2026-01-10 15:48
        {1768765919, 0.0, 0.01, true, "waxing crescent"},   // new, 2026-01-18 19:52
        {1769402845, 0.5, 0.01, true, "waxing gibbous"},    // first quarter, 2026-01-26 04:47
    };
    for (const Case& c : cases) {
        // An hour after the phase, the moon has left it in the sense it moves.
        const Result<MoonPlace> moon =
            MoonPosition({0, 0, 0}, At(c.posixSeconds + 3600), std::nullopt);
        ASSERT_TRUE(moon.ok());
        EXPECT_NEAR(moon->light.illumination, c.illumination, c.within) << c.posixSeconds;
        EXPECT_EQ(moon->light.waxing, c.waxing) << c.posixSeconds;
        EXPECT_EQ(PhaseBetween(moon->light), c.phaseBetween) << c.posixSeconds;
        EXPECT_NEAR(moon->diameter, 2 * std::asin(kMoonRadiusKm / moon->distance) * 180 / M_PI,
                    1e-12);
        EXPECT_GT(moon->diameter, 0.49);  // 29.4' at apogee to 33.5' at perigee
        EXPECT_LT(moon->diameter, 0.56);
    }
}

// The moon's parallax is nearly a degree on the horizon; refraction lifts it
// there by the sun's amount.
TEST(MoonPosition, ParallaxAndRefraction) {
    const Instant t = At(1768060105);
    const Result<MoonPlace> bare = MoonPosition({0, 0, 0}, t, std::nullopt);
    const Result<MoonPlace> refracted = MoonPosition({0, 0, 0}, t, kStandardAtmosphere);
    ASSERT_TRUE(bare.ok() && refracted.ok());
    EXPECT_NEAR(refracted->position.elevation - bare->position.elevation,
                RefractionDegrees(bare->position.elevation, kStandardAtmosphere), 1e-12);
    EXPECT_EQ(refracted->position.azimuth, bare->position.azimuth);
    EXPECT_EQ(refracted->distance, bare->distance);
}

TEST(MoonPosition, RefusesWhatTheSunRefuses) {
    const Instant t = At(1768060105);
    struct Case {
        Observer observer;
        Instant t;
        Refraction refraction;
        double dut1;
        Status status;
    };
    const Case cases[] = {
        {{0, 0, 0}, At(-2208988801), std::nullopt, 0, Status::InstantOutOfRange},
        {{0, 0, 0},
         At(std::numeric_limits<double>::quiet_NaN()),
         std::nullopt,
         0,
         Status::InstantOutOfRange},
        {{91, 0, 0}, t, std::nullopt, 0, Status::LatitudeOutOfRange},
        {{0, 0, 9001}, t, std::nullopt, 0, Status::HeightOutOfRange},
        {{0, 0, 0}, t, Atmosphere{1300, 10}, 0, Status::PressureOutOfRange},
        {{0, 0, 0}, t, std::nullopt, 1, Status::Dut1OutOfRange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoonPosition(c.observer, c.t, c.refraction, c.dut1).status, c.status);
}

// Each span of 40 days holds the phases PyEphem finds there, each within 60 s
// (measured: within 12 s at the same TT).
TEST(MoonPhases, AgreeWithPyEphem) {
    double start = std::numeric_limits<double>::quiet_NaN();
    std::vector<PhaseInstant> found;
    std::size_t next = 0;
    double worst = 0;
    for (const reference::PhaseCase& c : reference::kMoonPhases) {
        if (c.start != start) {
            EXPECT_EQ(next, found.size()) << "more phases than PyEphem's from " << start;
            start = c.start;
            const Result<std::vector<PhaseInstant>> phases =
                MoonPhases(At(start), std::min(At(start + 40 * 86400), At(4133980800)));
            ASSERT_TRUE(phases.ok());
            found = *phases;
            next = 0;
        }
        ASSERT_LT(next, found.size()) << "missing the phase at " << c.time;
        const PhaseInstant& phase = found[next++];
        EXPECT_EQ(static_cast<int>(phase.phase), c.phase) << c.time;
        EXPECT_NEAR(PosixOf(phase.time), c.time, 60) << PhaseName(phase.phase);
        EXPECT_GT(phase.distance, 356000);
        EXPECT_LT(phase.distance, 407000);
        worst = std::max(worst, std::abs(PosixOf(phase.time) - c.time));
    }
    EXPECT_EQ(next, found.size());
    std::cout << "phases against PyEphem: at most " << worst << " s\n";
}

TEST(MoonPhases, SpanEndsAndRange) {
    const double newMoon = 1768765919.16;  // 2026-01-18 19:51:59 (PyEphem)
    struct Case {
        double from, to;
        Status status;
        std::size_t count;
    };
    const Case cases[] = {
        {newMoon - 60, newMoon + 60, Status::Ok, 1},           // the instant inside
        {newMoon + 60, newMoon + 600, Status::Ok, 0},          // just after it
        {newMoon + 60, newMoon - 60, Status::Ok, 0},           // an empty span
        {4133980800 - 86400 * 30, 4133980800, Status::Ok, 4},  // up to the range's end
        {-2208988801, newMoon, Status::InstantOutOfRange, 0},
        {newMoon, 4133980801, Status::InstantOutOfRange, 0},
    };
    for (const Case& c : cases) {
        const Result<std::vector<PhaseInstant>> phases = MoonPhases(At(c.from), At(c.to));
        EXPECT_EQ(phases.status, c.status) << c.from;
        EXPECT_EQ(phases->size(), c.count) << c.from;
    }
    EXPECT_EQ(PhaseName(MoonPhase::FirstQuarter), "first quarter");
}

// Rise, transit and set within 5 s of PyEphem up to 60 degrees of latitude
// (a minute beyond, where the moon grazes the horizon), azimuths within 0.01
// degrees (0.05 beyond) and the transit's elevation within 0.006; an event
// PyEphem does not find that day must be absent, and the reverse.
TEST(MoonEvents, AgreeWithPyEphem) {
    double worst = 0;
    for (const reference::MoonEventCase& c : reference::kMoonEvents) {
        SCOPED_TRACE(testing::Message()
                     << c.zone << " " << c.year << "-" << c.month << "-" << c.day);
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok());
        MoonTrack track = *MoonTrack::Make({c.latitude, c.longitude, c.height}, std::nullopt);
        const Result<MoonDay> day = MoonEvents(track, *zone, {c.year, c.month, c.day});
        ASSERT_TRUE(day.ok()) << Message(day.status);
        struct Event {
            const char* name;
            std::optional<Instant> time;
            double angle;
        };
        const Event events[] = {
            {"moonrise", day->riseSet.rise ? std::optional(day->riseSet.rise->time) : std::nullopt,
             day->riseSet.rise ? day->riseSet.rise->azimuth : 0},
            {"transit", day->transit ? std::optional(day->transit->time) : std::nullopt,
             day->transit ? day->transit->elevation : 0},
            {"moonset", day->riseSet.set ? std::optional(day->riseSet.set->time) : std::nullopt,
             day->riseSet.set ? day->riseSet.set->azimuth : 0},
        };
        for (std::size_t i = 0; i < 3; ++i) {
            const Event& event = events[i];
            const double expected = c.values[2 * i], angle = c.values[2 * i + 1];
            if (std::isnan(expected)) {
                EXPECT_FALSE(event.time) << event.name << " found at " << PosixOf(*event.time);
                continue;
            }
            ASSERT_TRUE(event.time) << event.name << " missing, expected at " << expected;
            const bool grazing = std::abs(c.latitude) > 60;
            EXPECT_NEAR(PosixOf(*event.time), expected, grazing ? 60 : 5) << event.name;
            EXPECT_NEAR(event.angle, angle, i == 1 ? 0.006 : grazing ? 0.05 : 0.01) << event.name;
            if (!grazing) worst = std::max(worst, std::abs(PosixOf(*event.time) - expected));
        }
        const DayState state = c.state == 'A'   ? DayState::AboveAllDay
                               : c.state == 'B' ? DayState::BelowAllDay
                                                : DayState::Crosses;
        EXPECT_EQ(day->riseSet.state, state);
    }
    std::cout << "moon events against PyEphem up to 60 degrees: at most " << worst << " s\n";
}

// The track's rows against the full chain, over the years and across the
// turn of the right ascension, forwards and backwards, with refraction.
TEST(MoonTrack, RowsAgreeWithTheDirectChain) {
    struct Span {
        double start, step;
        int count;
    };
    const Span spans[] = {
        {-2208988800, 86400 * 1461.3, 50},  // 1900 to 2100, every four years
        {1767225600, 600, 600},             // four days of 2026 in ten-minute steps
        {1782000000, -3600, 400},           // backwards
        {4133980799, -7 * 3600, 20},        // the last days, backwards
    };
    const Observer observer{-33.87, 151.21, 58};
    for (const Refraction& refraction : {Refraction{}, Refraction{kStandardAtmosphere}}) {
        MoonTrack track = *MoonTrack::Make(observer, refraction);
        double worst = 0;
        for (const Span& span : spans) {
            for (int i = 0; i < span.count; ++i) {
                const Instant t = At(span.start + i * span.step);
                const MoonPlace a = *track.At(t), b = *MoonPosition(observer, t, refraction);
                const double da = std::remainder(a.position.azimuth - b.position.azimuth, 360.0) *
                                  std::cos(b.position.elevation * M_PI / 180);
                worst = std::max(
                    {worst, std::abs(da), std::abs(a.position.elevation - b.position.elevation)});
                EXPECT_NEAR(a.distance, b.distance, 0.01);
                EXPECT_NEAR(a.light.illumination, b.light.illumination, 1e-6);
            }
        }
        EXPECT_LT(worst, 0.00005);
    }
    EXPECT_EQ(MoonTrack::Make({91, 0, 0}, std::nullopt).status, Status::LatitudeOutOfRange);
}

}  // namespace
}  // namespace azelo::precise
