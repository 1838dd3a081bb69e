// --place, --places and a sites file's place column: a city's latitude,
// longitude and zone as the place search gives them, the tables of scripts
// the same bytes as with those values typed, and clear refusals.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "case_files.hpp"
#include "places/place_search.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

// Starts the program in a new temporary folder with TZ fixed at UTC, so results do not depend on
// the zone of the machine. The helper's path travels in the environment, which lets a test name a
// missing or failing one. A run that does not end records a failure and yields a default Outcome,
// so the caller's checks go on without reading an empty optional.
Outcome RunAzeloWith(std::vector<std::string> arguments,
                     const char* helper = AZELO_PLACES_HELPER_BUILT) {
    const TempFolder folder;
    const Invocation invocation{std::move(arguments),
                                {{"TZ", "UTC"}, {"AZELO_PLACES_HELPER", helper}}};
    const std::optional<Outcome> outcome = RunAzelo(folder.Path(), "", {}, invocation);
    if (!outcome) ADD_FAILURE() << "Azelo did not end";
    return outcome.value_or(Outcome{});
}

// The search's best match, as the tests ask it.
places::Place Best(const std::string& text) {
    // FindPlaces is called directly here, not through RunAzeloWith, so the variable that an
    // Invocation hands to the program has to be set in the test's own environment too.
    azelo::testing::ScopedEnv helper("AZELO_PLACES_HELPER", AZELO_PLACES_HELPER_BUILT);
    const places::PlaceAnswers answers = places::FindPlaces({text}, 1);
    EXPECT_EQ(answers.status, places::SearchStatus::Ok);
    // EXPECT_EQ lets the function run on after a bad status, so both levels are checked before
    // indexing: the outer list is by text asked, the inner one by match. The default Place
    // returned keeps the caller from reading past the end.
    if (answers.matches.empty() || answers.matches[0].empty()) {
        ADD_FAILURE() << "no match for " << text;
        return {};
    }
    return answers.matches[0][0];
}

// Each test needs the place search's helper, built where libgeonames is.
class WithPlaceSearch : public ::testing::Test {
  protected:
    // A skip raised in SetUp keeps the test body from running. The macro is wrapped in std::string
    // so that the characters are compared, not two pointers.
    void SetUp() override {
        if (std::string(AZELO_PLACES_HELPER_BUILT) == "/nonexistent")
            GTEST_SKIP() << "built without libgeonames-dev";
    }
};
// The empty fixtures inherit the skip and give each group of tests a suite name of its own to
// filter by.
class PlaceOption : public WithPlaceSearch {};
class PlacesOption : public WithPlaceSearch {};
class SitesPlaceColumn : public WithPlaceSearch {};

// The shortest digits that read back as the same double, as the search writes them.
std::string ShortestText(double value) {
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // 32 suffice. to_chars writes no terminating zero, which is why the string is built from the
    // start and the returned end.
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
std::string Degrees(double value) {
    return ShortestText(value);
}

// CSV and JSON are the bytes of the same run with the place's numbers typed.
TEST_F(PlaceOption, ScriptsSeeTheSameTableAsWithTheNumbers) {
    // The texts cover a bare name, letters outside ASCII, a name narrowed by its state, and a
    // state typed in lower case.
    for (const char* text : {"Berlin", "São Paulo", "Springfield, Illinois", "Paris, texas"}) {
        SCOPED_TRACE(text);
        const places::Place place = Best(text);
        for (const std::vector<std::string>& rest :
             {std::vector<std::string>{"--format", "csv", "--date", "2026-06-21", "--step", "180"},
              std::vector<std::string>{"--format", "json", "--events", "--date", "2026-12-21"}}) {
            std::vector<std::string> byName{"--place", text};
            byName.insert(byName.end(), rest.begin(), rest.end());
            // The shortest round-trip digits give the second run exactly the doubles the search
            // returned. Rounded ones could change the table and fail the comparison for a reason
            // unrelated to --place.
            std::vector<std::string> byNumbers{"--latitude",  Degrees(place.latitude),
                                               "--longitude", Degrees(place.longitude),
                                               "--zone",      place.zone};
            byNumbers.insert(byNumbers.end(), rest.begin(), rest.end());
            const Outcome named = RunAzeloWith(byName);
            const Outcome numbered = RunAzeloWith(byNumbers);
            EXPECT_EQ(named.exitStatus, 0) << named.errors;
            // Two runs that printed nothing would compare equal, so the output must first be shown
            // to hold something.
            EXPECT_FALSE(named.screen.empty());
            EXPECT_EQ(named.screen, numbered.screen);
        }
    }
}

TEST_F(PlaceOption, TheTextTableNamesThePlaceAndZoneStillOverrides) {
    const places::Place place = Best("Springfield, Illinois");
    Outcome outcome = RunAzeloWith({"--place", "Springfield, Illinois", "--date", "2026-06-21"});
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors;
    // If ": latitude" is missing, find gives npos and substr returns the whole screen, so the
    // check fails with the full output shown and does not throw.
    EXPECT_EQ(outcome.screen.substr(0, outcome.screen.find(": latitude")),
              place.name + ", " + place.state + ", " + place.country);
    // The trailing " (" makes the zone match to its end, so a longer zone name that starts the
    // same way does not pass.
    EXPECT_NE(outcome.screen.find("zone " + place.zone + " ("), std::string::npos);
    // --zone may stand beside --place, unlike --latitude, which the refusals below reject. The
    // typed +05:00 shows as UTC+05:00 in place of the city's zone.
    outcome = RunAzeloWith(
        {"--place", "Springfield, Illinois", "--zone", "+05:00", "--date", "2026-06-21"});
    EXPECT_NE(outcome.screen.find("zone UTC+05:00;"), std::string::npos) << outcome.screen;
}

TEST_F(PlaceOption, RefusalsNameTheOptionAndTheirStatus) {
    // The file s.csv is never created, so its case also shows that the clash of options is what
    // gets reported, not the absent file. The last two cases differ in the helper: one path does
    // not exist, while /bin/false starts and then ends with a failing status, and each has its own
    // message.
    const struct {
        std::vector<std::string> arguments;
        const char* helper;
        // In these cases 2 goes with arguments that are refused, and 1 with a search that cannot
        // run or fails.
        int status;
        std::string message;
    } cases[] = {
        {{"--place", "Qxzqxzqxz"},
         AZELO_PLACES_HELPER_BUILT,
         2,
         "Azelo: --place: no city matches 'Qxzqxzqxz' (Azelo --places NAME lists the names)\n"},
        {{"--places", "Qxzqxzqxz"},
         AZELO_PLACES_HELPER_BUILT,
         2,
         "Azelo: --places: no city matches 'Qxzqxzqxz' (Azelo --places NAME lists the names)\n"},
        {{"--place", "Berlin, Atlantis"},
         AZELO_PLACES_HELPER_BUILT,
         2,
         "Azelo: --place: no city matches 'Berlin, Atlantis' (Azelo --places NAME lists the "
         "names)\n"},
        {{"--place", "Berlin", "--latitude", "52"},
         AZELO_PLACES_HELPER_BUILT,
         2,
         "Azelo: --place: not used with --latitude, which --place gives\n"},
        {{"--place", "Berlin", "--sites", "s.csv"},
         AZELO_PLACES_HELPER_BUILT,
         2,
         "Azelo: --place: not used with --sites, whose rows give their places\n"},
        {{"--place", "Berlin"},
         "/nonexistent/azelo-places",
         1,
         "Azelo: --place: the place search is not installed; install the package azelo-places "
         "(sudo apt install azelo-places)\n"},
        {{"--places", "Berlin"}, "/bin/false", 1, "Azelo: --places: the place search failed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome outcome = RunAzeloWith(c.arguments, c.helper);
        EXPECT_EQ(outcome.exitStatus, c.status);
        // The whole error text is compared, so an extra warning or a second message fails the test
        // as well.
        EXPECT_EQ(outcome.errors, c.message);
        EXPECT_EQ(outcome.screen, "");
    }
}

TEST_F(PlacesOption, ListsTheMatchesBestFirstInEachForm) {
    azelo::testing::ScopedEnv helper("AZELO_PLACES_HELPER", AZELO_PLACES_HELPER_BUILT);
    // The expected rows come from the same search, asked directly, so the test does not hard-code
    // data that may differ between installed place lists. The limit is 0 here, where Best passes
    // 1.
    const places::PlaceAnswers answers = places::FindPlaces({"Springfield"}, 0);
    const std::vector<places::Place>& matches = answers.matches.at(0);
    // This is an ASSERT because matches[0] is read further down, and because an order can only be
    // checked with several matches.
    ASSERT_GT(matches.size(), 2u);

    const Outcome csv = RunAzeloWith({"--places", "Springfield", "--format", "csv"});
    EXPECT_EQ(csv.exitStatus, 0);
    std::istringstream lines(csv.screen);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "name,state,country,latitude,longitude,zone,population");
    for (const places::Place& place : matches) {
        std::getline(lines, line);
        // The fields are joined without quotes, so this relies on no Springfield match having a
        // comma or quote in a field.
        EXPECT_EQ(line, place.name + "," + place.state + "," + place.country + "," +
                            ShortestText(place.latitude) + "," + ShortestText(place.longitude) +
                            "," + place.zone + "," + std::to_string(place.population));
    }
    // One more read has to fail, which shows that the program printed no row beyond the matches.
    EXPECT_FALSE(std::getline(lines, line));

    const Outcome json = RunAzeloWith({"--places", "Springfield", "--format", "json"});
    // Each match is an object on its own line, so cutting at the first newline isolates the best
    // one. Coordinates and population are bare numbers, the other fields strings.
    EXPECT_EQ(json.screen.substr(0, json.screen.find('\n')),
              "{\"name\":\"Springfield\",\"state\":\"" + matches[0].state + "\",\"country\":\"" +
                  matches[0].country + "\",\"latitude\":" + ShortestText(matches[0].latitude) +
                  ",\"longitude\":" + ShortestText(matches[0].longitude) + ",\"zone\":\"" +
                  matches[0].zone + "\",\"population\":" + std::to_string(matches[0].population) +
                  "}");

    // The text table: a heading and a line a match, the names in their order.
    const Outcome text = RunAzeloWith({"--places", "Springfield"});
    std::istringstream table(text.screen);
    std::getline(table, line);
    EXPECT_TRUE(line.starts_with("name ")) << line;
    for (const places::Place& place : matches) {
        std::getline(table, line);
        EXPECT_TRUE(line.starts_with(place.name + " ")) << line;
        // The spaces on both sides make the zone match as a whole column, not as part of a longer
        // word.
        EXPECT_NE(line.find(" " + place.zone + " "), std::string::npos) << line;
    }
}

TEST_F(SitesPlaceColumn, GivesTheSameRowsAsTheNumbers) {
    const places::Place berlin = Best("Berlin");
    const places::Place paris = Best("Paris, Texas");
    const TempFolder folder;
    // "Paris, Texas" is quoted because its comma would otherwise split it into two fields. Its
    // height is left empty, and numbers.csv leaves the same field empty, so both files ask for the
    // same thing.
    WriteFile(folder / "named.csv", "name,place,height\nhome,Berlin,34\nfar,\"Paris, Texas\",\n");
    WriteFile(folder / "numbers.csv", "name,latitude,longitude,height,zone\nhome," +
                                          Degrees(berlin.latitude) + "," +
                                          Degrees(berlin.longitude) + ",34," + berlin.zone +
                                          "\nfar," + Degrees(paris.latitude) + "," +
                                          Degrees(paris.longitude) + ",," + paris.zone + "\n");
    const Outcome named = RunAzeloWith({"--sites", folder / "named.csv", "--events", "--format",
                                        "csv", "--date", "2026-06-21", "--days", "2"});
    const Outcome numbered =
        RunAzeloWith({"--sites", folder / "numbers.csv", "--events", "--format", "csv", "--date",
                      "2026-06-21", "--days", "2"});
    EXPECT_EQ(named.exitStatus, 0) << named.errors;
    EXPECT_EQ(named.screen, numbered.screen);

    WriteFile(folder / "bad.csv", "name,place\nhome,Berlin\nnowhere,Qxzqxzqxz\n");
    const Outcome bad = RunAzeloWith({"--sites", folder / "bad.csv", "--format", "csv"});
    EXPECT_EQ(bad.exitStatus, 2);
    EXPECT_EQ(bad.errors, "Azelo: --sites: " + (folder / "bad.csv") +
                              ", line 3: place: no city matches 'Qxzqxzqxz'\n");
    EXPECT_EQ(bad.screen, "");
    WriteFile(folder / "both.csv", "name,place,latitude\nhome,Berlin,52\n");
    const Outcome both = RunAzeloWith({"--sites", folder / "both.csv", "--format", "csv"});
    EXPECT_EQ(both.exitStatus, 2);
    EXPECT_EQ(both.errors, "Azelo: --sites: " + (folder / "both.csv") +
                               ", line 1: the header names place and latitude; a place gives "
                               "both\n");
}

}  // namespace
}  // namespace azelo::console::testing
