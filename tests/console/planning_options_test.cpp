// The planning options: the air, any angle and azimuth, the chosen event
// columns and the real horizon, with their refusals, against golden files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_files.hpp"
#include "program_runner.hpp"
#include "tests/precise/reference_values.hpp"

namespace azelo::console::testing {
namespace {

// Drives the console program as a child process with one string of planning options and checks its
// exit status, standard output and standard error. The tests put their command lines together from
// shared fragments and hand them to RunWith, which fixes TZ to America/Denver and gives no
// keyboard input. Refused runs are matched against the whole of standard error. Accepted runs are
// matched against fixed rows, a second run that should print the same, reference times or golden
// files. The command lines name their own --zone, so a result that took the machine's zone instead
// would show up as Denver's.
Outcome RunWith(const std::string& arguments, const RunOptions& options = {},
                const std::filesystem::path& folder = {}) {
    return RunWithArguments(arguments, "America/Denver", options, folder);
}

// The runner splits the command line at blanks and knows no quoting, so a value put into such a
// fragment must not contain a blank.
const std::string kBerlin = "--latitude 52.52 --longitude 13.405 --zone Europe/Berlin";
// The program is started in a temporary folder, so this path has to lead to the file from there as
// well, not just from the folder the test runs in.
const std::string kHills = CasePath("options/hills.horizon");

// Values are compared as numbers where they may repeat: 10 and 10.0 are the same angle, and
// azimuths 0 and 360 the same direction. Column names are compared as text: --angle 5.0 makes a
// column that 'rise_5.0' does not name. A leading minus does not turn a value into an option, so
// --azimuth -1 is refused for its range.
TEST(PlanningOptions, RefusalsNameTheOption) {
    // Cases built on this get past the rule that --dip, --angle, --azimuth and --select need an
    // event table, and so reach the refusal they are about. The cases that check that rule itself
    // start from kBerlin.
    const std::string events = kBerlin + " --events";
    struct Case {
        std::string arguments;
        // The text between the "Azelo: " prefix and the line end, both of which the loop adds.
        std::string message;
    } const cases[] = {
        {kBerlin + " --pressure 1300", "--pressure: 1300 is not between 0 and 1200"},
        {kBerlin + " --pressure high", "--pressure: 'high' is not a number of hPa, 0 to 1200"},
        {kBerlin + " --temperature -101", "--temperature: -101 is not between -100 and 60"},
        {kBerlin + " --dut1 0.95", "--dut1: 0.95 is not between -0.9 and 0.9"},
        {kBerlin + " --dut1 soon", "--dut1: 'soon' is not a number of seconds, -0.9 to 0.9"},
        {kBerlin + " --refraction none --pressure 900",
         "--pressure: not used with --refraction none, which leaves out the air"},
        {kBerlin + " --temperature 20 --refraction none",
         "--temperature: not used with --refraction none, which leaves out the air"},
        {kBerlin + " --model classic --pressure 900",
         "--pressure: the classic model has none; it needs --model precise"},
        {kBerlin + " --model classic --events --angle 5",
         "--angle: the classic model has none; it needs --model precise"},
        {kBerlin + " --model classic --horizon " + kHills,
         "--horizon: the classic model has none; it needs --model precise"},
        {events + " --dip 5.5", "--dip: 5.5 is not between 0 and 5"},
        {events + " --dip -1", "--dip: -1 is not between 0 and 5"},
        {events + " --dip sea", "--dip: 'sea' is not a number of degrees, 0 to 5, or auto"},
        {kBerlin + " --dip auto", "--dip: used only with --events or --chart or --poll or --wait"},
        {events + " --model classic --dip 1",
         "--dip: the classic model has none; it needs --model precise"},
        {events + " --angle 91", "--angle: 91 is not between -90 and 90"},
        {events + " --angle 10 --angle 10.0", "--angle: 10 given twice"},
        {events + " --angle 1 --angle 2 --angle 3 --angle 4 --angle 5 --angle 6 --angle 7 "
                  "--angle 8 --angle 9",
         "--angle: given more than 8 times"},
        {events + " --azimuth 361", "--azimuth: 361 is not between 0 and 360"},
        {events + " --azimuth -1", "--azimuth: -1 is not between 0 and 360"},
        {events + " --azimuth 0 --azimuth 360",
         "--azimuth: 360 is the same direction as 0, given before"},
        {kBerlin + " --angle 5", "--angle: used only with --events or --wait"},
        {kBerlin + " --azimuth 90", "--azimuth: used only with --events or --wait"},
        {kBerlin + " --select sunrise", "--select: used only with --events"},
        {events + " --select sunrise,moonshine",
         "--select: 'moonshine' is not an event column; see Azelo --help"},
        {events + " --select rise_5",
         "--select: 'rise_5' is not an event column (an angle's "
         "columns need its --angle)"},
        {events + " --angle 5.0 --select rise_5.0",
         "--select: 'rise_5.0' is not an event column (an angle's columns need its --angle)"},
        {events + " --select at_azimuth_90",
         "--select: 'at_azimuth_90' is not an event column (an azimuth's columns need its "
         "--azimuth)"},
        {events + " --select direct_sun",
         "--select: 'direct_sun' is not an event column (the direct sun's columns need "
         "--horizon)"},
        {events + " --select noon,,sunset", "--select: an empty name in 'noon,,sunset'"},
        {events + " --select noon,sunset,noon", "--select: 'noon' is named twice"},
        {kBerlin + " --horizon /nonexistent/hills", "--horizon: /nonexistent/hills: no such file"},
        {kBerlin + " --horizon /", "--horizon: /: is a folder"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.exitStatus, 2) << c.arguments;
        // Equality with the whole of standard error also fails when a second message follows the
        // expected one.
        EXPECT_EQ(outcome.errors, "Azelo: " + c.message + "\n") << c.arguments;
        // A refusal must come before the first byte of a table, so that a script never takes half
        // a result for a whole one.
        EXPECT_EQ(outcome.screen, "") << c.arguments;
    }
}

// A horizon file is refused with its name, the line and what is wrong there,
// or what keeps it from being read at all.
TEST(PlanningOptions, HorizonFilesThatCannotBeUsed) {
    // The program is run inside this folder, so the cases can name a file without its path and the
    // messages hold the bare name.
    const TempFolder folder;
    WriteFile(folder / "bad.horizon", "# ok so far\n0 1\n\n90 x\n");
    WriteFile(folder / "steep.horizon", "0 1\n90 91\n");
    // One byte over the limit of 1 MiB, in blank lines, so the size is the reason for the refusal
    // and not a bad row.
    WriteFile(folder / "huge.horizon", std::string(1024 * 1024 + 1, '\n'));
    WriteFile(folder / "secret.horizon", "0 1\n180 2\n");
    // Mode 0600 keeps out everyone but the owner. Root reads the file whatever its mode, which is
    // why this case has to run the program as another user.
    ASSERT_EQ(chmod((folder / "secret.horizon").c_str(), 0600), 0);
    struct Case {
        const char* file;
        const char* message;
        bool asNobody;
    } const cases[] = {
        {"bad.horizon", "bad.horizon, line 4: 'x' is not a number", false},
        {"steep.horizon", "steep.horizon, line 2: 91 is not an elevation between -5 and 90", false},
        {"huge.horizon", "huge.horizon: is larger than 1 MiB", false},
        {"secret.horizon", "secret.horizon: cannot be read (Permission denied)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // GTEST_SKIP leaves the whole test, not just this round of the loop. The case that needs
        // root therefore stands last, after the others have been checked; a case added behind it
        // would not run for an ordinary user.
        if (c.asNobody && geteuid() != 0) {
            GTEST_SKIP() << "needs root, to run the program as user 65534";
        }
        RunOptions options;
        options.asNobody = c.asNobody;
        if (c.asNobody) {
            // User 65534 must be able to pass through the folder, so that the denial comes from
            // the file's own mode and not from the folder around it.
            ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        }
        const Outcome outcome = RunWith(kBerlin + " --horizon " + c.file, options, folder.Path());
        // This status comes from the runner's child before the program starts. Stopping here keeps
        // a failed change of user from looking like a wrong answer of the program.
        ASSERT_NE(outcome.exitStatus, kCannotDropPrivileges);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.errors, std::string("Azelo: --horizon: ") + c.message + "\n");
    }
}

// A named pipe is read as a shell reads one: the program waits for a writer
// that opens it later, and the profile it writes is the file's.
TEST(PlanningOptions, AHorizonPipeWaitsForItsWriter) {
    const TempFolder folder;
    const std::string pipe = folder / "hills.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string table = kBerlin + " --date 2026-06-21 --step 120 --format csv --horizon ";
    // Opening a pipe for writing blocks until a reader opens it, and RunWith returns only when the
    // program has ended. The two must overlap, so the writer needs a thread of its own.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // after the program opens it
        // The unnamed stream is closed at the end of this statement. That gives the program its
        // end of file; a stream kept open would leave it waiting for more.
        std::ofstream(pipe) << ReadFile(kHills).value_or("");
    });
    const Outcome piped = RunWith(table + pipe);
    writer.join();
    EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
    // The comparison is with a run that reads the file directly, so the test holds for whatever
    // profile the hills file contains.
    EXPECT_EQ(piped.screen, RunWith(table + kHills).screen);
}

// NREL's SPA worked example through the options: 2003-10-17 12:30:30 at
// -07:00, zenith 50.111622 and azimuth 194.340241 degrees; the row's four
// places hold them within 0.0002.
TEST(PlanningOptions, GiveTheSpaWorkedExample) {
    // Steps are in minutes: 0.5 gives rows at 12:30:00, 12:30:30 and 12:31:00, and the worked
    // example is the middle one.
    const Outcome outcome = RunWith(
        "--latitude 39.742476 --longitude -105.1786 --zone -07:00 --date 2003-10-17 --from 12:30 "
        "--to 12:31 --step 0.5 --height 1830.14 --pressure 820 --temperature 11 --format csv");
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.errors;
    // The table shows elevation, not zenith: 90 - 50.111622 = 39.888378, printed as 39.8884. The
    // line end in the searched text makes sure that no further digits follow.
    EXPECT_NE(outcome.screen.find("2003-10-17T12:30:30-07:00,2003-10-17T19:30:30Z,194.3402,"
                                  "39.8884\n"),
              std::string::npos)
        << outcome.screen;
}

// Without --pressure the air thins with the height: the standard atmosphere's
// 306.438 hPa at 9000 m, not the sea level's 1010.
TEST(PlanningOptions, TheStandardAirThinsWithTheHeight) {
    // Equal --from and --to ask for a single moment. It lies shortly after Berlin's midsummer
    // sunrise, when the sun is low and refraction is strong enough for the pressure to show in the
    // printed digits.
    const std::string low = kBerlin + " --date 2026-06-21 --from 04:50 --to 04:50 --height 9000";
    const std::string thinned = RunWith(low).screen;
    EXPECT_EQ(thinned, RunWith(low + " --pressure 306.438").screen);
    // Without this the equality above would also hold for a program that ignored --pressure.
    EXPECT_NE(thinned, RunWith(low + " --pressure 1010").screen);
    // Naming 10 degrees changes nothing, so that is the temperature used at 9000 m too: the height
    // lowers the pressure but not the temperature.
    EXPECT_EQ(RunWith(low + " --temperature 10").screen, thinned);
}

// The height places the observer and leaves the horizon level: Quito on its
// plateau sees the sun rise when PyEphem at 2850 m does (06:15:13.86 by the
// upper limb at -0:34), not 7 minutes early as below a sea-level horizon's
// dip, which --dip auto asks for. Sunset likewise, and --dip takes degrees too.
TEST(PlanningOptions, TheDipOfTheHorizonIsAChoice) {
    const std::string quito =
        "--latitude -0.18 --longitude -78.47 --zone America/Guayaquil --date 2027-01-05 --events "
        "--height 2850 --select sunrise,sunset,day_length --format csv";
    // The first two times are sunrise and sunset for the level horizon, the next two those for the
    // horizon lowered by the dip.
    const precise::reference::HeightCase& pyephem = precise::reference::kHeightDays[0];
    const double midnight = 1799107200;  // 2027-01-05T00:00:00Z
    struct Case {
        std::string dip;
        const char* line;
        double sunrise, sunset;  // PyEphem's, POSIX seconds
    } const cases[] = {
        {"", "2027-01-05,2027-01-05T06:15:15-05:00,2027-01-05T18:23:16-05:00,12:08:01",
         pyephem.times[0], pyephem.times[1]},
        {" --dip 0", "2027-01-05,2027-01-05T06:15:15-05:00,2027-01-05T18:23:16-05:00,12:08:01",
         pyephem.times[0], pyephem.times[1]},
        {" --dip auto", "2027-01-05,2027-01-05T06:08:28-05:00,2027-01-05T18:30:03-05:00,12:21:36",
         pyephem.times[2], pyephem.times[3]},
    };
    // The exact row pins every printed character, while the comparison with PyEphem ties the same
    // row to an independent source. Leaving out --dip must give the row of --dip 0.
    for (const Case& c : cases) {
        const Outcome outcome = RunWith(quito + c.dip);
        ASSERT_EQ(outcome.exitStatus, 0) << c.dip << ": " << outcome.errors;
        const std::string line = outcome.screen.substr(outcome.screen.find('\n') + 1);
        EXPECT_EQ(line, std::string(c.line) + "\n") << c.dip;
        // HH:MM:SS of the local time (-05:00) as POSIX seconds.
        const auto shown = [&](std::size_t at) {
            // Guayaquil is five hours behind UTC, so five hours are added. For 06:15:15 this is
            // 1799107200 + 18000 + 22515 = 1799147715, about 1.1 s after PyEphem's 06:15:13.86 and
            // within the 2 s allowed.
            return midnight + 5 * 3600 + std::stoi(line.substr(at, 2)) * 3600 +
                   std::stoi(line.substr(at + 3, 2)) * 60 + std::stoi(line.substr(at + 6, 2));
        };
        // The date and its comma take 11 characters and the next date with its T another 11, so
        // the sunrise's hour starts at 22. A time with offset is 25 characters long, which with
        // its comma puts the sunset's hour at 48. Another column in --select before these would
        // shift both.
        EXPECT_NEAR(shown(22), c.sunrise, 2) << c.dip << ": sunrise";
        EXPECT_NEAR(shown(48), c.sunset, 2) << c.dip << ": sunset";
    }
    // A dip given in degrees lies between the two.
    const std::string between = RunWith(quito + " --dip 1.5").screen;
    // The sunrise is 17 s later than with auto (06:08:28), so auto's dip at 2850 m is slightly
    // more than 1.5 degrees.
    EXPECT_NE(between.find(",2027-01-05T06:08:45-05:00,2027-01-05T18:29:46-05:00,"),
              std::string::npos)
        << between;
}

// Output forms against files in options/, as the option tests' goldens are.
TEST(PlanningOptions, MatchTheGoldenFiles) {
    const std::string midsummer = kBerlin + " --date 2026-06-21";
    const std::string planned = midsummer + " --events --angle -4 --angle 10.5 --azimuth 90 " +
                                "--azimuth 359.5 --horizon " + kHills;
    const std::string photographers =
        " --events --select civil_dawn,morning_golden_start,sunrise,morning_golden_end,"
        "evening_golden_start,sunset,evening_golden_end,civil_dusk,day_length,sun";
    // So far north the two date ranges below fall about where the midnight sun and the polar night
    // set in, when a day may lack a sunrise or sunset.
    const std::string tromso = "--latitude 69.65 --longitude 18.96 --zone Europe/Oslo";
    const Golden goldens[] = {
        {"planning_events.csv", planned + " --format csv"},
        {"planning_events.json", planned + " --format json"},
        {"planning_events.txt", planned},
        {"planning_select.txt", tromso + " --date 2026-05-16 --days 5" + photographers},
        {"planning_select.csv",
         tromso + " --date 2026-11-25 --days 3 --format csv" + photographers},
        {"planning_select_angles.json",
         midsummer + " --events --angle 45 --select rise_45,noon,set_45 --format json"},
        {"planning_visible.csv", midsummer + " --step 120 --horizon " + kHills + " --format csv"},
        {"planning_visible.txt", midsummer + " --step 120 --horizon " + kHills},
    };
    // The arguments kept in a Golden only name the run in a failure message; the run itself is
    // made here.
    for (const Golden& golden : goldens) ExpectGoldenOutput(golden, RunWith(golden.arguments));
}

}  // namespace
}  // namespace azelo::console::testing
