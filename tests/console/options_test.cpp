// The console program driven by options: every refusal's message and status,
// the three output forms of both models against golden files, daylight-saving
// days north and south, polar days and nights, and the classic model's rows
// against the dialogue's own table.
#include "console/options.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_files.hpp"
#include "chart/save_chart.hpp"
#include "precise/precise.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

// std::getline drops the newline and treats the last one as an end, not as the start of another
// line, so "a\nb\n" gives two entries and an empty text gives none. The tests below rely on that
// when they compare size() with a number of rows plus headings.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs Azelo with the blank-separated arguments, no input and TZ fixed, so
// that no result depends on the machine's zone.
Outcome RunWith(const std::string& arguments, const RunOptions& options = {},
                const char* tz = "America/Denver") {
    // The string is cut into arguments at blanks, so a value that itself holds a blank or a
    // control character cannot be passed this way. Tests that need such a value, or another
    // environment variable than TZ, call RunAzelo with an Invocation instead.
    return RunWithArguments(arguments, tz, options);
}

// A plain pointer cannot be joined to a literal with +, which is why the uses below wrap it in
// std::string before adding options. Its longitude divided by 15 degrees an hour is -7.12, so the
// classic model's own zone for this place is -07:00.
constexpr const char* kPlace = "--latitude 32.3 --longitude -106.8";

// For options that take a number, a value that cannot be read as one is quoted in the message, as
// 'north' is, while one that is merely out of range stands bare. 1e400 is too large for a double
// but still counts as a number, so it gets the range message. Rows with two options in conflict
// also fix which of the two is blamed.
TEST(OptionErrors, EachNamesItsOptionOnOneLineWithStatusTwo) {
    struct Case {
        std::string arguments;
        const char* message;
    } const cases[] = {
        {"--latitude 95 --longitude 0", "--latitude: 95 is not between -90 and 90"},
        {"--latitude north --longitude 0",
         "--latitude: 'north' is not a number of degrees, -90 to 90"},
        {"--latitude 1e400 --longitude 0", "--latitude: 1e400 is not between -90 and 90"},
        {"--latitude 0 --longitude -180.5", "--longitude: -180.5 is not between -180 and 180"},
        {"--longitude 0", "--latitude: missing; give decimal degrees, -90 to 90, north positive"},
        {"--latitude 0", "--longitude: missing; give decimal degrees, -180 to 180, east positive"},
        {"--longitude 0 --latitude", "--latitude: needs a value"},
        {std::string(kPlace) + " --latitude 3", "--latitude: given more than once"},
        {std::string(kPlace) + " --bogus",
         "--bogus: unknown option; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... "
         "(Azelo --help)"},
        {std::string(kPlace) + " --format=csv extra",
         "extra: unexpected argument; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... "
         "(Azelo --help)"},
        {std::string(kPlace) + " --date 2026-6-21",
         "--date: '2026-6-21' is not a date YYYY-MM-DD, today, tomorrow, yesterday, +N or -N"},
        {std::string(kPlace) + " --date 2026-02-29",
         "--date: '2026-02-29' is not a date YYYY-MM-DD, today, tomorrow, yesterday, +N or -N"},
        {std::string(kPlace) + " --date 1899-12-31",
         "--date: 1899-12-31 is not between 1900-01-01 and 2100-12-31"},
        {std::string(kPlace) + " --date 2100-12-01 --days 32",
         "--days: 32 days from 2100-12-01 run past 2100-12-31"},
        {std::string(kPlace) + " --days 0", "--days: 0 is not a whole number between 1 and 36600"},
        {std::string(kPlace) + " --days 36601",
         "--days: 36601 is not a whole number between 1 and 36600"},
        {std::string(kPlace) + " --days ten",
         "--days: 'ten' is not a whole number of days, 1 to 36600"},
        {std::string(kPlace) + " --from 24:00",
         "--from: '24:00' is not a time HH:MM, 00:00 to 23:59"},
        {std::string(kPlace) + " --to 24:01", "--to: '24:01' is not a time HH:MM, 00:00 to 24:00"},
        {std::string(kPlace) + " --to 6.30", "--to: '6.30' is not a time HH:MM, 00:00 to 24:00"},
        {std::string(kPlace) + " --from 18:00 --to 06:00",
         "--to: 06:00 is earlier than --from 18:00"},
        {std::string(kPlace) + " --step 0", "--step: 0 is not a positive number of minutes"},
        {std::string(kPlace) + " --step -5", "--step: -5 is not a positive number of minutes"},
        {std::string(kPlace) + " --step 1e400",
         "--step: 1e400 is not a positive number of minutes"},
        {std::string(kPlace) + " --step 1e-300",
         "--step: 1e-300 is shorter than one second (0.0167 minutes)"},
        {std::string(kPlace) + " --zone Mars/Olympus",
         "--zone: Mars/Olympus is not a known time zone (names as listed by timedatectl "
         "list-timezones)"},
        {std::string(kPlace) + " --zone +19:00",
         "--zone: +19:00 is not a UTC offset from -18:00 to +18:00 (+HH:MM, -HH:MM, +HH or -HH)"},
        {std::string(kPlace) + " --zone --help",
         "--zone: --help is not a UTC offset from -18:00 to +18:00 (+HH:MM, -HH:MM, +HH or -HH)"},
        {std::string(kPlace) + " --model fast", "--model: 'fast' is not precise or classic"},
        {std::string(kPlace) + " --refraction low", "--refraction: 'low' is not standard or none"},
        {std::string(kPlace) + " --format xml", "--format: 'xml' is not text, csv or json"},
        {std::string(kPlace) + " --height 9001", "--height: 9001 is not between -500 and 9000"},
        {std::string(kPlace) + " --events --step 10",
         "--step: not used with --events, which gives one line per date"},
        {std::string(kPlace) + " --events=yes", "--events: takes no value"},
        {std::string(kPlace) + " --zone= --date 2026-06-21", "--zone: the value is empty"},
        {std::string(kPlace) + " --date=", "--date: the value is empty"},
        {std::string(kPlace) + " --zone --date=2026-06-21",
         "--zone: --date=2026-06-21 is not a UTC offset from -18:00 to +18:00 (+HH:MM, -HH:MM, "
         "+HH or -HH)"},
        {std::string(kPlace) + " -- --date 2026-06-21",
         "--date: unexpected argument; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... "
         "(Azelo --help)"},
        {std::string(kPlace) + " -- --help",
         "--help: unexpected argument; Usage: Azelo --latitude DEG --longitude DEG [OPTION]... "
         "(Azelo --help)"},
        {std::string(kPlace) + " --version", "--version: takes no other arguments"},
        {std::string(kPlace) + " --events=", "--events: takes no value"},
        {"--latitude 35 --longitude 139 --zone Asia/Tokyo --date 1900-01-01",
         "--date: the table would begin at 1899-12-31T15:00:00Z, outside the years 1900 to "
         "2100 (UTC) that the precise model covers"},
        {std::string(kPlace) + " --zone UTC --date 2100-12-31 --from 23:00",
         "--to: the table's last row could come at 2101-01-01T00:00:00Z, outside the years "
         "1900 to 2100 (UTC) that the precise model covers; end it earlier"},
        {std::string(kPlace) + " --zone Pacific/Apia --date 2011-12-30",
         "--date: 2011-12-30 does not exist in Pacific/Apia"},
        {std::string(kPlace) + " --zone -11:00 --date 2100-12-31 --events",
         "--date: the table's last day would end at 2101-01-01T11:00:00Z, outside the years "
         "1900 to 2100 (UTC) that the precise model covers"},
        {std::string(kPlace) + " --zone -11:00 --date 2100-12-30 --days 2 --events",
         "--days: the table's last day would end at 2101-01-01T11:00:00Z, outside the years "
         "1900 to 2100 (UTC) that the precise model covers"},
        {std::string(kPlace) + " --model classic --refraction none",
         "--refraction: the classic model has none; it needs --model precise"},
        {std::string(kPlace) + " --model classic --height 10",
         "--height: the classic model has none; it needs --model precise"},
        {std::string(kPlace) + " --model classic --zone America/Denver",
         "--zone: America/Denver is a zone name; the classic model takes an offset such as "
         "-07:00"},
        {std::string(kPlace) + " --model classic --date 2028-02-29",
         "--date: 2028-02-29 is 29 February, which the classic model's calendar does not have"},
        {std::string(kPlace) + " --model classic --date 2100-12-31 --days 2",
         "--days: 2 days from 2100-12-31 run past 2100-12-31"},
        {std::string(kPlace) + " --shadow -1", "--shadow: -1 is not between 0 and 10000"},
        {std::string(kPlace) + " --shadow tall",
         "--shadow: 'tall' is not a number of metres, 0 to 10000"},
        {std::string(kPlace) + " --surface 30",
         "--surface: '30' is not TILT,AZIMUTH: two numbers of degrees, such as 30,180"},
        {std::string(kPlace) + " --surface 30,180,5",
         "--surface: '30,180,5' is not TILT,AZIMUTH: two numbers of degrees, such as 30,180"},
        {std::string(kPlace) + " --surface 30,",
         "--surface: '30,' is not TILT,AZIMUTH: two numbers of degrees, such as 30,180"},
        {std::string(kPlace) + " --surface 181,180",
         "--surface: the tilt 181 is not between 0 and 180"},
        {std::string(kPlace) + " --surface 30,-1",
         "--surface: the azimuth -1 is not between 0 and 360"},
        {std::string(kPlace) + " --tracker north",
         "--tracker: 'north' is not AXIS_AZIMUTH[,MAX_ANGLE[,GCR]]: one to three numbers, such "
         "as 180,60,0.4"},
        {std::string(kPlace) + " --tracker 180,60,0.4,1",
         "--tracker: '180,60,0.4,1' is not AXIS_AZIMUTH[,MAX_ANGLE[,GCR]]: one to three "
         "numbers, such as 180,60,0.4"},
        {std::string(kPlace) + " --tracker 360.5",
         "--tracker: the axis azimuth 360.5 is not between 0 and 360"},
        {std::string(kPlace) + " --tracker 180,91",
         "--tracker: the largest angle 91 is not between 0 and 90"},
        {std::string(kPlace) + " --tracker 180,60,1.2",
         "--tracker: the ground coverage ratio 1.2 is not between 0 and 1"},
        {std::string(kPlace) + " --events --shadow 2",
         "--shadow: not used with --events, which gives one line per date"},
        {std::string(kPlace) + " --events --surface 30,180",
         "--surface: not used with --events, which gives one line per date"},
        {std::string(kPlace) + " --sunpath --tracker 180",
         "--tracker: not used with --sunpath, which gives the whole year"},
        {std::string(kPlace) + " --model classic --shadow 2",
         "--shadow: the classic model has none; it needs --model precise"},
        {std::string(kPlace) + " --model classic --tracker 180",
         "--tracker: the classic model has none; it needs --model precise"},
        {std::string(kPlace) + " --model classic --output sun.csv",
         "--output: the classic model's tables go to standard output only; it needs --model "
         "precise"},
        {std::string(kPlace) + " --model classic --no-header",
         "--no-header: the classic model's tables keep their headings; it needs --model precise"},
        {std::string(kPlace) + " --model classic --utc",
         "--utc: the classic model's tables keep the zone's standard time; it needs --model "
         "precise"},
        {std::string(kPlace) + " --output", "--output: needs a value"},
        {std::string(kPlace) + " --output=", "--output: the value is empty"},
        {std::string(kPlace) + " --utc=yes", "--utc: takes no value"},
        {std::string(kPlace) + " --format json --no-header",
         "--no-header: JSON Lines have no header"},
        {std::string(kPlace) + " --chart sun.svg --output sun.csv",
         "--output: --chart alone writes no table; add --sunpath for one"},
        {std::string(kPlace) + " --chart sun.svg --utc",
         "--utc: --chart alone writes no table; add --sunpath for one"},
    };
    // All three results matter: scripts can tell a refusal by status 2, the message is compared
    // whole with its prefix and its single newline, and the screen must be empty, so that no half
    // table precedes a refusal. A changed wording in the program has to be changed in the rows
    // above too.
    for (const Case& c : cases) {
        // Without cairo --chart is refused first, for a reason of its own.
        if (!chart::CanDrawCharts() && c.arguments.find("--chart") != std::string::npos) continue;
        // TZ is a valid zone here, so a row without --zone cannot be refused for the system's zone
        // and the message must come from the option under test.
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.exitStatus, 2) << c.arguments;
        EXPECT_EQ(outcome.errors, std::string("Azelo: ") + c.message + "\n") << c.arguments;
        EXPECT_EQ(outcome.screen, "") << c.arguments;
    }
}

// A value that is not shown whole (control characters, great length) still
// leaves one short line.
TEST(OptionErrors, ShowAValueOnOneShortLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } const cases[] = {
        {{"--latitude", "1", "--longitude", "2", "--zone", "Europe/\nBerlin"},
         "--zone: Europe/?Berlin is not a known time zone (names as listed by timedatectl "
         "list-timezones)"},
        {{"--latitude", std::string(300, '9'), "--longitude", "2"},
         "--latitude: 9999999999999999999999999999999999999999... is not between -90 and 90"},
        // Cut after 40 characters, never inside one; a byte that is no UTF-8 is '?'.
        {{"--latitude", std::string(39, '1') + "\u00e9\u00e9", "--longitude", "2"},
         "--latitude: '111111111111111111111111111111111111111\u00e9...' is not a number of "
         "degrees, -90 to 90"},
        {{"--latitude", "1", "--longitude", "2", "--model", "\xff\xc3(\u20ac\xc2\x9b"},
         "--model: '?\?(\u20ac?' is not precise or classic"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        // The empty script is the program's standard input; with options on the command line it
        // has nothing to ask there. The second, empty part of the Invocation leaves the
        // environment without changes of the test's own.
        const std::optional<Outcome> outcome =
            RunAzelo(folder.Path(), "", {}, Invocation{c.arguments, {}});
        // RunAzelo gives no Outcome when the program does not end, so this check must stay an
        // ASSERT: the lines after it dereference the result.
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->exitStatus, 2) << c.message;
        EXPECT_EQ(outcome->errors, std::string("Azelo: ") + c.message + "\n");
    }
}

// --help or -h anywhere among the options shows the help, whatever else is
// wrong on the line; as a value or after "--" it is no option.
TEST(OptionHelp, AnywhereAmongTheOptionsShowsTheHelp) {
    // A braced list in a range-for needs elements of one type, hence std::string around each
    // literal. The rows put the help option last, in the middle and twice, beside an out-of-range
    // value, an unknown option, a flag given a value and a last option without its value. Each of
    // these mistakes alone would end with status 2.
    for (const std::string& arguments : {
             std::string(kPlace) + " --help",
             std::string("--latitude 95 --bogus -h"),
             std::string("--events=yes --days 0 --help --latitude"),
             std::string("--help --help"),
         }) {
        const Outcome outcome = RunWith(arguments);
        EXPECT_EQ(outcome.exitStatus, 0) << arguments;
        EXPECT_EQ(outcome.errors, "") << arguments;
        // The screen is compared with the program's own kUsage, so a reworded help text needs no
        // change here. starts_with lets further text follow it.
        EXPECT_TRUE(outcome.screen.starts_with(kUsage)) << arguments;
    }
}

// "--" ends the options; a table follows as without it.
TEST(OptionValues, EndWithTwoDashes) {
    // With --to 00:00 and no --from the table is the single row at midnight, which keeps runs that
    // need no more than a valid table short. Many tests below use the same trick.
    const Outcome outcome =
        RunWith(std::string(kPlace) + " --zone UTC --date 2026-06-21 --to 00:00 --format csv --");
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
    // The first field of the CSV heading is enough to show that a table came out and not a
    // refusal. On a screen without a comma find gives npos, substr then returns the whole text,
    // and the comparison fails as it should.
    EXPECT_EQ(outcome.screen.substr(0, outcome.screen.find(',')), "local");
}

// PyEphem has the sun there at azimuth 335.6366 and, with its own
// refraction, elevation 28.567.
TEST(OptionValues, MayBeginWithAMinusSignOrFollowAnEqualsSign) {
    // Both spellings must give the same bytes. In the first, -33.9 and -03:30 follow their options
    // as separate arguments and must be taken as values although they begin like options.
    for (const char* arguments : {
             "--latitude -33.9 --longitude 151.2 --zone -03:30 --date 2026-06-21 --to 00:00",
             "--latitude=-33.9 --longitude=151.2 --zone=-03:30 --date=2026-06-21 --to=00:00",
         }) {
        const Outcome outcome = RunWith(std::string(arguments) + " --format csv");
        EXPECT_EQ(outcome.exitStatus, 0) << arguments << ": " << outcome.errors;
        // Comparing the whole screen fixes the heading, the number of rows and the four decimals
        // at once. Midnight at -03:30 is 03:30 UTC on the same date, which is what the second
        // field shows.
        EXPECT_EQ(outcome.screen,
                  "local,utc,azimuth,elevation\n"
                  "2026-06-21T00:00:00-03:30,2026-06-21T03:30:00Z,335.6367,28.5682\n")
            << arguments;
    }
}

// Blanks around a value, as a copied spreadsheet cell brings them, are dropped
// at both ends alike, in numbers, lists, words and zones; a file name keeps its own.
TEST(OptionValues, LoseTheBlanksAtEitherEndButInFileNames) {
    const TempFolder folder;
    // Arguments go in as a list because the blanks inside them are what is tested. All runs share
    // one folder, the one in which the relative name given to --output is looked for at the end.
    const auto run = [&](std::vector<std::string> arguments) {
        const std::optional<Outcome> outcome =
            RunAzelo(folder.Path(), "", {}, Invocation{std::move(arguments), {{"TZ", "UTC"}}});
        return outcome.value_or(Outcome{});
    };
    const Outcome plain =
        run({"--latitude", "-33.9", "--longitude", "151.2", "--zone", "-03:30", "--date",
             "2026-06-21", "--to", "00:00", "--surface", "30,180", "--format", "csv"});
    // The run without blanks has to succeed first: if both runs were refused alike, comparing
    // their screens would prove nothing.
    ASSERT_EQ(plain.exitStatus, 0) << plain.errors;
    // Between them the values carry a blank in front, a blank behind, a tab, and blanks around the
    // comma of a list, so trimming must reach the parts of TILT,AZIMUTH as well as the value as a
    // whole.
    const Outcome blanks =
        run({"--latitude", "-33.9 ", "--longitude", " 151.2", "--zone", " -03:30\t", "--date",
             "2026-06-21 ", "--to", " 00:00", "--surface", " 30 , 180 ", "--format", "csv "});
    EXPECT_EQ(blanks.exitStatus, 0) << blanks.errors;
    EXPECT_EQ(blanks.screen, plain.screen);
    // A value made of blanks alone is empty once they are dropped, and must then get the same
    // message as an option written with nothing after its equals sign.
    const Outcome empty = run({"--latitude", " ", "--longitude", "151.2"});
    EXPECT_EQ(empty.errors, "Azelo: --latitude: the value is empty\n");
    const Outcome named = run({"--latitude", "1", "--longitude", "2", "--date", "2026-06-21",
                               "--to", "00:00", "--output", " sun.csv "});
    EXPECT_EQ(named.exitStatus, 0) << named.errors;
    // The name keeps its blanks at both ends, since a file system counts them as part of it.
    // Trimming it would write the table to another file than the one asked for.
    EXPECT_TRUE(std::filesystem::exists(folder / " sun.csv "));
}

// Output forms against files in options/: NAME holds what `Azelo ARGUMENTS`
// writes. AZELO_UPDATE_GOLDEN=1 rewrites the files instead.
TEST(OptionOutput, MatchesTheGoldenFiles) {
    // The fragments are shared so that the files of both models and all three forms describe the
    // same place and dates and can be read side by side. The classic one has no --zone because
    // that model refuses a zone name. The span from 05:00 to 20:00 is 900 minutes, ten whole steps
    // of 90, so its end falls on a row.
    const std::string denver = std::string(kPlace) + " --zone America/Denver";
    const std::string classic = std::string(kPlace) + " --model classic";
    const std::string span = " --date 2026-06-21 --from 05:00 --to 20:00 --step 90";
    const std::string events = " --events --date 2026-03-19 --days 3";
    const std::string berlin = "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin";
    const std::string sydney = "--latitude -33.87 --longitude 151.21 --zone Australia/Sydney";
    const std::string tromso = "--latitude 69.65 --longitude 18.96 --zone Europe/Oslo --events";
    const std::string mcmurdo =
        "--latitude -77.85 --longitude 166.67 --zone Antarctica/McMurdo --events";
    // Spans across a clock change do not last as long as their clock times suggest. In Berlin
    // 01:00 to 04:00 takes two hours on 2026-03-29, when 02:00 to 03:00 is left out, and four on
    // 2026-10-25, when that hour comes twice. At a step of 20 minutes that is 6 steps against 12.
    // Sydney has the same changes in the opposite seasons, which shows up any rule that takes
    // summer time to lie in the middle of the year.
    const Golden goldens[] = {
        {"classic.csv", classic + span + " --format csv"},
        {"classic.json", classic + span + " --format json"},
        {"classic.txt", classic + span},
        {"classic_events.csv", classic + events + " --format csv"},
        {"classic_events.json", classic + events + " --format json"},
        {"classic_events.txt", classic + events},
        {"precise.csv", denver + span + " --format csv"},
        {"precise.json", denver + span + " --format json"},
        {"precise.txt", denver + span},
        {"precise_no_refraction_high.csv",
         denver + span + " --refraction none --height 1200 --format csv"},
        {"precise_events.csv", denver + events + " --format csv"},
        {"precise_events.json", denver + events + " --format json"},
        {"precise_events.txt", denver + events},
        {"fractional_step.txt", denver + " --date 2026-06-21 --from 12:00 --to 12:30 --step 7.3"},
        {"fractional_step.csv",
         denver + " --date 2026-06-21 --from 12:00 --to 12:30 --step 7.3 --format csv"},
        {"two_dates_whole_days.csv",
         denver + " --date 2026-06-21 --days 2 --step 360 --format csv"},
        {"berlin_spring_forward.csv",
         berlin + " --date 2026-03-29 --from 01:00 --to 04:00 --step 20 --format csv"},
        {"berlin_fall_back.txt", berlin + " --date 2026-10-25 --from 01:00 --to 04:00 --step 20"},
        {"berlin_dst_events.csv", berlin + " --events --date 2026-03-28 --days 3 --format csv"},
        // Begins on the change day: headed with the offset its line is shown in.
        {"new_york_fall_back_events.txt",
         "--latitude 40.7 --longitude -74 --zone America/New_York --events --date 2026-11-01 "
         "--days 2"},
        {"sydney_fall_back.csv",
         sydney + " --date 2026-04-05 --from 01:00 --to 04:00 --step 20 --format csv"},
        {"sydney_spring_forward.txt",
         sydney + " --date 2026-10-04 --from 01:00 --to 04:00 --step 20"},
        {"tromso_polar_day.txt", tromso + " --date 2026-05-16 --days 5"},
        {"tromso_polar_night.csv", tromso + " --date 2026-11-26 --days 4 --format csv"},
        {"tromso_polar_night.json", tromso + " --date 2026-11-26 --days 4 --format json"},
        {"mcmurdo_polar.csv", mcmurdo + " --date 2026-06-21 --format csv"},
        {"mcmurdo_polar_day.txt", mcmurdo + " --date 2026-12-21"},
        // A date the zone skipped has no row; the text form says so.
        {"kiritimati_skipped_date_events.txt",
         "--latitude 1.87 --longitude -157.4 --zone Pacific/Kiritimati --events --date "
         "1994-12-29 --days 4"},
        {"kiritimati_skipped_date_events.csv",
         "--latitude 1.87 --longitude -157.4 --zone Pacific/Kiritimati --events --date "
         "1994-12-29 --days 4 --format csv"},
        {"apia_skipped_date.txt",
         "--latitude -13.83 --longitude -171.76 --zone Pacific/Apia --date 2011-12-29 --days 3 "
         "--step 360"},
        // The zone's last listed change moves a time of its gap forward.
        {"caracas_last_change.csv",
         "--latitude 10.5 --longitude -66.9 --zone America/Caracas --date 2016-05-01 --from "
         "02:45 --to 03:30 --step 15 --format csv"},
        // A place shown as 0.0000 is on the equator and the meridian, not south or west of them.
        {"shown_as_zero.txt",
         "--latitude -0.00001 --longitude -0.00001 --zone UTC --date 2026-06-21 --from 12:00 "
         "--to 12:00"},
        {"classic_polar.csv",
         "--latitude 75 --longitude 15 --model classic --events --date 2026-06-21 --format csv"},
        {"classic_polar_night.txt",
         "--latitude -75 --longitude 15 --model classic --events --date 2026-06-21"},
    };
    // An intended change of output is taken over by running once with AZELO_UPDATE_GOLDEN=1 and
    // reading the difference in the files. Such a run compares nothing, so it has to be followed
    // by an ordinary one.
    for (const Golden& golden : goldens) ExpectGoldenOutput(golden, RunWith(golden.arguments));
}

// The classic model gives the dialogue's numbers: its text form shows the
// same two decimals, its CSV the same values to four.
TEST(ClassicOptions, GiveTheDialoguesTable) {
    // Each pair asks for the same table twice. The "n" after the two coordinates declines an
    // output file, so that the table appears on the screen where it can be read. The dialogue's
    // date has no year, and the hours "6 18 30" stand for --from 06:00 --to 18:00 --step 30. In
    // the last pair 15:00 to 23:00 is 480 minutes, which 45 does not divide: the tenth step lands
    // on 22:30 and the eleventh, the last row, on 23:15.
    struct Case {
        const char* script;  // the dialogue's entries: longitude, latitude, date, hours
        std::string arguments;
    } const cases[] = {
        {"-106.8\n32.3\nn\n6 21\n6 18 30\n",
         "--longitude -106.8 --latitude 32.3 --date 2026-06-21 --from 06:00 --to 18:00 --step 30"},
        {"135\n35\nn\n12 1\n6 8 30\n",
         "--longitude 135 --latitude 35 --date 2026-12-01 --from 06:00 --to 08:00 --step 30"},
        {"151.2\n-33.9\nn\n12 21\n4 21 60\n",
         "--longitude 151.2 --latitude -33.9 --date 2026-12-21 --from 04:00 --to 21:00 --step 60"},
        {"0\n0\nn\n3 21\n0 24 120\n",
         "--longitude 0 --latitude 0 --date 2026-03-21 --from 00:00 --to 24:00 --step 120"},
        {"-7.4\n51.5\nn\n9 23\n6 7 7.5\n",
         "--longitude -7.4 --latitude 51.5 --date 2026-09-23 --from 06:00 --to 07:00 --step 7.5"},
        // A span that is no whole number of steps: the last row lies past --to,
        // as the dialogue's does.
        {"-70.89\n42.9\nn\n10 19\n15 23 45\n",
         "--longitude -70.89 --latitude 42.9 --date 2026-10-19 --from 15:00 --to 23:00 --step 45"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        // The two leading newlines answer the dialogue's ENTER pauses and the closing "n" declines
        // another run. Without it the program would meet the end of its input while still asking.
        const std::optional<Outcome> dialogue =
            RunAzelo(folder.Path(), std::string("\n\n") + c.script + "n\n");
        ASSERT_TRUE(dialogue && dialogue->exitStatus == 0) << c.script;
        std::vector<std::vector<std::string>> table;
        bool inTable = false;
        // The dialogue's rows are picked out of its other text by shape. Nothing counts before the
        // heading with "Local   GMT"; after it, lines of exactly four words are rows. Other lines
        // are skipped until the first row has come, which passes over what stands between heading
        // and table, and the first such line after a row ends the search, so that later sentences
        // of four words are not taken for rows.
        for (const std::string& line : Lines(dialogue->screen)) {
            if (line.find("Local   GMT") != std::string::npos) {
                inTable = true;
            } else if (inTable && Words(line).size() == 4) {
                table.push_back(Words(line));
            } else if (inTable && !table.empty()) {
                break;
            }
        }
        const std::string arguments = std::string(c.arguments) + " --model classic";
        const std::vector<std::string> text = Lines(RunWith(arguments).screen);
        const std::vector<std::string> csv = Lines(RunWith(arguments + " --format csv").screen);
        // The text form has two lines above its rows and the CSV one, hence the offsets i + 2 and
        // i + 1 below. Both checks must stop the test, because the loop uses the dialogue's row
        // count to index the other two tables. They also prove that all three agree on the last
        // row.
        ASSERT_EQ(text.size(), table.size() + 2) << c.arguments;
        ASSERT_EQ(csv.size(), table.size() + 1) << c.arguments;
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The text form's row has one column more than the dialogue's, in front, so column k
            // of the dialogue is column k + 1 here.
            const std::vector<std::string> row = Words(text[i + 2]);
            ASSERT_EQ(row.size(), 5u) << text[i + 2];
            // Azimuth and elevation are compared as strings, not as numbers, so a difference in
            // the last decimal or in the number of decimals fails too.
            EXPECT_EQ(row[3], table[i][2]) << c.arguments << ", row " << i;
            EXPECT_EQ(row[4], table[i][3]) << c.arguments << ", row " << i;
            // Minutes of the day: HH:MM, and the dialogue's signed HHMM, whose GMT
            // is not folded into one day (-230 is 21:30 the day before).
            const auto clock = [](const std::string& text) {
                return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
            };
            // Hours and minutes are split off the absolute value and the sign is put back
            // afterwards. For -230 that is 2 * 60 + 30 = 150, then -150. In C++ the remainder of a
            // negative number stays negative, so 1440 is added and the remainder taken once more:
            // 1290 minutes, 21:30. The same folding turns 2400 into 0, which matches a clock of
            // 00:00.
            const auto hhmm = [](const std::string& text) {
                const int value = std::stoi(text);
                const int minutes = std::abs(value) / 100 * 60 + std::abs(value) % 100;
                return ((value < 0 ? -minutes : minutes) % 1440 + 1440) % 1440;
            };
            // Clock times are compared only where the text form shows them as HH:MM. A step of 7.5
            // minutes falls on half minutes, which the dialogue's HHMM cannot hold, so a longer
            // clock is left out of the comparison.
            if (row[1].size() == 5) {
                EXPECT_EQ(clock(row[1]), hhmm(table[i][0])) << c.arguments << ", row " << i;
                EXPECT_EQ(clock(row[2]), hhmm(table[i][1])) << c.arguments << ", row " << i;
            }
            // The first two fields are read only to reach the numbers behind them; the clock times
            // have been compared through the text form.
            std::istringstream fields(csv[i + 1]);
            std::string local, utc, azimuth, elevation;
            std::getline(fields, local, ',');
            std::getline(fields, utc, ',');
            std::getline(fields, azimuth, ',');
            std::getline(fields, elevation, ',');
            // The dialogue's value is rounded to two decimals, so it may lie up to half a unit of
            // the second decimal, 0.005, from the value the CSV gives to four. A wider limit would
            // let a real difference of one hundredth pass.
            EXPECT_NEAR(std::stod(azimuth), std::stod(table[i][2]), 0.005) << csv[i + 1];
            EXPECT_NEAR(std::stod(elevation), std::stod(table[i][3]), 0.005) << csv[i + 1];
        }
    }
}

// Every JSON line is one object with the CSV header's names as keys, the CSV's
// strings, its numbers with the same digits, and null for an empty field.
TEST(JsonLines, HoldTheCsvFieldsUnderTheHeadersNames) {
    // The rows cover tables and events, and both models for tables. The last one is far north in
    // April, when the sun stops setting, so that event fields can be empty and the null branch
    // below has something to check.
    for (const std::string& arguments : {
             std::string(kPlace) + " --zone America/Denver --date 2026-06-21 --step 45",
             std::string(kPlace) + " --model classic --date 2026-06-21 --step 45",
             std::string(kPlace) + " --zone America/Denver --events --date 2026-06-20 --days 3",
             std::string("--latitude 78.2 --longitude 15.6 --zone Arctic/Longyearbyen --events "
                         "--date 2026-04-18 --days 4"),
         }) {
        const std::vector<std::string> csv = Lines(RunWith(arguments + " --format csv").screen);
        const std::vector<std::string> json = Lines(RunWith(arguments + " --format json").screen);
        ASSERT_FALSE(csv.empty());
        // Only the CSV has a heading line, so JSON line i belongs to CSV line i + 1. The sizes
        // must agree before the loop indexes one by the other.
        ASSERT_EQ(json.size() + 1, csv.size()) << arguments;
        std::vector<std::string> names;
        std::istringstream header(csv[0]);
        for (std::string name; std::getline(header, name, ',');) names.push_back(name);
        for (std::size_t i = 0; i < json.size(); ++i) {
            // parse throws on text that is not JSON, which GoogleTest reports as a failure of this
            // test. Since each line is parsed alone, an object spread over several lines fails
            // here as well.
            const nlohmann::json object = nlohmann::json::parse(json[i]);
            ASSERT_TRUE(object.is_object()) << json[i];
            // As many keys as the heading has names, together with the contains check for each
            // name below, means that the object has no key the CSV lacks.
            ASSERT_EQ(object.size(), names.size()) << json[i];
            // The added comma closes the last field like the others, so an empty one at the end of
            // the row is read as an empty field. The split knows nothing of quotes, so it holds
            // only as long as no field contains a comma.
            std::istringstream row(csv[i + 1] + ",");
            for (const std::string& name : names) {
                std::string field;
                std::getline(row, field, ',');
                ASSERT_TRUE(object.contains(name)) << name << " in " << json[i];
                const nlohmann::json& value = object[name];
                if (field.empty()) {
                    EXPECT_TRUE(value.is_null()) << name << " in " << json[i];
                } else if (value.is_number()) {
                    EXPECT_NE(json[i].find("\"" + name + "\":" + field +
                                           (name == names.back() ? "}" : ",")),
                              std::string::npos)
                        << name << " is not written as " << field << " in " << json[i];
                } else {
                    EXPECT_EQ(value, field) << name << " in " << json[i];
                }
            }
        }
    }
}

// Lost standard output is told with status 1; a pipe whose reader went away
// (`| head -1`) ends the program as it ends the other programs of a pipeline,
// by SIGPIPE and without a word. A pipe named with --output is a file like
// any other: its reader's going is a failure told in one line.
TEST(OptionOutput, LostStandardOutputIsToldWithStatusOne) {
    // SIGPIPE is 13 on Linux, so the last row expects 141, the status a shell reports for a
    // program ended by that signal.
    struct Row {
        Screen screen;
        int status;
        std::string errors;
    } const rows[] = {
        {Screen::FullDisk, 1, "Azelo: output to the screen was lost: No space left on device\n"},
        {Screen::Closed, 1, "Azelo: output to the screen was lost: Bad file descriptor\n"},
        {Screen::ClosedPipe, 128 + SIGPIPE, ""},
    };
    for (const Row& row : rows) {
        RunOptions options;
        options.screen = row.screen;
        for (const char* model : {"precise", "classic"}) {
            // One output is long and one short on purpose. 400 days at one-minute steps are
            // 576,000 rows, so writing fails while the table is still being made. The help is
            // short enough to wait in a buffer, so its loss may show only when the buffer is
            // flushed at the end, and that failure must be told as well.
            for (const char* table : {" --days 400 --step 1 --format csv", " --help"}) {
                const std::string arguments = std::string(kPlace) + table + " --model " + model;
                const Outcome outcome = RunWith(arguments, options);
                EXPECT_EQ(outcome.exitStatus, row.status) << arguments << ", " << row.errors;
                EXPECT_EQ(outcome.errors, row.errors) << arguments;
            }
        }
    }
    const TempFolder folder;
    const std::string pipe = folder / "table.pipe";
    // Opening a FIFO for reading waits until another process opens it for writing, and RunWith
    // returns only after the program has ended. The reader therefore needs a thread of its own,
    // started before the program.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::thread reader([&] {  // reads a little of the table, then goes
        // Sixteen bytes are far less than the table: 40 days at one-minute steps are 57,600 rows,
        // several megabytes, while a pipe on Linux holds 64 KiB by default. The program is thus
        // still writing when the reader closes its end, and cannot finish unnoticed.
        char start[16];
        const int fd = open(pipe.c_str(), O_RDONLY);
        EXPECT_EQ(read(fd, start, sizeof start), static_cast<ssize_t>(sizeof start));
        close(fd);
    });
    const Outcome named = RunWith(std::string(kPlace) +
                                  " --days 40 --step 1 --format csv "
                                  "--output " +
                                  pipe);
    // A std::thread that is still joinable when it is destroyed ends the whole test program, so
    // the join comes before anything else, and the checks made in the thread are complete by then.
    reader.join();
    // Status 1 and not 128 + SIGPIPE: for a pipe named with --output the write has to come back as
    // an error that can be reported, and not end the program by the signal.
    EXPECT_EQ(named.exitStatus, 1);
    EXPECT_EQ(named.errors, "Azelo: --output: " + pipe + ": cannot write it: Broken pipe\n");
}

// Without --date the table starts today in the zone: the system's (TZ) for the
// precise model, the longitude's for the classic one.
TEST(OptionDefaults, TodayInTheZoneAndTheDialoguesZone) {
    // The offset is added to the seconds first and the sum is then read as UTC, which gives the
    // civil date at that offset without any zone data. At 20:00 UTC, for example, adding 9 hours
    // gives 05:00 and so the next date.
    const auto today = [](long offsetSeconds) {
        const std::time_t now = std::time(nullptr) + offsetSeconds;
        std::tm civil{};
        gmtime_r(&now, &civil);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &civil);
        return std::string(text);
    };
    // Fixed-offset zones, so that the expected date needs no zone rules.
    const std::string tokyoBefore = today(9 * 3600);
    // In POSIX fashion the sign in Etc/GMT-9 is reversed: the zone is nine hours ahead of UTC, as
    // the expected +09:00 shows.
    const std::vector<std::string> precise =
        Lines(RunWith("--latitude 35.7 --longitude 139.7 --format csv --to 00:00", {}, "Etc/GMT-9")
                  .screen);
    const std::string tokyoAfter = today(9 * 3600);
    ASSERT_EQ(precise.size(), 2u);
    // The date is taken before and after the run because midnight may pass in the zone while the
    // program starts. Either date is then right, and the test does not fail once in a while for
    // that reason.
    EXPECT_TRUE(precise[1].rfind(tokyoBefore + "T00:00:00+09:00,", 0) == 0 ||
                precise[1].rfind(tokyoAfter + "T00:00:00+09:00,", 0) == 0)
        << precise[1];

    // The expected offset comes from the longitude: -106.8 / 15 is -7.12, so -07:00. TZ is
    // America/Denver in this run, which is at -06:00 in summer, so in those months a table that
    // followed TZ instead would be noticed by its offset.
    const std::string before = today(-7 * 3600);
    const std::vector<std::string> classic =
        Lines(RunWith("--latitude 32.3 --longitude -106.8 --model classic --format csv --to 00:00")
                  .screen);
    const std::string after = today(-7 * 3600);
    ASSERT_EQ(classic.size(), 2u);
    EXPECT_TRUE(classic[1].rfind(before + "T00:00:00-07:00,", 0) == 0 ||
                classic[1].rfind(after + "T00:00:00-07:00,", 0) == 0)
        << classic[1];
}

// An event in the last half second of its date is shown at 23:59:59 of that
// date, never at the next date's 00:00:00. The longitude that puts sunset
// there is found with the model itself.
TEST(OptionOutput, EventsStayOnTheirDate) {
    const precise::Zone utc;
    const precise::CivilDate date{2026, 6, 10};
    // This is 0.3 seconds before the end of the day, so rounding to the nearest second would give
    // 86400, which is 00:00:00 of the next date.
    const double target = 86399.7;  // seconds after midnight
    // True when the sun sets in the second half of the UTC day but before the target. The lower
    // limit of 43200 is needed in the west: fifteen degrees further west sunset comes an hour
    // later, and once it has passed midnight the setting found on this date is the one shortly
    // after 00:00. That small number would pass for an early sunset if only the target were
    // compared.
    const auto setsBefore = [&](double longitude) {
        const auto events = precise::SunEvents(precise::Observer{62, longitude, 0}, utc, date,
                                               {precise::kStandardAtmosphere, std::nullopt});
        // A date without a setting counts as false, which also keeps the next line from reading an
        // empty optional.
        if (!events || !events->sunrise.set) return false;
        const double after = (events->sunrise.set->time - events->midnight).count();
        return after > 43200 && after < target;
    };
    double east = -20, west = -50;
    // The search below needs the condition to hold at one end and fail at the other. If a change
    // in the model moved sunset out of this range, the test stops here and does not go on with a
    // meaningless longitude.
    ASSERT_TRUE(setsBefore(east) && !setsBefore(west));
    // Bisection: the middle replaces east where the condition holds and west where it fails, so
    // each end keeps its answer. Sixty halvings of 30 degrees go below the spacing of doubles, so
    // the two ends meet as closely as doubles allow. As a degree is worth about 240 seconds,
    // sunset at east then lies a tiny fraction of a second before the target.
    for (int i = 0; i < 60; ++i) (setsBefore((east + west) / 2) ? east : west) = (east + west) / 2;
    char longitude[32];
    // Seventeen significant digits are enough for a double to be read back unchanged. With fewer,
    // the program would compute for a slightly different place, and sunset could leave the last
    // half second. East is printed because it is the end at which sunset is still on this date.
    std::snprintf(longitude, sizeof longitude, "%.17g", east);
    const Outcome outcome = RunWith(std::string("--latitude 62 --longitude ") + longitude +
                                    " --zone UTC --date 2026-06-10 --events --format csv");
    const std::vector<std::string> lines = Lines(outcome.screen);
    ASSERT_EQ(lines.size(), 2u) << outcome.errors;
    // The commas on both sides make the time a whole field, offset included.
    EXPECT_NE(lines[1].find(",2026-06-10T23:59:59+00:00,"), std::string::npos) << lines[1];

    // The model's last day is still a table.
    EXPECT_EQ(RunWith(std::string(kPlace) + " --zone UTC --date 2100-12-31 --events").exitStatus,
              0);
}

// Without --zone the zone is the system's, as the C library reads TZ, and the
// heading names it as TZ gives it; a TZ the C library would not understand
// is refused.
TEST(OptionDefaults, TheSystemZoneAsTheCLibraryFindsIt) {
    const TempFolder folder;
    const std::string copy = folder.Path() + "/localtime";
    // The copy lies outside the zone folder, so the program can find its rules only by following
    // the path in TZ.
    std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Berlin", copy);
    // The four forms of TZ are the full path of a system zone, shown by its bare name; a path
    // after a colon, shown without the colon; and two rules written out. In July Berlin's zone and
    // the rule with CEST are both on summer time, hence +02:00. CET-1 means one hour ahead of UTC,
    // since POSIX counts offsets westward.
    struct Case {
        std::string tz;
        std::string zone;  // as the heading shows it
    } const cases[] = {
        {"/usr/share/zoneinfo/Asia/Tokyo", "zone Asia/Tokyo (UTC+09:00)"},
        {":" + copy, "zone " + copy + " (UTC+02:00)"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "zone CET-1CEST,M3.5.0,M10.5.0/3 (UTC+02:00)"},
        {"UTC0", "zone UTC0 (UTC+00:00)"},
    };
    for (const Case& c : cases) {
        const Outcome outcome =
            RunWith(std::string(kPlace) + " --date 2026-07-01 --to 00:00", {}, c.tz.c_str());
        EXPECT_EQ(outcome.exitStatus, 0) << c.tz << ": " << outcome.errors;
        // The heading's parts are separated by "; ", so looking for the separators too makes sure
        // that the zone is shown in exactly this form, with nothing before or after it.
        EXPECT_NE(outcome.screen.find("; " + c.zone + "; "), std::string::npos)
            << c.tz << ": " << outcome.screen;
    }
    // The message begins with --zone although that option was not given, because giving it is the
    // way out that it offers.
    const Outcome refused = RunWith(kPlace, {}, "Mars/Olympus");
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.errors,
              "Azelo: --zone: the system's time zone is not known (set TZ to a name listed by "
              "timedatectl list-timezones); give --zone\n");
    // A copy whose closing rule lost its final newline, which the C library
    // would cut short and misread, is refused, not read without its rule.
    const std::string cut = folder.Path() + "/cut";
    // In a zone file of the current format the closing rule stands between two newlines at the
    // very end, so leaving out the last byte removes just the second one. The transitions before
    // it stay as they were, and only a check of the ending can notice the difference.
    WriteFile(cut, ReadFile(copy).value().substr(0, std::filesystem::file_size(copy) - 1));
    const Outcome damaged = RunWith(kPlace, {}, cut.c_str());
    EXPECT_EQ(damaged.exitStatus, 2);
    EXPECT_EQ(damaged.errors, "Azelo: --zone: the system's zone " + cut +
                                  " is a zone file whose closing rule is missing or damaged; "
                                  "give --zone\n");
}

// --zone finds its name as TZ does: in the folder TZDIR names, else the
// system's, where every name of the database is one ("Factory" too).
TEST(OptionValues, ZoneNamesAreThoseOfTheZoneFolder) {
    const TempFolder folder;
    std::filesystem::create_directory(folder / "Mars");
    // Tokyo's rules under an invented name: +09:00 in the heading then proves that the file came
    // from this folder, since the system's folder has no such zone.
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", folder / "Mars/Olympus");
    const std::string table = std::string(kPlace) + " --date 2026-07-01 --to 00:00 --zone ";
    // The last two rows differ only in TZDIR, so the one that is refused shows that the name was
    // found through that variable and nowhere else.
    struct Case {
        std::string zone;
        std::optional<std::string> tzdir;
        std::string heading;  // empty: refused
    } const cases[] = {
        {"Factory", std::nullopt, "zone Factory (UTC+00:00)"},
        {"Mars/Olympus", folder.Path(), "zone Mars/Olympus (UTC+09:00)"},
        {"Mars/Olympus", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // RunWith can set TZ alone, so the environment is given here directly. The zone name is
        // the last word of the arguments because the shared text ends with "--zone ".
        const std::optional<Outcome> outcome = RunAzelo(
            folder.Path(), "", {}, Invocation{Words(table + c.zone), {{"TZDIR", c.tzdir}}});
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->exitStatus, c.heading.empty() ? 2 : 0) << c.zone << outcome->errors;
        if (!c.heading.empty()) {
            EXPECT_NE(outcome->screen.find("; " + c.heading + "; "), std::string::npos)
                << outcome->screen;
        }
    }
}

// --output saves a table of any length within the memory that standard
// output needs: under the least address space in which the table goes to
// standard output, a table several times longer than the room left is saved
// whole. (A build whose sanitizer reserves its shadow memory cannot run under
// such a limit at all.)
TEST(OptionOutput, ATableOfAnyLengthIsSavedInTheMemoryOfStandardOutput) {
    const TempFolder folder;
    // About 23 MB of CSV.
    const std::string table =
        "--latitude 52.52 --longitude 13.405 --zone UTC --date 2026-01-01 --days 5 --step 0.02 "
        "--format csv";
    // A limit of 0 marks that none has been found yet; the loop and the check after it both rely
    // on RunOptions starting with that value.
    RunOptions limited;
    // Limits of 16, 20 and so on up to 64 MiB are tried, and the first one under which the table
    // reaches standard output is kept. Because the steps are 4 MiB, a limit found after the first
    // try leaves less than 4 MiB to spare. The table has 5 * 1440 / 0.02 = 360,000 rows, so a
    // program that gathered it in memory before saving would run out of room.
    for (std::size_t mib = 16; mib <= 64 && limited.addressSpaceLimit == 0; mib += 4) {
        RunOptions tried;
        tried.addressSpaceLimit = mib << 20;
        if (RunWithArguments(table, "UTC", tried, folder.Path()).exitStatus == 0) limited = tried;
    }
    if (limited.addressSpaceLimit == 0) GTEST_SKIP() << "Azelo needs more than 64 MiB here";
    // The arguments and the limit are those that just succeeded, and only --output is added, so a
    // failure here comes from the way the file is written.
    const Outcome saved =
        RunWithArguments(table + " --output sun.csv", "UTC", limited, folder.Path());
    EXPECT_EQ(saved.exitStatus, 0) << saved.errors;
    EXPECT_EQ(saved.errors, "");
    // The reference is made without a limit. It must also be long: were the table to shrink below
    // 16 MiB, it might fit into memory and the test would no longer show anything, which the next
    // check guards against.
    const Outcome shown = RunWithArguments(table, "UTC", {}, folder.Path());
    ASSERT_GT(shown.screen.size(), 16u << 20);
    EXPECT_EQ(ReadFile(folder / "sun.csv").value_or(""), shown.screen);
}

// A long table is written as it is computed: a year of five-minute rows needs
// no more memory than one day's.
TEST(OptionOutput, RunsInFlatMemory) {
    // One day at five-minute steps has 288 rows and 366 days have 105,408. More than 6 MiB for the
    // year means about 60 bytes a row, which confirms that the output is complete and large enough
    // to matter.
    for (const char* model : {"precise", "classic"}) {
        const std::string arguments =
            std::string(kPlace) + " --date 2026-01-01 --step 5 --format csv --model " + model;
        const Outcome day = RunWith(arguments);
        const Outcome year = RunWith(arguments + " --days 366");
        ASSERT_EQ(year.exitStatus, 0) << year.errors;
        EXPECT_GT(year.screen.size(), 6u << 20);
        // The day's run stands for what the program needs in any case, such as its libraries and
        // zone data. The 2048 kB allowed on top are a third of the least output accepted above, so
        // holding the year's text in memory would exceed them, while small variations between runs
        // do not.
        EXPECT_LT(year.peakMemoryKb, day.peakMemoryKb + 2048)
            << model << ": " << year.peakMemoryKb << " kB against " << day.peakMemoryKb << " kB";
    }
}

}  // namespace
}  // namespace azelo::console::testing
