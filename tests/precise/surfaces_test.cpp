#include "precise/surfaces.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/precise/surface_reference.hpp"

namespace azelo::precise {
namespace {

constexpr double kTolerance = 0.001;  // degrees

// Our own position at each recorded instant, then the angles from it: the
// position's error against PyEphem and the angles' formulas are checked at once.
TEST(Surfaces, AgreeWithPyEphemPositions) {
    for (const reference::SurfaceCase& c : reference::kSurfaces) {
        SCOPED_TRACE(testing::Message()
                     << "lat " << c.latitude << " lon " << c.longitude << " at " << c.posixSeconds);
        const Result<Horizontal> sun = SunPosition({c.latitude, c.longitude, c.height},
                                                   Instant{Seconds{c.posixSeconds}}, std::nullopt);
        ASSERT_TRUE(sun.ok());
        EXPECT_NEAR(IncidenceAngle(*sun, {c.tilt, c.facing}), c.incidence, kTolerance);
        Tracker tracker{c.axis, c.limit, std::nullopt};
        if (c.groundCover > 0) tracker.groundCoverage = c.groundCover;
        const std::optional<TrackerState> tracked = TrackerAt(*sun, tracker);
        if (std::isnan(c.rotation)) {
            EXPECT_FALSE(tracked) << "turned to " << tracked->rotation << " below the horizon";
            continue;
        }
        ASSERT_TRUE(tracked);
        EXPECT_NEAR(tracked->rotation, c.rotation, kTolerance);
        EXPECT_NEAR(tracked->incidence, c.trackerIncidence, kTolerance);
    }
}

// A track's direction is the position's own, turned up by the refraction:
// the same position to the bit, and the vector within 1e-10.
TEST(Surfaces, ATracksDirectionIsItsPositions) {
    for (const Refraction& refraction : {Refraction{}, Refraction{kStandardAtmosphere}}) {
        Result<SunTrack> plain = SunTrack::Make({52.52, 13.405, 34}, refraction);
        Result<SunTrack> directed = SunTrack::Make({52.52, 13.405, 34}, refraction);
        ASSERT_TRUE(plain.ok() && directed.ok());
        for (int minute = 0; minute < 1440; minute += 7) {
            const Instant t{Seconds{1782000000.0 + 60 * minute}};
            SunDirection direction;
            const Result<Horizontal> position = directed.value.At(t, direction);
            const Result<Horizontal> expected = plain.value.At(t);
            ASSERT_TRUE(position.ok() && expected.ok());
            EXPECT_EQ(position->azimuth, expected->azimuth);
            EXPECT_EQ(position->elevation, expected->elevation);
            const SunDirection from = DirectionOf(*expected);
            SCOPED_TRACE(testing::Message()
                         << "minute " << minute << " elevation " << expected->elevation);
            EXPECT_NEAR(direction.east, from.east, 1e-10);
            EXPECT_NEAR(direction.north, from.north, 1e-10);
            EXPECT_NEAR(direction.up, from.up, 1e-10);
            EXPECT_NEAR(direction.level, from.level, 1e-10);
            EXPECT_EQ(direction.elevation, expected->elevation);
        }
    }
}

TEST(Surfaces, PoleShadow) {
    struct Case {
        Horizontal sun;
        double height;
        bool cast;
        double length, azimuth;
    };
    const Case cases[] = {
        {{180, 45}, 2, true, 2, 0},                // as long as the pole, to the north
        {{90, 30}, 1, true, std::sqrt(3.0), 270},  // morning sun: to the west
        {{350, 60}, 3, true, std::sqrt(3.0), 170},
        {{179.99999, 90}, 10, true, 0, 359.99999},  // at the zenith, no length
        {{200, 0}, 1, false, 0, 0},                 // on the horizon: none
        {{200, -5}, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sun at " << c.sun.azimuth << ", " << c.sun.elevation);
        const std::optional<Shadow> shadow = PoleShadow(c.sun, c.height);
        ASSERT_EQ(shadow.has_value(), c.cast);
        if (!c.cast) continue;
        EXPECT_NEAR(shadow->length, c.length, 1e-9);
        EXPECT_NEAR(shadow->azimuth, c.azimuth, 1e-9);
        EXPECT_GE(shadow->azimuth, 0);
        EXPECT_LT(shadow->azimuth, 360);
    }
}

// The rotation's sign and its limit: an axis to the south turns west in the
// afternoon; to the north, east; clipped either way.
TEST(Surfaces, TrackerTurnsTowardTheSunWithinItsLimit) {
    const Horizontal afternoon{240, 30};
    EXPECT_GT(TrackerAt(afternoon, {180, 90, std::nullopt})->rotation, 0);
    EXPECT_LT(TrackerAt(afternoon, {0, 90, std::nullopt})->rotation, 0);
    EXPECT_DOUBLE_EQ(TrackerAt(afternoon, {180, 20, std::nullopt})->rotation, 20);
    EXPECT_DOUBLE_EQ(TrackerAt(afternoon, {0, 20, std::nullopt})->rotation, -20);
    // Ideal tracking puts the sun on the panel's plane across the axis.
    const Horizontal west{270, 10};
    const std::optional<TrackerState> ideal = TrackerAt(west, {180, 90, std::nullopt});
    EXPECT_NEAR(ideal->rotation, 80, 1e-9);
    EXPECT_NEAR(ideal->incidence, 0, 1e-9);
    // On the horizon the sun still counts; below it there is nothing to track.
    EXPECT_TRUE(TrackerAt({270, 0}, {180, 90, std::nullopt}));
    EXPECT_FALSE(TrackerAt({270, -0.001}, {180, 90, std::nullopt}));
    // Backtracking turns the panel back toward flat as the sun sinks.
    EXPECT_NEAR(TrackerAt({270, 0}, {180, 90, 0.5})->rotation, 0, 1e-9);
    EXPECT_LT(TrackerAt(west, {180, 90, 0.5})->rotation, 80);
}

}  // namespace
}  // namespace azelo::precise
