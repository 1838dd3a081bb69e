// The options for planning on position rows and for the table's output:
// --shadow, --surface and --tracker against angles worked out from PyEphem's
// positions, their columns alike in CSV, JSON Lines and text, --no-header and
// --utc, and --output, which writes the whole table or keeps the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "console/option_run.hpp"
#include "console/options.hpp"
#include "files/system_calls.hpp"
#include "program_runner.hpp"
#include "tests/precise/surface_reference.hpp"
#include "text/number_text.hpp"

namespace azelo::console::testing {
namespace {

// Cuts text at each separator and keeps empty parts, so a cell's index stays its column's index.
// std::getline gives nothing for an empty part after a final separator, which the last check makes
// up for: "a,," gives "a", "" and from that check one more "", three parts. An empty text gives no
// parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// The newline that ends a text leaves one empty part in Split, and that one is dropped here. A
// further blank line at the end stays, so the line counts in the tests would notice it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Without a folder the run gets a temporary one of its own, which lives until this function
// returns; a test that looks at files afterwards must pass its own folder. A run that does not end
// is recorded as a failure but does not stop the caller, which then goes on with an empty Outcome.
Outcome RunAzeloWith(std::vector<std::string> arguments, const std::string& folder = "",
                     const RunOptions& options = {}) {
    const TempFolder own;
    const std::optional<Outcome> outcome =
        RunAzelo(folder.empty() ? own.Path() : folder, "", options, Invocation{arguments, {}});
    if (!outcome) ADD_FAILURE() << "Azelo did not end";
    return outcome.value_or(Outcome{});
}

std::string Text(double value) {
    return Fixed(value, 0, 6);
}

// Tolerance 0.001 degrees, and half the last place shown (0.00005).
constexpr double kTolerance = 0.00105;

// The recorded cases at whole minutes, through the program's rows without
// refraction (as PyEphem's positions were recorded).
TEST(AddedColumns, AgreeWithAnglesFromPyEphemPositions) {
    // Counts the cases that really ran, so the test cannot pass by skipping them.
    int checked = 0;
    for (const precise::reference::SurfaceCase& c : precise::reference::kSurfaces) {
        const auto seconds = static_cast<long long>(c.posixSeconds);
        // The clock handed to --from and --to below is HH:MM, so an instant with odd seconds could
        // not be asked for exactly.
        if (seconds % 60 != 0) continue;
        // The operators work from left to right: 131400 seconds leave 45000 in their day, which is
        // minute 750, or "12:30"; the division by 86400 below gives day 1, 1970-01-02. Both
        // truncate toward zero, so this counts on instants from 1970 on.
        const long long minuteOfDay = seconds % 86400 / 60;
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02lld:%02lld", minuteOfDay / 60, minuteOfDay % 60);
        const long long day = seconds / 86400;
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        std::string tracker = Text(c.axis) + "," + Text(c.limit);
        // The ground cover is an optional third part of --tracker; a case with none, marked by a
        // value not above zero, sends the axis and limit alone.
        if (c.groundCover > 0) tracker += "," + Text(c.groundCover);
        // --from and --to are the same minute, so the table has one row. The pole of 1000 is for
        // precision: the same rounding of the shadow's length moves the angle worked back from it
        // a thousand times less than with a pole of 1.
        const Outcome outcome = RunAzeloWith({"--latitude",   Text(c.latitude),
                                              "--longitude",  Text(c.longitude),
                                              "--height",     Text(c.height),
                                              "--zone",       "UTC",
                                              "--date",       iso,
                                              "--from",       clock,
                                              "--to",         clock,
                                              "--refraction", "none",
                                              "--shadow",     "1000",
                                              "--surface",    Text(c.tilt) + "," + Text(c.facing),
                                              "--tracker",    tracker,
                                              "--format",     "csv"});
        ASSERT_EQ(outcome.exitStatus, 0) << outcome.errors;
        const std::vector<std::string> lines = Lines(outcome.screen);
        ASSERT_EQ(lines.size(), 2u) << outcome.screen;
        EXPECT_EQ(lines[0],
                  "local,utc,azimuth,elevation,shadow_length,shadow_azimuth,incidence,"
                  "tracker_angle,tracker_incidence");
        const std::vector<std::string> cells = Split(lines[1], ',');
        // At night the row ends in empty tracker cells, and the ninth is counted because Split
        // keeps the part after a final comma. The cells are read by index below, so a wrong count
        // has to stop the test here.
        ASSERT_EQ(cells.size(), 9u) << lines[1];
        SCOPED_TRACE(lines[1]);
        // Checked by night too: unlike the shadow and tracker columns, the incidence on the fixed
        // surface is given with the sun down.
        EXPECT_NEAR(std::stod(cells[6]), c.incidence, kTolerance);
        // A NaN rotation marks a case without a tracker angle. The two cells joined are empty only
        // if both are, and std::stod would throw on an empty cell.
        if (std::isnan(c.rotation)) {
            EXPECT_EQ(cells[7] + cells[8], "") << "a tracker at night";
        } else {
            EXPECT_NEAR(std::stod(cells[7]), c.rotation, kTolerance);
            EXPECT_NEAR(std::stod(cells[8]), c.trackerIncidence, kTolerance);
        }
        if (c.elevation <= 0) {
            EXPECT_EQ(cells[4] + cells[5], "") << "a shadow at night";
        } else {
            // The pole's top seen from the shadow's end stands at the sun's elevation.
            EXPECT_NEAR(std::atan(1000 / std::stod(cells[4])) * 180 / M_PI, c.elevation,
                        kTolerance);
            // The shadow points away from the sun, so the azimuths differ by 180 degrees, and
            // std::remainder takes out whole turns: a shadow at 10 with the sun at 190 gives -360,
            // which becomes 0.
            const double turned = std::remainder(std::stod(cells[5]) - c.azimuth - 180, 360);
            // Near the zenith a small shift of the sun turns its azimuth a lot, so the difference
            // is scaled to its size on the sky. At elevation 80 the cosine is about 0.174, and
            // 0.005 degrees of azimuth count as 0.0009, within the tolerance.
            EXPECT_NEAR(turned * std::cos(c.elevation * M_PI / 180), 0, kTolerance);
        }
        ++checked;
    }
    EXPECT_GE(checked, 10) << "the cases at whole minutes";
}

// Berlin on midsummer morning, from night to day: the same columns and
// values in CSV and JSON Lines (empty there, null here), "--" in the text form.
TEST(AddedColumns, AreTheSameInEveryForm) {
    // 04:00 to 06:00 in steps of 30 minutes gives five rows. CSV adds a header line for six, JSON
    // Lines adds none, and the text form adds a line on the place and one of column names for
    // seven.
    const std::vector<std::string> place = {
        "--latitude", "52.52",  "--longitude", "13.405", "--zone",    "Europe/Berlin", "--date",
        "2026-06-21", "--from", "04:00",       "--to",   "06:00",     "--step",        "30",
        "--shadow",   "2",      "--surface",   "35,180", "--tracker", "180,60,0.4"};
    // Each run works on a copy of the arguments, so the runs differ in nothing but what is
    // appended.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = place;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunAzeloWith(arguments);
    };
    const std::vector<std::string> csv = Lines(with({"--format", "csv"}).screen);
    const std::vector<std::string> json = Lines(with({"--format", "json"}).screen);
    ASSERT_EQ(csv.size(), 6u);
    ASSERT_EQ(json.size(), 5u);
    const std::vector<std::string> names = Split(csv[0], ',');
    // Both kinds of row must turn up, or the comparison of empty cells with nulls, or of filled
    // ones with numbers, might never have been made for the shadow.
    bool sawNight = false, sawDay = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::vector<std::string> cells = Split(csv[i + 1], ',');
        const nlohmann::json row = nlohmann::json::parse(json[i]);
        // With equal counts, and row.at throwing on a name that is absent, the JSON object can
        // hold no key beyond the CSV columns.
        ASSERT_EQ(row.size(), names.size()) << json[i];
        for (std::size_t k = 0; k < names.size(); ++k) {
            const nlohmann::json& value = row.at(names[k]);
            if (cells[k].empty()) {
                EXPECT_TRUE(value.is_null()) << names[k] << " in " << json[i];
            } else if (value.is_string()) {
                EXPECT_EQ(value.get<std::string>(), cells[k]);
            } else {
                // The same text read as a number: JSON's own printing would drop
                // the trailing zeros the column keeps.
                EXPECT_EQ(value.get<double>(), std::stod(cells[k])) << names[k];
            }
        }
        (cells[4].empty() ? sawNight : sawDay) = true;
    }
    EXPECT_TRUE(sawNight && sawDay) << "rows with and without a shadow";

    const std::vector<std::string> text = Lines(with({}).screen);
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(text[1],
              "date        local  utc    azimuth  elevation  shadow_length  shadow_azimuth  "
              "incidence  tracker_angle  tracker_incidence");
    // The first row, at 04:00 with the sun at -5.33. The incidence of 121.36 is above 90, the sun
    // being behind the surface, and is still shown, while the shadow and tracker have no value.
    EXPECT_EQ(text[2],
              "2026-06-21  04:00  02:00    38.91      -5.33             --              --     "
              "121.36             --                 --");
}

// A value that rounds to zero is shown as zero in every form, never with a
// minus sign: a tracker at a ground coverage ratio of 1 lies flat by a hair
// below zero through the morning, and at the equator the sun stands 0.00005
// degrees below the horizon at 06:04.
TEST(AddedColumns, AValueThatRoundsToZeroHasNoMinusSign) {
    // The run has two rows, and the one at 10:45 is compared. A tracker lying flat sees the sun at
    // its distance from the zenith, 90 - 45.8759 = 44.1241, the incidence expected below.
    const std::string tracker =
        "--latitude 40 --longitude -105 --zone -07:00 --date 2026-03-20 --from 10:30 --to 10:45 "
        "--step 15 --tracker 180,60,1";
    const std::string equator =
        "--latitude 0 --longitude -105 --zone -07:00 --date 2027-07-21 --from 06:04 --to 06:04";
    struct Case {
        std::string arguments;
        const char* line;  // the table's last line
    } const cases[] = {
        {tracker + " --format csv",
         "2026-03-20T10:45:00-07:00,2026-03-20T17:45:00Z,149.6666,45.8759,0.0000,44.1241"},
        {tracker + " --format json",
         R"({"local":"2026-03-20T10:45:00-07:00","utc":"2026-03-20T17:45:00Z","azimuth":149.6666,)"
         R"("elevation":45.8759,"tracker_angle":0.0000,"tracker_incidence":44.1241})"},
        {tracker, "2026-03-20  10:45  17:45   149.67      45.88           0.00              44.12"},
        {equator + " --format csv",
         "2027-07-21T06:04:00-07:00,2027-07-21T13:04:00Z,69.5532,0.0000"},
        {equator + " --format json",
         R"({"local":"2027-07-21T06:04:00-07:00","utc":"2027-07-21T13:04:00Z","azimuth":69.5532,)"
         R"("elevation":0.0000})"},
        {equator, "2027-07-21  06:04  13:04    69.55       0.00"},
    };
    for (const Case& c : cases) {
        // The arguments are cut at single spaces, so a doubled space in a case would become an
        // empty argument.
        const Outcome outcome = RunAzeloWith(Split(c.arguments, ' '));
        ASSERT_EQ(outcome.exitStatus, 0) << c.arguments << ": " << outcome.errors;
        const std::vector<std::string> lines = Lines(outcome.screen);
        ASSERT_FALSE(lines.empty()) << c.arguments;
        // Compared as text, JSON included: once parsed, -0.0 equals 0.0 and the sign this test
        // looks for would be lost.
        EXPECT_EQ(lines.back(), c.line) << c.arguments;
    }
}

TEST(OutputOptions, NoHeaderAndUtc) {
    const std::vector<std::string> place = {
        "--latitude", "52.52",      "--longitude", "13.405", "--zone", "Europe/Berlin",
        "--date",     "2026-06-21", "--from",      "12:00",  "--to",   "12:00"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = place;
        arguments.insert(arguments.end(), more.begin(), more.end());
        // The lambda returns a value, and GoogleTest's ASSERT macros work only where the return
        // type is void, so the status is checked with EXPECT.
        const Outcome outcome = RunAzeloWith(arguments);
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
        return outcome.screen;
    };
    EXPECT_EQ(with({"--format", "csv", "--no-header"}),
              "2026-06-21T12:00:00+02:00,2026-06-21T10:00:00Z,149.3635,58.1560\n");
    // --utc changes the values of the local column, 12:00+02:00 becoming 10:00Z, but not its name,
    // so readers of the CSV find the same columns.
    EXPECT_EQ(with({"--format", "csv", "--utc"}),
              "local,utc,azimuth,elevation\n"
              "2026-06-21T10:00:00Z,2026-06-21T10:00:00Z,149.3635,58.1560\n");
    // In the text form --no-header drops both the line on the place and the column names.
    EXPECT_EQ(with({"--no-header", "--utc"}), "2026-06-21  10:00  10:00   149.36      58.16\n");
    EXPECT_EQ(Lines(with({"--utc"}))[0],
              "Latitude 52.5200 N, longitude 13.4050 E; zone Europe/Berlin (UTC+02:00); precise "
              "model, standard refraction; times in UTC");
    // Events on the UTC clock: the date stays the local date they belong to.
    const Outcome events =
        RunAzeloWith({"--latitude", "52.52", "--longitude", "13.405", "--zone", "Europe/Berlin",
                      "--date", "2026-06-21", "--events", "--utc", "--format", "json"});
    ASSERT_EQ(events.exitStatus, 0) << events.errors;
    // One date gives one object, so the whole screen parses as a single JSON value.
    const nlohmann::json row = nlohmann::json::parse(events.screen);
    EXPECT_EQ(row.at("date"), "2026-06-21");
    // This is 04:43:06 on Berlin's clock, two hours ahead.
    EXPECT_EQ(row.at("sunrise"), "2026-06-21T02:43:06Z");
}

TEST(OutputOptions, AFileGetsTheWholeTable) {
    const TempFolder folder;
    // Sydney's clocks go forward on this date, so the table is taken from a day with a change of
    // offset.
    const std::vector<std::string> table = {
        "--latitude", "-33.87",     "--longitude", "151.21", "--zone",   "Australia/Sydney",
        "--date",     "2026-10-04", "--step",      "20",     "--format", "csv"};
    // The same table printed to the screen serves as the expected content, so no recorded copy has
    // to be kept up to date.
    const Outcome shown = RunAzeloWith(table);
    std::vector<std::string> saved = table;
    saved.insert(saved.end(), {"--output", "sun.csv"});
    // With a file already there, a save that appended to it or left it alone would fail the
    // comparison below.
    WriteFile(folder / "sun.csv", "an older table, longer than nothing at all\n");
    const Outcome outcome = RunAzeloWith(saved, folder.Path());
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
    EXPECT_EQ(outcome.screen, "");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(ReadFile(folder / "sun.csv"), shown.screen);
}

// A save that fails keeps the old file as it was and says so in one line.
TEST(OutputOptions, AFailedSaveKeepsTheOldFile) {
    const std::string old = "the table of yesterday\n";
    {
        // The kernel refuses: another user's read-only file.
        const TempFolder folder;
        // Other users may enter the folder and read in it, but not create or replace files there.
        chmod(folder.Path().c_str(), 0755);
        WriteFile(folder / "sun.csv", old);
        chmod((folder / "sun.csv").c_str(), 0444);
        // Root is not held back by file permissions, so the refusal can be tested only as an
        // ordinary user.
        RunOptions asNobody;
        asNobody.asNobody = true;
        const Outcome outcome =
            RunAzeloWith({"--latitude", "52.52", "--longitude", "13.405", "--zone", "UTC", "--date",
                          "2026-06-21", "--output", "sun.csv"},
                         folder.Path(), asNobody);
        // This status means that the run could not change its user, which must not be taken for
        // the failed save under test.
        ASSERT_NE(outcome.exitStatus, kCannotDropPrivileges) << "could not run as user 65534";
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.errors, "Azelo: --output: sun.csv: cannot open it: Permission denied\n");
        EXPECT_EQ(ReadFile(folder / "sun.csv"), old);
    }
    {
        // The replacement itself fails, after the new table was written whole.
        const TempFolder folder;
        // The full path is needed because this half runs inside the test's own process, whose
        // working folder is not the temporary one.
        const std::string path = folder / "sun.csv";
        WriteFile(path, old);
        const char* argv[] = {"Azelo",  "--latitude", "52.52",     "--longitude", "13.405",
                              "--zone", "UTC",        "--date",    "2026-06-21",  "--format",
                              "csv",    "--output",   path.c_str()};
        const CommandLine commandLine = ParseCommandLine(std::size(argv), argv);
        ASSERT_TRUE(std::holds_alternative<Options>(commandLine));
        // The hook acts in this process and would not reach a separately started program, hence
        // the direct call below. It stays in force until the end of this block.
        const files::sys::ScopedFaultHook hook(
            [](files::sys::Call call) -> std::optional<files::sys::Fault> {
                // EIO is the error whose text, "Input/output error", the message must end with.
                if (call == files::sys::Call::Rename || call == files::sys::Call::Write)
                    return files::sys::Fault{-1, EIO};
                return std::nullopt;
            });
        ::testing::internal::CaptureStderr();
        // The qualified name is needed: in this namespace plain RunOptions is the type used for
        // asNobody above.
        const int status = console::RunOptions(std::get<Options>(commandLine), STDOUT_FILENO);
        // Fetching the text also ends the capture, so it comes before the checks, whose own
        // messages would otherwise go astray.
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // The message is checked at both ends, leaving open which step it says could not be done.
        EXPECT_TRUE(errors.starts_with("Azelo: --output: " + path + ": cannot ")) << errors;
        EXPECT_TRUE(errors.ends_with(": Input/output error\n")) << errors;
        EXPECT_EQ(ReadFile(path), old);
    }
}

}  // namespace
}  // namespace azelo::console::testing
