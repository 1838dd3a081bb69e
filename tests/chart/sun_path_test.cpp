// The diagram's content: its points against PyEphem and against the models
// themselves, its chords, its clock conventions and the geometry it must show.
#include "chart/sun_path.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "chart/curve_sampling.hpp"
#include "chart/projection.hpp"
#include "engine/solar_engine.hpp"
#include "precise/events.hpp"
#include "precise/moon.hpp"
#include "tests/chart/reference_points.hpp"

namespace azelo::chart {
namespace {

using precise::Instant;

struct Site {
    precise::Observer observer;
    const char* zone;
};
// The keys must equal the site names of the reference points: looking up another name in the map
// of paths would insert an empty path, in which no point is found.
const std::map<std::string, Site> kSites = {
    {"Berlin", {{52.52, 13.405, 34}, "Europe/Berlin"}},
    {"Sydney", {{-33.87, 151.21, 58}, "Australia/Sydney"}},
    {"Tromso", {{69.65, 18.96, 10}, "Europe/Oslo"}},
};

// The year is taken from the chosen date because a request whose date lies in another year is
// refused. Refraction, dip and hours keep the request's defaults unless a test changes them.
SunPathRequest PreciseRequest(const precise::Observer& observer, const char* zone,
                              precise::CivilDate chosen = {2026, 6, 21}) {
    SunPathRequest request;
    request.observer = observer;
    request.zone = precise::ZoneFromName(zone).value;
    request.year = chosen.year;
    request.chosen = chosen;
    return request;
}

// Builds the key by which the reference points name their curve, such as "hour:09" or
// "date:2026-06-21".
std::string CurveName(const Curve& curve) {
    char text[32];
    if (curve.kind == CurveKind::Hour) {
        std::snprintf(text, sizeof text, "hour:%02d", curve.hour);
    } else {
        std::snprintf(text, sizeof text, "date:%04d-%02d-%02d", curve.date.year, curve.date.month,
                      curve.date.day);
    }
    return text;
}

// Returns pointers into the path, so the path must outlive them and must not be a temporary. The
// moon's path is not included.
std::vector<const Curve*> AllCurves(const SunPath& path) {
    std::vector<const Curve*> curves;
    for (const Curve& c : path.datePaths) curves.push_back(&c);
    curves.push_back(&path.chosenPath);
    for (const Curve& c : path.hourLines) curves.push_back(&c);
    return curves;
}

// Takes the short way round the circle: for 359 and 1 the plain difference is 358, the remainder
// is -2 and the result 2.
double AzimuthDifference(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST(SunPathContent, HoldsThePointsPyEphemGives) {
    std::map<std::string, SunPath> paths;
    for (const auto& [name, site] : kSites) {
        SunPathRequest request = PreciseRequest(site.observer, site.zone);
        // The reference positions are compared without refraction, so it must be switched off
        // here.
        request.refraction = std::nullopt;
        paths[name] = MakeSunPath(request).value;
    }
    for (const auto& ref : reference::kPoints) {
        SCOPED_TRACE(std::string(ref.site) + " " + ref.curve);
        const Instant when{precise::Seconds{ref.posixSeconds}};
        const SkyPoint* found = nullptr;
        // The default chosen date is 21 June, so the chosen path and June's date path share a
        // name. Both are searched and the last match stands.
        for (const Curve* curve : AllCurves(paths[ref.site])) {
            if (CurveName(*curve) != ref.curve) continue;
            for (const auto& piece : curve->pieces)
                for (const SkyPoint& p : piece)
                    if (std::fabs((p.utc - when).count()) < 0.001) found = &p;
        }
        // An assertion, because found is dereferenced next.
        ASSERT_NE(found, nullptr) << "no point at that moment";
        EXPECT_NEAR(AzimuthDifference(found->azimuth, ref.azimuth), 0, ref.tolerance);
        EXPECT_NEAR(found->elevation, ref.elevation, ref.tolerance);
    }
}

// Every point is the precise model's position at its moment, and every chord
// of a date path stays on the track.
TEST(SunPathContent, EveryPointIsTheModelsPositionAndChordsStayOnTheTrack) {
    for (const auto& [name, site] : kSites) {
        SCOPED_TRACE(name);
        const SunPathRequest request = PreciseRequest(site.observer, site.zone);
        const SunPath path = MakeSunPath(request).value;
        // Only the worst deviations are kept and judged once for each site, so one bad curve does
        // not flood the output with a failure for each point.
        double worstPoint = 0, worstChord = 0;
        for (const Curve* curve : AllCurves(path)) {
            for (const auto& piece : curve->pieces) {
                for (std::size_t i = 0; i < piece.size(); ++i) {
                    const SkyPoint& p = piece[i];
                    const auto direct =
                        precise::SunPosition(request.observer, p.utc, request.refraction);
                    ASSERT_TRUE(direct.ok());
                    // A piece's ends lie on the horizon where the track crosses it.
                    if (p.elevation > 0) {
                        // Azimuth and elevation are judged together as one separation, because
                        // near the zenith the azimuth alone changes fast while the sun hardly
                        // moves.
                        worstPoint = std::max(
                            worstPoint, detail::Separation(p.azimuth, p.elevation, direct->azimuth,
                                                           direct->elevation));
                    } else {
                        EXPECT_NEAR(direct->elevation, 0, 0.001);
                    }
                    // Taken at the point's own moment, since Berlin, Sydney and Oslo time change
                    // their offset during the year.
                    EXPECT_EQ(p.offset, precise::ToLocal(request.zone, p.utc).offset);
                    // Only date paths follow the sun continuously. Neighbouring points of an hour
                    // line belong to different days, so the sun's place halfway between them in
                    // time is not on the line. A piece's first point has no chord before it.
                    if (curve->kind != CurveKind::Date || i == 0) continue;
                    const SkyPoint& q = piece[i - 1];
                    EXPECT_LT(q.utc, p.utc);
                    // Time points cannot be added, so half the interval is added to the earlier
                    // one. The sun's true place at that moment is then measured against the
                    // straight chord between the two points.
                    const auto mid = precise::SunPosition(
                        request.observer, q.utc + (p.utc - q.utc) / 2, request.refraction);
                    worstChord =
                        std::max(worstChord, detail::DistanceFromChord(
                                                 {q.azimuth, q.elevation}, {p.azimuth, p.elevation},
                                                 {mid->azimuth, mid->elevation}));
                }
            }
        }
        EXPECT_LT(worstPoint, 0.001);
        // The limit is the constant from the chart's own code, so a change to it changes what this
        // test accepts.
        EXPECT_LT(worstChord, kChordTolerance);
    }
}

TEST(SunPathContent, DatePathsRunFromRiseToSetAndArePairedForTheirLabels) {
    // The fifth is chosen so that the chosen path differs from the twelve date paths, which all
    // fall on the 21st.
    const SunPath path =
        MakeSunPath(PreciseRequest(kSites.at("Berlin").observer, "Europe/Berlin", {2026, 5, 5}))
            .value;
    ASSERT_EQ(path.datePaths.size(), 12u);
    int labelled = 0;
    for (int m = 1; m <= 12; ++m) {
        const Curve& c = path.datePaths[m - 1];
        EXPECT_EQ(c.date.month, m);
        EXPECT_EQ(c.date.day, 21);
        // An assertion, because front() on an empty list of pieces is undefined. One piece means
        // that the sun rises and sets once.
        ASSERT_EQ(c.pieces.size(), 1u) << m;
        // Exactly 0, not nearly: the ends of a path are placed on the horizon itself.
        EXPECT_EQ(c.pieces.front().front().elevation, 0);
        EXPECT_EQ(c.pieces.front().back().elevation, 0);
        // Of the two equinox months only March is heavy; September, its pair, is drawn as a normal
        // path.
        EXPECT_EQ(c.weight, m == 3 || m == 6 || m == 12 ? Weight::Heavy : Weight::Normal);
        labelled += c.labelled;
    }
    EXPECT_EQ(labelled, 7);  // five pairs, June and December
    // Index 0 is January, whose sun runs nearly as high as November's; the two share one label.
    EXPECT_EQ(path.datePaths[0].pairedWith->month, 11);
    EXPECT_EQ(path.chosenPath.weight, Weight::Chosen);
    EXPECT_EQ(path.chosenPath.date.day, 5);
    // Sunrise and sunset are the model's, and the path begins and ends beside them.
    const auto events =
        precise::SunEvents(path.request.observer, path.request.zone, {2026, 5, 5}, {});
    ASSERT_TRUE(path.sunrise && path.sunset);
    EXPECT_EQ(path.sunrise->utc, events->sunrise.rise->time);
    EXPECT_EQ(path.sunset->utc, events->sunrise.set->time);
    const auto& piece = path.chosenPath.pieces.front();
    // The path ends where its elevation is 0, which need not be the moment the events call sunrise
    // or sunset, so five minutes either way are allowed.
    EXPECT_NEAR((piece.front().utc - path.sunrise->utc).count(), 0, 300);
    EXPECT_NEAR((piece.back().utc - path.sunset->utc).count(), 0, 300);
    // Below a horizon's dip the marks are the events' below it.
    SunPathRequest dipped = path.request;
    // The path's own request is copied, so that only the dip differs between the two paths. The
    // events below must be given the same dip to be comparable.
    dipped.dip = 1;
    const SunPath lowered = MakeSunPath(dipped).value;
    precise::EventOptions options;
    options.dip = 1;
    const auto below = precise::SunEvents(dipped.observer, dipped.zone, {2026, 5, 5}, options);
    ASSERT_TRUE(lowered.sunrise && lowered.sunset);
    EXPECT_EQ(lowered.sunrise->utc, below->sunrise.rise->time);
    EXPECT_EQ(lowered.sunset->utc, below->sunrise.set->time);
    // A lower horizon is reached earlier in the morning.
    EXPECT_LT(lowered.sunrise->utc, path.sunrise->utc);
}

TEST(SunPathContent, HourLinesFollowTheClockAsked) {
    SunPathRequest request = PreciseRequest(kSites.at("Berlin").observer, "Europe/Berlin");
    const SunPath standard = MakeSunPath(request).value;
    // The same request is used again, so the two paths differ only in their clock.
    request.hours = Hours::Solar;
    const SunPath solar = MakeSunPath(request).value;
    for (const SunPath* path : {&standard, &solar}) {
        for (const Curve& line : path->hourLines) {
            EXPECT_EQ(line.kind, CurveKind::Hour);
            for (const auto& piece : line.pieces) {
                for (const SkyPoint& p : piece) {
                    EXPECT_GE(p.elevation, 0);
                    // Whole days drop out of the remainder by 86400. For the 13 o'clock line,
                    // 12:00 UTC leaves 43200; adding CET's 3600 gives 46800, which is 13 * 3600.
                    // The values are whole seconds, so exact equality holds.
                    const double seconds = p.utc.time_since_epoch().count();
                    if (path == &standard) {
                        // 13:00 CET is 12:00 UTC, summer or winter.
                        EXPECT_EQ(std::fmod(seconds + 3600, 86400), line.hour * 3600.0);
                    } else if (line.hour == 12) {
                        // Solar noon: the sun on the meridian.
                        EXPECT_NEAR(AzimuthDifference(p.azimuth, 180), 0, 0.01);
                    }
                }
            }
        }
    }
    // Standard time at noon draws the analemma, a point a day; solar time a
    // line. Berlin sees the noon sun all year: one closed loop of 365 days.
    const Curve* noon = nullptr;
    for (const Curve& line : standard.hourLines)
        if (line.hour == 12) noon = &line;
    // Assertions here and on the pieces, because both are dereferenced below.
    ASSERT_NE(noon, nullptr);
    ASSERT_EQ(noon->pieces.size(), 1u);
    EXPECT_EQ(noon->pieces.front().size(), 365u);
    EXPECT_TRUE(noon->closed);
    // Both start at the far end of the range, so the first point replaces them. Compass azimuth
    // grows clockwise, so near the south the larger value lies further west.
    double west = 0, east = 360;
    for (const SkyPoint& p : noon->pieces.front()) {
        west = std::max(west, p.azimuth);
        east = std::min(east, p.azimuth);
    }
    EXPECT_GT(west - east, 5);  // the equation of time widens it
    // At night no hour line: 0 and 1 o'clock stay below the horizon in Berlin.
    EXPECT_NE(standard.hourLines.front().hour, 0);
}

TEST(SunPathGeometry, EquatorOnTheEquinoxPassesTheZenith) {
    const SunPath path = MakeSunPath(PreciseRequest({0, 0, 0}, "UTC", {2026, 3, 20})).value;
    double highest = 0;
    for (const auto& piece : path.chosenPath.pieces)
        for (const SkyPoint& p : piece) highest = std::max(highest, p.elevation);
    // Not exactly 90: the sun crosses the celestial equator at one instant, which need not be noon
    // here, and the path holds only separate points.
    EXPECT_GT(highest, 89.9);
}

TEST(SunPathGeometry, HighestPointAtFiftyTwoNorthIsTheNoonElevation) {
    const SunPathRequest request = PreciseRequest({52, 0, 0}, "UTC", {2026, 6, 21});
    const SunPath path = MakeSunPath(request).value;
    precise::EventOptions options;
    // The events must use the path's refraction, or the two elevations would differ by the bending
    // of the light.
    options.refraction = request.refraction;
    const auto events = precise::SunEvents(request.observer, request.zone, {2026, 6, 21}, options);
    double highest = 0;
    for (const auto& piece : path.chosenPath.pieces)
        for (const SkyPoint& p : piece) highest = std::max(highest, p.elevation);
    // The highest of the path's points must come this close to the noon elevation, so one of them
    // has to lie almost exactly at the culmination.
    EXPECT_NEAR(highest, events->noon->elevation, 1e-5);
}

TEST(SunPathGeometry, StereographicPutsTheEastHorizonOnTheCirclesEastPoint) {
    // The pictures are taller than wide, so the checks rest on the frame's centre and radius
    // instead of on the picture's size.
    for (const double size : {1000.0, 400.0}) {
        const Frame frame = FrameFor(Projection::Stereographic, size, size * 1.3);
        const PlotPoint east = Project(frame, 90, 0);
        EXPECT_NEAR(east.x, frame.centreX + frame.radius, 1e-9);
        EXPECT_NEAR(east.y, frame.centreY, 1e-9);
        // The azimuth of 123 is arbitrary: at the zenith every direction must fall on the centre.
        const PlotPoint zenith = Project(frame, 123, 90);
        EXPECT_NEAR(zenith.x, frame.centreX, 1e-9);
        EXPECT_NEAR(zenith.y, frame.centreY, 1e-9);
    }
}

TEST(SunPathContent, PolarDayIsOnePathRoundTheSky) {
    const SunPath path =
        MakeSunPath(PreciseRequest(kSites.at("Tromso").observer, "Europe/Oslo")).value;
    ASSERT_EQ(path.chosenPath.pieces.size(), 1u);
    // With no horizon crossing to cut it, the piece begins with the sun already up, unlike the
    // paths that start at exactly 0.
    EXPECT_GT(path.chosenPath.pieces.front().front().elevation, 0);
    EXPECT_FALSE(path.sunrise || path.sunset);
    // December's path never clears the horizon.
    EXPECT_TRUE(path.datePaths[11].pieces.empty());
}

// The classic diagram: the engine's own numbers, in its calendar and local
// standard time.
TEST(SunPathClassic, EveryPointIsTheEnginesPosition) {
    SunPathRequest request;
    request.model = Model::Classic;
    request.observer = {32.32, -106.78, 0};
    // The classic model takes a fixed offset in hours instead of a named zone, so each point below
    // must carry -7, in summer too.
    request.classicZoneHours = -7;
    request.year = 2028;  // a leap year; the classic calendar has no 29 February
    request.chosen = {2028, 6, 21};
    const auto result = MakeSunPath(request);
    ASSERT_TRUE(result.ok());
    const SunPath& path = result.value;
    EXPECT_EQ(path.zoneName, "UTC-07:00");
    // A stream without a buffer discards what is written to it, which gives the engine's
    // diagnostics somewhere to go.
    std::ostream nowhere(nullptr);
    const Diagnostics none{nowhere, false};
    for (const Curve* curve : AllCurves(path)) {
        for (const auto& piece : curve->pieces) {
            for (const SkyPoint& p : piece) {
                EXPECT_EQ(p.offset, std::chrono::hours{-7});
                if (p.elevation == 0) continue;  // where the track meets the horizon
                // The engine's date: the path's, or the hour line's day.
                const precise::CivilDate date = p.date;
                if (curve->kind == CurveKind::Date) {
                    EXPECT_EQ(date.day, curve->date.day);
                }
                ASSERT_FALSE(date.month == 2 && date.day == 29);
                const std::chrono::sys_days midnight{std::chrono::year{date.year} / date.month /
                                                     date.day};
                // Counted from midnight UTC of the point's own date, which is the local one, so
                // evening points exceed a day: 19:00 at -7 is 26:00 UTC, or 1560 minutes.
                const double gmtMinutes =
                    (p.utc - Instant{midnight.time_since_epoch()}).count() / 60;
                const SolarPositionResult sun =
                    SolarPosition(32.32, -106.78, 0, EncodeClockTime(gmtMinutes),
                                  static_cast<std::int16_t>(date.day),
                                  static_cast<std::int16_t>(date.month), none);
                // The engine's azimuth has to be turned into a compass bearing and its elevation
                // from radians into degrees before they compare. The tiny tolerance demands the
                // engine's own result, not merely a similar one.
                EXPECT_NEAR(AzimuthDifference(p.azimuth, ToCompassAzimuth(sun.azimuth)), 0, 1e-9);
                EXPECT_NEAR(p.elevation, sun.BETA * DegreesPerRadian, 1e-9);
            }
        }
    }
    // The noon analemma: a point for each of the calendar's 365 days.
    for (const Curve& line : path.hourLines) {
        if (line.hour != 12) continue;
        // Summed over the pieces, so the count holds even if the horizon cuts the line. The year
        // 2028 has 366 days, but the classic calendar gives 365 points.
        std::size_t points = 0;
        for (const auto& piece : line.pieces) points += piece.size();
        EXPECT_EQ(points, 365u);
    }
    // Sunrise and sunset are the engine's, at their local standard HHMM.
    const SunEvent rise = FindSunrise(32.32, -106.78, -7, 21, 6, none);
    ASSERT_TRUE(path.sunrise.has_value());
    const auto local = path.sunrise->utc + path.sunrise->offset;
    // Drops the date and leaves minutes since local midnight.
    const double minutes = std::fmod(local.time_since_epoch().count() / 60, 1440);
    // Splits HHMM into hours and minutes: 502.5 gives 5 * 60 + 2.5 = 302.5 minutes.
    EXPECT_NEAR(minutes, std::trunc(rise.eventTime / 100) * 60 + std::fmod(rise.eventTime, 100),
                1e-6);
    EXPECT_EQ(path.sunrise->azimuth, rise.eventAzimuth);
}

TEST(SunPathContent, RefusesWhatItCannotDraw) {
    const SunPathRequest good = PreciseRequest({52, 13, 0}, "Europe/Berlin");
    struct Case {
        const char* what;
        void (*change)(SunPathRequest&);
        precise::Status status;
    };
    // Each case spoils one thing in a good request. The year cases move the chosen date as well,
    // since a date outside the request's year is refused with another status.
    const Case cases[] = {
        {"latitude", [](SunPathRequest& r) { r.observer.latitude = 91; },
         precise::Status::LatitudeOutOfRange},
        {"height", [](SunPathRequest& r) { r.observer.height = 9001; },
         precise::Status::HeightOutOfRange},
        {"dip", [](SunPathRequest& r) { r.dip = -1; }, precise::Status::DipOutOfRange},
        {"year before", [](SunPathRequest& r) { r.year = 1899, r.chosen.year = 1899; },
         precise::Status::DayOutOfRange},
        {"year after", [](SunPathRequest& r) { r.year = 2101, r.chosen.year = 2101; },
         precise::Status::DayOutOfRange},
        {"no such date",
         [](SunPathRequest& r) {
             // 2026 is not a leap year, so this date does not exist.
             r.chosen = {2026, 2, 29};
         },
         precise::Status::NoSuchCivilTime},
        {"date of another year",
         [](SunPathRequest& r) {
             // A real date, but the request's year is still 2026.
             r.chosen = {2027, 1, 1};
         },
         precise::Status::NoSuchCivilTime},
        {"pressure",
         [](SunPathRequest& r) {
             r.refraction = precise::Atmosphere{2000, 10};
         },
         precise::Status::PressureOutOfRange},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's change does not reach the next.
        SunPathRequest request = good;
        c.change(request);
        EXPECT_EQ(MakeSunPath(request).status, c.status) << c.what;
    }
    // The years' ends themselves are drawn, as far as the model reaches.
    for (int year : {1900, 2100}) {
        // Los Angeles is eight hours behind UTC in winter, so its 31 December 2100 runs until
        // 08:00 UTC on 1 January 2101, beyond the last year accepted above.
        SunPathRequest request = PreciseRequest({52, 13, 0}, "America/Los_Angeles", {year, 12, 31});
        EXPECT_TRUE(MakeSunPath(request).ok()) << year;
    }
}

}  // namespace
}  // namespace azelo::chart

namespace azelo::chart {
namespace {

// The moon's path on the chosen date: every point the moon's own place above
// the horizon, its rise and set the moon's events, and the sun's curves the
// same as without it. A full moon at Berlin sets in the morning and rises in
// the afternoon: two pieces.
TEST(SunPathMoon, IsTheMoonsTrackAndEventsOnTheChosenDate) {
    SunPathRequest request =
        PreciseRequest(kSites.at("Berlin").observer, "Europe/Berlin", {2026, 1, 3});
    // Made before the moon is switched on, as the sun-only path to compare with.
    const SunPath without = *MakeSunPath(request);
    request.moon = true;
    const SunPath path = *MakeSunPath(request);
    ASSERT_TRUE(path.moon);
    EXPECT_FALSE(without.moon);
    EXPECT_EQ(path.chosenPath.pieces.size(), without.chosenPath.pieces.size());
    // The local day begins with the moon already up and ends with it up again, so its track is
    // split by the hours between setting and rising.
    ASSERT_EQ(path.moon->path.pieces.size(), 2u);
    // Built apart from the path but with the same observer and refraction, so that its positions
    // can be compared almost exactly.
    precise::MoonTrack track =
        *precise::MoonTrack::Make(request.observer, request.refraction, nullptr, nullptr, 0);
    for (const auto& piece : path.moon->path.pieces) {
        for (const SkyPoint& point : piece) {
            const precise::MoonPlace place = *track.At(point.utc);
            EXPECT_NEAR(point.elevation, place.position.elevation, 1e-9);
            EXPECT_GE(point.elevation, 0);
        }
    }
    // Refraction is passed here as well, so that rise and set are found under the same conditions
    // as the path's and can be compared for equality.
    const precise::MoonDay day =
        *precise::MoonEvents(track, request.zone, request.chosen, {request.refraction});
    ASSERT_TRUE(path.moon->moonrise && path.moon->moonset);
    EXPECT_EQ(path.moon->moonrise->utc, day.riseSet.rise->time);
    EXPECT_EQ(path.moon->moonset->utc, day.riseSet.set->time);
    EXPECT_EQ(path.moon->phase, "full moon");
    EXPECT_GT(path.moon->illumination, 0.99);

    // The request still asks for the moon, so this shows that the classic model leaves it out
    // without refusing the request.
    request.model = Model::Classic;  // the classic model has no moon
    EXPECT_FALSE(MakeSunPath(request)->moon);
}

}  // namespace
}  // namespace azelo::chart
