// Start-up, the conversion of the position texts, and field reading.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/windowed/params/params_fixture.hpp"
#include "tests/windowed/params/record_printers.hpp"

namespace azelo::testing {
namespace {

using ParameterStateTest = ParamsTest;

// Checks the parameter code beneath the dialogs: what start-up puts into the global records, how
// the seven position texts become numbers, and how field text is read and stripped of blanks. The
// start-up tests go through the dialogs, while the conversion and blank tests call the functions
// directly and compare results row by row. The records and flags are global, so tests depend on
// the fixture emptying them first and on Initialize being called before a dialog is run.
TEST_F(ParameterStateTest, AStartWithoutSettingsFileIsQuietAndShowsTheFallbackAsItIs) {
    Initialize();
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
    User().Press(win::IDCANCEL);
    Run("Where", ObserverPositionDialog);
    // The fallback texts are not rewritten in their columns ("-7", not " -7").
    EXPECT_EQ(LastFields({102, 103, 105, 106, 108, 109, 112}),
              (std::map<int, std::string>{{102, "106"},
                                          {103, "47"},
                                          {105, "32"},
                                          {106, "19"},
                                          {108, "W"},
                                          {109, "N"},
                                          {112, "-7"}}));
}

// Changes both records through their dialogs, then starts again in the same process. No file was
// saved, so every value must come from start-up itself and none may be left from the first run.
TEST_F(ParameterStateTest, EveryStartBeginsAgainFromTheDefaultTimes) {
    Initialize();
    const TimeOfDayData startUp = gTimeOfDay;
    User().Type(101, "12").Type(103, "8").Press(win::IDOK);
    Run("When", TimeOfDayDialog);
    // No to the save prompt keeps the disk without a settings file, so the second start falls back
    // to the default position.
    User().Type(105, "40").Press(win::IDOK).Answer(win::IDNO);
    Run("Where", ObserverPositionDialog);
    // Were the times still the same here, the comparison after the second start would prove
    // nothing.
    ASSERT_NE(gTimeOfDay, startUp);
    // Cleared so that the check at the end shows start-up setting it.
    sunriseStale = false;

    // Only the recorded boxes and the script are to go; Restart would empty the records and flags
    // too and hide what Initialize leaves behind. The save prompt must be cleared, as Initialize
    // accepts no recorded box.
    headless::Reset();
    Initialize();
    EXPECT_EQ(gTimeOfDay, startUp);
    // The fallback's own rounded number; converting 32 19' would give 32.3167.
    EXPECT_EQ(gObserver.latitude, 32.32);  // nothing was saved
    EXPECT_FALSE(positionChanged);
    EXPECT_TRUE(sunriseStale);
}

// The conversion reads and rewrites gObserver in place. Longitude degrees and the zone are set to
// three columns, minutes and latitude degrees to two.
TEST_F(ParameterStateTest, ConversionSetsNumbersAndRewritesTextsInColumns) {
    struct Case {
        const char* name;
        ObserverPosition texts;  // the seven text forms only
        ObserverPosition expected;
    };
    // Leaves the numbers at their initial values, so the input rows carry nothing that the
    // conversion did not work out.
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
    // Takes the record by value and adds the numbers, so an expected row is its rewritten texts
    // plus these.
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
    // The texts are rounded but the numbers are not: minutes "9.5" are rewritten as "10" while
    // latitude stays 32 + 9.5 / 60. Text that is not wholly a number counts as 0, as "1a" does.
    // The -0.0 there comes from negating a west longitude of 0 and compares equal to 0.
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
        EXPECT_EQ(gObserver, c.expected);
    }
}

// Both count whole steps of 15 degrees and add 1 to the east: 2.35 gives 0 + 1 = 1, 30 gives 2 + 1
// = 3. At 180 the dialog's zone is 13 and the derived one 12; at 0 and just west of it they are 0
// and 1.
TEST_F(ParameterStateTest, TheDialogsZoneAndRunsDerivedZoneDifferOnlyAt180AndNearZero) {
    const struct {
        double longitude, zone, derived;
    } cases[] = {
        {-106.7833, -7, -7}, {2.35, 1, 1},  {-0.1, 0, 0}, {15, 2, 2},
        {30, 3, 3},          {180, 13, 12}, {0, 0, 1},    {-0.00005, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongitudeZone(c.longitude), c.zone) << c.longitude;
        EXPECT_EQ(DerivedTimeZone(c.longitude), c.derived) << c.longitude;
    }
}

// The count is applied before the blanks are dropped: 2 characters of "12 34" give "12", and 4 of
// "1 06" give "106". A count beyond the end takes the whole text, and a tab is kept.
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
    // Static, so the lambda can use it without a capture and still serve as a plain dialog
    // procedure.
    static std::vector<std::string> read;
    // A static outlives the test, so a repeated run would otherwise find the earlier texts.
    read.clear();
    auto procedure = [](win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
        if (message == win::WM_COMMAND && wParam == win::IDOK) {
            // The size includes the place for the end mark, and the cut comes before the blanks
            // are dropped, so blanks use up part of the five characters.
            read.push_back(ReadFieldText(dialog, 112, 6));  // time zone: 5 characters
            read.push_back(ReadFieldText(dialog, 108, 2));  // designator: 1 character
            read.push_back(ReadFieldText(dialog, 102, 10));
            // The procedure has to end the dialog itself, or Run would not return from it.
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
