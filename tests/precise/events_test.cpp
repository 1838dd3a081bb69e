/*
 * Checks the sun's events of a civil day against tabled reference values and against rules that
 * must hold between the results. A test turns a zone name into a Zone, hands it to SunEvents with
 * an observer, a date and sometimes options, and reads the crossings, noon and midnights from the
 * answer. Crossings are optional because the sun may not reach an altitude that day, so their
 * presence is part of what is tested. Refused input is checked by status alone. The dip functions
 * are tested by themselves and also feed the sunrise altitude through the options.
 */
#include "precise/events.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/precise/reference_values.hpp"

namespace azelo::precise {
namespace {

// Gives seconds with their fraction, on the same scale as the reference times.
double PosixOf(Instant t) {
    return t.time_since_epoch().count();
}

// Tolerance 2 s for every time, 0.001 degrees for noon's elevation; an event
// PyEphem does not find that day must be absent, and the reverse.
TEST(SunEvents, AgreeWithPyEphem) {
    for (const reference::EventCase& c : reference::kEventDays) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.year << "-" << c.month << "-" << c.day
                                        << " at lat " << c.latitude);
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok()) << Message(zone.status, c.zone);
        const Observer observer{c.latitude, c.longitude, c.height};
        const Result<DayEvents> events = SunEvents(observer, *zone, {c.year, c.month, c.day});
        ASSERT_TRUE(events.ok()) << Message(events.status);
        // The order here, that of the names below and that of the first eight entries of c.times
        // must agree. Index i / 2 picks the altitude, and an even i means rise, an odd one set: i
        // = 5 reads the nautical set, "nautical dusk" and c.times[5].
        const Crossings* crossings[] = {&events->sunrise, &events->civil, &events->nautical,
                                        &events->astronomical};
        const char* names[] = {"sunrise",           "sunset",           "civil dawn",
                               "civil dusk",        "nautical dawn",    "nautical dusk",
                               "astronomical dawn", "astronomical dusk"};
        for (int i = 0; i < 8; ++i) {
            const Crossings& x = *crossings[i / 2];
            const std::optional<Crossing>& event = i % 2 == 0 ? x.rise : x.set;
            const double expected = c.times[static_cast<std::size_t>(i)];
            // NaN in the table marks an event that does not happen that day. It has to be tested
            // first, as no time is near NaN. The message reads event->time only when the
            // expectation fails, which is when an event is there.
            if (std::isnan(expected)) {
                EXPECT_FALSE(event) << names[i] << " found at " << PosixOf(event->time);
            } else if (!event) {
                // Records the failure without leaving the test, so the remaining events are still
                // compared.
                ADD_FAILURE() << names[i] << " missing, expected at " << expected;
            } else {
                EXPECT_NEAR(PosixOf(event->time), expected, 2) << names[i];
            }
        }
        // Any letter other than A or B counts as a day with a crossing.
        const DayState state = c.state == 'A'   ? DayState::AboveAllDay
                               : c.state == 'B' ? DayState::BelowAllDay
                                                : DayState::Crosses;
        EXPECT_EQ(events->sunrise.state, state);
        ASSERT_TRUE(events->noon);
        EXPECT_NEAR(PosixOf(events->noon->time), c.times[8], 2) << "noon";
        EXPECT_NEAR(events->noon->elevation, c.noonElevation, 0.001) << "noon's elevation";
    }
}

// The day length counts every stretch above the sunrise altitude between
// the two midnights: sunset - sunrise, the whole day, or the parts of a day
// that begins with the sun up.
TEST(SunEvents, DayLengthCountsWhatIsAbove) {
    const Result<Zone> oslo = ZoneFromName("Europe/Oslo");
    const Result<Zone> berlin = ZoneFromName("Europe/Berlin");
    const Observer tromso{69.65, 18.96, 10}, potsdam{52.4, 13.06, 0};

    const DayEvents ordinary = *SunEvents(potsdam, *berlin, {2026, 6, 21});
    EXPECT_NEAR(ordinary.sunrise.above.count(),
                (ordinary.sunrise.set->time - ordinary.sunrise.rise->time).count(), 1e-3);

    const DayEvents polarDay = *SunEvents(tromso, *oslo, {2026, 6, 21});
    // Exact equality holds the count to the full span between the midnights; this date has no
    // clock change, so that is 24 hours.
    EXPECT_EQ(polarDay.sunrise.above.count(), 86400);
    const DayEvents polarNight = *SunEvents(tromso, *oslo, {2026, 12, 21});
    EXPECT_EQ(polarNight.sunrise.above.count(), 0);

    // 17 May: up at midnight, sets at 00:10, rises at 01:49, up until midnight.
    const DayEvents turn = *SunEvents(tromso, *oslo, {2026, 5, 17});
    ASSERT_TRUE(turn.sunrise.rise && turn.sunrise.set);
    // The set comes before the rise, so set minus rise would be negative. The sun is down for
    // about 99 minutes, or 5940 s, which leaves some 80460 s above in two stretches.
    EXPECT_LT(turn.sunrise.set->time, turn.sunrise.rise->time);
    EXPECT_NEAR(turn.sunrise.above.count(),
                86400 - (turn.sunrise.rise->time - turn.sunrise.set->time).count(), 1e-3);

    // A 25-hour day that never ends its astronomical twilight.
    const DayEvents fallBack = *SunEvents(potsdam, *berlin, {2026, 10, 25});
    // The clocks go back that night, so the next midnight has to come from the calendar: adding
    // 86400 s to the first one would end the day an hour early.
    EXPECT_EQ((fallBack.nextMidnight - fallBack.midnight).count(), 25 * 3600);
}

// Sunrise and sunset azimuths, a caller's altitude, and noon's elevation
// with refraction; against PyEphem (tolerance 2 s and 0.001 degrees).
TEST(SunEvents, AzimuthsCustomAltitudeAndRefractedNoon) {
    const Result<Zone> berlin = ZoneFromName("Europe/Berlin");
    const Observer observer{52.52, 13.405, 34};
    EventOptions options;
    options.refraction = kStandardAtmosphere;
    options.customAltitude = 10;
    const DayEvents events = *SunEvents(observer, *berlin, {2026, 6, 21}, options);
    EXPECT_NEAR(events.sunrise.rise->azimuth, reference::kBerlinSunriseAzimuth, 0.001);
    EXPECT_NEAR(events.sunrise.set->azimuth, reference::kBerlinSunsetAzimuth, 0.001);
    ASSERT_TRUE(events.custom && events.custom->rise && events.custom->set);
    EXPECT_NEAR(PosixOf(events.custom->rise->time), reference::kBerlinTenDegreesUp, 2);
    EXPECT_NEAR(PosixOf(events.custom->set->time), reference::kBerlinTenDegreesDown, 2);
    // The first figure is noon's elevation without refraction. Refraction adds about 0.009 degrees
    // at this height, well over the tolerance, so leaving it out would fail.
    EXPECT_NEAR(events.noon->elevation, 60.91672 + RefractionDegrees(60.91672, kStandardAtmosphere),
                0.001);
    const Result<Crossings> same = AltitudeCrossings(observer, *berlin, {2026, 6, 21}, 10);
    ASSERT_TRUE(same.ok() && same->rise);
    // The times must be identical, not just close: asking for one altitude alone gives the same
    // instant as asking for it with the whole day, though this call is given no refraction.
    EXPECT_EQ(same->rise->time, events.custom->rise->time);
}

TEST(SunEvents, RefusesWhatItCannotAnswer) {
    const Result<Zone> utc = ZoneFromName("UTC");
    const Result<Zone> east = ZoneFromName("+05:00");
    const Result<Zone> west = ZoneFromName("-05:00");
    const Observer observer{52.5, 13.4, 34};
    struct Case {
        // A reference, so the Results above must outlive the table.
        const Zone& zone;
        CivilDate date;
        Observer observer;
        std::optional<double> altitude;
        Status expected;
        // It stands last with a default, so rows that do not test the dip can leave it out.
        double dip = 0;
    };
    // The range is judged by the instant at which the day begins, not by its local date. At
    // -05:00, 31 December 2100 begins at 05:00Z that day and is accepted although it ends in 2101.
    // A date missing from the calendar has a status of its own. The limits themselves, 90 degrees
    // and kMostDip, are accepted. NaN needs its row because every ordered comparison with it is
    // false, so a plain test for too small or too large would let it through.
    const Case cases[] = {
        {*utc, {1900, 1, 1}, observer, {}, Status::Ok},
        {*utc, {1899, 12, 31}, observer, {}, Status::DayOutOfRange},
        {*east, {1900, 1, 1}, observer, {}, Status::DayOutOfRange},  // midnight 1899-12-31T19:00Z
        {*west, {1900, 1, 1}, observer, {}, Status::Ok},
        {*west, {2100, 12, 31}, observer, {}, Status::Ok},  // ends in 2101
        {*utc, {2101, 1, 1}, observer, {}, Status::DayOutOfRange},
        {*utc, {2026, 2, 29}, observer, {}, Status::NoSuchCivilTime},
        {*utc, {2026, 13, 1}, observer, {}, Status::NoSuchCivilTime},
        {*utc, {2026, 6, 1}, {91, 0, 0}, {}, Status::LatitudeOutOfRange},
        {*utc, {2026, 6, 1}, {0, 0, 9001}, {}, Status::HeightOutOfRange},
        {*utc, {2026, 6, 1}, observer, 90, Status::Ok},
        {*utc, {2026, 6, 1}, observer, 90.5, Status::AltitudeOutOfRange},
        {*utc, {2026, 6, 1}, observer, {}, Status::Ok, kMostDip},
        {*utc, {2026, 6, 1}, observer, {}, Status::DipOutOfRange, 5.01},
        {*utc, {2026, 6, 1}, observer, {}, Status::DipOutOfRange, -0.1},
        {*utc, {2026, 6, 1}, observer, {}, Status::DipOutOfRange, std::nan("")},
    };
    for (const Case& c : cases) {
        EventOptions options;
        options.customAltitude = c.altitude;
        options.dip = c.dip;
        EXPECT_EQ(SunEvents(c.observer, c.zone, c.date, options).status, c.expected)
            << c.zone.name() << " " << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
}

// The height places the observer and leaves the horizon level: sunrise and
// sunset as PyEphem gives them at that height, within 2 s; a sea-level
// horizon's dip lowers them to PyEphem's below that dip.
TEST(SunEvents, AtAHeightTheHorizonIsLevelUnlessADipIsGiven) {
    for (const reference::HeightCase& c : reference::kHeightDays) {
        SCOPED_TRACE(testing::Message() << c.zone << " at " << c.height << " m");
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok());
        for (const bool seaLevel : {false, true}) {
            EventOptions options;
            options.dip = seaLevel ? DipOfHorizon(c.height) : 0;
            const Result<DayEvents> events = SunEvents({c.latitude, c.longitude, c.height}, *zone,
                                                       {c.year, c.month, c.day}, options);
            ASSERT_TRUE(events.ok() && events->sunrise.rise && events->sunrise.set);
            // Each row holds four times: sunrise and sunset for a level horizon, then the same
            // pair for the sea-level one.
            const std::size_t first = seaLevel ? 2 : 0;
            EXPECT_NEAR(PosixOf(events->sunrise.rise->time), c.times[first], 2)
                << "sunrise, dip " << options.dip;
            EXPECT_NEAR(PosixOf(events->sunrise.set->time), c.times[first + 1], 2)
                << "sunset, dip " << options.dip;
        }
    }
}

// The dip of a sea-level horizon, and the sunrise altitude below a dip.
TEST(DipOfHorizon, GrowsWithTheSquareRootOfTheHeight) {
    EXPECT_EQ(DipOfHorizon(0), 0);
    // Below sea level the dip is zero, where the square root of a negative height would give NaN.
    EXPECT_EQ(DipOfHorizon(-430), 0);
    // The root of 100 is 10, and 1.76 arcminutes for each unit of it make 17.6, or about 0.2933
    // degrees. The sunrise altitude then drops from -0.8333 to about -1.1267.
    EXPECT_NEAR(DipOfHorizon(100), 17.6 / 60, 1e-12);
    EXPECT_EQ(SunriseAltitudeWithDip(0), kSunriseAltitude);
    EXPECT_NEAR(SunriseAltitudeWithDip(DipOfHorizon(100)), -0.8333 - 17.6 / 60, 1e-12);
    // Otherwise an accepted height could yield a dip that SunEvents refuses with DipOutOfRange.
    EXPECT_LT(DipOfHorizon(kHighestHeight), kMostDip);
}

}  // namespace
}  // namespace azelo::precise
