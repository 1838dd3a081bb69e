// Shared work changes no result: a run of days on one track, tracks on shared
// nodes and positions on shared nodes give the bits (or, where a different
// path is taken on purpose, the accuracy) of the work done alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "precise/precise.hpp"

namespace azelo::precise {
namespace {

Instant At(double posixSeconds) {
    return Instant{Seconds{posixSeconds}};
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSame(const std::optional<Crossing>& a, const std::optional<Crossing>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_TRUE(SameBits(a->time.time_since_epoch().count(), b->time.time_since_epoch().count()));
    EXPECT_TRUE(SameBits(a->azimuth, b->azimuth));
}

void ExpectSame(const Crossings& a, const Crossings& b) {
    ExpectSame(a.rise, b.rise);
    ExpectSame(a.set, b.set);
    EXPECT_EQ(a.state, b.state);
    EXPECT_TRUE(SameBits(a.above.count(), b.above.count()));
}

struct Place {
    Observer observer;
    const char* zone;
};
// Ordinary days with daylight saving time, the midnight sun and polar night,
// and a zone whose days start far from 0h UTC.
const Place kPlaces[] = {
    {{52.52, 13.405, 34}, "Europe/Berlin"},
    {{69.65, 18.96, 10}, "Europe/Oslo"},
    {{-77.85, 166.67, 300}, "Pacific/Auckland"},
    {{21.3, -157.86, 0}, "Pacific/Honolulu"},
};

TEST(SharedWork, DaysOnOneTrackAreTheDaysAlone) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.zone);
        const Zone zone = *ZoneFromName(place.zone);
        const EventOptions options{kStandardAtmosphere, std::nullopt};
        SunTrack track = *SunTrack::Make(place.observer, options.refraction);
        CivilDate date{2023, 12, 1};
        for (int d = 0; d < 400; ++d, date = NextDay(date)) {
            const Result<DayEvents> alone = SunEvents(place.observer, zone, date, options);
            const Result<DayEvents> shared = SunEvents(track, zone, date, options);
            ASSERT_TRUE(alone.ok() && shared.ok());
            ExpectSame(alone->sunrise, shared->sunrise);
            ExpectSame(alone->civil, shared->civil);
            ExpectSame(alone->nautical, shared->nautical);
            ExpectSame(alone->astronomical, shared->astronomical);
            ASSERT_EQ(alone->noon.has_value(), shared->noon.has_value());
            if (alone->noon) {
                EXPECT_TRUE(SameBits(alone->noon->elevation, shared->noon->elevation));
            }
        }
    }
}

TEST(SharedWork, TracksOnSharedNodesGiveTheSameRows) {
    const double start = 1767225600;  // 2026-01-01T00:00:00Z
    const SunNodes nodes = SunNodes::Covering(At(start), At(start + 40 * 86400.0), 3);
    for (const Place& place : kPlaces) {
        SunTrack alone = *SunTrack::Make(place.observer, kStandardAtmosphere);
        SunTrack shared = *SunTrack::Make(place.observer, kStandardAtmosphere, &nodes);
        // Minutes, then rows days apart (the direct chain for a lone row), then
        // rows past the nodes' end.
        for (double t = start; t < start + 50 * 86400.0;
             t += t < start + 86400 ? 60 : 3.3 * 86400) {
            const Horizontal a = *alone.At(At(t)), b = *shared.At(At(t));
            EXPECT_TRUE(SameBits(a.azimuth, b.azimuth) && SameBits(a.elevation, b.elevation))
                << "at " << t;
        }
    }
}

TEST(SharedWork, PositionsOnNodesAgreeWithTheFullChain) {
    const double start = 1767225600;
    const SunNodes nodes = SunNodes::Covering(At(start), At(start + 10 * 86400.0));
    EXPECT_EQ(nodes.size(), 14u);  // one a day, and the window's ends
    const Site site = *Site::Make({-33.87, 151.21, 40}, kStandardAtmosphere);
    SunTrack track = *SunTrack::Make(site.observer(), kStandardAtmosphere);
    for (double t = start; t <= start + 10 * 86400.0; t += 7777) {
        ASSERT_TRUE(nodes.Covers(At(t)));
        const Horizontal direct = *SunPosition(site.observer(), At(t), kStandardAtmosphere);
        const Horizontal onNodes = PositionAt(nodes, site, At(t));
        EXPECT_NEAR(onNodes.elevation, direct.elevation, 5e-5);
        EXPECT_NEAR(std::remainder(onNodes.azimuth - direct.azimuth, 360), 0, 5e-5);
        // The same interpolation as a track's, to the bit.
        const ApparentSun a = nodes.ApparentAt(At(t)), b = track.ApparentAt(At(t));
        EXPECT_TRUE(SameBits(a.rightAscension, b.rightAscension) &&
                    SameBits(a.declination, b.declination));
    }
    // Outside the nodes: the full chain, to the bit.
    const double far = start + 400 * 86400.0;
    EXPECT_FALSE(nodes.Covers(At(far)));
    const Horizontal direct = *SunPosition(site.observer(), At(far), kStandardAtmosphere);
    EXPECT_NEAR(PositionAt(nodes, site, At(far)).elevation, direct.elevation, 1e-9);
    EXPECT_TRUE(std::isnan(PositionAt(nodes, site, At(NAN)).azimuth));
}

TEST(SharedWork, NodesRefuseSpansTheyCannotHold) {
    EXPECT_EQ(SunNodes::Covering(At(NAN), At(0)).size(), 0u);
    EXPECT_EQ(SunNodes::Covering(At(86400), At(0)).size(), 0u);
    EXPECT_EQ(SunNodes::Covering(At(-1e12), At(1e12)).size(), 0u);
    EXPECT_FALSE(SunNodes{}.Covers(At(0)));
}

}  // namespace
}  // namespace azelo::precise
