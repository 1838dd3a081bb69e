// azelo-places: the place search of Azelo on libgeonames.
//
// Copyright 2026 Azelo developers
//
// This program is free software: you can redistribute it and/or modify it
// under the terms of the GNU General Public License version 3, as published
// by the Free Software Foundation. It is distributed in the hope that it will
// be useful, but WITHOUT ANY WARRANTY; without even the implied warranty of
// MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General
// Public License for more details; on Debian systems its text is in
// /usr/share/common-licenses/GPL-3.
//
// It links libgeonames (GPL-3), whose cities come from GeoNames under CC BY 4.0,
// and is a program of its own so that Azelo's programs (MIT) never link it:
// they start it and talk to it over its standard input and output.
//
//   azelo-places LIMIT
// reads queries, a line each, "NAME<TAB>QUALIFIER" (the qualifier may be
// empty), and answers with the line "azelo-places 1", then for each query at
// most LIMIT matches (0: all), best first, a line each,
//   name<TAB>state<TAB>country<TAB>code<TAB>zone<TAB>latitude<TAB>longitude<TAB>population
// and an empty line. Names are UTF-8 as the gazetteer holds them, in English.
#include <geonames.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "places/place_search.hpp"

namespace {

// Case folded and composed, so that "são" begins "São Paulo" and "tx" "TX".
std::string Folded(std::string_view text) {
    gchar* composed = g_utf8_normalize(text.data(), static_cast<gssize>(text.size()),
                                       G_NORMALIZE_DEFAULT_COMPOSE);
    if (!composed) return std::string(text);  // not UTF-8: compared as it is
    gchar* folded = g_utf8_casefold(composed, -1);
    std::string result(folded);
    g_free(folded);
    g_free(composed);
    return result;
}

bool BeginsWith(const char* field, const std::string& foldedStart) {
    return field && Folded(field).starts_with(foldedStart);
}

// A field on its line: no tab or line end inside it.
std::string Field(const char* text) {
    std::string field = text ? text : "";
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}

std::string Number(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// The match lines of one query and the empty line after them.
std::string Answer(const std::string& name, const std::string& qualifier, unsigned long limit) {
    std::ostringstream out;
    guint count = 0;
    gint* found =
        geonames_query_cities_sync(name.c_str(), GEONAMES_QUERY_DEFAULT, &count, nullptr, nullptr);
    const std::string start = Folded(qualifier);
    unsigned long shown = 0;
    for (guint i = 0; found && i < count && (limit == 0 || shown < limit); ++i) {
        GeonamesCity* city = geonames_get_city(found[i]);
        if (!city) continue;
        if (start.empty() || BeginsWith(geonames_city_get_state(city), start) ||
            BeginsWith(geonames_city_get_country(city), start) ||
            BeginsWith(geonames_city_get_country_code(city), start)) {
            out << Field(geonames_city_get_name(city)) << '\t'
                << Field(geonames_city_get_state(city)) << '\t'
                << Field(geonames_city_get_country(city)) << '\t'
                << Field(geonames_city_get_country_code(city)) << '\t'
                << Field(geonames_city_get_timezone(city)) << '\t'
                << Number(geonames_city_get_latitude(city)) << '\t'
                << Number(geonames_city_get_longitude(city)) << '\t'
                << geonames_city_get_population(city) << '\n';
            ++shown;
        }
        geonames_city_free(city);
    }
    g_free(found);
    out << '\n';
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long limit = 0;
    const std::string_view given = argc == 2 ? argv[1] : "";
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), limit);
    if (argc != 2 || error != std::errc() || end != given.data() + given.size()) {
        std::fprintf(stderr, "Usage: azelo-places LIMIT (queries on standard input)\n");
        return 2;
    }
    std::cout << azelo::places::kHelperGreeting << '\n';
    // A query takes the library tens of milliseconds; a sites file names the
    // same city often, so each answer is kept.
    std::map<std::string, std::string> answered;
    std::string line;
    while (std::getline(std::cin, line)) {
        auto known = answered.find(line);
        if (known == answered.end()) {
            const std::size_t tab = line.find('\t');
            known = answered
                        .emplace(line, Answer(line.substr(0, tab),
                                              tab == std::string::npos ? "" : line.substr(tab + 1),
                                              limit))
                        .first;
        }
        std::cout << known->second;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
