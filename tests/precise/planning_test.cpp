// The planning events: any altitude, golden and blue hours, the first
// passage of an azimuth, the real horizon, the air and the earth's rotation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "precise/precise.hpp"
#include "tests/precise/planning_reference.hpp"

namespace azelo::precise {
namespace {

double PosixOf(Instant t) {
    return t.time_since_epoch().count();
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Instant At(double posixSeconds) {
    return Instant{Seconds{posixSeconds}};
}

// Expects an event at `expected` (POSIX seconds) within `tolerance`, or none when NaN.
void ExpectEvent(const std::optional<Instant>& event, double expected, const std::string& what,
                 double tolerance = 2) {
    // NaN has to be sorted out first: EXPECT_NEAR against NaN fails whatever the event is, so a
    // correctly absent event could not pass.
    if (std::isnan(expected)) {
        EXPECT_FALSE(event) << what << " found at " << PosixOf(*event);
    } else if (!event) {
        ADD_FAILURE() << what << " missing, expected at " << expected;
    } else {
        EXPECT_NEAR(PosixOf(*event), expected, tolerance) << what;
    }
}

// Carries absence over from the crossing to its time, so that a missing rise or set can go
// straight to ExpectEvent or be compared with another optional.
std::optional<Instant> TimeOf(const std::optional<Crossing>& crossing) {
    if (!crossing) return std::nullopt;
    return crossing->time;
}

// Every angle's rise and set, and every azimuth's first passage with the true
// elevation then, within 2 s and 0.001 degrees of PyEphem.
TEST(Planning, AnglesAndAzimuthsAgreeWithPyEphem) {
    for (const reference::PlanningCase& c : reference::kPlanningDays) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.year << "-" << c.month << "-" << c.day
                                        << " at lat " << c.latitude);
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok());
        EventOptions options;
        options.altitudes.assign(reference::kPlanningAngles.begin(),
                                 reference::kPlanningAngles.end());
        options.azimuths.assign(reference::kPlanningAzimuths.begin(),
                                reference::kPlanningAzimuths.end());
        const Result<DayEvents> events = SunEvents({c.latitude, c.longitude, c.height}, *zone,
                                                   {c.year, c.month, c.day}, options);
        ASSERT_TRUE(events.ok()) << Message(events.status);
        // The sizes must match before the loops below index the results by the position of the
        // request.
        ASSERT_EQ(events->angles.size(), reference::kPlanningAngles.size());
        ASSERT_EQ(events->passages.size(), reference::kPlanningAzimuths.size());
        for (std::size_t i = 0; i < reference::kPlanningAngles.size(); ++i) {
            const std::string angle = std::to_string(reference::kPlanningAngles[i]);
            // The result echoes the requested angle unchanged and in the order of the request,
            // which is why the comparison is exact and not within a tolerance.
            EXPECT_EQ(events->angles[i].altitude, reference::kPlanningAngles[i]);
            ExpectEvent(TimeOf(events->angles[i].rise), c.angles[i][0], "rise " + angle);
            ExpectEvent(TimeOf(events->angles[i].set), c.angles[i][1], "set " + angle);
        }
        for (std::size_t i = 0; i < reference::kPlanningAzimuths.size(); ++i) {
            const AzimuthPassage& passage = events->passages[i];
            const std::string azimuth = std::to_string(reference::kPlanningAzimuths[i]);
            EXPECT_EQ(passage.azimuth, reference::kPlanningAzimuths[i]);
            ExpectEvent(passage.time, c.azimuths[i][0], "at azimuth " + azimuth);
            // The elevation means something only when there is a passage. A passage found on one
            // side alone has already failed in ExpectEvent, so skipping it here hides nothing.
            if (passage.time && !std::isnan(c.azimuths[i][1])) {
                EXPECT_NEAR(passage.elevation, c.azimuths[i][1], 0.001) << "elevation " << azimuth;
            }
        }
        // The golden hours' edges are the crossings of -4 and +6 degrees.
        const PhotoHours hours = PhotoHoursOf(*events);
        // Index 0 is -4 degrees and index 1 is +6, so the morning runs from 0 to 1 and the evening
        // from 1 to 0. On Berlin's midsummer morning that is 1782008010.37 to 1782013155.74, about
        // 86 minutes. Either edge may be missing alone: on Tromso's polar day the start is absent
        // and the end is present.
        ExpectEvent(hours.morningGolden.start, c.angles[0][0], "morning golden start");
        ExpectEvent(hours.morningGolden.end, c.angles[1][0], "morning golden end");
        ExpectEvent(hours.eveningGolden.start, c.angles[1][1], "evening golden start");
        ExpectEvent(hours.eveningGolden.end, c.angles[0][1], "evening golden end");
        // The blue hours fill the gap between the civil crossing and the golden hour and share its
        // edge exactly. Two empty optionals compare equal, so these lines also hold on days
        // without such a crossing.
        EXPECT_EQ(hours.morningBlue.start, TimeOf(events->civil.rise));
        EXPECT_EQ(hours.morningBlue.end, hours.morningGolden.start);
        EXPECT_EQ(hours.eveningBlue.start, hours.eveningGolden.end);
        EXPECT_EQ(hours.eveningBlue.end, TimeOf(events->civil.set));
    }
}

// A passage's elevation is apparent when refraction is asked for, as noon's is.
TEST(Planning, PassageElevationIsRefractedWhenAsked) {
    const Result<Zone> berlin = ZoneFromName("Europe/Berlin");
    EventOptions options;
    options.azimuths = {90};
    const DayEvents plain = *SunEvents({52.52, 13.405, 34}, *berlin, {2026, 6, 21}, options);
    options.refraction = kStandardAtmosphere;
    const DayEvents refracted = *SunEvents({52.52, 13.405, 34}, *berlin, {2026, 6, 21}, options);
    ASSERT_TRUE(plain.passages[0].time && refracted.passages[0].time);
    // Refraction lifts the sun but does not move it sideways, so the moment at which it reaches
    // azimuth 90 must be the very same in both runs.
    EXPECT_EQ(*plain.passages[0].time, *refracted.passages[0].time);
    // The first run supplies the true elevation, and the refraction for that elevation is added by
    // hand. Both runs use the same instant, which allows a tolerance as tight as 1e-9.
    EXPECT_NEAR(refracted.passages[0].elevation,
                plain.passages[0].elevation +
                    RefractionDegrees(plain.passages[0].elevation, kStandardAtmosphere),
                1e-9);
}

TEST(Planning, RefusesAnglesAndAzimuthsOutOfRange) {
    const Result<Zone> utc = ZoneFromName("UTC");
    struct Case {
        std::vector<double> altitudes, azimuths;
        double dut1;
        Status expected;
    };
    // The ends of each range are accepted: -90 and 90, 0 and 360, and 0.9 s. NAN needs its own
    // case because it compares false with both limits, so a test for "below -90 or above 90" would
    // let it through.
    const Case cases[] = {
        {{-90, 90}, {0, 360}, 0.9, Status::Ok},      {{90.01}, {}, 0, Status::AltitudeOutOfRange},
        {{NAN}, {}, 0, Status::AltitudeOutOfRange},  {{}, {-0.5}, 0, Status::AzimuthOutOfRange},
        {{}, {360.5}, 0, Status::AzimuthOutOfRange}, {{}, {}, -0.91, Status::Dut1OutOfRange},
    };
    for (const Case& c : cases) {
        EventOptions options;
        options.altitudes = c.altitudes;
        options.azimuths = c.azimuths;
        options.dut1 = c.dut1;
        EXPECT_EQ(SunEvents({52.5, 13.4, 0}, *utc, {2026, 6, 1}, options).status, c.expected);
    }
}

// NREL's SPA report (Reda and Andreas, 2008), its worked example: 2003-10-17
// 12:30:30 at -7 h, 39.742476 N, 105.1786 W, 1830.14 m, 820 hPa, 11 C:
// topocentric zenith 50.111622 and azimuth 194.340241 degrees.
TEST(Air, NrelSpaWorkedExample) {
    const Instant t = At(1066419030);  // 2003-10-17T19:30:30Z
    // West longitudes are negative, so the report's 105.1786 W is written as -105.1786.
    const Observer golden{39.742476, -105.1786, 1830.14};
    const Atmosphere air{820, 11};
    const Result<Horizontal> direct = SunPosition(golden, t, air);
    Result<SunTrack> track = SunTrack::Make(golden, air);
    const Result<Horizontal> row = track.value.At(t);
    // The single calculation and the track must both reproduce the example, so the same checks run
    // over a pointer to each result.
    for (const Result<Horizontal>* sun : {&direct, &row}) {
        ASSERT_TRUE(sun->ok());
        // The report gives the zenith angle, the complement of the elevation: 90 - 50.111622 =
        // 39.888378 degrees. The air was passed to both calculations, so this is the refracted
        // elevation.
        EXPECT_NEAR(90 - (*sun)->elevation, 50.111622, 0.0002);
        EXPECT_NEAR((*sun)->azimuth, 194.340241, 0.0002);
    }
}

TEST(Air, StandardAtmosphereThinsWithHeight) {
    EXPECT_EQ(StandardAtmosphereAt(0).pressure, 1010);
    EXPECT_EQ(StandardAtmosphereAt(0).temperature, 10);
    EXPECT_NEAR(StandardAtmosphereAt(1830.14).pressure, 809.26, 0.01);
    EXPECT_NEAR(StandardAtmosphereAt(9000).pressure, 306.44, 0.01);
    // Heights below zero are not cut off at zero here, unlike in SunriseAltitude: the pressure
    // goes on rising.
    EXPECT_GT(StandardAtmosphereAt(-500).pressure, 1010);
}

// UT1 ahead of UTC by dut1 turns the sky as if dut1 seconds later, in the
// direct chain and in a track alike (the sun's own motion in 0.9 s is 1e-5 degrees).
TEST(EarthRotation, Dut1TurnsTheSky) {
    const Observer berlin{52.52, 13.405, 34};
    const Instant t = At(1782036000);  // 2026-06-21T10:00:00Z
    const Horizontal later = *SunPosition(berlin, t + Seconds{0.9}, std::nullopt);
    const Horizontal now = *SunPosition(berlin, t, std::nullopt);
    // The same instant as now, but with dut1 = 0.9, so only the earth's rotation differs. In 0.9 s
    // the earth turns by about 0.00375 degrees.
    const Horizontal turned = *SunPosition(berlin, t, std::nullopt, 0.9);
    Result<SunTrack> track = SunTrack::Make(berlin, std::nullopt, nullptr, 0.9);
    const Horizontal row = *track.value.At(t);
    // Shows that the comparison below can tell the difference: the shift is at least 150 times the
    // tolerance of 2e-5, so a dut1 that was ignored would fail.
    EXPECT_GT(std::abs(later.azimuth - now.azimuth), 0.003);
    for (const Horizontal& sun : {turned, row}) {
        EXPECT_NEAR(sun.azimuth, later.azimuth, 2e-5);
        EXPECT_NEAR(sun.elevation, later.elevation, 2e-5);
    }
    EXPECT_EQ(SunPosition(berlin, t, std::nullopt, 0.95).status, Status::Dut1OutOfRange);
    EXPECT_EQ(SunTrack::Make(berlin, std::nullopt, nullptr, -1).status, Status::Dut1OutOfRange);
}

TEST(HorizonProfile, InterpolatesAroundTheCircle) {
    // The points are given out of order, and the arc from 350 to 10 runs across north.
    const HorizonProfile profile({{350, 10}, {10, 0}, {90, 20}});
    struct Case {
        double azimuth, elevation;
    };
    // Azimuths are taken modulo 360, so 730 reads as 10 and -10 as 350. Between points the value
    // is linear: 220 is halfway from 90 to 350 and gives (20 + 10) / 2 = 15, and 355 is a quarter
    // of the way from 350 to 10 and gives 10 - 2.5 = 7.5.
    const Case cases[] = {{10, 0},  {50, 10},  {90, 20}, {220, 15},  {350, 10}, {0, 5},
                          {360, 5}, {-10, 10}, {730, 0}, {355, 7.5}, {5, 2.5}};
    for (const Case& c : cases)
        EXPECT_NEAR(profile.ElevationAt(c.azimuth), c.elevation, 1e-12) << c.azimuth;
    EXPECT_EQ(profile.Lowest(), 0);
    EXPECT_EQ(profile.Highest(), 20);
}

TEST(HorizonProfile, ReadsEveryFormItTakes) {
    struct Case {
        const char* text;
        std::vector<HorizonPoint> points;
    };
    // Points come back sorted by azimuth, whatever their order in the text. The last case is a
    // PVGIS table, which counts from south, so 180 is added: -90 becomes 90 and 0 becomes 180. Its
    // rows for -180 and 180 both become 0 and merge because their elevations agree. The other
    // columns and the text around the table are ignored.
    const Case cases[] = {
        {"0 1\n180 2\n", {{0, 1}, {180, 2}}},
        {"# hills\r\n90,3.5\r\n\r\n270\t-2 # west\r\n", {{90, 3.5}, {270, -2}}},
        {"  10 , 4\n360 0\n0 0\n", {{0, 0}, {10, 4}}},  // 360 is 0, given twice alike
        {"+5 1\n6 +2", {{5, 1}, {6, 2}}},               // no line end at the end
        {"Latitude (decimal degrees):\t45.000\nLongitude (decimal degrees):\t8.000\n\n\n"
         "A\tH_hor\tA_sun(w)\tH_sun(w)\n-180.0\t1.9\t-180.0\t0.0\n-90.0\t3.4\t-90.0\t0.0\n"
         "0.0\t5.0\t0.0\t18.4\n90.0\t3.1\t90.0\t0.0\n180.0\t1.9\t180.0\t0.0\n\n"
         "A: Azimuth (0 = S, 90 = W, -90 = E) (degree).\nPVGIS (c) European Union\n",
         {{0, 1.9}, {90, 3.4}, {180, 5}, {270, 3.1}}},
    };
    for (const Case& c : cases) {
        const HorizonRead read = ParseHorizonProfile(c.text);
        ASSERT_TRUE(read.ok) << c.text << ": line " << read.error.line << ": " << read.error.what;
        ASSERT_EQ(read.profile.points().size(), c.points.size()) << c.text;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(read.profile.points()[i].azimuth, c.points[i].azimuth) << c.text;
            EXPECT_EQ(read.profile.points()[i].elevation, c.points[i].elevation) << c.text;
        }
    }
}

TEST(HorizonProfile, NamesTheLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"", 0, "has no points; it needs at least 2"},
        {"# only a comment\n\n", 0, "has no points; it needs at least 2"},
        {"0 1\n", 0, "has only 1 point; it needs at least 2"},
        {"0 1\n90\n", 2, "needs an azimuth and an elevation"},
        {"0 1\n90 2 3\n", 2, "has more than an azimuth and an elevation"},
        {"0 1\n90,,2\n", 2, "has more than an azimuth and an elevation"},
        {"0 1\n90,\n", 2, "'' is not a number"},
        {"north 1\n", 1, "'north' is not a number"},
        {"0 1\n1e400 2\n", 2, "'1e400' is not a number"},
        {"0 1\n90 nan\n", 2, "'nan' is not a number"},
        {"0 1\n90 3\x01\n", 2, "'3?' is not a number"},
        {"0 1\n90 3\xC2\xB0\n", 2, "'3?\?' is not a number"},
        {"0 1\n360.5 2\n", 2, "360.5 is not an azimuth between 0 and 360"},
        {"-1 2\n", 1, "-1 is not an azimuth between 0 and 360"},
        {"0 1\n90 -5.5\n", 2, "-5.5 is not an elevation between -5 and 90"},
        {"0 1\n90 91\n", 2, "91 is not an elevation between -5 and 90"},
        {"0 1\n90 2\n\n90 3\n", 4, "azimuth 90 has another elevation on line 2"},
        {"0 1\n360 2\n", 2, "azimuth 360 has another elevation on line 1"},
        {"A H_hor\n190 1\n", 2, "190 is not a PVGIS azimuth between -180 and 180"},
    };
    for (const Case& c : cases) {
        const HorizonRead read = ParseHorizonProfile(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.error.line, c.line) << c.text;
        EXPECT_EQ(read.error.what, c.what) << c.text;
    }
}

// A flat profile at 0 degrees without refraction is the day of the 0 degree
// crossings; a tower in the south hides the noon sun, which comes out again.
TEST(DirectSun, FollowsTheProfile) {
    const Result<Zone> berlin = ZoneFromName("Europe/Berlin");
    const Observer observer{52.52, 13.405, 0};
    const CivilDate midsummer{2026, 6, 21};
    const HorizonProfile flat({{0, 0}, {180, 0}});
    EventOptions options;
    // The options hold only a pointer, so the profile must outlive the calls that use it.
    options.horizon = &flat;
    options.refraction = std::nullopt;
    const DayEvents open = *SunEvents(observer, *berlin, midsummer, options);
    const Crossings zero = *AltitudeCrossings(observer, *berlin, midsummer, 0);
    ASSERT_TRUE(open.directSun && zero.rise && zero.set);
    ExpectEvent(open.directSun->first, PosixOf(zero.rise->time), "first", 0.01);
    ExpectEvent(open.directSun->last, PosixOf(zero.set->time), "last", 0.01);
    EXPECT_NEAR(open.directSun->total.count(), zero.above.count(), 0.01);

    // The tower stands from 175 to 185 degrees, 80 high; the noon sun is 61 up.
    const HorizonProfile tower({{0, 0}, {174.99, 0}, {175, 80}, {185, 80}, {185.01, 0}});
    options.horizon = &tower;
    // The passages at the tower's two edges tell when the sun goes behind it and when it comes
    // out.
    options.azimuths = {175, 185};
    const DayEvents hidden = *SunEvents(observer, *berlin, midsummer, options);
    ASSERT_TRUE(hidden.directSun);
    ExpectEvent(hidden.directSun->first, PosixOf(zero.rise->time), "first", 0.01);
    ExpectEvent(hidden.directSun->last, PosixOf(zero.set->time), "last", 0.01);
    const double behind = PosixOf(*hidden.passages[1].time) - PosixOf(*hidden.passages[0].time);
    EXPECT_GT(behind, 1200);  // 10 degrees of azimuth at noon
    // The hidden time is missing from the total while first and last stay as they were, so the
    // total is not simply last - first. The 2 s leave room for the ramps.
    EXPECT_NEAR(hidden.directSun->total.count(), zero.above.count() - behind, 2);

    // With refraction the sun is out a little sooner and longer.
    options.horizon = &flat;
    options.refraction = kStandardAtmosphere;
    const DayEvents refracted = *SunEvents(observer, *berlin, midsummer, options);
    EXPECT_LT(*refracted.directSun->first, *open.directSun->first);
    EXPECT_GT(refracted.directSun->total, open.directSun->total);
}

// The sun against a profile as a scan of every second of the day sees it:
// first and last moment above, and the time above, in POSIX seconds.
DirectSun ScannedDirectSun(const Observer& observer, const Zone& zone, const CivilDate& date,
                           const HorizonProfile& profile, const Refraction& refraction) {
    SunTrack track = SunTrack::Make(observer, refraction).value;
    const Instant midnight = *LocalMidnight(zone, date);
    const Instant next = *NextLocalMidnight(zone, date);
    DirectSun scanned;
    for (Instant t = midnight; t < next; t += Seconds{1}) {
        if (!AboveHorizon(profile, *track.At(t))) continue;
        if (!scanned.first) scanned.first = t;
        scanned.last = t;
        scanned.total += Seconds{1};
    }
    return scanned;
}

// A glimpse of the sun, however short, is found where it is: through a 2
// degree gap in a wall (38 s, after which the wall hides the sun until it
// sets), over a straight ridge between two vertices that its arc just tops
// (28 s), and through a slit that the tropical sun passes twice as its
// azimuth turns back. Each agrees with a scan of every second.
TEST(DirectSun, FindsEveryGlimpseThroughTheProfile) {
    struct Case {
        const char* what;
        Observer observer;
        const char* zone;
        CivilDate date;
        std::vector<HorizonPoint> profile;
        double last;   // POSIX seconds of the last moment above, or NaN: not recorded
        double total;  // seconds above, or NaN
    } const cases[] = {
        {"a 2 degree gap in a wall",
         {52.52, 13.405, 0},
         "Europe/Berlin",
         {2026, 6, 21},
         {{0, 0},
          {132, 0},
          {132.01, 80},
          {206.4, 80},
          {207.4, 55.5},
          {208.4, 80},
          {330, 80},
          {330.01, 0}},
         1782043733,  // 14:08:53, not 11:13:25 when the wall begins
         6 * 3600 + 28 * 60 + 39},
        {"a straight ridge that the sun's arc just tops",
         {52.52, 13.405, 0},
         "Europe/Berlin",
         {2026, 6, 21},
         {{0, 0}, {99.99, 0}, {100, 39.57062}, {140, 58.22052}, {140.01, 0}},
         NaN,
         14 * 3600 + 24 * 60 + 3},  // 28 s over the ridge
        {"a slit where the tropical sun's azimuth turns",
         {10, 0, 0},
         "UTC",
         {2026, 6, 21},
         {{0, 85}, {68.5, 85}, {68.6, 20}, {68.7, 85}},
         NaN,
         NaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok());
        const HorizonProfile profile(c.profile);
        EventOptions options;
        options.horizon = &profile;
        options.refraction = kStandardAtmosphere;
        const DayEvents events = *SunEvents(c.observer, *zone, c.date, options);
        ASSERT_TRUE(events.directSun);
        const DirectSun& found = *events.directSun;
        const DirectSun scanned =
            ScannedDirectSun(c.observer, *zone, c.date, profile, options.refraction);
        ASSERT_TRUE(scanned.first && scanned.last);
        ExpectEvent(found.first, PosixOf(*scanned.first), "first", 1);
        ExpectEvent(found.last, PosixOf(*scanned.last), "last", 1);
        EXPECT_NEAR(found.total.count(), scanned.total.count(), 2) << "time above";
        if (!std::isnan(c.last)) {
            ExpectEvent(found.last, c.last, "last as recorded", 0.5);
        }
        if (!std::isnan(c.total)) {
            EXPECT_NEAR(found.total.count(), c.total, 0.5);
        }
    }
}

// A polar day behind no profile has no first or last moment, and all 24 hours.
TEST(DirectSun, PolarDayAndNight) {
    const Result<Zone> oslo = ZoneFromName("Europe/Oslo");
    // The horizon rises evenly from -1 in the north to 1 in the south. The midsummer sun stays
    // above its highest point here and the midwinter sun below its lowest, so neither day has a
    // crossing.
    const HorizonProfile low({{0, -1}, {180, 1}});
    EventOptions options;
    options.horizon = &low;
    const DayEvents day = *SunEvents({69.65, 18.96, 10}, *oslo, {2026, 6, 21}, options);
    EXPECT_FALSE(day.directSun->first);
    EXPECT_FALSE(day.directSun->last);
    EXPECT_EQ(day.directSun->total.count(), 86400);
    const DayEvents night = *SunEvents({69.65, 18.96, 10}, *oslo, {2026, 12, 21}, options);
    // A missing first moment alone does not tell day from night; the total does, 86400 s against
    // 0.
    EXPECT_FALSE(night.directSun->first);
    EXPECT_EQ(night.directSun->total.count(), 0);
}

}  // namespace
}  // namespace azelo::precise
