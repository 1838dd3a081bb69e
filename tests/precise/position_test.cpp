/*
 * Checks computed sun positions against recorded reference values, then checks a track's
 * interpolated rows against the direct computation, then the input limits and the refraction
 * formula. The first two tests turn a computed and an expected position into on-sky differences
 * with Between, so one tolerance in degrees serves both axes at any elevation. The direct chain is
 * tied to outside values first, which is what lets the track test use it as its yardstick. The
 * tests share no state and can run in any order.
 */
#include "precise/position.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/precise/reference_values.hpp"

namespace azelo::precise {
namespace {

// NaN compares false with everything, so a range check that only looks for values below or above
// its limits would let it through; the refusal cases below feed it in for that reason.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Instant At(double posixSeconds) {
    return Instant{Seconds{posixSeconds}};
}

// The angle between two positions on the sky's two axes: elevation, and
// azimuth scaled by cos(elevation), which is what the azimuth is worth.
struct Difference {
    double azimuth, elevation;
};
// The remainder brings the azimuth difference into -180 to 180, so 359.9995 against 0.0005 counts
// as -0.001 and not 359.999. The scale uses the expected elevation: an azimuth error of 0.01 at
// elevation 60 counts as 0.005.
Difference Between(const Horizontal& a, double azimuth, double elevation) {
    const double da = std::remainder(a.azimuth - azimuth, 360.0);
    return {da * std::cos(elevation * M_PI / 180), a.elevation - elevation};
}

// Tolerance: each case's own, 0.001 degrees (more after 2017, by PyEphem's Delta T).
TEST(Position, AgreesWithPyEphem) {
    for (const reference::PositionCase& c : reference::kPositions) {
        const Observer observer{c.latitude, c.longitude, c.height};
        const Result<Horizontal> position = SunPosition(observer, At(c.posixSeconds), std::nullopt);
        ASSERT_TRUE(position.ok()) << Message(position.status);
        const Difference d = Between(*position, c.azimuth, c.elevation);
        SCOPED_TRACE(testing::Message() << "lat " << c.latitude << " lon " << c.longitude << " h "
                                        << c.height << " at " << c.posixSeconds);
        EXPECT_LE(std::abs(d.elevation), c.tolerance) << "elevation off by " << d.elevation;
        EXPECT_LE(std::abs(d.azimuth), c.tolerance) << "azimuth x cos(el) off by " << d.azimuth;
        // Between treats 360 and 0 as the same azimuth, so the half-open range 0 to 360 needs its
        // own check.
        EXPECT_GE(position->azimuth, 0);
        EXPECT_LT(position->azimuth, 360);
    }
}

// Tolerance 0.00005 degrees between a track's row and the direct chain, over
// the whole range, across a leap second, through the March equinox (where the
// right ascension wraps through 0), backwards and with refraction.
TEST(SunTrack, RowsAgreeWithTheDirectChain) {
    struct Span {
        double start, step;
        int count;
        const char* what;
    };
    // Row i lies at start + i * step, so a negative step walks back in time. The extra 0.3 day in
    // the first step moves each row 7.2 hours round the clock, which varies the sun's height. The
    // leap second falls at row 144 of its span, and the last span starts one second before the end
    // of the accepted range.
    const Span spans[] = {
        {-2208988800, 86400 * 1461.3, 50, "1900 to 2100, every four years"},
        {1483142400, 600, 300, "the leap second at the end of 2016"},
        {1773964800, 900, 400, "the March equinox of 2026"},
        {1782000000, -3600, 200, "backwards"},
        {4133980799, -7 * 3600, 20, "the last days, backwards"},
    };
    for (const Refraction& refraction : {Refraction{}, Refraction{kStandardAtmosphere}}) {
        for (const Observer& observer :
             {Observer{52.5, 13.4, 34}, Observer{-77.85, 166.67, 24}, Observer{0, -180, 9000}}) {
            // One track serves all the spans in turn, so it must also stay right when the time
            // leaps between them, as from 2096 back to 2016.
            Result<SunTrack> track = SunTrack::Make(observer, refraction);
            ASSERT_TRUE(track.ok());
            for (const Span& span : spans) {
                double worst = 0;
                for (int i = 0; i < span.count; ++i) {
                    const Instant t = At(span.start + i * span.step);
                    const Result<Horizontal> direct = SunPosition(observer, t, refraction);
                    const Result<Horizontal> row = track.value.At(t);
                    ASSERT_TRUE(direct.ok() && row.ok());
                    // Rows days apart may come from the direct chain; Geometric
                    // always interpolates.
                    Horizontal interpolated = track.value.Geometric(t);
                    // Geometric leaves refraction out while the direct position includes it, so it
                    // is added here, worked out from the true elevation, before the two are
                    // compared.
                    if (refraction)
                        interpolated.elevation +=
                            RefractionDegrees(interpolated.elevation, *refraction);
                    for (const Horizontal& h : {*row, interpolated}) {
                        const Difference d = Between(h, direct->azimuth, direct->elevation);
                        worst = std::max({worst, std::abs(d.azimuth), std::abs(d.elevation)});
                    }
                }
                EXPECT_LE(worst, 0.00005)
                    << span.what << " at lat " << observer.latitude << ", worst " << worst;
            }
        }
    }
}

TEST(Position, RefusesWhatItCannotAnswer) {
    // The accepted range is half-open: first itself is answered, end is not.
    const double first = -2208988800, end = 4133980800;  // 1900-01-01, 2101-01-01
    struct Case {
        Observer observer;
        double posixSeconds;
        Refraction refraction;
        Status expected;
    };
    const Observer berlin{52.5, 13.4, 34};
    // Values sit on a limit or just past it, and each refused row has a single bad input, so the
    // expected status does not depend on the order of the checks.
    const Case cases[] = {
        {berlin, first, {}, Status::Ok},
        {berlin, first - 1, {}, Status::InstantOutOfRange},
        {berlin, end - 1, {}, Status::Ok},
        {berlin, end, {}, Status::InstantOutOfRange},
        {berlin, kNaN, {}, Status::InstantOutOfRange},
        {{90, 0, 0}, 0, {}, Status::Ok},
        {{91, 0, 0}, 0, {}, Status::LatitudeOutOfRange},
        {{-90.001, 0, 0}, 0, {}, Status::LatitudeOutOfRange},
        {{kNaN, 0, 0}, 0, {}, Status::LatitudeOutOfRange},
        {{0, 180.5, 0}, 0, {}, Status::LongitudeOutOfRange},
        {{0, -181, 0}, 0, {}, Status::LongitudeOutOfRange},
        {{0, 0, 9000}, 0, {}, Status::Ok},
        {{0, 0, 9001}, 0, {}, Status::HeightOutOfRange},
        {{0, 0, -500}, 0, {}, Status::Ok},
        {{0, 0, -501}, 0, {}, Status::HeightOutOfRange},
        {berlin, 0, Atmosphere{0, 10}, Status::Ok},
        {berlin, 0, Atmosphere{-1, 10}, Status::PressureOutOfRange},
        {berlin, 0, Atmosphere{1201, 10}, Status::PressureOutOfRange},
        {berlin, 0, Atmosphere{1010, 61}, Status::TemperatureOutOfRange},
        {berlin, 0, Atmosphere{1010, kNaN}, Status::TemperatureOutOfRange},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SunPosition(c.observer, At(c.posixSeconds), c.refraction).status, c.expected)
            << "lat " << c.observer.latitude << " lon " << c.observer.longitude << " h "
            << c.observer.height << " at " << c.posixSeconds;
    }
    // A bad observer is refused when the track is made; a bad instant can only be refused later,
    // by At, since Make never sees one.
    EXPECT_EQ(SunTrack::Make({91, 0, 0}, {}).status, Status::LatitudeOutOfRange);
    Result<SunTrack> track = SunTrack::Make(berlin, {});
    EXPECT_EQ(track.value.At(At(end)).status, Status::InstantOutOfRange);
}

// Saemundsson's values (arcminutes) for the standard atmosphere, and the
// apparent altitude rising with the true one all the way down, with no step.
TEST(Refraction, FollowsSaemundssonAndNeverFolds) {
    struct Case {
        double trueAltitude, arcminutes;
    };
    for (const Case& c :
         {Case{90, 0}, Case{45, 1.013}, Case{10, 5.408}, Case{0, 28.982}, Case{-1, 38.795}}) {
        EXPECT_NEAR(RefractionDegrees(c.trueAltitude, kStandardAtmosphere) * 60, c.arcminutes,
                    0.001)
            << "at " << c.trueAltitude;
    }
    // Without pressure the refraction must be exactly zero, and it grows in proportion to
    // pressure: 505 gives half the standard atmosphere's value at the same temperature.
    EXPECT_EQ(RefractionDegrees(10, {0, 10}), 0);
    EXPECT_NEAR(RefractionDegrees(10, {505, 10}), RefractionDegrees(10, kStandardAtmosphere) / 2,
                1e-12);
    // One step below the loop's start, so the first pass is judged like the others.
    double previous = -5.001;  // no refraction that far down
    for (double h = -5; h <= 90; h += 0.001) {
        const double apparent = h + RefractionDegrees(h, kStandardAtmosphere);
        // Refraction shrinks as the sun climbs, and must lose less than the 0.001 degrees the true
        // altitude gains in a step, or two true altitudes would share one apparent altitude.
        ASSERT_GT(apparent, previous) << "folds at true altitude " << h;
        // Leaves refraction less than 0.0015 degrees of growth per step. Switched on abruptly at
        // -1, where it is 38.795 arcminutes, it would leap by about 0.647 degrees and fail here.
        ASSERT_LT(apparent - previous, 0.0025) << "jumps at true altitude " << h;
        previous = apparent;
    }
}

}  // namespace
}  // namespace azelo::precise
