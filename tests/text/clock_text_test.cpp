// Dates and clock texts: the day count against known dates across the model's
// years, readings before 1970, and each text form at its edges.
#include "text/clock_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/shown_text.hpp"

namespace azelo {
namespace {

// Day 0 is 1970-01-01, so earlier dates count below zero. The 2100 rows pin the century rule: 1970
// to 2099 holds 32 leap days, which puts 2100-01-01 at 47482, and 59 more days reach March 1 at
// 47541. A leap day in 2100 would make it 47542.
TEST(ClockText, DaysAndDatesConvertBothWays) {
    struct Case {
        CivilDate date;
        std::int64_t days;
    } const cases[] = {
        {{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},  {{1900, 1, 1}, -25567},
        {{2000, 2, 29}, 11016}, {{2100, 3, 1}, 47541}, {{2100, 12, 31}, 47846},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysOf(c.date), c.days) << IsoDate(c.date);
        const CivilDate back = CivilOf(c.days);
        EXPECT_EQ(IsoDate(back), IsoDate(c.date)) << c.days;
    }
}

std::string IsoLocal(std::int64_t utcSeconds, int offsetSeconds) {
    char text[kMostClockText];
    return {text, PutIsoLocal(text, utcSeconds, offsetSeconds)};
}

TEST(ClockText, EachFormAtItsEdges) {
    struct Case {
        std::string text;
        const char* expected;
    } const cases[] = {
        {IsoLocal(1782021600, 7200), "2026-06-21T08:00:00+02:00"},
        {IsoLocal(-1, -16200), "1969-12-31T19:29:59-04:30"},
        {IsoLocal(0, 1172), "1970-01-01T00:19:32+00:19:32"},
        {IsoUtc(-2208988800), "1900-01-01T00:00:00Z"},
        {ClockText(-60, false), "23:59"},
        {ClockText(86399, true), "23:59:59"},
        {SpanText(86400), "24:00:00"},
        {SpanText(360000 + 61), "100:01:01"},
        {OffsetText(0), "+00:00"},
        {OffsetText(-1800), "-00:30"},
        {OffsetText(20700), "+05:45"},
        {std::to_string(Hhmm(13, 5)), "1305"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// A run of rows shares its dates and offset; the texts are those of each row
// alone, also where the dates alternate, the offset changes or time runs back.
TEST(ClockText, ARunOfReadingsKeepsEachRowsText) {
    struct Row {
        std::int64_t utcSeconds;
        int offsetSeconds;
    };
    std::vector<Row> rows;
    for (std::int64_t t = 1772841600; t < 1772841600 + 3 * 86400; t += 7 * 60 + 1)
        rows.push_back({t, t < 1772971200 ? -18000 : -14400});
    rows.push_back({-2208988800, 1172});
    rows.push_back({-1, 1172});
    rows.push_back({1772841600, -18000});
    rows.push_back({0, 0});
    ClockTexts texts;
    for (const Row& row : rows) {
        char kept[kMostClockText], alone[kMostClockText];
        const auto same = [&](char* keptEnd, char* aloneEnd) {
            return std::string(kept, keptEnd) == std::string(alone, aloneEnd);
        };
        const std::int64_t local = row.utcSeconds + row.offsetSeconds;
        EXPECT_TRUE(same(texts.PutIsoLocal(kept, row.utcSeconds, row.offsetSeconds),
                         PutIsoLocal(alone, row.utcSeconds, row.offsetSeconds)))
            << row.utcSeconds;
        EXPECT_TRUE(same(texts.PutIsoUtc(kept, row.utcSeconds), PutIsoUtc(alone, row.utcSeconds)))
            << row.utcSeconds;
        EXPECT_TRUE(same(texts.PutIsoDate(kept, local), PutIsoDate(alone, ReadingOf(local).date)))
            << row.utcSeconds;
        const ClockReading a = texts.ReadingOf(local), b = ReadingOf(local);
        EXPECT_EQ(IsoDate(a.date) + ClockText(a.hour * 3600 + a.minute * 60 + a.second, true),
                  IsoDate(b.date) + ClockText(b.hour * 3600 + b.minute * 60 + b.second, true));
    }
}

// An event is shown at its nearest second, but never on the next date.
TEST(ClockText, AnEventStaysOnItsDate) {
    const CivilDate date{2026, 6, 21};
    const std::int64_t midnightAfter = 86400 * (DaysOf(date) + 1);
    struct Case {
        double utcSeconds;
        int offsetSeconds;
        std::int64_t shown;
    } const cases[] = {
        {midnightAfter - 0.6, 0, midnightAfter - 1},
        {midnightAfter - 0.5, 0, midnightAfter - 1},  // would round to 00:00:00
        {midnightAfter - 7200 - 0.2, 7200, midnightAfter - 7200 - 1},
        {midnightAfter - 7200 - 1.5, 7200, midnightAfter - 7200 - 1},
        {midnightAfter - 43200.5, 0, midnightAfter - 43200},  // halves go up
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventSecond(c.utcSeconds, c.offsetSeconds, date), c.shown) << c.utcSeconds;
}

// The limit counts characters, not bytes: three two-byte letters cut at 2 keep four bytes and gain
// the dots.
TEST(ShownText, KeepsOneLineAndWholeCharacters) {
    struct Case {
        std::string text;
        const char* expected;
    } const cases[] = {
        {ShownCut("a\tb\x7f", 10), "a?b?"},
        {ShownCut("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9..."},
        // A stray continuation byte, a sequence cut short, a C1 control, a surrogate.
        {ShownCut("\x80x\xe2\x82", 10), "?x??"},
        {ShownCut("\xc2\x9b\xed\xa0\x80", 10), "????"},
        {WithoutControls("a\nb\xc3\xa9"), "a?b\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

}  // namespace
}  // namespace azelo
