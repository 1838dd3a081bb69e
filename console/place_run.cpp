/*
 * Turns city names into coordinates and a zone through one search call, for a single name or a
 * sites file's column, and prints the matches for a listing. The three entry points take the same
 * path: search, check that the search was answered, check for an empty match list, and only then
 * use the matches. An empty refusal message means success; status 1 stands for a search that could
 * not be carried out, 2 for a name that matched nothing. Answers are read by position, one match
 * list for each name asked.
 */
#include "console/place_run.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "console/site_run.hpp"
#include "places/place_search.hpp"

namespace azelo::console {
namespace {

using places::Place;

// Without a precision, to_chars gives the shortest text that reads back as the same double, with a
// point in any locale: 52.5 becomes "52.5". That text is at most 24 characters, so 32 bytes
// suffice and the error code needs no check.
std::string Number(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// "Berlin, Germany", "Springfield, Illinois, United States of America".
std::string PlaceName(const Place& place) {
    std::string name = place.name;
    // A city that shares its state's name would otherwise read "Berlin, Berlin, Germany".
    if (!place.state.empty() && place.state != place.name) name += ", " + place.state;
    if (!place.country.empty()) name += ", " + place.country;
    return name;
}

// The search's answers, or the refusal when it could not be asked.
PlaceRefusal Unanswered(const places::PlaceAnswers& answers, const std::string& option) {
    if (answers.status == places::SearchStatus::Ok) return {};
    // The option and colon keep the message from being empty, so callers can tell a refusal by the
    // message alone.
    return {option + ": " + places::SearchFailureText(answers), 1};
}

PlaceRefusal NoMatch(const std::string& option, const std::string& text) {
    return {
        option + ": no city matches '" + Shown(text) + "' (Azelo --places NAME lists the names)",
        2};
}

// Characters, not bytes, for the text table's columns.
std::size_t Width(const std::string& text) {
    // In UTF-8 each byte of the form 10xxxxxx continues a character and is not counted: "Zürich"
    // has 7 bytes, the second byte of "ü" is skipped, and the width is 6.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

}  // namespace

// Needs options.place to be set. On a refusal neither the options nor the shown name has been
// changed.
PlaceRefusal ApplyPlace(Options& options, std::string& shownName) {
    const places::PlaceAnswers answers = places::FindPlaces({*options.place}, 1);
    if (PlaceRefusal refusal = Unanswered(answers, "--place"); !refusal.message.empty())
        return refusal;
    if (answers.matches.front().empty()) return NoMatch("--place", *options.place);
    const Place& place = answers.matches.front().front();
    options.latitude = place.latitude;
    options.longitude = place.longitude;
    if (!options.zone) options.zone = place.zone;
    shownName = PlaceName(place);
    return {};
}

PlaceRefusal FindSitePlaces(const std::string& text, const std::string& file, FoundPlaces& found) {
    std::vector<std::string> texts;
    std::vector<int> lines;  // where each name is first named
    std::map<std::string, std::size_t> seen;
    SiteCursor sites(text);
    for (Site site; sites.Next(site);) {
        if (site.place && seen.emplace(*site.place, texts.size()).second) {
            texts.push_back(*site.place);
            lines.push_back(site.line);
        }
    }
    // A file that gives no city names costs no search.
    if (texts.empty()) return {};
    const places::PlaceAnswers answers = places::FindPlaces(texts, 1);
    if (PlaceRefusal refusal = Unanswered(answers, file); !refusal.message.empty()) return refusal;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::vector<Place>& matches = answers.matches[i];
        // The first unmatched name, in file order, ends the lookup. Names before it are already in
        // `found`, so the map is complete only when the message is empty.
        if (matches.empty())
            return {file + ", line " + std::to_string(lines[i]) + ": place: no city matches '" +
                        Shown(texts[i]) + "'",
                    2};
        // The key is the name as the file spells it; a later lookup must use the same text.
        found[texts[i]] = {matches.front().latitude, matches.front().longitude,
                           matches.front().zone};
    }
    return {};
}

PlaceRefusal ListPlaces(const Options& options, OutputSink& sink) {
    const places::PlaceAnswers answers = places::FindPlaces({*options.places}, 0);
    if (PlaceRefusal refusal = Unanswered(answers, "--places"); !refusal.message.empty())
        return refusal;
    const std::vector<Place>& matches = answers.matches.front();
    if (matches.empty()) return NoMatch("--places", *options.places);
    // The order here must agree with `names`, with the CSV header below and with the positions 3,
    // 4 and 6, which both other forms treat as numbers.
    const auto fields = [](const Place& place) {
        return std::vector<std::string>{place.name,
                                        place.state,
                                        place.country,
                                        Number(place.latitude),
                                        Number(place.longitude),
                                        place.zone,
                                        std::to_string(place.population)};
    };
    const std::vector<std::string> names{"name",      "state", "country",   "latitude",
                                         "longitude", "zone",  "population"};
    if (options.format == Format::Json) {
        for (const Place& place : matches) {
            const std::vector<std::string> values = fields(place);
            std::string line = "{";
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Latitude, longitude and population go out bare, as JSON numbers; the rest are
                // quoted strings.
                const bool number = i == 3 || i == 4 || i == 6;
                line += (i == 0 ? "\"" : ",\"") + names[i] +
                        "\":" + (number ? values[i] : JsonString(values[i]));
            }
            sink.Append(line + "}\n");
        }
    } else if (options.format == Format::Csv) {
        if (options.header) sink.Append("name,state,country,latitude,longitude,zone,population\n");
        for (const Place& place : matches) {
            std::string line;
            for (const std::string& value : fields(place))
                line += (line.empty() ? "" : ",") + CsvField(value);
            sink.Append(line + "\n");
        }
    } else {
        // An aligned table: the words left, the numbers right.
        std::vector<std::vector<std::string>> rows{names};
        for (const Place& place : matches) rows.push_back(fields(place));
        // The heading is measured even when it is not printed, so a column is never narrower than
        // its name and the padding below cannot go below zero.
        std::vector<std::size_t> widths(names.size(), 0);
        for (const auto& row : rows)
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], Width(row[i]));
        // Row 0 is the heading, so starting at 1 leaves it out.
        for (std::size_t r = options.header ? 0 : 1; r < rows.size(); ++r) {
            std::string line;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::string pad(widths[i] - Width(rows[r][i]), ' ');
                const bool right = i == 3 || i == 4 || i == 6;
                line += (i == 0 ? "" : "  ") + (right ? pad + rows[r][i] : rows[r][i] + pad);
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            sink.Append(line + "\n");
        }
    }
    return {};
}

}  // namespace azelo::console
