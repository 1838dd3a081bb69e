// The Events dialog of the precise model: an ordinary day, a day of the change
// to daylight saving time, a polar day and a polar night, and what it refuses.
// The times were recorded from PyEphem (horizon -50' for the sun's centre,
// -6, -12 and -18 degrees for the twilights, -4 and +6 for the golden and
// blue hours, noon at 1010 hPa and 10 C); the dialog rounds to the nearest
// second and agrees with them within one.
#include <map>
#include <string>

#include "tests/windowed/params/params_fixture.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo::testing {
namespace {

using Shown = std::map<int, std::string>;
// Stands in the expected tables for an event that does not occur that day. Texts are compared
// exactly, so a blank field does not count as this dash: Polar is expected blank on an ordinary
// day, never dashed.
const std::string kDash = "\u2014";

// Place fills the global records, Open plays the dialog and reads back its fields. SetUp has
// already called Restart for a test's first run; a test with several cases must call it before
// each Place, because Place starts the parameters and that start asserts that no message box is on
// record.
class EventsTest : public ParamsTest {
  protected:
    // Initialize has to come first, since starting the parameters fills gObserver and would
    // overwrite the position. The coordinates are signed and the designators follow from the sign:
    // -106.78 gives "W" and appears as "106.78 W" in the heading, while 0 counts as N and E. The
    // text, degree and minute forms of the position are not touched here.
    void Place(double latitude, double longitude, const char* zone, std::int16_t month,
               std::int16_t day) {
        Initialize();
        gObserver.latitude = latitude;
        gObserver.longitude = longitude;
        gObserver.latNS = latitude < 0 ? "S" : "N";
        gObserver.longEW = longitude < 0 ? "W" : "E";
        gTimeOfDay.month = month;
        gTimeOfDay.day = day;
        // The whole model is replaced, so a height or horizon setting from an earlier case cannot
        // carry over; Restart does not assign gModel itself. Settings of a test's own must
        // therefore follow Place.
        gModel = DefaultModel();
        gModel.precise = true;
        gModel.year = 2026;
        gModel.zone = zone;
    }
    // The OK press is queued before Run, because the dialog plays the script and has ended when
    // Run returns. LastFields leaves out a control the dialog does not have, so a missing field
    // shows as a missing key and not as an empty text. A control added to this list also needs an
    // entry in every table of the first test, which compares whole maps.
    static Shown Open() {
        User().Press(win::IDOK);
        Run("Events", EventsDialog);
        return LastFields({events::Heading,
                           events::AstronomicalDawn,
                           events::NauticalDawn,
                           events::CivilDawn,
                           events::Sunrise,
                           events::SunriseAzimuth,
                           events::Noon,
                           events::NoonElevation,
                           events::Sunset,
                           events::SunsetAzimuth,
                           events::CivilDusk,
                           events::NauticalDusk,
                           events::AstronomicalDusk,
                           events::DayLength,
                           events::Polar,
                           events::MorningBlueStart,
                           events::MorningBlueEnd,
                           events::MorningGoldenStart,
                           events::MorningGoldenEnd,
                           events::EveningGoldenStart,
                           events::EveningGoldenEnd,
                           events::EveningBlueStart,
                           events::EveningBlueEnd});
    }
};

TEST_F(EventsTest, EveryEventOfTheDayInTheZonesCivilTime) {
    struct Case {
        const char* name;
        double latitude, longitude;
        const char* zone;
        std::int16_t month, day;
        Shown shown;
    };
    // The rows check each other. Blue hour and golden hour meet at -4 degrees, so 05:43:30 ends
    // one and starts the other, and civil dawn at -6 is also the start of the blue hour. The day
    // length is rounded from the unrounded times: 20:17:12 less 06:00:48 is 14:16:24, yet 14:16:25
    // is right. In the polar night the noon sun at -11.66 degrees is above -12 but below -6, so
    // nautical dawn has a time and civil dawn a dash.
    const Case cases[] = {
        {"an ordinary summer day",
         32.32,
         -106.78,
         "America/Denver",
         6,
         21,
         {{events::Heading, "2026-06-21   32.32 N   106.78 W   America/Denver"},
          {events::AstronomicalDawn, "04:19:48 MDT"},
          {events::NauticalDawn, "04:57:33 MDT"},
          {events::CivilDawn, "05:32:21 MDT"},
          {events::Sunrise, "06:00:48 MDT"},
          {events::SunriseAzimuth, "61.32\u00b0"},
          {events::Noon, "13:09:00 MDT"},
          {events::NoonElevation, "81.12\u00b0"},
          {events::Sunset, "20:17:12 MDT"},
          {events::SunsetAzimuth, "298.68\u00b0"},
          {events::CivilDusk, "20:45:38 MDT"},
          {events::NauticalDusk, "21:20:27 MDT"},
          {events::AstronomicalDusk, "21:58:12 MDT"},
          {events::DayLength, "14:16:25"},
          {events::Polar, ""},
          {events::MorningBlueStart, "05:32:21 MDT"},
          {events::MorningBlueEnd, "05:43:30 MDT"},
          {events::MorningGoldenStart, "05:43:30 MDT"},
          {events::MorningGoldenEnd, "06:36:53 MDT"},
          {events::EveningGoldenStart, "19:41:07 MDT"},
          {events::EveningGoldenEnd, "20:34:30 MDT"},
          {events::EveningBlueStart, "20:34:30 MDT"},
          {events::EveningBlueEnd, "20:45:38 MDT"}}},
        {"the day Berlin's clocks go forward: 23 hours, the events on summer time",
         52.52,
         13.40,
         "Europe/Berlin",
         3,
         29,
         {{events::Heading, "2026-03-29   52.52 N   13.40 E   Europe/Berlin"},
          {events::AstronomicalDawn, "04:48:06 CEST"},
          {events::NauticalDawn, "05:32:15 CEST"},
          {events::CivilDawn, "06:13:38 CEST"},
          {events::Sunrise, "06:48:05 CEST"},
          {events::SunriseAzimuth, "83.36\u00b0"},
          {events::Noon, "13:11:09 CEST"},
          {events::NoonElevation, "40.98\u00b0"},
          {events::Sunset, "19:35:18 CEST"},
          {events::SunsetAzimuth, "276.98\u00b0"},
          {events::CivilDusk, "20:09:54 CEST"},
          {events::NauticalDusk, "20:51:30 CEST"},
          {events::AstronomicalDusk, "21:36:00 CEST"},
          {events::DayLength, "12:47:12"},
          {events::Polar, ""},
          {events::MorningBlueStart, "06:13:38 CEST"},
          {events::MorningBlueEnd, "06:27:04 CEST"},
          {events::MorningGoldenStart, "06:27:04 CEST"},
          {events::MorningGoldenEnd, "07:33:01 CEST"},
          {events::EveningGoldenStart, "18:50:14 CEST"},
          {events::EveningGoldenEnd, "19:56:24 CEST"},
          {events::EveningBlueStart, "19:56:24 CEST"},
          {events::EveningBlueEnd, "20:09:54 CEST"}}},
        {"a polar day: the midnight sun, noon alone",
         78.22,
         15.65,
         "Arctic/Longyearbyen",
         6,
         21,
         {{events::Heading, "2026-06-21   78.22 N   15.65 E   Arctic/Longyearbyen"},
          {events::AstronomicalDawn, kDash},
          {events::NauticalDawn, kDash},
          {events::CivilDawn, kDash},
          {events::Sunrise, kDash},
          {events::SunriseAzimuth, kDash},
          {events::Noon, "12:59:12 CEST"},
          {events::NoonElevation, "35.24\u00b0"},
          {events::Sunset, kDash},
          {events::SunsetAzimuth, kDash},
          {events::CivilDusk, kDash},
          {events::NauticalDusk, kDash},
          {events::AstronomicalDusk, kDash},
          {events::DayLength, "24:00:00"},
          {events::Polar, "The sun is up all day"},
          {events::MorningBlueStart, kDash},
          {events::MorningBlueEnd, kDash},
          {events::MorningGoldenStart, kDash},
          {events::MorningGoldenEnd, kDash},
          {events::EveningGoldenStart, kDash},
          {events::EveningGoldenEnd, kDash},
          {events::EveningBlueStart, kDash},
          {events::EveningBlueEnd, kDash}}},
        {"a polar night with nautical twilight at noon",
         78.22,
         15.65,
         "Arctic/Longyearbyen",
         12,
         21,
         {{events::Heading, "2026-12-21   78.22 N   15.65 E   Arctic/Longyearbyen"},
          {events::AstronomicalDawn, "07:36:59 CET"},
          {events::NauticalDawn, "10:58:07 CET"},
          {events::CivilDawn, kDash},
          {events::Sunrise, kDash},
          {events::SunriseAzimuth, kDash},
          {events::Noon, "11:55:27 CET"},
          {events::NoonElevation, "-11.66\u00b0"},
          {events::Sunset, kDash},
          {events::SunsetAzimuth, kDash},
          {events::CivilDusk, kDash},
          {events::NauticalDusk, "12:52:45 CET"},
          {events::AstronomicalDusk, "16:13:52 CET"},
          {events::DayLength, "00:00:00"},
          {events::Polar, "The sun is down all day"},
          {events::MorningBlueStart, kDash},
          {events::MorningBlueEnd, kDash},
          {events::MorningGoldenStart, kDash},
          {events::MorningGoldenEnd, kDash},
          {events::EveningGoldenStart, kDash},
          {events::EveningGoldenEnd, kDash},
          {events::EveningBlueStart, kDash},
          {events::EveningBlueEnd, kDash}}},
    };
    for (const Case& c : cases) {
        // Also empties the transcript, so that the check for boxes below sees this case alone.
        Restart();
        Place(c.latitude, c.longitude, c.zone, c.month, c.day);
        // Open has to run before Boxes is read, as the boxes on record are those of the dialog
        // just played. An ordinary or polar day must bring none: a polar day is told in the Polar
        // field, not in a box.
        EXPECT_EQ(Open(), c.shown) << c.name;
        EXPECT_TRUE(Boxes().empty()) << c.name;
    }
}

// Quito on its plateau: the height leaves the horizon level, and the box
// "Sea-level horizon" lowers sunrise and sunset by its dip, as Azelo --dip
// auto does; the twilights stay where they are.
TEST_F(EventsTest, TheSeaLevelHorizonLowersSunriseAndSunsetByItsDip) {
    struct Case {
        bool seaHorizon;
        // Holds just the fields that matter here, unlike the full tables of the first test.
        Shown shown;
    };
    // The dip moves sunrise from 06:15:15 to 06:08:28 and sunset from 18:23:16 to 18:30:03, 6 min
    // 47 s each way. The day grows by 13 min 35 s, one second more than twice that, because each
    // figure is rounded by itself. Civil dawn is the same in both cases.
    const Case cases[] = {
        {false,
         {{events::CivilDawn, "05:52:51 -05"},
          {events::Sunrise, "06:15:15 -05"},
          {events::Sunset, "18:23:16 -05"},
          {events::DayLength, "12:08:01"}}},
        {true,
         {{events::CivilDawn, "05:52:51 -05"},
          {events::Sunrise, "06:08:28 -05"},
          {events::Sunset, "18:30:03 -05"},
          {events::DayLength, "12:21:36"}}},
    };
    for (const Case& c : cases) {
        Restart();
        Place(-0.18, -78.47, "America/Guayaquil", 1, 5);
        // Set after Place, which would put the year back to 2026 and the height and horizon back
        // to their defaults.
        gModel.year = 2027;
        // The model keeps the height as text and as a number; both are set so that they agree.
        gModel.heightText = "2850";
        gModel.height = 2850;
        gModel.seaHorizon = c.seaHorizon;
        const Shown shown = Open();
        // Goes through the expected fields, because Open returns many more than these and the maps
        // would never be equal. A field the dialog lacks makes at() throw, which fails the test.
        for (const auto& [control, text] : c.shown)
            EXPECT_EQ(shown.at(control), text) << control << (c.seaHorizon ? " sea" : " level");
    }
}

// Same place and day as the ordinary summer day above, but with the offset taken from
// gObserver.timeZone. No summer time applies to it: sunrise at 06:00:48 MDT, which is UTC-6,
// becomes 05:00:48 at -7, and the offset itself takes the place of the zone's name in the heading
// and after the times.
TEST_F(EventsTest, ThePositionsOwnZoneIsItsFixedOffset) {
    Place(32.32, -106.78, "", 6, 21);
    // Follows Place, whose start of the parameters would replace it.
    gObserver.timeZone = -7;
    const Shown shown = Open();
    EXPECT_EQ(shown.at(events::Sunrise), "05:00:48 -07:00");
    EXPECT_EQ(shown.at(events::Heading), "2026-06-21   32.32 N   106.78 W   -07:00");
}

TEST_F(EventsTest, AZoneOrPositionThePreciseModelRefusesIsToldAndTheDialogCloses) {
    struct Case {
        const char* zone;
        double latitude;
        Box box;
    };
    // Each case has one thing wrong, so the box can only come from that check: the unknown zone
    // has a good latitude, and latitude -95 has a known zone. Place writes the latitude straight
    // into the record, so the Observer Position dialog's own range check plays no part.
    const Case cases[] = {
        {"Nowhere/City",
         32.32,
         {"Nowhere/City is not a known time zone (names as listed by timedatectl "
          "list-timezones)!",
          " Time Zone Error ", win::MB_OK, "none"}},
        {"UTC",
         -95,
         {"The latitude is not within -90 to 90 degrees!", " Precise Model Error ", win::MB_OK,
          "none"}},
    };
    for (const Case& c : cases) {
        Restart();
        Place(c.latitude, -106.78, c.zone, 6, 21);
        // Only the box is answered and no button of the dialog is pressed, so the dialog has to
        // end by itself. Run also reports an answer left over, which would mean that no box came.
        User().Answer(win::IDOK);
        Run("Events", EventsDialog);
        EXPECT_EQ(Boxes(), std::vector<Box>{c.box}) << c.zone;
        // An ASSERT, because the next line reads the first dialog and must not run without one.
        ASSERT_EQ(headless::Dialogs().size(), 1u);
        // Empty and not a dash: the dialog closed before it filled in any event.
        EXPECT_EQ(headless::Dialogs()[0].fields.at(events::Sunrise), "") << "nothing shown";
    }
}

}  // namespace
}  // namespace azelo::testing
