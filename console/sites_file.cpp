/*
 * Turns the text of a sites file into sites and refuses it at the first bad line. ReadSites loads
 * a file or pipe within the size limit and hands the text to ParseSites, which walks it once with
 * a SiteCursor to count the sites and keeps the text only when no line failed. A later cursor over
 * that text yields the same sites again, this time with found places if it is given them. The
 * cursor takes its column layout from the first line that is not blank and reads each later line
 * by it.
 */
#include "console/sites_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "console/options.hpp"
#include "precise/precise.hpp"
#include "text/number_text.hpp"
#include "text/shown_text.hpp"

namespace azelo::console {
namespace {

// One CSV line's fields: RFC 4180 quoting ("a ""b"", c" is one field), no
// line breaks inside a field. False for a quote left open or text after one.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
    // Starts with one empty field, so there is a back() to append to and the count is one more
    // than the separating commas: "a," gives "a" and "".
    fields.assign(1, "");
    bool quoted = false, closed = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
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
            closed = false;
        } else if (c == '"' && fields.back().empty() && !closed) {
            // A quote opens quoting only at the start of a field; later in an unquoted field, as
            // in 5"x, it is kept as an ordinary character.
            quoted = true;
        } else if (closed) {
            return false;
        } else {
            fields.back() += c;
        }
    }
    return !quoted;
}

// The values index both kColumnNames and the cursor's where_, so a new column needs its name at
// the same position and one more -1 in where_.
enum Column { kName, kLatitude, kLongitude, kHeight, kZone, kPlace, kColumns };
constexpr const char* kColumnNames[kColumns] = {"name",   "latitude", "longitude",
                                                "height", "zone",     "place"};

}  // namespace

SiteCursor::SiteCursor(std::string_view text, const FoundPlaces* places)
    : rest_(text), places_(places) {
    // A byte-order mark, as spreadsheet programs write one, is no part of the header.
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
}

// Emptying rest_ makes each later Next return false at once, so the first error and its line stay
// as they are. It returns false so that Next can pass the result straight on.
bool SiteCursor::Fail(int line, std::string what) {
    line_ = line;
    error_ = std::move(what);
    rest_ = {};
    return false;
}

bool SiteCursor::Next(Site& site) {
    while (!rest_.empty()) {
        // Without a final line break find gives npos, and the minimum makes the rest of the text
        // the last line.
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        std::string_view line = rest_.substr(0, end);
        // Steps over the line break too; the bound matters for a last line without one, where end
        // + 1 would lie past the text.
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        // Counted before blank lines are skipped, so the number matches the line in the file.
        const int number = ++number_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (!SplitFields(line, fields_))
            return Fail(number, "a quote is not closed where it should be");
        // Zero means that no header has been accepted yet. SplitFields gives at least one field,
        // so the width is above zero from then on.
        if (width_ == 0) {
            for (std::size_t i = 0; i < fields_.size(); ++i) {
                int column = 0;
                while (column < kColumns && fields_[i] != kColumnNames[column]) ++column;
                if (column == kColumns)
                    return Fail(number, "'" + Shown(fields_[i]) +
                                            "' is not a column (name, latitude, longitude, "
                                            "place, height, zone)");
                if (where_[column] >= 0)
                    return Fail(number, std::string(kColumnNames[column]) + " is named twice");
                where_[column] = static_cast<int>(i);
            }
            // A place by its name stands for the latitude and the longitude.
            if (where_[kPlace] >= 0 && (where_[kLatitude] >= 0 || where_[kLongitude] >= 0))
                return Fail(number, std::string("the header names place and ") +
                                        (where_[kLatitude] >= 0 ? "latitude" : "longitude") +
                                        "; a place gives both");
            // The name is always required; latitude and longitude are excused only when there is a
            // place column.
            for (const Column column : {kName, kLatitude, kLongitude})
                if (where_[column] < 0 && !(column != kName && where_[kPlace] >= 0))
                    return Fail(number, std::string("the header has no ") + kColumnNames[column] +
                                            " column (name,latitude,longitude[,height][,zone], "
                                            "or name,place[,height][,zone])");
            width_ = fields_.size();
            continue;
        }
        // With equal widths, every index stored in where_ is valid for this line's fields.
        if (fields_.size() != width_)
            return Fail(number, std::to_string(fields_.size()) + " fields where the header has " +
                                    std::to_string(width_));
        // Callers may pass the same Site again and again; the reset keeps one line's height, zone
        // or place from carrying over to the next.
        site = Site{};
        site.line = number;
        site.name = fields_[static_cast<std::size_t>(where_[kName])];
        if (site.name.empty()) return Fail(number, "the name is empty");
        struct Number {
            Column column;
            precise::Status status;
            double low, high;
        };
        const Number numbers[] = {
            {kLatitude, precise::Status::LatitudeOutOfRange, -90, 90},
            {kLongitude, precise::Status::LongitudeOutOfRange, -180, 180},
            {kHeight, precise::Status::HeightOutOfRange, precise::kLowestHeight,
             precise::kHighestHeight},
        };
        for (const Number& n : numbers) {
            if (where_[n.column] < 0) continue;
            const std::string& field = fields_[static_cast<std::size_t>(where_[n.column])];
            if (n.column == kHeight && field.empty()) continue;  // --height's
            const std::optional<double> value = ParseReal(field);
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // is refused as well. The limits themselves are allowed: 90 passes, 90.5 does not.
            if (!value || !(*value >= n.low && *value <= n.high))
                return Fail(number, std::string(kColumnNames[n.column]) + ": " +
                                        precise::Message(n.status, "'" + Shown(field) + "'"));
            if (n.column == kLatitude) site.latitude = *value;
            if (n.column == kLongitude) site.longitude = *value;
            if (n.column == kHeight) site.height = *value;
        }
        if (where_[kZone] >= 0 && !fields_[static_cast<std::size_t>(where_[kZone])].empty())
            site.zone = fields_[static_cast<std::size_t>(where_[kZone])];
        if (where_[kPlace] >= 0) {
            site.place = fields_[static_cast<std::size_t>(where_[kPlace])];
            if (site.place->empty()) return Fail(number, "the place is empty");
            // Without places, as in ParseSites, or for a name not among them, the site keeps the
            // place's name and its coordinates stay 0.
            if (places_) {
                if (const auto found = places_->find(*site.place); found != places_->end()) {
                    site.latitude = found->second.latitude;
                    site.longitude = found->second.longitude;
                    // A zone written in the file wins over the place's own.
                    if (!site.zone) site.zone = found->second.zone;
                }
            }
        }
        return true;
    }
    return false;
}

SitesRead ParseSites(std::string text) {
    SitesRead read;
    SiteCursor cursor(text);
    Site site;
    while (cursor.Next(site)) ++read.count;
    read.line = cursor.Line();
    read.error = cursor.Error();
    if (read.error.empty() && !cursor.HadHeader())
        read.error = "the file is empty; its first line names the columns";
    else if (read.error.empty() && read.count == 0)
        read.error = "the file names no site";
    // The cursor only views the text, so the move has to wait until its last use.
    if (read.error.empty()) read.text = std::move(text);
    return read;
}

SitesRead ReadSites(const std::string& path) {
    SitesRead read;
    const auto fail = [&](std::string what) {
        read.error = std::move(what);
        return read;
    };
    // Opened as a shell's "<" opens, so a pipe waits for its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail("is a folder");
    }
    const std::string tooLarge = "is larger than " + std::to_string(kMostSitesFileBytes >> 20) +
                                 " MiB; split it into several runs";
    // Refuses a regular file by its size before anything is read; a pipe has no such size and is
    // measured while it is read.
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMostSitesFileBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    // One byte more than allowed tells a pipe, or a file that grew, that is too large.
    std::string text(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 65536,
                     '\0');
    std::size_t got = 0;
    for (;;) {
        // A pipe's buffer doubles from 65536 bytes to 16777216, which is exactly the limit and not
        // above it, so it grows by one last byte to 16777217. Only when that byte is filled too
        // does the loop stop as too large.
        if (got == text.size()) {
            if (got > kMostSitesFileBytes) break;
            text.resize(std::min(2 * text.size(), kMostSitesFileBytes + 1));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close may change errno.
            const int error = errno;
            ::close(fd);
            return fail(std::string("cannot be read: ") + std::strerror(error));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMostSitesFileBytes) return fail(tooLarge);
    // Cuts off the unused zero bytes of the buffer, which would otherwise be parsed as part of the
    // text.
    text.resize(got);
    return ParseSites(std::move(text));
}

}  // namespace azelo::console
