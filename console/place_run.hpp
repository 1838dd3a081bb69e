// Places by their names for the option run: --place and a --sites file's
// place column looked up, and the list of --places.
#pragma once

#include <string>
#include <vector>

#include "console/options.hpp"
#include "console/output_sink.hpp"
#include "console/sites_file.hpp"

namespace azelo::console {

// A refusal of the option run: the message after "Azelo: " and the status.
struct PlaceRefusal {
    std::string message;  // empty when the places were found
    int status = 0;
};

// --place looked up: the latitude, the longitude and, unless --zone was
// given, the zone set from the best match; `shownName` names it for the
// text table's heading ("Springfield, Illinois, United States of America").
PlaceRefusal ApplyPlace(Options& options, std::string& shownName);

// The cities of a sites file's place column (`text`, already checked),
// every name looked up once, in one search; `file` begins a refusal
// ("--sites: FILE").
PlaceRefusal FindSitePlaces(const std::string& text, const std::string& file, FoundPlaces& found);

// The matches of --places, best first, in the form asked for; none is a
// refusal of status 2.
PlaceRefusal ListPlaces(const Options& options, OutputSink& sink);

}  // namespace azelo::console
