// Run: the table it appends, its nudges and derived zone, its step count and
// the worksheet's row limit.
#include <string>
#include <vector>

#include "tests/windowed/app/app_fixture.hpp"

namespace azelo::testing {
namespace {

// The columns of a worksheet row are 7, 7, 10, 10 and 10 characters wide. Comparisons of whole
// rows depend on these widths.
const std::string kBlank7(7, ' ');
const std::string kBlank10(10, ' ');
// Starts at the first "|" because the row number in front of it differs from row to row; a test
// puts the number there itself, as in "3" + kBlankRow.
const std::string kBlankRow =
    "|" + kBlank7 + "|" + kBlank7 + "|" + kBlank10 + "|" + kBlank10 + "|" + kBlank10;
const std::string kHeading1 = "|  Local| Global|     Solar|     Solar|  Observer";
const std::string kHeading2 = "|   time|   time|   Azimuth| Elevation|Parameters";

class RunTest : public AppTest {
  protected:
    // Hours are whole hours of the clock and the increment is in minutes. Month and day keep their
    // defaults, which is why the side column still shows 21 Jun.
    void SetHours(std::int16_t start, std::int16_t stop, std::int16_t increment) {
        gTimeOfDay.startHour = start;
        gTimeOfDay.stopHour = stop;
        gTimeOfDay.increment = increment;
    }
    // Rows whose local-time field holds the first heading.
    std::vector<int> HeadingRows() {
        std::vector<int> rows;
        Main().Lines().ForEach([&](const WorksheetLine& line) {
            if (line.LocalTime == "  Local") rows.push_back(line.Number);
        });
        return rows;
    }
    // Counts by exclusion: a line is data unless its local time field is blank or holds one of the
    // two heading texts. A new kind of heading line would have to be excluded here too.
    int DataLines() {
        int count = 0;
        Main().Lines().ForEach([&](const WorksheetLine& line) {
            if (line.LocalTime != kBlank7 && line.LocalTime != "  Local" &&
                line.LocalTime != "   time")
                ++count;
        });
        return count;
    }
};

// The 19 lines are two headings, a blank line, 15 hourly steps from 6:00 to 20:00 and a closing
// blank line.
TEST_F(RunTest, DefaultsGiveTheNineteenLineTable) {
    Start();
    const int invalidatedBefore = headless::InvalidateCount(Main());
    Command(401);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(LineCount, 19);
    EXPECT_TRUE(Main().DataChanged);
    EXPECT_GT(headless::InvalidateCount(Main()), invalidatedBefore);
    // Row numbers count from 1, as shown in the worksheet. Global time is local time plus 7 hours,
    // wrapped at midnight: 17:00 gives 24, shown as 0, and 20:00 gives 27, shown as 300. The last
    // step lies below the horizon and is still listed. Date, latitude and longitude take the first
    // three data lines; the side column is blank after that.
    const struct {
        std::size_t row;
        std::string text;
    } expected[] = {
        {1, "1" + kHeading1},
        {2, "2" + kHeading2},
        {3, "3" + kBlankRow},
        {4, "4|    600|   1300|        69|        11|    21 Jun"},
        {5, "5|    700|   1400|        76|        23|   32.32 N"},
        {6, "6|    800|   1500|        83|        35|  106.78 W"},
        {7, "7|    900|   1600|        90|        48|          "},
        {10, "10|   1200|   1900|       168|        81|          "},
        {15, "15|   1700|      0|       282|        26|          "},
        {18, "18|   2000|    300|       305|        -9|          "},
        {19, "19" + kBlankRow},
    };
    for (const auto& [row, text] : expected) EXPECT_EQ(rows[row - 1], text) << "row " << row;
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Ten-minute steps over 14 hours give 84 + 1 = 85 data lines, or five blocks of 17. A block takes
// 3 heading rows, 17 data rows and a blank one, 21 in all, so headings fall on rows 1, 22, 43, 64
// and 85 and the table ends at 105.
TEST_F(RunTest, HeadingsRepeatEverySeventeenDataLines) {
    Start();
    // A row is 16 pixels high, so 160 pixels show ten. The scroll position expected at the end,
    // 105 - 10 - 1 = 94, rests on this size, so it must be set before the run.
    headless::SetClientSize(Main(), 640, 160);  // ten rows in view
    SetHours(6, 20, 10);
    Command(401);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 105u);
    EXPECT_EQ(DataLines(), 85);
    EXPECT_EQ(HeadingRows(), (std::vector<int>{1, 22, 43, 64, 85}));
    EXPECT_EQ(rows[19].substr(0, 19), "20|    840|   1540|");  // the 17th data line
    EXPECT_EQ(rows[20], "21" + kBlankRow);
    // The first data line of the second block goes on 10 minutes after the 17th line, and the side
    // column starts again with the date.
    EXPECT_EQ(rows[24].substr(0, 19), "25|    850|   1550|");
    EXPECT_EQ(rows[24].substr(rows[24].size() - 11), "|    21 Jun");
    EXPECT_EQ(rows[25].substr(rows[25].size() - 11), "|   32.32 N");
    EXPECT_EQ(rows[26].substr(rows[26].size() - 11), "|  106.78 W");
    EXPECT_EQ(rows[104], "105" + kBlankRow);
    // The view ends with the new table.
    EXPECT_EQ(Main().GetScroller()->YPos, 105 - 10 - 1);
    EXPECT_EQ(Main().GetScroller()->XPos, 0);
}

TEST_F(RunTest, ASecondRunAppendsBelowTheFirst) {
    Start();
    Command(401);
    Command(401);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 38u);
    EXPECT_EQ(rows[19], "20" + kHeading1);
    // Row 23 is row 4 of the first table moved down by 19: numbering goes on while the times start
    // over.
    EXPECT_EQ(rows[22], "23|    600|   1300|        69|        11|    21 Jun");
}

TEST_F(RunTest, AFullWorksheetStopsTheRun) {
    Start();
    for (int run = 0; run < 10; ++run) Command(401);
    // Ten tables of 19 rows leave room for 10 more. The eleventh run fills them with its 3 heading
    // rows and 7 data lines, 6:00 to 12:00, and is then refused.
    ASSERT_EQ(LineCount, 190);
    User().Answer(win::IDOK);
    Command(401);
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 200u);
    EXPECT_EQ(rows[190], "191" + kHeading1);
    EXPECT_EQ(rows[199].substr(0, 20), "200|   1200|   1900|");  // the 7th data line
    // One more than the rows stored, since the refused line has still taken a number.
    EXPECT_EQ(LineCount, 201);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const auto& full = headless::MessageBoxes()[0];
    EXPECT_EQ(full.text, "Scroll Window Full!");
    EXPECT_EQ(full.caption, "* Oops !*");
    EXPECT_EQ(full.flags, win::MB_OK);
    EXPECT_EQ(full.owner, Main().Handle());

    // Each further Run still appends its headings, after the row the refused line took.
    User().Answer(win::IDOK);
    Command(401);
    rows = Rows();
    ASSERT_EQ(rows.size(), 203u);
    EXPECT_EQ(rows[200], "202" + kHeading1);
    // Headings take 202 to 204 and the refused data line takes 205. Number 201 never appears as a
    // row, so from here on the row count and LineCount differ by two.
    EXPECT_EQ(LineCount, 205);
    EXPECT_EQ(headless::MessageBoxes().size(), 2u);
}

// A coordinate closer to zero than 0.0001 is set to +0.0001, whichever side it came from; exactly
// 0.0001 or -0.0001 stays as it is. Longitude is handled first, so with both at zero the east
// message comes before the north one.
TEST_F(RunTest, ObserversNearZeroAreMovedOffIt) {
    const std::string east = "we are moving you a few feet to the east!";
    const std::string north = "we are moving you a few feet to the north!";
    const struct {
        double latitude, longitude;
        std::vector<std::string> messages;
        double latitudeAfter, longitudeAfter;
        std::string latitudeColumn;
    } cases[] = {
        {0, -106.78, {north}, 0.0001, -106.78, "    0.00 N"},
        {-0.00005, -106.78, {north}, 0.0001, -106.78, "    0.00 N"},
        {32.32, 0, {east}, 32.32, 0.0001, "   32.32 N"},
        {0, 0, {east, north}, 0.0001, 0.0001, "    0.00 N"},
        {0.0001, -0.0001, {}, 0.0001, -0.0001, "    0.00 N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.latitude << ", " << c.longitude);
        app_.reset();
        headless::Reset();
        Start();
        gObserver.latitude = c.latitude;
        gObserver.longitude = c.longitude;
        // One OK for each expected message, queued ahead of the run that shows them.
        for (std::size_t i = 0; i < c.messages.size(); ++i) User().Answer(win::IDOK);
        Command(401);
        std::vector<std::string> shown;
        for (const auto& box : headless::MessageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "Avoiding divisions by zero!");
            EXPECT_EQ(box.flags, win::MB_OK);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(gObserver.latitude, c.latitudeAfter);
        EXPECT_EQ(gObserver.longitude, c.longitudeAfter);
        EXPECT_EQ(gObserver.latDegText, "32");  // the text forms stay
        EXPECT_EQ(Rows()[4].substr(Rows()[4].size() - 10), c.latitudeColumn);
    }
}

// Zones -25 and -30 count as missing and are replaced, while -11 is kept although the longitude
// would give -7. An hour is 15 degrees. East longitudes expect one more than the whole fifteens, 1
// for 2.35 and 3 for 30, but 180 expects 12.
TEST_F(RunTest, AMissingTimeZoneIsDerivedFromTheLongitude) {
    const struct {
        double longitude, zone, derived;
    } cases[] = {
        {-106.78, -25, -7}, {2.35, -25, 1},      {30, -25, 3}, {180, -25, 12},
        {-106.78, -30, -7}, {-106.78, -11, -11}, {0, -25, 1},  // nudged east first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.longitude << " zone " << c.zone);
        app_.reset();
        headless::Reset();
        Start();
        gObserver.longitude = c.longitude;
        gObserver.timeZone = c.zone;
        if (c.longitude == 0) User().Answer(win::IDOK);
        Command(401);
        EXPECT_EQ(gObserver.timeZone, c.derived);
        EXPECT_EQ(gObserver.timeZoneText, "-7");
    }
}

// The count is the span divided by the increment, plus one, rounded, with a minimum of three. For
// 6 to 20 by 50 minutes that is 840 / 50 + 1 = 17.8, so 18 lines, and the last is 17 * 50 minutes
// after 6:00, at 20:10. Backward spans and negative increments fall to the minimum but still step
// by the increment as given, so -60 ends at 4:00.
TEST_F(RunTest, StepCountIsRoundedAndAtLeastThree) {
    const struct {
        std::int16_t start, stop, increment;
        int dataLines;
        std::string lastLocalTime;
    } cases[] = {
        {10, 10, 60, 3, "   1200"},  // stop equal to start: the later lines lie after it
        {6, 7, 60, 3, "    800"},
        {6, 20, 50, 18, "   2010"},  // half an increment past the stop hour
        {20, 6, 60, 3, "   2200"},
        {6, 20, -60, 3, "    400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.stop << " by " << c.increment);
        app_.reset();
        headless::Reset();
        Start();
        SetHours(c.start, c.stop, c.increment);
        Command(401);
        EXPECT_EQ(DataLines(), c.dataLines);
        const std::vector<std::string> rows = Rows();
        ASSERT_GE(rows.size(), 2u);
        // The table closes with a blank row, so its last data line is the second from the end.
        const std::string& last = rows[rows.size() - 2];
        EXPECT_EQ(last.substr(last.find('|') + 1, 7), c.lastLocalTime);
    }
}

// The span is 60,000 hours, or 3,600,001 steps of a minute. Cut to a signed 16-bit number that
// would be -4479 and end as the three-line minimum, so a full worksheet shows that the count was
// kept whole.
TEST_F(RunTest, AStepCountBeyondSixteenBitsFillsTheWorksheet) {
    Start();
    SetHours(-30000, 30000, 1);
    User().Answer(win::IDOK);
    Command(401);
    EXPECT_EQ(Rows().size(), 200u);
    EXPECT_EQ(LineCount, 201);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "Scroll Window Full!");
}

// With zone 1, global time is local time less one hour. Midnight gives -1, which must wrap to 2300
// and not be shown as a negative time.
TEST_F(RunTest, StartBeforeTheZoneGivesTheGmtOfThePreviousDay) {
    Start();
    gObserver.longitude = 15;
    gObserver.timeZone = 1;
    SetHours(0, 2, 60);
    Command(401);
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows[3].substr(0, 18), "4|      0|   2300|");
    EXPECT_EQ(rows[4].substr(0, 18), "5|    100|      0|");
    EXPECT_EQ(rows[5].substr(0, 18), "6|    200|    100|");
}

TEST_F(RunTest, AZeroIncrementIsRefusedAndChangesNothing) {
    Start();
    // Latitude zero would normally be nudged with a message of its own. It is set here to show
    // that the increment is checked first: the latitude stays zero and one message appears.
    gObserver.latitude = 0;
    gTimeOfDay.increment = 0;
    User().Answer(win::IDOK);
    Command(401);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(LineCount, 0);
    EXPECT_FALSE(Main().DataChanged);
    EXPECT_EQ(gObserver.latitude, 0);  // not even nudged
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, "Zero Increment not allowed!");
    EXPECT_EQ(headless::MessageBoxes()[0].caption, " error !");
    EXPECT_EQ(headless::MessageBoxes()[0].flags, win::MB_OK);
}

TEST_F(RunTest, AMonthOutsideTheCalendarNamesNoMonth) {
    Start();
    gTimeOfDay.month = 13;
    Command(401);
    EXPECT_EQ(Rows()[3].substr(Rows()[3].size() - 10), "    21 ???");
}

}  // namespace
}  // namespace azelo::testing
