// The sites of --sites: a CSV file with a header naming its columns, name,
// latitude and longitude (or place, a city's name), and optionally height
// and zone, in any order.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace azelo::console {

// The largest sites file, held in memory while its sites run: about half a
// million sites, hours of work on every core for a year of hours each.
inline constexpr std::size_t kMostSitesFileBytes = std::size_t{16} << 20;

struct Site {
    std::string name;
    double latitude = 0;               // degrees, north positive
    double longitude = 0;              // degrees, east positive
    std::optional<double> height;      // metres; absent: --height's
    std::optional<std::string> zone;   // as written; absent: --zone's
    std::optional<std::string> place;  // a city's name, looked up by the run
    int line = 0;                      // where it stands in the file
};

// A sites file whose every line has been checked, or the first thing wrong
// with it: the line it is on (0 for the file itself) and what is wrong, in
// words that follow "--sites: FILE, line N: ". Zones are checked by the run,
// which knows the model. The sites are read from the text again as they are
// run, so they take no more memory than the file itself.
struct SitesRead {
    std::string text;       // the file's text, when it was read
    std::size_t count = 0;  // how many sites it names
    int line = 0;
    std::string error;  // empty when the file was read
};
// The file is read whole before a row is written, so that a bad line is
// refused first; it may be a pipe. Refused above kMostSitesFileBytes.
SitesRead ReadSites(const std::string& path);
// The same for the file's text.
SitesRead ParseSites(std::string text);

// The sites of a file's text, one after another in the file's order.
// The cities of a file's place column as the place search found them, by
// the column's text.
struct FoundPlace {
    double latitude = 0;
    double longitude = 0;
    std::string zone;
};
using FoundPlaces = std::map<std::string, FoundPlace>;

class SiteCursor {
  public:
    // The text (and the places, when given) must outlive the cursor; a site
    // of the place column takes its latitude, longitude and (without a zone
    // of its own) zone from `places`.
    explicit SiteCursor(std::string_view text, const FoundPlaces* places = nullptr);
    // The next site; false at the end or at a bad line (then Error() says why).
    bool Next(Site& site);
    int Line() const { return line_; }  // the bad line, or 0
    const std::string& Error() const { return error_; }
    bool HadHeader() const { return width_ > 0; }

  private:
    bool Fail(int line, std::string what);
    std::string_view rest_;
    std::vector<std::string> fields_;
    int number_ = 0;
    const FoundPlaces* places_;
    // The field of name, latitude, longitude, height, zone and place.
    int where_[6] = {-1, -1, -1, -1, -1, -1};
    std::size_t width_ = 0;
    int line_ = 0;
    std::string error_;
};

}  // namespace azelo::console
