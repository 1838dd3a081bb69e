// The place search answers what libgeonames answers, through the helper:
// the same cities in the same order, the qualifier kept to its rule, and a
// missing or broken helper reported, never taken for "no match".
#include "places/place_search.hpp"

#include <geonames.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"

namespace azelo::places {
namespace {

// The variable belongs to the whole process, so the helper's path is set before a test's body and
// removed after it. A test that needs another helper sets the variable again in its own body, and
// TearDown clears that value too.
class PlaceSearch : public ::testing::Test {
  protected:
    // The last argument lets this value replace one already in the environment, so a setting from
    // the shell cannot decide which helper is tested.
    void SetUp() override { setenv("AZELO_PLACES_HELPER", AZELO_PLACES_HELPER_BUILT, 1); }
    void TearDown() override { unsetenv("AZELO_PLACES_HELPER"); }
};

// The library's own matches for a name, in its order.
std::vector<Place> LibraryMatches(const std::string& name) {
    guint count = 0;
    // The last nullptr leaves out the GError, so a failed query looks like a name with no match.
    // The tests that go city by city therefore first assert that there is something to compare.
    gint* found =
        geonames_query_cities_sync(name.c_str(), GEONAMES_QUERY_DEFAULT, &count, nullptr, nullptr);
    std::vector<Place> places;
    for (guint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(found[i]);
        // The values are given by position and must follow the order of Place's fields. The first
        // five are all text, so a swapped pair would still compile.
        places.push_back({geonames_city_get_name(city), geonames_city_get_state(city),
                          geonames_city_get_country(city), geonames_city_get_country_code(city),
                          geonames_city_get_timezone(city), geonames_city_get_latitude(city),
                          geonames_city_get_longitude(city),
                          static_cast<std::int64_t>(geonames_city_get_population(city))});
        // The getters read from the city, so it is freed only once its Place is built. The array
        // of indices is a separate allocation and goes after the loop.
        geonames_city_free(city);
    }
    g_free(found);
    return places;
}

void ExpectSame(const Place& got, const Place& library) {
    EXPECT_EQ(got.name, library.name);
    EXPECT_EQ(got.state, library.state);
    EXPECT_EQ(got.country, library.country);
    EXPECT_EQ(got.countryCode, library.countryCode);
    EXPECT_EQ(got.zone, library.zone);
    EXPECT_EQ(got.latitude, library.latitude);  // to the bit: the digits are shortest round-trip
    EXPECT_EQ(got.longitude, library.longitude);
    EXPECT_EQ(got.population, library.population);
}

std::string Folded(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of UTF-8 letters can be as plain char. Folding goes byte by byte, so it suits only
    // ASCII qualifiers.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(PlaceSearch, AnswersAsTheLibraryDoesInItsOrder) {
    const std::vector<std::string> names{"Berlin", "São Paulo", "Springfield", "Paris",
                                         "Spring", "new york",  "Tromsø",      "Longyearbyen"};
    // A limit of 0 asks for every match: the sizes asserted below must equal the library's full
    // count.
    const PlaceAnswers answers = FindPlaces(names, 0);
    ASSERT_EQ(answers.status, SearchStatus::Ok) << answers.reason;
    ASSERT_EQ(answers.matches.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::vector<Place> library = LibraryMatches(names[i]);
        // An empty list on both sides would pass the comparison without testing anything.
        ASSERT_FALSE(library.empty());
        ASSERT_EQ(answers.matches[i].size(), library.size());
        for (std::size_t k = 0; k < library.size(); ++k)
            ExpectSame(answers.matches[i][k], library[k]);
    }
}

TEST_F(PlaceSearch, ALimitKeepsTheBestMatches) {
    const std::vector<Place> library = LibraryMatches("Springfield");
    // With three matches or fewer the limit would cut nothing off.
    ASSERT_GT(library.size(), 3u);
    const PlaceAnswers answers = FindPlaces({"Springfield"}, 3);
    ASSERT_EQ(answers.matches.at(0).size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) ExpectSame(answers.matches[0][k], library[k]);
}

// NAME, QUALIFIER: the library's first match of NAME whose state, country or
// country code begins with the qualifier, whatever the case.
TEST_F(PlaceSearch, AQualifierTakesTheFirstMatchOfItsStateOrCountry) {
    // Name and qualifier are split by hand here, so the expected list does not depend on
    // ParsePlaceQuery.
    const struct {
        const char* text;
        const char* name;
        const char* qualifier;
    } cases[] = {
        {"Springfield, Illinois", "Springfield", "Illinois"},
        {"Springfield,ohio", "Springfield", "ohio"},
        {"Paris, FR", "Paris", "FR"},
        {"paris, texas", "paris", "texas"},
        {"Paris, United", "Paris", "United"},
        {"Berlin, de", "Berlin", "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Place> library = LibraryMatches(c.name);
        std::vector<Place> kept;
        const std::string start = Folded(c.qualifier);
        // One fitting field is enough. For "Berlin, de" a place with country code DE is kept, and
        // so would be one in a state such as Delaware. The library's order is kept, since the
        // answers are compared place by place.
        for (const Place& place : library)
            if (Folded(place.state).starts_with(start) ||
                Folded(place.country).starts_with(start) ||
                Folded(place.countryCode).starts_with(start))
                kept.push_back(place);
        ASSERT_FALSE(kept.empty()) << "the library has no such city; choose another case";
        const PlaceAnswers answers = FindPlaces({c.text}, 0);
        ASSERT_EQ(answers.status, SearchStatus::Ok);
        ASSERT_EQ(answers.matches.at(0).size(), kept.size());
        for (std::size_t k = 0; k < kept.size(); ++k) ExpectSame(answers.matches[0][k], kept[k]);
    }
}

TEST_F(PlaceSearch, AQualifierIgnoresTheCaseOfLettersBeyondAscii) {
    // Folded cannot give the expected list for these letters, so the two spellings are checked
    // against each other. The check for a non-empty list keeps two failures to match from passing
    // as equal.
    const PlaceAnswers answers = FindPlaces({"São Paulo, SÃO", "São Paulo, são"}, 0);
    ASSERT_EQ(answers.status, SearchStatus::Ok);
    EXPECT_EQ(answers.matches.at(0).size(), answers.matches.at(1).size());
    EXPECT_FALSE(answers.matches.at(0).empty());
}

TEST_F(PlaceSearch, NoMatchIsAnEmptyListAndOddTextIsNoMatch) {
    // In turn: an unknown name, an empty one, a known name whose qualifier fits nothing, bytes
    // that are not UTF-8, and control characters inside a name. Each must get one list in its own
    // place; the loop looks into the first four.
    const PlaceAnswers answers =
        FindPlaces({"Qxzqxzqxz", "", "Berlin, Atlantis", "\xff\xfe", "a\tb\nc"}, 0);
    ASSERT_EQ(answers.status, SearchStatus::Ok) << answers.reason;
    ASSERT_EQ(answers.matches.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(answers.matches[i].empty()) << i;
}

// More queries than a socket's buffer holds, and their answers: the two
// directions run at once, so neither side waits for the other for ever.
TEST_F(PlaceSearch, ManyQueriesInOneRun) {
    std::vector<std::string> names(20000, "Springfield");
    const PlaceAnswers answers = FindPlaces(names, 0);
    ASSERT_EQ(answers.status, SearchStatus::Ok) << answers.reason;
    ASSERT_EQ(answers.matches.size(), names.size());
    // The last answer has to be complete, which shows that the run was followed to its end.
    EXPECT_EQ(answers.matches.back().size(), LibraryMatches("Springfield").size());
}

TEST_F(PlaceSearch, AMissingHelperIsNotInstalledAndABrokenOneFailed) {
    const testing::TempFolder folder;
    // Nothing is put into the new folder, so the path names no file.
    setenv("AZELO_PLACES_HELPER", (folder / "azelo-places").c_str(), 1);
    PlaceAnswers answers = FindPlaces({"Berlin"}, 1);
    EXPECT_EQ(answers.status, SearchStatus::NotInstalled);
    EXPECT_NE(SearchFailureText(answers).find("install the package azelo-places"),
              std::string::npos);
    // These programs start, but none speaks as the helper does: one ends with success and says
    // nothing, one ends with failure, and one repeats its input. A successful exit alone must not
    // count as an answer.
    for (const char* broken : {"/bin/true", "/bin/false", "/bin/cat"}) {
        SCOPED_TRACE(broken);
        setenv("AZELO_PLACES_HELPER", broken, 1);
        answers = FindPlaces({"Berlin"}, 1);
        EXPECT_EQ(answers.status, SearchStatus::Failed);
        EXPECT_TRUE(answers.matches.empty());
    }
}

TEST(PlaceQueryText, SplitsAtTheFirstCommaAndTrims) {
    const struct {
        const char* text;
        const char* name;
        const char* qualifier;
    } cases[] = {
        {"Berlin", "Berlin", ""},
        {"  Paris , Texas ", "Paris", "Texas"},
        {"Springfield,Illinois", "Springfield", "Illinois"},
        {"Washington, D.C., US", "Washington", "D.C., US"},
        {",", "", ""},
    };
    // "  Paris , Texas " is cut at the comma into "  Paris " and " Texas ", then each part loses
    // its outer spaces. Later commas stay in the qualifier, as in "D.C., US".
    for (const auto& c : cases) {
        const PlaceQuery query = ParsePlaceQuery(c.text);
        EXPECT_EQ(query.name, c.name) << c.text;
        EXPECT_EQ(query.qualifier, c.qualifier) << c.text;
    }
}

}  // namespace
}  // namespace azelo::places
