// --sites: every site's rows are the bytes of a run of its own, with the
// site's name in front, in the file's order whatever --jobs; a file with a
// bad row is refused before anything is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "case_files.hpp"
#include "console/sites_file.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

// Checks runs over a file of sites, mostly by building the expected output from runs for single
// sites. The tests write their files into a temporary folder and start the program there through
// RunIn, with TZ fixed to UTC. For a good file, the single runs' rows with the site's name in
// front must equal the --sites run byte for byte, whatever the number of jobs. A file with a
// byte-order mark and one sent through a pipe must print what the plain file prints. Refused runs
// are matched against the whole of standard error.
Outcome RunIn(const TempFolder& folder, const std::string& arguments) {
    return RunWithArguments(arguments, "UTC", {}, folder.Path());
}

// A name that CSV must quote, a zone of the site's own, a height left empty,
// a site without a zone (--zone's), and Windows line ends.
constexpr const char* kSites =
    "name,latitude,longitude,height,zone\r\n"
    "Berlin,52.52,13.405,34,Europe/Berlin\r\n"
    "\"Sydney, \"\"NSW\"\"\",-33.87,151.21,,Australia/Sydney\r\n"
    "Tromso,69.65,18.96,10,Europe/Oslo\r\n"
    "Quito,-0.18,-78.47,2850,\r\n";

// The names are stored as the output should spell them, with quotes and escapes in place, so the
// test does not depend on the program's own quoting to build its expectation.
struct SiteArgs {
    const char* place;  // the site's own options
    const char* csvName;
    const char* jsonName;
};
// The sites and their order must match kSites. Sydney has no --height because its field there is
// empty, and Quito takes -05:00, the --zone that the sites run supplies for a row without one.
// Latitude and longitude must stay in front, since the classic case cuts off what follows them.
const SiteArgs kSiteArgs[] = {
    {"--latitude 52.52 --longitude 13.405 --height 34 --zone Europe/Berlin", "Berlin",
     "\"Berlin\""},
    {"--latitude -33.87 --longitude 151.21 --zone Australia/Sydney", "\"Sydney, \"\"NSW\"\"\"",
     "\"Sydney, \\\"NSW\\\"\""},
    {"--latitude 69.65 --longitude 18.96 --height 10 --zone Europe/Oslo", "Tromso", "\"Tromso\""},
    {"--latitude -0.18 --longitude -78.47 --height 2850 --zone -05:00", "Quito", "\"Quito\""},
};

TEST(SitesOption, EachSiteIsItsOwnRunInTheFilesOrder) {
    TempFolder folder;
    WriteFile(folder / "sites.csv", kSites);
    // Two days from 2026-03-28 take in the change to summer time in Berlin and Tromso on the 29th,
    // but not in Quito, so a zone carried over from one site to the next would show.
    const char* tables[] = {
        "--date 2026-03-28 --days 2 --step 37 --format csv",
        "--date 2026-06-20 --days 3 --events --angle -3 --format csv",
        "--date 2026-06-20 --days 3 --events --format json",
        "--date 2026-06-20 --events --dip auto --format csv",  // each site's own dip
        "--date 2026-03-28 --step 90 --format csv --no-header --utc",
        "--model classic --date 2026-06-21 --step 30 --format csv",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        // What the expected lines look like is read off the table's own text, so a new table needs
        // no further flags as long as it uses these words.
        const bool json = std::string(table).find("json") != std::string::npos;
        const bool header = !json && std::string(table).find("no-header") == std::string::npos;
        const bool classic = std::string(table).find("classic") != std::string::npos;
        std::string expected;
        for (std::size_t i = 0; i < std::size(kSiteArgs); ++i) {
            std::string place = kSiteArgs[i].place;
            if (classic) {  // no height, no zone
                // Where there is a --height, this cut takes the --zone behind it away too. Sydney
                // has none: find gives npos, the text stays whole, and the next cut removes its
                // zone.
                place = place.substr(0, place.find(" --height"));
                place = place.substr(0, place.find(" --zone"));
            }
            const Outcome alone = RunIn(folder, place + " " + table);
            ASSERT_EQ(alone.exitStatus, 0) << alone.errors;
            std::istringstream lines(alone.screen);
            std::string line;
            for (bool first = true; std::getline(lines, line); first = false) {
                if (header && first) {
                    // The joined table has one header, the first site's with the new column in
                    // front. The headers of the later sites' runs are dropped.
                    if (i == 0) expected += "site," + line + "\n";
                } else if (json) {
                    // Each line is a JSON object, and its opening brace is replaced by one that
                    // starts with the site: {"a":1} becomes {"site":"Berlin","a":1}.
                    expected += "{\"site\":" + std::string(kSiteArgs[i].jsonName) + "," +
                                line.substr(1) + "\n";
                } else {
                    expected += std::string(kSiteArgs[i].csvName) + "," + line + "\n";
                }
            }
        }
        // The classic model's zone comes from each site's longitude, so its
        // file gives no zone.
        if (classic)
            WriteFile(folder / "classic.csv",
                      "name,latitude,longitude\nBerlin,52.52,13.405\n"
                      "\"Sydney, \"\"NSW\"\"\",-33.87,151.21\nTromso,69.65,18.96\n"
                      "Quito,-0.18,-78.47\n");
        const std::string file = folder / (classic ? "classic.csv" : "sites.csv");
        // Three jobs for four sites cannot be shared out evenly, so sites may finish out of turn
        // and the output must still follow the file. The empty text leaves the number of jobs to
        // the program.
        for (const char* jobs : {"--jobs 1", "--jobs 3", ""}) {
            const Outcome all =
                RunIn(folder,
                      "--sites " + file + (classic ? " " : " --zone -05:00 ") + table + " " + jobs);
            ASSERT_EQ(all.exitStatus, 0) << all.errors;
            EXPECT_EQ(all.screen, expected) << jobs;
        }
    }
}

// Without --format the table is CSV, the one form with a site column that
// spreadsheets read; a byte-order mark as they write one is no part of the
// header, and a pipe is read as the file it carries.
TEST(SitesOption, TakeSpreadsheetFilesAndPipesAndWriteCsv) {
    TempFolder folder;
    const std::string plain = "name,latitude,longitude\nA,1,2\n";
    WriteFile(folder / "plain.csv", plain);
    WriteFile(folder / "marked.csv", "\xEF\xBB\xBF" + plain);
    const std::string table = " --date 2026-06-21 --events";
    // This run, with its format spelled out, is the yardstick for the runs below that leave
    // --format away.
    const Outcome csv =
        RunIn(folder, "--sites " + (folder / "plain.csv") + table + " --format csv");
    ASSERT_EQ(csv.exitStatus, 0) << csv.errors;
    EXPECT_TRUE(csv.screen.starts_with("site,date,")) << csv.screen;
    for (const std::string& sites : {folder / "plain.csv", folder / "marked.csv"}) {
        const Outcome outcome = RunIn(folder, "--sites " + sites + table);
        EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, csv.screen) << sites;
    }
    const std::string pipe = folder / "sites.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A pipe's two ends wait for each other to open, and RunIn does not return before the program
    // ends, so the writing has to happen on a second thread.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // after the program opens it
        // The stream closes with this statement, which is how the program learns that the list of
        // sites is complete.
        std::ofstream(pipe) << plain;
    });
    const Outcome piped = RunIn(folder, "--sites " + pipe + table);
    // The thread holds references to local variables, and a thread still joinable when destroyed
    // ends the whole test program, so it is joined before anything is checked.
    writer.join();
    EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
    EXPECT_EQ(piped.screen, csv.screen);
}

TEST(SitesOption, BadFilesAreRefusedBeforeAnyRow) {
    TempFolder folder;
    struct Case {
        const char* file;     // the sites file's content, or nullptr for none
        const char* options;  // after --sites FILE
        const char* error;    // the one line on standard error
    };
    // The cases share this one path, and the messages repeat it in full as it was given.
    const std::string name = folder / "s.csv";
    const Case cases[] = {
        {"name,latitude,longitude\nA,1,2\nB,95,2\n", "--format csv",
         ", line 3: latitude: '95' is not a latitude from -90 to 90 degrees"},
        {"name,latitude,longitude,height\nA,1,2,x\n", "--format csv",
         ", line 2: height: 'x' is not a height from -500 to 9000 metres"},
        {"name,latitude\nA,1\n", "--format csv",
         ", line 1: the header has no longitude column (name,latitude,longitude[,height][,zone], or name,place[,height][,zone])"},
        {"name,latitude,longitude,colour\n", "--format csv",
         ", line 1: 'colour' is not a column (name, latitude, longitude, place, height, zone)"},
        {"name,latitude,longitude\n\nA,1,2\nB,1\n", "--format csv",
         ", line 4: 2 fields where the header has 3"},
        {"name,latitude,longitude\n\"A,1,2\n", "--format csv",
         ", line 2: a quote is not closed where it should be"},
        {"name,latitude,longitude\n,1,2\n", "--format csv", ", line 2: the name is empty"},
        {"name,latitude,longitude,zone\nA,1,2,UTC\nB,1,2,Mars/Olympus\n", "--format csv",
         ", line 3: zone: Mars/Olympus is not a known time zone (names as listed by timedatectl "
         "list-timezones)"},
        {"name,latitude,longitude,zone\nA,1,2,Europe/Berlin\n", "--model classic --format csv",
         ", line 2: zone: Europe/Berlin is a zone name; the classic model takes an offset such as "
         "-07:00"},
        {"name,latitude,longitude\n", "--format csv", ": the file names no site"},
        {"\xEF\xBB\xBFname,latitude,longitude\nA,95,2\n", "",
         ", line 2: latitude: '95' is not a latitude from -90 to 90 degrees"},
        {"", "--format csv", ": the file is empty; its first line names the columns"},
        {nullptr, "--format csv", ": cannot be read: No such file or directory"},
    };
    // Just above the stated limit, in lines that are each good.
    const std::string line = "Berlin,52.52,13.405\n";
    std::string huge = "name,latitude,longitude\n";
    // The loop adds its last line when the size is at most the limit, so the text ends no more
    // than one line above it and never outgrows this room.
    huge.reserve(kMostSitesFileBytes + line.size());
    while (huge.size() <= kMostSitesFileBytes) huge += line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Removes the previous case's file, so that the case with nullptr really meets a missing
        // file. An empty text, by contrast, writes a file of no bytes, which has a message of its
        // own.
        std::filesystem::remove(name);
        if (c.file) WriteFile(name, c.file);
        const Outcome outcome = RunIn(folder, "--sites " + name + " " + c.options);
        EXPECT_EQ(outcome.exitStatus, 2);
        EXPECT_EQ(outcome.screen, "");
        EXPECT_EQ(outcome.errors, "Azelo: --sites: " + name + c.error + "\n");
    }
    std::filesystem::remove(name);
    WriteFile(name, huge);
    // The rows are good ones, so the size alone is the reason for the refusal.
    Outcome outcome = RunIn(folder, "--sites " + name);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.errors,
              "Azelo: --sites: " + name + ": is larger than 16 MiB; split it into several runs\n");
    outcome = RunIn(folder, "--sites " + folder.Path());
    EXPECT_EQ(outcome.errors, "Azelo: --sites: " + folder.Path() + ": is a folder\n");

    // A good file replaces the oversized one, so that the refusals below come from the options and
    // not from the sites.
    WriteFile(name, "name,latitude,longitude\nA,1,2\n");
    // Here the error is the whole text after "Azelo: ", option name included, because these
    // refusals concern the options and name no file.
    const struct {
        std::string arguments, error;
    } options[] = {
        {"--sites " + name + " --format text",
         "--sites: the text table has no site column; give --format csv or json"},
        {"--sites " + name + " --latitude 1 --format csv",
         "--sites: not used with --latitude, which --sites gives for each site"},
        {"--latitude 1 --longitude 2 --jobs 2", "--jobs: used only with --sites"},
        {"--sites " + name + " --jobs 0 --format csv",
         "--jobs: '0' is not a whole number between 1 and 1024"},
        {"--sites " + name + " --sunpath --format csv",
         "--sites: not used with --sunpath, which draws one site"},
    };
    for (const auto& o : options) {
        const Outcome refused = RunIn(folder, o.arguments);
        EXPECT_EQ(refused.exitStatus, 2) << o.arguments;
        EXPECT_EQ(refused.screen, "");
        EXPECT_EQ(refused.errors, "Azelo: " + o.error + "\n") << o.arguments;
    }
}

}  // namespace
}  // namespace azelo::console::testing
