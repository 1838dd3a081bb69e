/*
 * Turns the text of a sites file into a list of Site values or a single error. ReadSites loads the
 * whole file and passes it to ParseSites, which goes line by line: the first line that is not
 * blank fixes which field holds which column, and the lines after it are split by SplitFields and
 * checked against that layout. The first fault ends the parse, so a result holds either sites or
 * an error text, not both.
 */
#include "console/sites_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/options.hpp"
#include "precise/precise.hpp"
#include "text/number_text.hpp"

namespace azelo::console {
namespace {

// One CSV line's fields: RFC 4180 quoting ("a ""b"", c" is one field), no
// line breaks inside a field. False for a quote left open or text after one.
bool SplitFields(const std::string& line, std::vector<std::string>& fields) {
    // There is at least one field from the start, and each comma adds another, so "a,b," gives
    // three, the last one empty.
    fields.assign(1, "");
    bool quoted = false, closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Looked at before the closing quote, or the first half of a doubled quote would end
            // the field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
                closed = true;
            } else {
                fields.back() += c;
            }
        } else if (c == ',') {
            fields.emplace_back();
            // A quote opens a quoted field only at its start; in 5" pipe it is kept as plain text.
            closed = false;
        } else if (c == '"' && fields.back().empty() && !closed) {
            quoted = true;
        } else if (closed) {
            return false;
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

// The order must match kColumnNames, and kColumns, being last, is the number of columns.
enum Column { kName, kLatitude, kLongitude, kHeight, kZone, kColumns };
constexpr const char* kColumnNames[kColumns] = {"name", "latitude", "longitude", "height", "zone"};

}  // namespace

SitesRead ParseSites(const std::string& text) {
    SitesRead read;
    // Sites already parsed are cleared, so a caller does not get part of a file.
    const auto fail = [&](int line, std::string what) {
        read.sites.clear();
        read.line = line;
        read.error = std::move(what);
        return read;
    };
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> fields;
    int number = 0;
    int where[kColumns] = {-1, -1, -1, -1, -1};  // each column's field, or -1
    // 0 until the header has been read; a split line has at least one field, so the header always
    // changes it.
    std::size_t width = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines are skipped, even before the header, but have been counted, so error
        // messages give the true line number.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!SplitFields(line, fields))
            return fail(number, "a quote is not closed where it should be");
        if (width == 0) {
            // Names must match exactly, including case and spaces. The header
            // latitude,name,longitude sets where to 1 for the name, 0 for the latitude and 2 for
            // the longitude.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                int column = 0;
                while (column < kColumns && fields[i] != kColumnNames[column]) ++column;
                if (column == kColumns)
                    return fail(number, "'" + Shown(fields[i]) +
                                            "' is not a column (name, latitude, longitude, "
                                            "height, zone)");
                if (where[column] >= 0)
                    return fail(number, std::string(kColumnNames[column]) + " is named twice");
                where[column] = static_cast<int>(i);
            }
            for (const Column column : {kName, kLatitude, kLongitude})
                if (where[column] < 0)
                    return fail(number, std::string("the header has no ") + kColumnNames[column] +
                                            " column (name,latitude,longitude[,height][,zone])");
            width = fields.size();
            continue;
        }
        // This check makes the indexing by where below stay in range: each stored index is less
        // than width.
        if (fields.size() != width)
            return fail(number, std::to_string(fields.size()) + " fields where the header has " +
                                    std::to_string(width));
        Site site;
        site.line = number;
        site.name = fields[static_cast<std::size_t>(where[kName])];
        if (site.name.empty()) return fail(number, "the name is empty");
        struct Number {
            Column column;
            precise::Status status;
            double low, high;
        };
        // Both ends of each range are allowed, so a latitude of 90 or a longitude of -180 passes.
        const Number numbers[] = {
            {kLatitude, precise::Status::LatitudeOutOfRange, -90, 90},
            {kLongitude, precise::Status::LongitudeOutOfRange, -180, 180},
            {kHeight, precise::Status::HeightOutOfRange, precise::kLowestHeight,
             precise::kHighestHeight},
        };
        for (const Number& n : numbers) {
            // Only the height can be missing here, as the header check demands the other two.
            if (where[n.column] < 0) continue;
            const std::string& field = fields[static_cast<std::size_t>(where[n.column])];
            // An empty height leaves the optional unset, while an empty latitude or longitude goes
            // on to ParseReal.
            if (n.column == kHeight && field.empty()) continue;  // --height's
            const std::optional<double> value = ParseReal(field);
            // Written as a negated range so that a NaN, for which both comparisons are false,
            // would be refused too.
            if (!value || !(*value >= n.low && *value <= n.high))
                return fail(number, std::string(kColumnNames[n.column]) + ": " +
                                        precise::Message(n.status, "'" + Shown(field) + "'"));
            if (n.column == kLatitude) site.latitude = *value;
            if (n.column == kLongitude) site.longitude = *value;
            if (n.column == kHeight) site.height = *value;
        }
        if (where[kZone] >= 0 && !fields[static_cast<std::size_t>(where[kZone])].empty())
            site.zone = fields[static_cast<std::size_t>(where[kZone])];
        read.sites.push_back(std::move(site));
    }
    // Also reached when the file holds nothing but blank lines.
    if (width == 0) return fail(0, "the file is empty; its first line names the columns");
    if (read.sites.empty()) return fail(0, "the file names no site");
    return read;
}

SitesRead ReadSites(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        SitesRead read;
        read.error = std::string("cannot be read: ") + std::strerror(errno);
        return read;
    }
    std::ostringstream text;
    // For an empty file this sets the failure bit of text, not of file, so the empty string
    // reaches ParseSites and is reported there.
    text << file.rdbuf();
    if (file.bad()) {
        SitesRead read;
        read.error = "cannot be read";
        return read;
    }
    return ParseSites(text.str());
}

}  // namespace azelo::console
