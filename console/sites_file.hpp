// The sites of --sites: a CSV file with a header naming its columns, name,
// latitude and longitude, and optionally height and zone, in any order.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace azelo::console {

struct Site {
    std::string name;
    double latitude = 0;              // degrees, north positive
    double longitude = 0;             // degrees, east positive
    std::optional<double> height;     // metres; absent: --height's
    std::optional<std::string> zone;  // as written; absent: --zone's
    int line = 0;                     // where it stands in the file
};

// Every site of the file, or the first thing wrong with it: the line it is on
// (0 for the file itself) and what is wrong, in words that follow
// "--sites: FILE, line N: ". Zones are checked by the run, which knows the model.
struct SitesRead {
    std::vector<Site> sites;
    int line = 0;
    std::string error;  // empty when the file was read
};
SitesRead ReadSites(const std::string& path);
// The same for the file's text.
SitesRead ParseSites(const std::string& text);

}  // namespace azelo::console
