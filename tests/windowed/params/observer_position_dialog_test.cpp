// The Observer Position dialog: its checks in order, the change test, the save
// prompt, and Cancel after a refused OK.
#include <utility>

#include "files/system_calls.hpp"
#include "tests/windowed/params/params_fixture.hpp"
#include "tests/windowed/params/record_printers.hpp"

namespace azelo::testing {
namespace {

// The transcript puts a dialog's name in quotes. Every box expected in these tests belongs to this
// dialog, so a box raised without an owner fails the comparison.
constexpr const char* kOwner = "\"WHERE\"";

// Makes a box with an OK button alone. The loop over the cases below relies on these flags to tell
// such a box from one that asks a question.
Box Error(const char* text, const char* caption) {
    return {text, caption, win::MB_OK, kOwner};
}
const Box kLongitudeError = Error("Longitude must be between 0 and 180!", " Longitude Error ");
// Shared by both minutes fields, 103 for the longitude and 106 for the latitude; the text does not
// say which one is meant. Exactly 60 still passes.
const Box kMinutesAbove =
    Error("Minute(s) value(s) > 60.0 not acceptable!", "Minute Range Error !");
const Box kMinutesBelow =
    Error("Negative Minute(s) value(s) are not valid!", "Minute Range Error !");
const Box kEastWest = Error("Longitude E(ast) or W(est) designator error!", "Error !");
const Box kLatitudeError = Error("Latitude must be between 0 and 90!", " Latitude Error ");
const Box kNorthSouth = Error("Latitude N(orth) or S(outh) designator error!", "Error !");
const Box kZoneRange = Error("Time zone should be in range -11 to +12!", " TIme Zone Error !");
// Boxes are compared character by character, so spelling, blanks and capitals here have to match
// the dialog's texts, and a change to one needs the same change to the other.
const Box kZoneWarning{"Time zone value is probably incorrect! Are you sure  ?", "** WARNING ! **",
                       win::MB_YESNO, kOwner};
const Box kSavePrompt{"Save new observer postion in AZELO.INI", "SAVE CHANGES ?",
                      win::MB_YESNO | win::MB_ICONQUESTION, kOwner};
// A failed save: "Save Failed." and, on a second line, the step and the reason.
Box SaveFailed(const std::string& why) {
    return {"Save Failed.\n" + why, "* OOPS ! *", win::MB_OK, kOwner};
}

using Fields = std::vector<std::pair<int, std::string>>;

// A test queues typing, button presses and box answers in the order the dialog will meet them,
// then RunWhere plays them all. The longitude is in controls 102 (degrees), 103 (minutes) and 108
// (E or W), the latitude in 105, 106 and 109, and the time zone in 112.
class ObserverPositionTest : public ParamsTest {
  protected:
    // Starts from the good settings file: its position passes every check.
    void StartWithGoodFile() {
        // The file must be there before Initialize, which reads the position from it. Tests that
        // call Initialize alone cover the start without a file, where even an untouched OK counts
        // as a change.
        WriteSettings(kGoodSettings);
        Initialize();
    }
    // Only queues the typing; nothing reaches a field until the dialog runs. Fields not listed
    // keep their opening values.
    static void Type(const Fields& fields) {
        for (const auto& [control, text] : fields) User().Type(control, text);
    }
    static int RunWhere() { return Run("Where", ObserverPositionDialog); }
};

TEST_F(ObserverPositionTest, OpeningShowsTheTextForms) {
    StartWithGoodFile();
    User().Press(win::IDCANCEL);
    EXPECT_EQ(RunWhere(), 1);
    // The zone is shown padded to three characters, so the -7 of the file appears as " -7".
    const std::map<int, std::string> expected{{102, "106"}, {103, "47"}, {105, "32"}, {106, "19"},
                                              {108, "W"},   {109, "N"},  {112, " -7"}};
    EXPECT_EQ(LastFields({102, 103, 105, 106, 108, 109, 112}), expected);
}

TEST_F(ObserverPositionTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        Fields typed;
        std::vector<int> answers;  // to the boxes that ask (the others are answered OK)
        // Serves twice: as the expected result, and to work out which answers to queue before the
        // dialog runs.
        std::vector<Box> boxes;
        bool accepted;  // closed by OK; a change then brings the save prompt, answered No
    };
    // Every case types over 106 47' W, 32 19' N, zone -7. Degrees and minutes are also judged
    // together: 180 30' makes 180.5 and 90 60' makes 91, both refused though each part passes
    // alone. The zone checks are the exception to stopping at the first failure: after the range
    // error the warning may still come, and Yes to it does not rescue the zone. At 15 E, where 2
    // is expected, zone 0 is two away and warns, while 3 is one away and is quiet.
    const Case cases[] = {
        {"longitude 181 alone is reported",
         {{102, "181"}, {105, "95"}, {108, "Q"}},
         {},
         {kLongitudeError},
         false},
        {"longitude 1e999, too large for a real, is out of range",
         {{102, "1e999"}},
         {},
         {kLongitudeError},
         false},
        {"latitude 1e999", {{105, "1e999"}}, {}, {kLatitudeError}, false},
        {"latitude -1e9999999", {{105, "-1e9999999"}}, {}, {kLatitudeError}, false},
        {"latitude 1e-999 is an ordinary 0", {{105, "1e-999"}}, {win::IDNO}, {kSavePrompt}, true},
        {"zone 1e999: range and warning",
         {{112, "1e999"}},
         {win::IDYES},
         {kZoneRange, kZoneWarning},
         false},
        {"180 30' passes the degree and minute checks, but is off the globe",
         {{102, "180"}, {103, "30"}, {108, "E"}, {112, "12"}},
         {},
         {kLongitudeError},
         false},
        {"90 60' N is off the globe", {{105, "90"}, {106, "60"}}, {}, {kLatitudeError}, false},
        {"89 60.5' S: the minutes are told first",
         {{105, "89"}, {106, "60.5"}, {109, "S"}},
         {},
         {kMinutesAbove},
         false},
        {"off the globe is told before a zone warning",
         {{102, "180"}, {103, "30"}, {112, "5"}},
         {},
         {kLongitudeError},
         false},
        {"a designator error is told first",
         {{105, "90"}, {106, "1"}, {109, "Q"}},
         {},
         {kNorthSouth},
         false},
        {"180 0' W and 90 0' S are on it",
         {{102, "180"}, {103, "0"}, {105, "90"}, {106, "0"}, {109, "S"}, {112, "-11"}},
         {win::IDNO},
         {kSavePrompt},
         true},
        {"minutes of exactly 60 pass", {{103, "60"}}, {win::IDNO}, {kSavePrompt}, true},
        {"minutes of 60.5 fail", {{103, "60.5"}}, {}, {kMinutesAbove}, false},
        {"negative latitude minutes fail", {{106, "-1"}}, {}, {kMinutesBelow}, false},
        {"longitude designator Q", {{108, "Q"}}, {}, {kEastWest}, false},
        {"empty longitude designator", {{108, ""}}, {}, {kEastWest}, false},
        {"latitude 95", {{105, "95"}, {109, "Q"}}, {}, {kLatitudeError}, false},
        {"latitude designator q", {{109, "q"}}, {}, {kNorthSouth}, false},
        {"an empty degrees field is 0 and passes", {{105, ""}}, {win::IDNO}, {kSavePrompt}, true},
        {"zone typed with a blank is -7, no change", {{112, "- 7"}}, {}, {}, true},
        {"lower-case w over W is no change", {{108, "w"}}, {}, {}, true},
        {"zone -5 at 106 47' W warns; Yes accepts",
         {{112, "-5"}},
         {win::IDYES, win::IDNO},
         {kZoneWarning, kSavePrompt},
         true},
        {"zone -5 at 106 47' W warns; No refuses",
         {{112, "-5"}},
         {win::IDNO},
         {kZoneWarning},
         false},
        {"zone 13 at 179 E is out of range only",
         {{102, "179"}, {108, "E"}, {112, "13"}},
         {},
         {kZoneRange},
         false},
        {"zone 13 at 106 47' W: range and warning, Yes still refuses",
         {{112, "13"}},
         {win::IDYES},
         {kZoneRange, kZoneWarning},
         false},
        {"zone 13 at 106 47' W: range and warning, No",
         {{112, "13"}},
         {win::IDNO},
         {kZoneRange, kZoneWarning},
         false},
        {"zone -12 is out of range",
         {{112, "-12"}},
         {win::IDYES},
         {kZoneRange, kZoneWarning},
         false},
        {"the marker -25 passes the range but warns",
         {{112, "-25"}},
         {win::IDYES, win::IDNO},
         {kZoneWarning, kSavePrompt},
         true},
        {"at exactly 15 E the expected zone is 2",
         {{102, "15"}, {103, "0"}, {108, "E"}, {112, "0"}},
         {win::IDNO},
         {kZoneWarning},
         false},
        {"at exactly 15 E zone 3 is quiet",
         {{102, "15"}, {103, "0"}, {108, "E"}, {112, "3"}},
         {win::IDNO},
         {kSavePrompt},
         true},
        {"on the zero meridian the expected zone is 0",
         {{102, "0"}, {103, "0"}, {108, "E"}, {112, "-1"}},
         {win::IDNO},
         {kSavePrompt},
         true},
        {"0 6' W expects zone 0: 1 is quiet",
         {{102, "0"}, {103, "6"}, {112, "1"}},
         {win::IDNO},
         {kSavePrompt},
         true},
    };
    for (const Case& c : cases) {
        // Names the case in every failure, also in those reported from inside Run and the start-up
        // helper.
        SCOPED_TRACE(c.name);
        Restart();
        StartWithGoodFile();
        Type(c.typed);
        User().Press(win::IDOK);
        auto answer = c.answers.begin();
        for (const Box& box : c.boxes) {
            // The mask keeps the button bits alone, so an icon flag cannot make a plain OK box
            // look like a question.
            const bool asks = (box.flags & win::MB_BUTTONMASK) != win::MB_OK;
            // Only a box that asks uses up an entry of answers. For zone 13 at 106 47' W with the
            // answer Yes, the range error gets OK and the warning that follows gets the Yes.
            User().Answer(asks && answer != c.answers.end() ? *answer++ : win::IDOK);
        }
        // A refused OK leaves the dialog open, so it needs a Cancel to end. After an accepted one
        // that Cancel would stay in the script, and Run would report it.
        if (!c.accepted) User().Press(win::IDCANCEL);

        RunWhere();

        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_EQ(headless::Dialogs().size(), 1u);
    }
}

TEST_F(ObserverPositionTest, AcceptedValuesAreStoredWithTheirSigns) {
    StartWithGoodFile();
    // Typed in lower case and without padding on purpose. The zone suits 5 E, so the save prompt
    // is the only box and one answer is enough.
    Type({{105, "33"}, {106, "30"}, {109, "s"}, {102, "5"}, {103, "3"}, {108, "e"}, {112, "1"}});
    User().Press(win::IDOK).Answer(win::IDNO);
    RunWhere();
    // The whole record is compared. Text forms are padded, "5" to "  5" and "3" to " 3", and
    // designators become capitals. The degrees and minutes stay positive; only the combined value
    // carries the sign, 33 30' S being -(33 + 30/60) = -33.5.
    EXPECT_EQ(gObserver, (ObserverPosition{.longDegText = "  5",
                                           .longMinText = " 3",
                                           .longEW = "E",
                                           .latDegText = "33",
                                           .latMinText = "30",
                                           .latNS = "S",
                                           .timeZoneText = "  1",
                                           .longDeg = 5,
                                           .longMin = 3,
                                           .latDeg = 33,
                                           .latMin = 30,
                                           .longitude = 5 + 3.0 / 60,
                                           .latitude = -33.5,
                                           .timeZone = 1}));
    // Set although the save was declined: No keeps the position out of the file, not out of the
    // running program.
    EXPECT_TRUE(positionChanged);
}

TEST_F(ObserverPositionTest, UnchangedPositionAfterAGoodFileAsksNothing) {
    StartWithGoodFile();
    // Cleared by hand, so that the check at the end shows what the dialog did and not what the
    // start left behind.
    sunriseStale = false;
    User().Press(win::IDOK);
    RunWhere();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(positionChanged);
    EXPECT_FALSE(sunriseStale);
}

// Nothing is typed, yet OK brings the save prompt, unlike after a good file. OK also works out the
// longitude afresh from 106 degrees 47 minutes, about -106.7833, in place of the rounded start
// value.
TEST_F(ObserverPositionTest, FirstOkAfterAStartWithoutFileIsAChange) {
    Initialize();
    sunriseStale = false;
    User().Press(win::IDOK).Answer(win::IDNO);
    RunWhere();
    EXPECT_EQ(Boxes(), std::vector<Box>{kSavePrompt});
    EXPECT_TRUE(positionChanged);
    EXPECT_TRUE(sunriseStale);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));      // No saves nothing
    EXPECT_DOUBLE_EQ(gObserver.longitude, -(106 + 47.0 / 60));  // no longer the rounded start value
}

TEST_F(ObserverPositionTest, YesSavesThePositionForTheNextStart) {
    Initialize();
    Type({{102, "5"}, {103, "3"}, {108, "E"}, {105, "40"}, {106, "0"}, {109, "N"}, {112, "1"}});
    User().Press(win::IDOK).Answer(win::IDYES);
    RunWhere();
    EXPECT_EQ(Boxes(), std::vector<Box>{kSavePrompt});

    // Copied before the record is emptied, so that the values compared at the end can only have
    // come from the file.
    const ObserverPosition saved = gObserver;
    gObserver = {};
    // Removes the save prompt from the transcript; Initialize asserts that there are no boxes and
    // would fail on it.
    headless::Reset();
    Initialize();
    EXPECT_EQ(gObserver, saved);
}

TEST_F(ObserverPositionTest, FailedSaveIsReportedWithItsReasonAndThePositionStaysInEffect) {
    struct Case {
        const char* name;
        bool folderIsAFile;  // the settings folder's parent is a regular file
        bool fullDisk;       // every write fails for want of space
        const char* why;
    };
    // The two cases fail at different steps, making the folder and writing the file, and the box
    // has to name the right one.
    const Case cases[] = {
        {"no settings folder can be made", true, false,
         "cannot create its folder: Not a directory"},
        {"a full disk", false, true, "cannot write it: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Comes before either obstacle is put up, because it writes a settings file itself.
        StartWithGoodFile();
        if (c.folderIsAFile) {
            // The stream is a temporary and closes at the end of the statement, so the file exists
            // before the folder is pointed below it. A folder cannot be made under a regular file,
            // which gives "Not a directory".
            std::ofstream(folder_ / "plain") << "x";
            UseConfigFolder(folder_ / "plain" / "config");
        }
        // Fails each write with ENOSPC when the case asks for a full disk and reports no fault for
        // other calls. It is in place for the folder case too, where it does nothing. It refers to
        // c, so it must not outlive this pass of the loop.
        const files::sys::ScopedFaultHook full([&c](files::sys::Call call) {
            return c.fullDisk && call == files::sys::Call::Write
                       ? std::optional(files::sys::Fault{-1, ENOSPC})
                       : std::nullopt;
        });
        // Yes to the save prompt, then OK to the box that reports the failure. Latitude 40 passes
        // every check, so no other box comes between.
        User().Type(105, "40").Press(win::IDOK).Answer(win::IDYES).Answer(win::IDOK);
        RunWhere();
        EXPECT_EQ(Boxes(), (std::vector<Box>{kSavePrompt, SaveFailed(c.why)}));
        EXPECT_EQ(gObserver.latDegText, "40");
        EXPECT_TRUE(sunriseStale);
    }
}

TEST_F(ObserverPositionTest, CancelAfterARefusedOkRestoresTheOpeningValues) {
    StartWithGoodFile();
    sunriseStale = false;
    const ObserverPosition opening = gObserver;
    // Three fields are wrong or doubtful, but the latitude is checked first and stops the rest, so
    // one answer is enough.
    User().Type(105, "95").Type(109, "Q").Type(112, "5").Press(win::IDOK).Answer(win::IDOK);
    User().Press(win::IDCANCEL);
    RunWhere();
    EXPECT_EQ(Boxes(), std::vector<Box>{kLatitudeError});
    // The whole record must be back, not just the field that was refused, and neither flag may be
    // left set.
    EXPECT_EQ(gObserver, opening);
    EXPECT_FALSE(positionChanged);
    EXPECT_FALSE(sunriseStale);
}

TEST_F(ObserverPositionTest, CancelWithoutOkChangesNothing) {
    StartWithGoodFile();
    const ObserverPosition opening = gObserver;
    User().Type(105, "40").Press(win::IDCANCEL);
    RunWhere();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(gObserver, opening);
}

// The comparison must be with the values the dialog opened with. Compared with those the refused
// OK had stored, the second OK would find no difference: no save prompt would come and both flags
// would stay clear.
TEST_F(ObserverPositionTest, OkAfterARefusedOneComparesWithTheOpeningValues) {
    StartWithGoodFile();
    sunriseStale = false;
    // The first OK stores latitude 40 and zone -5 and is refused at the warning;
    // the second, unchanged, is confirmed and is still a change.
    User().Type(105, "40").Type(112, "-5").Press(win::IDOK).Answer(win::IDNO);
    // The zone is still -5 and is questioned again: Yes accepts it this time, and No then declines
    // the save.
    User().Press(win::IDOK).Answer(win::IDYES).Answer(win::IDNO);
    RunWhere();
    EXPECT_EQ(Boxes(), (std::vector<Box>{kZoneWarning, kZoneWarning, kSavePrompt}));
    EXPECT_TRUE(positionChanged);
    EXPECT_TRUE(sunriseStale);
    EXPECT_EQ(gObserver.latDeg, 40);
}

TEST_F(ObserverPositionTest, OtherMessagesAndCommandsAreNotHandled) {
    EXPECT_FALSE(ObserverPositionDialog(nullptr, win::WM_KEYDOWN, 0, 0));
    // 102 is an edit field, not OK or Cancel. False tells the caller that the message was not
    // handled. No dialog exists here, so the null handle works only as long as these two messages
    // are turned away without using it.
    EXPECT_FALSE(ObserverPositionDialog(nullptr, win::WM_COMMAND, 102, 0));
}

}  // namespace
}  // namespace azelo::testing
