// The track, its shared nodes and the event search made over a body: a
// stand-in body (the sun's ephemeris on nodes twelve hours apart, rising when
// its limb touches the horizon for its own distance) behaves as the sun.
#include <gtest/gtest.h>

#include <cmath>

#include "precise/precise.hpp"

namespace azelo::precise {
namespace {

constexpr double kRadiusAu = 696000 / 149597870.7;  // the sun's radius

// The upper limb at the horizon with 34' of refraction, for the distance.
double LimbRise(double distance) {
    return -34.0 / 60 - std::asin(kRadiusAu / distance) * 180 / M_PI;
}

const Body kHalfDaySun{ApparentSunAt, std::chrono::hours{12}, Seconds{86400}, LimbRise, nullptr};

Instant At(double posixSeconds) {
    return Instant{Seconds{posixSeconds}};
}

TEST(Body, AStandInBodyIsFollowedOnItsOwnNodes) {
    const Observer berlin{52.52, 13.405, 34};
    Track track = *Track::Make(kHalfDaySun, berlin, std::nullopt);
    const Nodes nodes =
        Nodes::Covering(At(1767225600), At(1767225600 + 5 * 86400.0), 2, kHalfDaySun);
    EXPECT_EQ(nodes.size(), 14u);  // two a day, and the window's ends
    Track shared = *Track::Make(kHalfDaySun, berlin, std::nullopt, &nodes);
    for (double t = 1767225600; t < 1767225600 + 5 * 86400.0; t += 4321) {
        const Horizontal direct = *SunPosition(berlin, At(t), std::nullopt);
        const Horizontal a = track.Geometric(At(t)), b = *shared.At(At(t));
        EXPECT_NEAR(a.elevation, direct.elevation, 1e-6);
        EXPECT_NEAR(std::remainder(a.azimuth - direct.azimuth, 360), 0, 1e-6);
        EXPECT_EQ(a.elevation, b.elevation);
    }
}

struct Case {
    Observer observer;
    const char* zone;
    CivilDate date;
};
// An ordinary day, a day of the midnight sun, and a polar night.
const Case kCases[] = {
    {{52.52, 13.405, 0}, "Europe/Berlin", {2026, 3, 20}},
    {{69.65, 18.96, 0}, "Europe/Oslo", {2026, 6, 21}},
    {{69.65, 18.96, 0}, "Europe/Oslo", {2026, 12, 21}},
    {{-33.87, 151.21, 0}, "Australia/Sydney", {2026, 1, 4}},
};

TEST(Body, ABodysRisingFollowsItsRuleAndItsTransitIsNoon) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.zone);
        const Zone zone = *ZoneFromName(c.zone);
        const DayEvents sun = *SunEvents(c.observer, zone, c.date);
        Track track = *Track::Make(kHalfDaySun, c.observer, std::nullopt);
        const BodyDay body = *BodyEvents(track, zone, c.date, {0, LimbRise}, std::nullopt);
        ASSERT_EQ(body.crossings.rise.has_value(), sun.sunrise.rise.has_value());
        ASSERT_EQ(body.crossings.set.has_value(), sun.sunrise.set.has_value());
        EXPECT_EQ(body.crossings.state, sun.sunrise.state);
        for (const auto& crossing : {body.crossings.rise, body.crossings.set}) {
            if (!crossing) continue;
            double distance = 0;
            const double elevation = track.Geometric(crossing->time, distance).elevation;
            EXPECT_NEAR(elevation, LimbRise(distance), 1e-5);  // a millisecond's motion
        }
        // 16' of semidiameter against the limb's own: seconds apart.
        if (body.crossings.rise) {
            EXPECT_NEAR((body.crossings.rise->time - sun.sunrise.rise->time).count(), 0, 10);
        }
        ASSERT_TRUE(body.transit && sun.noon);
        EXPECT_NEAR((body.transit->time - sun.noon->time).count(), 0, 0.01);
    }
}

TEST(Body, AFixedRuleGivesTheSunsOwnCrossings) {
    const Case& c = kCases[0];
    const Zone zone = *ZoneFromName(c.zone);
    const DayEvents sun = *SunEvents(c.observer, zone, c.date);
    SunTrack track = *SunTrack::Make(c.observer, std::nullopt);
    const BodyDay body = *BodyEvents(track, zone, c.date, {kCivilAltitude}, std::nullopt);
    EXPECT_NEAR((body.crossings.rise->time - sun.civil.rise->time).count(), 0, 1e-3);
    EXPECT_NEAR((body.crossings.set->time - sun.civil.set->time).count(), 0, 1e-3);
    EXPECT_EQ(BodyEvents(track, zone, c.date, {91}, std::nullopt).status,
              Status::AltitudeOutOfRange);
}

}  // namespace
}  // namespace azelo::precise
