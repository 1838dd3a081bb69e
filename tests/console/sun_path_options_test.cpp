// The sun path diagram from the console: --sunpath's table in the three
// forms, --chart's file (and nothing on standard output), and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_files.hpp"
#include "chart/save_chart.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

// The June date matters here only for its year: the tables expected below begin at 2026-01-21 and
// run over all twelve months.
constexpr const char* kBerlin =
    "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin --date 2026-06-21";

// Cuts text the way std::getline does. A separator at the very end adds no empty part, so "a\nb\n"
// gives two lines, not three, while "a,,b" keeps its empty middle field. Empty text gives no parts
// at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// Holds everything but the arguments and the folder the same for each run, so a difference between
// two outcomes comes from the options under test.
Outcome RunIn(const TempFolder& folder, const std::string& arguments) {
    return RunWithArguments(arguments, "UTC", {}, folder.Path());
}

// The cases need a build that draws charts, because without one --chart is refused with a
// different message. The sizes test the edges of the range: 0x600 is one below the smallest width,
// 5001x600 one above the largest, and 800 has no height. In the last case 2028-02-29 is a real
// leap day, so only the classic model's calendar can be the reason to refuse it.
TEST(SunPathOptions, RefusalsNameTheirOption) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    const std::string place = "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin";
    struct Case {
        std::string arguments;
        const char* message;
    } const cases[] = {
        {place + " --chart sun.gif", "--chart: 'sun.gif' does not end in .svg, .pdf or .png"},
        {place + " --chart", "--chart: needs a value"},
        {place + " --sunpath --projection cartesian", "--projection: used only with --chart"},
        {place + " --chart a.svg --projection polar",
         "--projection: 'polar' is not stereographic, equidistant or cartesian"},
        {place + " --hours solar", "--hours: used only with --sunpath or --chart"},
        {place + " --sunpath --hours apparent", "--hours: 'apparent' is not standard or solar"},
        {place + " --sunpath --chart-size 800x600", "--chart-size: used only with --chart"},
        {place + " --chart a.png --chart-size 800",
         "--chart-size: '800' is not a size "
         "WIDTHxHEIGHT, 1 to 5000 each"},
        {place + " --chart a.png --chart-size 0x600",
         "--chart-size: '0x600' is not a size WIDTHxHEIGHT, 1 to 5000 each"},
        {place + " --chart a.png --chart-size 5001x600",
         "--chart-size: '5001x600' is not a size WIDTHxHEIGHT, 1 to 5000 each"},
        {place + " --sunpath --events",
         "--events: not used with --sunpath, which gives the whole year"},
        {place + " --chart a.svg --step 10",
         "--step: not used with --chart, which draws the whole year"},
        {place + " --sunpath --days 2",
         "--days: not used with --sunpath, which gives the whole year"},
        {place + " --sunpath --sunpath", "--sunpath: given more than once"},
        {"--latitude 52.52 --longitude 13.405 --model classic --date 2028-02-29 --sunpath",
         "--date: 2028-02-29 is 29 February, which the classic model's calendar does not have"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that a file left by one cannot make the emptiness check
        // fail for the next.
        const TempFolder folder;
        const Outcome outcome = RunIn(folder, c.arguments);
        EXPECT_EQ(outcome.exitStatus, 2) << c.arguments;
        // The whole error text is compared, so a second message, a usage text or a missing line
        // end fails too.
        EXPECT_EQ(outcome.errors, std::string("Azelo: ") + c.message + "\n") << c.arguments;
        EXPECT_EQ(outcome.screen, "") << c.arguments;
        // Catches a run that creates its chart file first and finds the bad option afterwards.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << c.arguments;
    }
}

// The CSV form is checked row by row. The JSON and text forms are then compared with it by row
// count or by their first row, which must show the same instant, 08:05:40 local on 21 January.
TEST(SunPathOptions, TableHoldsEveryCurveInEachForm) {
    const TempFolder folder;
    const Outcome csv = RunIn(folder, std::string(kBerlin) + " --sunpath --format csv");
    ASSERT_EQ(csv.exitStatus, 0) << csv.errors;
    const std::vector<std::string> lines = Split(csv.screen, '\n');
    // An ASSERT, because the lines are indexed right after it.
    ASSERT_GT(lines.size(), 1000u);
    EXPECT_EQ(lines[0], "curve,date,local,utc,azimuth,elevation");
    // The first row is the sunrise end of the January curve: elevation 0.0000 in the south-east.
    // 08:05:40 at +01:00 is 07:05:40 in UTC.
    EXPECT_EQ(lines[1],
              "date:2026-01-21,2026-01-21,2026-01-21T08:05:40+01:00,"
              "2026-01-21T07:05:40Z,123.0862,0.0000");
    std::set<std::string> curves;
    // Starts at 1 to pass over the header.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], ',');
        // Split drops an empty last field, so a row without its elevation counts five fields and
        // stops here, before fields[5] is read.
        ASSERT_EQ(fields.size(), 6u) << lines[i];
        curves.insert(fields[0]);
        // The curves hold only the part of the path at or above the horizon.
        EXPECT_GE(std::stod(fields[5]), 0) << lines[i];
        if (fields[0].starts_with("hour:")) {
            // Standard time: the hour line's whole hour on the clock without summer time.
            const int hour = std::stoi(fields[0].substr(5));
            // Characters 11 and 12 of 2026-01-21T07:05:40Z are the hour. Berlin's standard time is
            // UTC+1, so hour:12 must lie at 11 UTC in June as well as in January. Adding 23 rather
            // than taking 1 away keeps the result in range: hour 0 gives 23, not -1.
            EXPECT_EQ(std::stoi(fields[3].substr(11, 2)), (hour + 23) % 24) << lines[i];
            // The six characters after the hour are the minutes and seconds with their colons,
            // which must be zero at a whole hour.
            EXPECT_EQ(fields[3].substr(13, 6), ":00:00") << lines[i];
        }
    }
    // One curve for the 21st of each month, with the month padded to two digits: 1 becomes
    // date:2026-01-21.
    for (int month = 1; month <= 12; ++month) {
        EXPECT_TRUE(curves.count("date:2026-" + std::string(month < 10 ? "0" : "") +
                                 std::to_string(month) + "-21"))
            << month;
    }
    EXPECT_TRUE(curves.count("hour:12"));
    // At Berlin's latitude the sun is below the horizon at midnight all year, so that hour line
    // has no points and must not appear.
    EXPECT_FALSE(curves.count("hour:00"));

    // JSON Lines: the CSV's fields under its header's names.
    const Outcome json = RunIn(folder, std::string(kBerlin) + " --sunpath --format json");
    ASSERT_EQ(json.exitStatus, 0) << json.errors;
    const std::vector<std::string> objects = Split(json.screen, '\n');
    // One object fewer than the CSV has lines, since JSON Lines has no header.
    ASSERT_EQ(objects.size(), lines.size() - 1);
    const nlohmann::json first = nlohmann::json::parse(objects[0]);
    EXPECT_EQ(first["curve"], "date:2026-01-21");
    EXPECT_EQ(first["local"], "2026-01-21T08:05:40+01:00");
    // Compared with a number: an azimuth written as a quoted string would not be equal.
    EXPECT_EQ(first["azimuth"], 123.0862);

    // The text form: a heading that names the year and the hours, then aligned rows.
    const Outcome text = RunIn(folder, std::string(kBerlin) + " --sunpath --hours solar");
    ASSERT_EQ(text.exitStatus, 0) << text.errors;
    const std::vector<std::string> rows = Split(text.screen, '\n');
    // The heading gives UTC+01:00 although the date is in June, when Berlin's clocks are at
    // +02:00: the offset is the standard one.
    EXPECT_EQ(rows[0],
              "Latitude 52.5200 N, longitude 13.4050 E; zone Europe/Berlin (UTC+01:00); precise "
              "model, standard refraction; sun path of 2026, hours in apparent solar time");
    EXPECT_EQ(rows[1], "curve            date        local     utc       azimuth  elevation");
    // The same instant as the CSV's first row, with the azimuth rounded from 123.0862 to 123.09
    // and the times cut to the clock.
    EXPECT_EQ(rows[2], "date:2026-01-21  2026-01-21  08:05:40  07:05:40   123.09       0.00");
}

TEST(SunPathOptions, ChartAloneWritesOnlyTheFile) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    const TempFolder folder;
    const std::string file = folder / "sun.png";
    const Outcome outcome =
        RunIn(folder, std::string(kBerlin) + " --chart " + file + " --chart-size 640x480");
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.errors;
    EXPECT_EQ(outcome.screen, "");
    EXPECT_EQ(outcome.errors, "");
    const std::optional<std::string> png = ReadFile(file);
    ASSERT_TRUE(png.has_value());
    // The last header byte read below is at offset 23, so more than 24 bytes keeps all the
    // indexing in range.
    ASSERT_GT(png->size(), 24u);
    // Starts at 1 because byte 0 of a PNG is not a letter.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    // The header's width and height, big-endian.
    const auto word = [&](std::size_t at) {
        // Each byte goes through unsigned char before it is shifted. 640 is the bytes 00 00 02 80,
        // and where char is signed the 80 would become -128 and set all the upper bits.
        return (static_cast<unsigned char>((*png)[at]) << 24) |
               (static_cast<unsigned char>((*png)[at + 1]) << 16) |
               (static_cast<unsigned char>((*png)[at + 2]) << 8) |
               static_cast<unsigned char>((*png)[at + 3]);
    };
    // The width follows the 8-byte signature and the first chunk's 4-byte length and 4-byte type,
    // hence offset 16; the height is the next four bytes.
    EXPECT_EQ(word(16), 640u);
    EXPECT_EQ(word(20), 480u);

    // With --sunpath both come, on the classic model too.
    const std::string svg = folder / "sun.svg";
    const Outcome both = RunIn(folder,
                               "--latitude 32.32 --longitude -106.78 --model classic "
                               "--date 2026-06-21 --sunpath --format csv --chart " +
                                   svg);
    ASSERT_EQ(both.exitStatus, 0) << both.errors;
    // The table must begin with its header, so nothing about the chart may be printed ahead of it.
    EXPECT_TRUE(both.screen.starts_with("curve,date,local,utc,azimuth,elevation\n"));
    // No --zone is given in this run, yet the rows carry an offset: 06:00 at -07:00 is 13:00 in
    // UTC.
    EXPECT_NE(both.screen.find(",2026-06-21T06:00:00-07:00,2026-06-21T13:00:00Z,"),
              std::string::npos);
    const std::optional<std::string> drawn = ReadFile(svg);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NE(drawn->find("<svg"), std::string::npos);
}

TEST(SunPathOptions, ChartDrawsTheHorizonFile) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    const TempFolder folder;
    WriteFile(folder / "skyline.txt", "# azimuth elevation\n0 20\n90 2\n180 2\n270 2\n");
    WriteFile(folder / "bad.txt", "0 20\n90\n");
    const std::string chart = folder / "sun.svg";
    const Outcome bad = RunIn(
        folder, std::string(kBerlin) + " --chart " + chart + " --horizon " + (folder / "bad.txt"));
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_EQ(bad.errors, "Azelo: --horizon: " + (folder / "bad.txt") +
                              ", line 2: needs an azimuth and an elevation\n");
    // Must be checked before the good run, which writes to this same path.
    EXPECT_FALSE(std::filesystem::exists(chart));
    const Outcome good = RunIn(folder, std::string(kBerlin) + " --chart " + chart + " --horizon " +
                                           (folder / "skyline.txt"));
    ASSERT_EQ(good.exitStatus, 0) << good.errors;
    // The legend names the profile only when there is one.
    const Outcome level =
        RunIn(folder, std::string(kBerlin) + " --chart " + (folder / "level.svg"));
    ASSERT_EQ(level.exitStatus, 0) << level.errors;
    // The two runs differ only in --horizon, so the larger file shows that the profile added
    // something to the drawing.
    EXPECT_GT(ReadFile(chart)->size(), ReadFile(folder / "level.svg")->size());
}

TEST(SunPathOptions, AChartThatCannotBeSavedIsStatusOneAndKeepsTheOldFile) {
    if (!chart::CanDrawCharts()) GTEST_SKIP() << "this build draws no charts";
    const TempFolder folder;
    // The options are valid and the folder "no" is missing, so this is a failed run with status 1,
    // not a refusal with status 2. --sunpath is given as well to show that the table is not
    // printed when the chart fails.
    const Outcome missing =
        RunIn(folder, std::string(kBerlin) + " --sunpath --chart " + (folder / "no/sun.pdf"));
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.errors, "Azelo: --chart: " + (folder / "no/sun.pdf") +
                                  ": cannot create it: No such file or directory\n");
    EXPECT_EQ(missing.screen, "");

    // A folder in the file's place: refused, and the folder stays as it was.
    std::filesystem::create_directory(folder / "sun.svg");
    const Outcome intoFolder =
        RunIn(folder, std::string(kBerlin) + " --chart " + (folder / "sun.svg"));
    EXPECT_EQ(intoFolder.exitStatus, 1);
    // Only the start of the message is fixed here; the reason after it is left open.
    EXPECT_TRUE(intoFolder.errors.starts_with("Azelo: --chart: ")) << intoFolder.errors;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sun.svg"));
}

// Runs exactly where the tests above skip. The arguments are otherwise valid, so the missing
// drawing support is the only ground for the refusal.
TEST(SunPathOptions, WithoutCairoTheChartIsRefused) {
    if (chart::CanDrawCharts()) GTEST_SKIP() << "this build draws charts";
    const TempFolder folder;
    const Outcome outcome = RunIn(folder, std::string(kBerlin) + " --chart sun.png");
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.errors,
              "Azelo: --chart: this Azelo was built without cairo and draws no charts\n");
}

}  // namespace
}  // namespace azelo::console::testing
