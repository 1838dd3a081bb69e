// The Time of Day dialog: its checks in order, numbers out of range, the
// rewritten texts, the sunrise staleness and Cancel after a refused OK.
#include "tests/windowed/params/params_fixture.hpp"
#include "tests/windowed/params/record_printers.hpp"
#include "windowed/params/astronomy_model.hpp"

namespace azelo::testing {
namespace {

// Drives TimeOfDayDialog with a scripted user and checks which message boxes appear, what is left
// in gTimeOfDay and whether sunriseStale is set. A test first queues typed texts, presses and
// answers, then RunWhen plays them against the dialog, and the assertions read the recorded boxes,
// fields and globals. A refused OK leaves the dialog open, so its script needs an answer for the
// box and then a further press that closes the dialog. The expected boxes all name the dialog
// itself as owner.
Box Message(const char* text, const char* caption) {
    return {text, caption, win::MB_OK, "\"WHEN\""};
}
// Expected for month 0 as well as -1, and also for an empty field or 6.5.
const Box kNegativeMonth = Message("Negative Month ID is Invalid!", " ???? ");
const Box kMonthAbove = Message("Month ID > 12. Not Valid!", "ERROR !");
const Box kDayNotPositive = Message("Day of month should be positive!", "ERROR!");
const Box kTooManyDays = Message("Not that many days in selected month!", "Error !");
// This box and kStopWarning only warn: once answered, the checks go on and the values can still be
// accepted. The other boxes defined here refuse the OK.
const Box kStartWarning =
    Message("Negative start hour may yield errors in results.", "* WARNING * ");
const Box kStopWarning = Message("Stop hour > 24 may yield misleading results.", "* WARNING * ");
const Box kStopEarlier = Message("Stop Hour Earlier than Start Hour!", " INPUT DATA ERROR !");
const Box kNegativeIncrement = Message("Negative Increment not allowed!", " error !");
const Box kZeroIncrement = Message("Zero Increment not allowed!", " error !");
const Box kOutOfRange = Message("Number out of range!", "ERROR !");

// Texts rather than numbers, so that a row can hold an empty field, blanks inside a number or a
// value too large for its type.
struct Typed {
    std::string month, day, start, stop, increment;
};

class TimeOfDayTest : public ParamsTest {
  protected:
    // Queues entries for all five fields, even where the text is empty, so no start-up text
    // survives in a row. Queue the press of OK after this call, because the script is played in
    // order.
    static void Type(const Typed& t) {
        User()
            .Type(101, t.month)
            .Type(102, t.day)
            .Type(103, t.start)
            .Type(104, t.stop)
            .Type(105, t.increment);
    }
    // Returns only when the dialog has closed, so the script must already hold everything up to
    // the closing press.
    static int RunWhen() { return Run("When", TimeOfDayDialog); }
};

TEST_F(TimeOfDayTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
    struct Case {
        const char* name;
        Typed typed;
        std::vector<Box> boxes;  // every one answered OK
        bool accepted;
    };
    // Rows with two faults pin down the order. Month 13 with day 40000 gives only the range
    // message, so ranges are tested before the month. Start 30 with stop 25 warns because 25 > 24,
    // then refuses because 25 < 30. The month text 00013 is cut to 0001, which is January and
    // passes.
    const Case cases[] = {
        {"February 29 (no leap years)", {"2", "29", "6", "20", "60"}, {kTooManyDays}, false},
        {"February 28", {"2", "28", "6", "20", "60"}, {}, true},
        {"April 31", {"4", "31", "6", "20", "60"}, {kTooManyDays}, false},
        {"December 31", {"12", "31", "6", "20", "60"}, {}, true},
        {"month 13", {"13", "1", "6", "20", "60"}, {kMonthAbove}, false},
        {"only four characters of the month are read", {"00013", "21", "6", "20", "60"}, {}, true},
        {"month 0", {"0", "1", "6", "20", "60"}, {kNegativeMonth}, false},
        {"month -1 with a bad day too", {"-1", "0", "6", "20", "60"}, {kNegativeMonth}, false},
        {"empty month is 0", {"", "1", "6", "20", "60"}, {kNegativeMonth}, false},
        {"a fraction is no whole number", {"6.5", "1", "6", "20", "60"}, {kNegativeMonth}, false},
        {"day 0 shows one message", {"6", "0", "6", "20", "60"}, {kDayNotPositive}, false},
        {"empty day", {"6", "", "6", "20", "60"}, {kDayNotPositive}, false},
        {"start -1 and stop 25 only warn",
         {"6", "21", "-1", "25", "60"},
         {kStartWarning, kStopWarning},
         true},
        {"all three hour tests",
         {"6", "21", "30", "25", "60"},
         {kStopWarning, kStopEarlier},
         false},
        {"stop before start", {"6", "21", "10", "8", "60"}, {kStopEarlier}, false},
        {"stop equal to start", {"6", "21", "10", "10", "60"}, {}, true},
        {"stop 24 is no warning", {"6", "21", "6", "24", "60"}, {}, true},
        {"empty hours are 0 and pass", {"6", "21", "", "", "60"}, {}, true},
        {"increment -10", {"6", "21", "6", "20", "-10"}, {kNegativeIncrement}, false},
        {"increment 90", {"6", "21", "6", "20", "90"}, {}, true},
        {"increment 0", {"6", "21", "6", "20", "0"}, {kZeroIncrement}, false},
        {"empty increment is 0", {"6", "21", "6", "20", ""}, {kZeroIncrement}, false},
        {"day beyond 16 bits", {"6", "40000", "6", "20", "60"}, {kOutOfRange}, false},
        {"start hour below 16 bits", {"6", "21", "-32769", "20", "60"}, {kOutOfRange}, false},
        {"increment beyond 64 bits",
         {"6", "21", "6", "20", "9999999999999999999"},
         {kOutOfRange},
         false},
        {"range comes before the month", {"13", "40000", "6", "20", "60"}, {kOutOfRange}, false},
        {"the largest 16-bit stop hour only warns",
         {"6", "21", "6", "32767", "60"},
         {kStopWarning},
         true},
        {"blanks are removed", {" 7", "1 5", "- 1", "2 0", "6 0"}, {kStartWarning}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh record, since the boxes and the dialog count are compared as
        // totals.
        Restart();
        Initialize();
        Type(c.typed);
        User().Press(win::IDOK);
        // One answer for each expected box. A warning needs its answer too, or the box would find
        // the wrong entry or none.
        for (std::size_t i = 0; i < c.boxes.size(); ++i) User().Answer(win::IDOK);
        // After a refusal the dialog still waits for input; Cancel ends it.
        if (!c.accepted) User().Press(win::IDCANCEL);

        RunWhen();

        EXPECT_EQ(Boxes(), c.boxes);
        // A refusal keeps the same dialog open instead of opening a second one.
        EXPECT_EQ(headless::Dialogs().size(), 1u);
    }
}

// February 29 exists only in a leap year of the precise model; the classic
// calendar never has it.
TEST_F(TimeOfDayTest, February29IsADayOnlyInAPreciseLeapYear) {
    struct Case {
        const char* name;
        bool precise;
        int year;
        bool accepted;
    } const cases[] = {
        {"classic", false, 2028, false},     {"precise 2028", true, 2028, true},
        {"precise 2027", true, 2027, false}, {"precise 2100, no leap year", true, 2100, false},
        {"precise 2000", true, 2000, true},
    };
    // The rows follow the Gregorian rule: 2028 is divisible by 4, 2100 by 100 but not by 400, and
    // 2000 by 400. The classic row uses 2028 as well, so its refusal comes from the model and not
    // from the year.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Initialize();
        gModel.precise = c.precise;
        gModel.year = c.year;
        gModel.yearText = std::to_string(c.year);
        Type({"2", "29", "6", "20", "60"});
        User().Press(win::IDOK);
        if (!c.accepted) User().Answer(win::IDOK).Press(win::IDCANCEL);
        RunWhen();
        EXPECT_EQ(Boxes(), c.accepted ? std::vector<Box>{} : std::vector<Box>{kTooManyDays});
        // In the refused rows Cancel has brought back the opening day, 21.
        EXPECT_EQ(gTimeOfDay.day, c.accepted ? 29 : 21);
    }
    // The model is a global, so the precise year 2000 of the last row would otherwise outlast this
    // test.
    gModel = DefaultModel();
}

// Cancel in the first run keeps the start-up text 06. OK in the second turns it into the number 6
// and back into text padded to two columns, which the third run shows. Two columns are a minimum:
// 100 is kept whole.
TEST_F(TimeOfDayTest, AcceptedValuesAreStoredAndShownInTwoColumns) {
    Initialize();
    User().Press(win::IDCANCEL);
    RunWhen();
    EXPECT_EQ(LastFields({101, 102, 103, 104, 105}),
              (std::map<int, std::string>{
                  {101, "06"}, {102, "21"}, {103, "06"}, {104, "20"}, {105, "60"}}));

    User().Press(win::IDOK);
    RunWhen();  // the first OK rewrites the start-up texts
    User().Press(win::IDCANCEL);
    RunWhen();
    EXPECT_EQ(LastFields({101, 102, 103, 104, 105}),
              (std::map<int, std::string>{
                  {101, " 6"}, {102, "21"}, {103, " 6"}, {104, "20"}, {105, "60"}}));

    Type({"12", "5", "-3", "100", "7"});
    // Two answers, because start -3 and stop 100 each raise a warning before the values are
    // accepted.
    User().Press(win::IDOK).Answer(win::IDOK).Answer(win::IDOK);
    RunWhen();
    EXPECT_EQ(gTimeOfDay, (TimeOfDayData{.monthText = "12",
                                         .dayText = " 5",
                                         .startHourText = "-3",
                                         .stopHourText = "100",
                                         .incrementText = " 7",
                                         .month = 12,
                                         .day = 5,
                                         .startHour = -3,
                                         .stopHour = 100,
                                         .increment = 7}));
}

// Staleness follows the text and not the number: the month is June before and after, yet its
// changed text sets the flag.
TEST_F(TimeOfDayTest, FirstOkAfterStartUpMarksTheSunriseStale) {
    Initialize();
    sunriseStale = false;
    User().Press(win::IDOK);
    RunWhen();
    EXPECT_TRUE(sunriseStale);  // "06" became " 6"
}

TEST_F(TimeOfDayTest, OnlyAChangedMonthOrDayTextMarksTheSunriseStale) {
    const struct {
        int control;
        const char* text;
        bool stale;
    } cases[] = {
        {101, "7", true},   {102, "22", true},   {103, "7", false}, {104, "19", false},
        {105, "30", false}, {102, "021", false},  // the same number gives the same text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        Restart();
        Initialize();
        // This first OK brings the start-up texts into their padded form. Without it, 06 turning
        // into " 6" would set the flag in the rows that expect false.
        User().Press(win::IDOK);
        RunWhen();
        sunriseStale = false;
        User().Type(c.control, c.text).Press(win::IDOK);
        RunWhen();
        EXPECT_EQ(sunriseStale, c.stale);
    }
}

TEST_F(TimeOfDayTest, CancelAfterARefusedOkRestoresTheOpeningValues) {
    Initialize();
    sunriseStale = false;
    // A copy taken before the run, to compare texts and numbers together after Cancel.
    const TimeOfDayData opening = gTimeOfDay;
    // The refused OK has already stored month 13 and a new day text.
    Type({"13", "30", "1", "2", "3"});
    // The answer closes the message for month 13; the dialog is then still open for Cancel.
    User().Press(win::IDOK).Answer(win::IDOK).Press(win::IDCANCEL);
    RunWhen();
    EXPECT_EQ(Boxes(), std::vector<Box>{kMonthAbove});
    EXPECT_EQ(gTimeOfDay, opening);
    EXPECT_FALSE(sunriseStale);
    EXPECT_EQ(LastFields({101}).at(101), "13");  // the fields still showed what was typed
}

TEST_F(TimeOfDayTest, OkAfterARefusedOneStartsFromTheOpeningValues) {
    Initialize();
    // Rewrites the start-up texts first, so that typing " 6" and 21 later matches the opening
    // texts exactly.
    User().Press(win::IDOK);
    RunWhen();
    sunriseStale = false;
    // April 31 is refused; June 21 then has the opening texts again.
    User().Type(101, "4").Type(102, "31").Press(win::IDOK).Answer(win::IDOK);
    // A comparison with the refused texts, month 4 and day 31, would see a change here and set the
    // flag.
    User().Type(101, " 6").Type(102, "21").Press(win::IDOK);
    RunWhen();
    EXPECT_FALSE(sunriseStale);
    EXPECT_EQ(gTimeOfDay.day, 21);
}

TEST_F(TimeOfDayTest, CancelWithoutOkChangesNothing) {
    Initialize();
    const TimeOfDayData opening = gTimeOfDay;
    // The typed 3 stays in the control, as no OK hands it over to gTimeOfDay.
    User().Type(101, "3").Press(win::IDCANCEL);
    RunWhen();
    EXPECT_EQ(gTimeOfDay, opening);
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace azelo::testing
