// A place by its name: the cities of the optional place search (a helper
// program on libgeonames, in a package of its own), found by name, best first.
// The programs run it on demand; without it installed, they say how to get it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace azelo::places {

// One city as the gazetteer holds it.
struct Place {
    std::string name;         // "Springfield"
    std::string state;        // "Illinois" (may be empty)
    std::string country;      // "United States of America"
    std::string countryCode;  // "US"
    std::string zone;         // an IANA zone name, "America/Chicago"
    double latitude = 0;      // degrees, north positive
    double longitude = 0;     // degrees, east positive
    std::int64_t population = 0;
};

// "NAME" or "NAME, QUALIFIER" split at the first comma, blanks around each
// part removed; the qualifier is empty when there is none.
struct PlaceQuery {
    std::string name;
    std::string qualifier;  // the start of a state, a country or a country code
};
PlaceQuery ParsePlaceQuery(std::string_view text);

enum class SearchStatus {
    Ok,
    NotInstalled,  // the helper is not there: the package is not installed
    Failed,        // the helper is there but did not answer as it should
};

struct PlaceAnswers {
    SearchStatus status = SearchStatus::Ok;
    std::string reason;  // for Failed: what went wrong, in a few words
    // One list per query, in the queries' order, best match first.
    std::vector<std::vector<Place>> matches;
};

// Looks up every text ("Berlin", "Paris, TX") in one run of the helper, at
// most `limit` matches each (0: every match). A qualifier keeps the matches
// whose state, country or country code begins with it, ignoring case.
PlaceAnswers FindPlaces(const std::vector<std::string>& texts, std::size_t limit);

// The words after "Azelo: --place: " (or in a message box) when the search is
// not installed, or failed.
std::string SearchFailureText(const PlaceAnswers& answers);

// The notice the gazetteer's licence asks for, for About texts and --version.
inline constexpr const char* kGazetteerNotice =
    "Place names: GeoNames (geonames.org), CC BY 4.0, through libgeonames.";

// The helper's protocol: its first line, and the fields of a match line.
inline constexpr const char* kHelperGreeting = "azelo-places 1";

}  // namespace azelo::places
