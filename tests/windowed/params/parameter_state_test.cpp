// Start-up values, the conversion of the position texts, and field reading.
#include <cmath>

#include "tests/windowed/params/params_fixture.hpp"

namespace azelo::testing {
namespace {

using ParameterStateTest = ParamsTest;

TEST_F(ParameterStateTest, StartWithoutSettingsFileTakesTheDefaultsQuietly) {
    Initialize();
    const ObserverPosition& p = gObserver;
    EXPECT_EQ(p.longDegText, "106");
    EXPECT_EQ(p.longMinText, "47");
    EXPECT_EQ(p.longEW, "W");
    EXPECT_EQ(p.latDegText, "32");
    EXPECT_EQ(p.latMinText, "19");
    EXPECT_EQ(p.latNS, "N");
    EXPECT_EQ(p.timeZoneText, "-7");
    EXPECT_EQ(p.longitude, -106.78);
    EXPECT_EQ(p.latitude, 32.32);
    EXPECT_EQ(p.timeZone, -7);
    // Not set until the Observer Position dialog is confirmed.
    EXPECT_EQ(p.longDeg, 0);
    EXPECT_EQ(p.longMin, 0);
    EXPECT_EQ(p.latDeg, 0);
    EXPECT_EQ(p.latMin, 0);

    const TimeOfDayData& t = gTimeOfDay;
    EXPECT_EQ(t.monthText, "06");
    EXPECT_EQ(t.dayText, "21");
    EXPECT_EQ(t.startHourText, "06");
    EXPECT_EQ(t.stopHourText, "20");
    EXPECT_EQ(t.incrementText, "60");
    EXPECT_EQ(t.month, 6);
    EXPECT_EQ(t.day, 21);
    EXPECT_EQ(t.startHour, 6);
    EXPECT_EQ(t.stopHour, 20);
    EXPECT_EQ(t.increment, 60);

    EXPECT_FALSE(positionChanged);
    EXPECT_TRUE(sunriseStale);
    EXPECT_EQ(daysInMonth[2], 28);
    EXPECT_EQ(daysInMonth[12], 31);
    EXPECT_EQ(monthNames[1], "Jan");
    EXPECT_EQ(monthNames[12], "Dec");
    EXPECT_EQ(referenceLongitude, 0);
    EXPECT_EQ(fullCircle, 360);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(ParameterStateTest, ConversionSetsNumbersAndRewritesTextsInColumns) {
    struct Case {
        const char* name;
        ObserverPosition texts;  // the seven text forms only
        ObserverPosition expected;
    };
    auto texts = [](const char* longDeg, const char* longMin, const char* longEW,
                    const char* latDeg, const char* latMin, const char* latNS, const char* zone) {
        ObserverPosition p;
        p.longDegText = longDeg;
        p.longMinText = longMin;
        p.longEW = longEW;
        p.latDegText = latDeg;
        p.latMinText = latMin;
        p.latNS = latNS;
        p.timeZoneText = zone;
        return p;
    };
    auto with = [](ObserverPosition p, double longDeg, double longMin, double latDeg, double latMin,
                   double longitude, double latitude, double zone) {
        p.longDeg = longDeg;
        p.longMin = longMin;
        p.latDeg = latDeg;
        p.latMin = latMin;
        p.longitude = longitude;
        p.latitude = latitude;
        p.timeZone = zone;
        return p;
    };
    const Case cases[] = {
        {"lower-case west is west", texts("106", "47", "w", "32", "19", "N", "-7"),
         with(texts("106", "47", "W", "32", "19", "N", " -7"), 106, 47, 32, 19, -(106 + 47.0 / 60),
              32 + 19.0 / 60, -7)},
        {"unknown designator stays and counts as east",
         texts("106", "47", "X", "32", "19", "s", "-7"),
         with(texts("106", "47", "X", "32", "19", "S", " -7"), 106, 47, 32, 19, 106 + 47.0 / 60,
              -(32 + 19.0 / 60), -7)},
        {"fractional minutes keep their fraction", texts("5", "3", "E", "32", "9.5", "N", "1"),
         with(texts("  5", " 3", "E", "32", "10", "N", "  1"), 5, 3, 32, 9.5, 5 + 3.0 / 60,
              32 + 9.5 / 60, 1)},
        {"a text that is no number is 0", texts("1a", "", "W", " 7", "47.5", "N", "-7.5"),
         with(texts("  0", " 0", "W", " 7", "48", "N", " -8"), 0, 0, 7, 47.5, -0.0, 7 + 47.5 / 60,
              -7.5)},
        {"the missing-zone marker survives", texts("106", "47", "W", "32", "19", "N", "-25"),
         with(texts("106", "47", "W", "32", "19", "N", "-25"), 106, 47, 32, 19, -(106 + 47.0 / 60),
              32 + 19.0 / 60, -25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gObserver = c.texts;
        ConvertObserverPosition();
        const ObserverPosition& p = gObserver;
        const ObserverPosition& e = c.expected;
        EXPECT_EQ(p.longDegText, e.longDegText);
        EXPECT_EQ(p.longMinText, e.longMinText);
        EXPECT_EQ(p.longEW, e.longEW);
        EXPECT_EQ(p.latDegText, e.latDegText);
        EXPECT_EQ(p.latMinText, e.latMinText);
        EXPECT_EQ(p.latNS, e.latNS);
        EXPECT_EQ(p.timeZoneText, e.timeZoneText);
        EXPECT_EQ(p.longDeg, e.longDeg);
        EXPECT_EQ(p.longMin, e.longMin);
        EXPECT_EQ(p.latDeg, e.latDeg);
        EXPECT_EQ(p.latMin, e.latMin);
        EXPECT_DOUBLE_EQ(p.longitude, e.longitude);
        EXPECT_DOUBLE_EQ(p.latitude, e.latitude);
        EXPECT_EQ(p.timeZone, e.timeZone);
    }
}

TEST_F(ParameterStateTest, StripBlanksKeepsAllButSpacesOfTheFirstCharacters) {
    const struct {
        const char* text;
        int count;
        const char* expected;
    } cases[] = {
        {"4 7", 3, "47"},       {"1 06", 4, "106"}, {"- 7", 3, "-7"}, {"anything", 0, ""},
        {"a\tb c", 5, "a\tbc"}, {"12 34", 2, "12"}, {"5", 10, "5"},   {"   ", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripBlanks(c.text, c.count), c.expected) << '"' << c.text << "\" " << c.count;
}

TEST_F(ParameterStateTest, ReadFieldTextReadsAtMostOneLessThanTheBufferAndDropsBlanks) {
    static std::vector<std::string> read;
    read.clear();
    auto procedure = [](win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
        if (message == win::WM_COMMAND && wParam == win::IDOK) {
            read.push_back(ReadFieldText(dialog, 112, 6));  // time zone: 5 characters
            read.push_back(ReadFieldText(dialog, 108, 2));  // designator: 1 character
            read.push_back(ReadFieldText(dialog, 102, 10));
            win::EndDialog(dialog, 1);
        }
        return message == win::WM_INITDIALOG;
    };
    User().Type(112, " - 1 2.5").Type(108, "west").Type(102, "1 0 6").Press(win::IDOK);
    Run("Where", procedure);
    // " - 1 " are the five characters read of " - 1 2.5".
    EXPECT_EQ(read, (std::vector<std::string>{"-1", "w", "106"}));
}

}  // namespace
}  // namespace azelo::testing
