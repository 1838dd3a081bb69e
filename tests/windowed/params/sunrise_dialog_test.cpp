// The Sunrise dialog: the four fields, when it searches, and the days on which
// the sun does not cross the horizon.
#include <algorithm>

#include "tests/windowed/params/params_fixture.hpp"
#include "text/number_text.hpp"
#include "windowed/platform/window.hpp"

namespace azelo::testing {
namespace {

const char* const kNoEventText = "Sun either up all day or not up at all!";
const char* const kNoEventCaption = "Land of midnight sun ?";

using Shown = std::map<int, std::string>;

class SunriseTest : public ParamsTest {
  protected:
    void Place(double latitude, double longitude, double zone, std::int16_t month,
               std::int16_t day) {
        Initialize();
        gObserver.latitude = latitude;
        gObserver.longitude = longitude;
        gObserver.timeZone = zone;
        gTimeOfDay.month = month;
        gTimeOfDay.day = day;
        gTimeOfDay.monthText = WholeText(month, 2);  // as the Time of Day dialog leaves them
        gTimeOfDay.dayText = WholeText(day, 2);
    }
    // Opens the dialog and closes it with OK when it stays open.
    static Shown Open(bool staysOpen = true) {
        if (staysOpen) User().Press(win::IDOK);
        Run("Sunup", SunriseDialog);
        return LastFields({611, 612, 613, 614});
    }
    static Box NoEvent(const std::string& owner) {
        return {kNoEventText, kNoEventCaption, win::MB_OK | win::MB_ICONEXCLAMATION, owner};
    }
};

TEST_F(SunriseTest, ShowsTimesInFourColumnsAndAzimuthsInThree) {
    Place(40, -75, -5, 6, 21);
    EXPECT_EQ(Open(), (Shown{{611, " 436"}, {612, " 59"}, {613, "1928"}, {614, "302"}}));
    EXPECT_FALSE(sunriseStale);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SunriseTest, StartUpDefaultsGiveAMorningSunriseAndAnEveningSunset) {
    Initialize();
    const Shown shown = Open();
    EXPECT_EQ(shown.at(611).size(), 4u);
    EXPECT_EQ(shown.at(611)[0], ' ');
    EXPECT_NE(shown.at(613)[0], ' ');
    EXPECT_GT(gSunrise.eventAzimuth, 0);
    EXPECT_LT(gSunrise.eventAzimuth, 90);
    EXPECT_GT(gSunset.eventAzimuth, 270);
    EXPECT_LT(gSunset.eventAzimuth, 360);
}

TEST_F(SunriseTest, FieldsRoundHalvesAwayFromZero) {
    const struct {
        SunEvent sunrise, sunset;
        Shown shown;
    } cases[] = {
        {{false, 605, 62.4},
         {false, 1930, 117.5},
         {{611, " 605"}, {612, " 62"}, {613, "1930"}, {614, "118"}}},
        {{false, 45, 0.5},
         {false, 2416, 359.5},
         {{611, "  45"}, {612, "  1"}, {613, "2416"}, {614, "360"}}},
        {{false, 0, 89.49},
         {false, 1200, 270.5},
         {{611, "   0"}, {612, " 89"}, {613, "1200"}, {614, "271"}}},
    };
    Initialize();
    for (const auto& c : cases) {
        gSunrise = c.sunrise;
        gSunset = c.sunset;
        sunriseStale = false;  // shows the results it holds
        EXPECT_EQ(Open(), c.shown);
    }
}

TEST_F(SunriseTest, SearchesOnlyWhenPositionOrDateChanged) {
    // On the equator every evaluation of the search writes to the text window.
    Place(0, 0, 0, 3, 21);
    EXPECT_EQ(Open(), (Shown{{611, " 608"}, {612, "270"}, {613, "1810"}, {614, "270"}}));
    const std::string firstSearch = headless::TextWindowContents();
    EXPECT_FALSE(firstSearch.empty());
    // The diagnostics come before the dialog shows its fields.
    const auto& lines = headless::Transcript();
    const auto dump = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("text window: ", 0) == 0;
    });
    const auto shows = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("dialog \"SUNUP\" shows", 0) == 0;
    });
    EXPECT_LT(dump - lines.begin(), shows - lines.begin());

    Open();  // nothing changed
    EXPECT_EQ(headless::TextWindowContents(), firstSearch);

    User().Type(105, "30").Press(win::IDOK);  // the increment only
    Run("When", TimeOfDayDialog);
    Open();
    EXPECT_EQ(headless::TextWindowContents(), firstSearch);

    User().Type(102, "22").Press(win::IDOK);  // the day
    Run("When", TimeOfDayDialog);
    Open();
    EXPECT_GT(headless::TextWindowContents().size(), firstSearch.size());
    EXPECT_FALSE(sunriseStale);
}

TEST_F(SunriseTest, KeptResultsAreShownAgainWithoutASearch) {
    Place(40, -75, -5, 6, 21);
    Open();
    gSunrise.eventTime = 500;  // would be overwritten by a search
    EXPECT_EQ(Open().at(611), " 500");
    sunriseStale = true;
    EXPECT_EQ(Open().at(611), " 436");
}

TEST_F(SunriseTest, PolarDayIsReportedOnEveryUseUntilSomethingChanges) {
    Place(80, 20, 1, 6, 21);
    User().Answer(win::IDOK);
    Open(false);
    EXPECT_EQ(Boxes(), std::vector<Box>{NoEvent("none")});
    EXPECT_EQ(headless::Dialogs().size(), 1u);
    EXPECT_EQ(headless::Dialogs().back().result, 1);
    EXPECT_TRUE(LastFields({611}).at(611).empty());  // no time is shown

    // Once a parameter dialog has run, the main window owns the message.
    win::Window owner(nullptr, "Owner");
    owner.Create();
    DialogOwner = owner.Handle();
    User().Answer(win::IDOK);
    Open(false);
    EXPECT_EQ(Boxes().back(), NoEvent("\"Owner\""));
    EXPECT_EQ(headless::Dialogs().size(), 2u);
    DialogOwner = nullptr;
}

TEST_F(SunriseTest, PolarNightIsReportedToo) {
    Place(80, 20, 1, 12, 21);
    User().Answer(win::IDOK);
    Open(false);
    EXPECT_EQ(Boxes(), std::vector<Box>{NoEvent("none")});
}

TEST_F(SunriseTest, MissingZoneSearchesWithTheZoneRunDerives) {
    Place(32.32, -106.78, -7, 6, 21);
    const Shown withZone = Open();
    Place(32.32, -106.78, kMissingTimeZone, 6, 21);
    EXPECT_EQ(Open(), withZone);
}

TEST_F(SunriseTest, ZoneTooLargeForTheSearchIsRefused) {
    // Only a settings file nobody checked yet can hold such a zone.
    WriteSettings(std::string(kGoodSettings)
                      .replace(std::string(kGoodSettings).find("timzon=-7"), 9, "timzon=1e10"));
    Initialize();
    User().Answer(win::IDOK);
    Open(false);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{"Time zone should be in range -11 to +12!",
                                          " TIme Zone Error !", win::MB_OK, "none"}}));
    EXPECT_TRUE(sunriseStale);
}

}  // namespace
}  // namespace azelo::testing
