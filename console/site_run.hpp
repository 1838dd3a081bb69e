// Many sites in one run (--sites): each site's table is made as a run of its
// own would make it, on --jobs threads at once, and written in the file's
// order with the site's name as a first column.
#pragma once

#include <functional>
#include <string>

#include "console/options.hpp"
#include "console/sites_file.hpp"

namespace azelo::console {

// A run for one site's options writing to a file descriptor; its status as RunOptions's.
using SingleRun = std::function<int(const Options&, int fd)>;

// The options of one site: --sites' options with the site's place, height and zone.
Options OptionsFor(const Options& options, const Site& site);

// Runs every site and writes their rows to `fd`: the CSV header once, with
// "site" first, then each site's rows with its name first (JSON Lines: a
// "site" key first). Stops at the first site whose run fails, with its
// status; sites before it have been written. Returns 0, or 1 when the
// output was lost (`lost` names it on standard error), or that status.
// The sites come from `sites`, a checked file's, in its order.
int RunSites(const Options& options, SiteCursor sites, int fd, const std::string& lost,
             const SingleRun& run);

// A site's name as a CSV field and as a JSON string.
std::string CsvField(const std::string& text);
std::string JsonString(const std::string& text);

}  // namespace azelo::console
