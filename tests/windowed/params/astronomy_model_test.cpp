// The Astronomy Model dialog's checks, and the model's keys in AZELO.INI.
#include "windowed/params/astronomy_model.hpp"

#include <fstream>
#include <string>
#include <vector>

#include "tests/windowed/params/params_fixture.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo::testing {
namespace {

// The blanks at both ends belong to the captions, which are compared whole.
constexpr const char* kYearCaption = " Year Error ";
constexpr const char* kZoneCaption = " Time Zone Error ";
constexpr const char* kHeightCaption = " Height Error ";
// The fields are text, caption, flags and owner. The reason inside the text is the one the system
// gives when a folder is to be made below a regular file.
const Box kSaveFailed{"Save Failed.\ncannot create its folder: Not a directory", "* OOPS ! *",
                      win::MB_OK, "\"MODEL\""};

const std::string kBadFileCaption = "* AZELO.INI PROBLEM ENCOUNTERED ! *";

class AstronomyModelTest : public ParamsTest {
  protected:
    // The model is a global that outlives a test, so it is put back to its defaults each time,
    // after the base fixture has set up its own part.
    void SetUp() override {
        ParamsTest::SetUp();
        gModel = DefaultModel();
    }
    static int RunModel() { return Run("MODEL", AstronomyModelDialog); }
};

TEST_F(AstronomyModelTest, OkRefusesABadValueNamingItsFieldAndStaysOpen) {
    struct Case {
        int control;
        const char* text;
        const char* caption;  // nullptr: accepted
    };
    // The limits themselves are accepted and the nearest values beyond them refused: 1900 and 2100
    // for the year, -500 and 9000 for the height. Blanks around a zone are ignored but its case is
    // not, and an empty text is valid for the zone alone.
    const Case cases[] = {
        {model::Year, "1900", nullptr},
        {model::Year, "2100", nullptr},
        {model::Year, "1899", kYearCaption},
        {model::Year, "2101", kYearCaption},
        {model::Year, "2026.5", kYearCaption},
        {model::Year, "", kYearCaption},
        {model::Zone, "", nullptr},
        {model::Zone, "Europe/Berlin", nullptr},
        {model::Zone, "  America/Denver ", nullptr},
        {model::Zone, "+05:30", nullptr},
        {model::Zone, "Mars/Olympus", kZoneCaption},
        {model::Zone, "europe/berlin", kZoneCaption},
        {model::Zone, "+19:00", kZoneCaption},
        {model::Height, "-500", nullptr},
        {model::Height, "9000", nullptr},
        {model::Height, "1e3", nullptr},
        {model::Height, "-500.1", kHeightCaption},
        {model::Height, "9001", kHeightCaption},
        {model::Height, "high", kHeightCaption},
        {model::Height, "", kHeightCaption},
    };
    for (const Case& c : cases) {
        // Each row counts its own messages and expects untouched settings, so nothing may remain
        // from the row before.
        Restart();
        gModel = DefaultModel();
        const AstronomyModel opening = gModel;
        User().Type(c.control, c.text).Press(win::IDOK);
        // A refused OK leaves the dialog open, so the script needs two more steps: one to answer
        // the message and a Cancel to leave. An accepted value closes the dialog at once and must
        // not have them.
        if (c.caption != nullptr) User().Answer(win::IDOK).Press(win::IDCANCEL);
        RunModel();
        const std::vector<Box> boxes = Boxes();
        const std::string what = std::to_string(c.control) + " \"" + c.text + "\"";
        // The first box is only read when the expectation fails, and then the list is not empty,
        // so front() is valid there.
        if (c.caption == nullptr) {
            EXPECT_TRUE(boxes.empty()) << what << ": " << boxes.front();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << what;
        EXPECT_EQ(boxes[0].caption, c.caption) << what;
        EXPECT_EQ(boxes[0].owner, "\"MODEL\"") << what;
        EXPECT_EQ(LastFields({c.control}).at(c.control), c.text)
            << what << ": the typed text stays";
        // Cancel follows the refusal, so the model must equal its copy in all its fields, not just
        // in the one that was typed.
        EXPECT_EQ(gModel, opening) << what;
        EXPECT_EQ(ReadSettings(), "") << what << ": nothing written";
    }
}

TEST_F(AstronomyModelTest, AZoneMessageSaysWhereNamesComeFrom) {
    User()
        .Type(model::Zone, "Mars/Olympus")
        .Press(win::IDOK)
        .Answer(win::IDOK)
        .Press(win::IDCANCEL);
    RunModel();
    ASSERT_EQ(Boxes().size(), 1u);
    // Only the parts a user needs are looked for, the rejected name and the command that lists the
    // valid ones, so the wording between them may change.
    EXPECT_NE(Boxes()[0].text.find("Mars/Olympus is not a known time zone"), std::string::npos)
        << Boxes()[0].text;
    EXPECT_NE(Boxes()[0].text.find("timedatectl list-timezones"), std::string::npos);
}

TEST_F(AstronomyModelTest, OkKeepsEveryValueAndWritesTheSixKeysBesideThePosition) {
    // The extra section shows where new keys go: they must come after the position's keys but
    // before [other], since at the end of the file they would belong to the wrong section.
    WriteSettings(std::string(kGoodSettings) + "[other]\nkey=1\n");
    Initialize();
    User().Check(model::Precise).Type(model::Year, " 1969").Type(model::Zone, "Europe/Berlin");
    User().Uncheck(model::Refraction).Type(model::Height, "120.5").Check(model::SeaHorizon);
    User().Press(win::IDOK);
    RunModel();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(gModel.precise);
    // The leading blank typed in " 1969" is dropped, both here and in the year written to the
    // settings.
    EXPECT_EQ(gModel.year, 1969);
    EXPECT_EQ(gModel.zone, "Europe/Berlin");
    EXPECT_FALSE(gModel.refraction);
    EXPECT_EQ(gModel.height, 120.5);
    EXPECT_TRUE(gModel.seaHorizon);
    EXPECT_EQ(ReadSettings(), std::string(kGoodSettings) +
                                  "model=precise\nyear=1969\nzone=Europe/Berlin\n"
                                  "refraction=none\nheight=120.5\ndip=auto\n[other]\nkey=1\n");

    // Opened again it shows them; Cancel after edits keeps them.
    User().Check(model::Classic).Type(model::Year, "2000").Check(model::Refraction);
    User().Press(win::IDCANCEL);
    RunModel();
    const AstronomyModel kept = gModel;
    EXPECT_TRUE(kept.precise);
    EXPECT_EQ(kept.year, 1969);
    EXPECT_FALSE(kept.refraction);
    // The controls ended on the classic choice, while the model above is still precise: edits stay
    // in the dialog until OK takes them over.
    EXPECT_EQ(headless::Dialogs().back().checked.at(model::Precise), false)
        << "as the user left it";
}

TEST_F(AstronomyModelTest, TheDialogOpensWithTheModelsValues) {
    // Only the text members are set for year and height, because the dialog shows the texts and
    // not the numbers beside them.
    gModel.precise = true;
    gModel.yearText = "2001";
    gModel.zone = "+05:30";
    gModel.refraction = false;
    gModel.heightText = "8848";
    gModel.seaHorizon = true;
    User().Press(win::IDCANCEL);
    RunModel();
    // Round brackets are the two model choices, of which one is set, and square brackets are the
    // check boxes; the numbers are the controls in order.
    EXPECT_EQ(headless::Transcript().at(1),
              "dialog \"MODEL\" shows 301=( ) 302=(o) 303=\"2001\" 304=\"+05:30\" 305=[ ] "
              "306=\"8848\" 307=[x]");
}

TEST_F(AstronomyModelTest, AFailedSaveIsReportedAndTheModelStaysInEffect) {
    std::ofstream(folder_ / "plain") << "x";
    UseConfigFolder(folder_ / "plain" / "config");  // its parent is a regular file
    // There is no Cancel at the end of the script: a failed save is told, but the dialog still
    // closes and the values apply to the running program.
    User().Check(model::Precise).Press(win::IDOK).Answer(win::IDOK);
    RunModel();
    EXPECT_EQ(Boxes(), std::vector<Box>{kSaveFailed});
    EXPECT_TRUE(gModel.precise);
}

TEST_F(AstronomyModelTest, SettingsKeysLoadAndABadOneMeansTheClassicModel) {
    struct Case {
        const char* lines;
        const char* badKeys;  // nullptr: loads
        bool precise;
        int year;  // 0: this year
        const char* zone;
        bool refraction;
        double height;
        bool seaHorizon = false;
    };
    // One bad key is enough to drop the good ones beside it: model=precise with year=1899 gives
    // the classic model and this year. Names of keys and the fixed words are read in any case, an
    // empty zone is valid, and an empty year is not.
    const Case cases[] = {
        {"", nullptr, false, 0, "", true, 0},
        {"model=precise\n", nullptr, true, 0, "", true, 0},
        {"MODEL=Precise\nYear=1900\nZONE=Australia/Sydney\nrefraction=NONE\nheight=-500\n", nullptr,
         true, 1900, "Australia/Sydney", false, -500},
        {"model=classic\nyear=2100\nzone=\nrefraction=standard\nheight=9000\n", nullptr, false,
         2100, "", true, 9000},
        {"zone=-03:30\n", nullptr, false, 0, "-03:30", true, 0},
        {"dip=auto\n", nullptr, false, 0, "", true, 0, true},
        {"DIP=Auto\n", nullptr, false, 0, "", true, 0, true},
        {"dip=none\n", nullptr, false, 0, "", true, 0, false},
        {"dip=1.5\n", "dip", false, 0, "", true, 0},
        {"model=exact\n", "model", false, 0, "", true, 0},
        {"model=precise\nyear=1899\n", "year", false, 0, "", true, 0},
        {"model=precise\nyear=\n", "year", false, 0, "", true, 0},
        {"model=precise\nzone=Nowhere/City\n", "zone", false, 0, "", true, 0},
        {"refraction=some\nheight=10000\n", "refraction, height", false, 0, "", true, 0},
        {"height=tall\nmodel=precise\n", "height", false, 0, "", true, 0},
    };
    const int thisYear = DefaultModel().year;
    for (const Case& c : cases) {
        Restart();
        WriteSettings(std::string(kGoodSettings) + c.lines);
        // The message comes up while the settings are being read, so both the file and the answer
        // must be in place before the call below.
        if (c.badKeys != nullptr) User().Answer(win::IDOK);
        InitializeParameters();
        const std::string what = c.lines;
        if (c.badKeys == nullptr) {
            EXPECT_TRUE(Boxes().empty()) << what;
        } else {
            // All the bad keys are gathered into one message, as in "refraction, height", and it
            // has no owner window.
            const Box expected{std::string("Bad astronomy model data in AZELO.INI (") + c.badKeys +
                                   ") - classic model used!",
                               kBadFileCaption, win::MB_OK | win::MB_ICONEXCLAMATION, "none"};
            EXPECT_EQ(Boxes(), std::vector<Box>{expected}) << what;
            EXPECT_EQ(gModel, DefaultModel()) << what;
        }
        EXPECT_EQ(gModel.precise, c.precise) << what;
        EXPECT_EQ(gModel.year, c.year == 0 ? thisYear : c.year) << what;
        // The text and the number describe the same year and must agree, also when the year comes
        // from the defaults.
        EXPECT_EQ(gModel.yearText, std::to_string(gModel.year)) << what;
        EXPECT_EQ(gModel.zone, c.zone) << what;
        EXPECT_EQ(gModel.refraction, c.refraction) << what;
        EXPECT_EQ(gModel.height, c.height) << what;
        EXPECT_EQ(gModel.seaHorizon, c.seaHorizon) << what;
        EXPECT_EQ(gObserver.longDegText, "106")
            << what << ": the position loads whatever the model";
    }
}

TEST_F(AstronomyModelTest, EachSaveWritesOnlyItsOwnKeysAndTheModelComesBack) {
    WriteSettings(kGoodSettings);
    Initialize();
    // The order is precise, year text, year, zone, refraction, height text, height and sea
    // horizon. Text and number are given alike, because loading derives both from one key and the
    // records are compared whole at the end.
    gModel = {true, "2024", 2024, "America/Santiago", false, "-12.5", -12.5, true};
    ASSERT_TRUE(SaveAstronomyModel().Ok());
    const std::string modelKeys =
        "model=precise\nyear=2024\nzone=America/Santiago\nrefraction=none\nheight=-12.5\n"
        "dip=auto\n";
    EXPECT_EQ(ReadSettings(), std::string(kGoodSettings) + modelKeys);

    gObserver.latDegText = "40";
    ASSERT_TRUE(SaveObserverPosition().Ok());
    const std::string after = ReadSettings();
    EXPECT_NE(after.find("latdeg=40\n"), std::string::npos);
    // The position's last key must still stand directly before the model's block, so saving the
    // position neither moves nor rewrites the keys that follow.
    EXPECT_TRUE(after.ends_with("timzon=" + gObserver.timeZoneText + "\n" + modelKeys))
        << "the model's keys keep their bytes: " << after;

    const AstronomyModel saved = gModel;
    // The model is reset first, so the equality below can only come from what was read back from
    // the file.
    gModel = DefaultModel();
    EXPECT_TRUE(LoadAstronomyModel());
    EXPECT_EQ(gModel, saved);
}

}  // namespace
}  // namespace azelo::testing
