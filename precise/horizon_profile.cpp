#include "precise/horizon_profile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace azelo::precise {

namespace {

// Makes a field safe to show on one line of a message: controls and bytes
// beyond ASCII (a number has none) as '?', cut.
std::string Shown(std::string_view text) {
    constexpr std::size_t kMostShown = 40;
    std::string shown;
    for (const char c : text.substr(0, kMostShown)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte >= 0x7f ? '?' : c;
    }
    if (text.size() > kMostShown) shown += "...";
    return shown;
}

// A decimal number in the C locale's form, whole text; never inf or nan.
std::optional<double> Number(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The fields of a line without its comment: separated by blanks, tabs or one
// comma (with blanks around it or not). An empty field between two commas is
// kept as "" so that it can be refused.
std::vector<std::string_view> Fields(std::string_view line) {
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && Blank(line[i])) ++i;
    };
    skipBlanks();
    if (i == line.size()) return fields;
    while (true) {
        const std::size_t start = i;
        while (i < line.size() && !Blank(line[i]) && line[i] != ',') ++i;
        fields.push_back(line.substr(start, i - start));
        skipBlanks();
        if (i == line.size()) break;
        if (line[i] == ',') {
            ++i;
            skipBlanks();
            if (i == line.size()) {
                fields.emplace_back();
                break;
            }
        }
    }
    return fields;
}

HorizonRead Failed(int line, std::string what) {
    HorizonRead read;
    read.error = {line, std::move(what)};
    return read;
}

}  // namespace

HorizonProfile::HorizonProfile(std::vector<HorizonPoint> points) : points_(std::move(points)) {
    for (HorizonPoint& point : points_)
        if (point.azimuth >= 360) point.azimuth -= 360;
    std::sort(points_.begin(), points_.end(),
              [](const HorizonPoint& a, const HorizonPoint& b) { return a.azimuth < b.azimuth; });
    if (points_.empty()) return;
    const auto [low, high] = std::minmax_element(
        points_.begin(), points_.end(),
        [](const HorizonPoint& a, const HorizonPoint& b) { return a.elevation < b.elevation; });
    lowest_ = low->elevation;
    highest_ = high->elevation;
}

double HorizonProfile::ElevationAt(double azimuth) const {
    if (points_.empty()) return 0;
    double a = std::fmod(azimuth, 360);
    if (a < 0) a += 360;
    // The first point past a; the segment runs from the one before it, around
    // the circle at either end.
    const auto next =
        std::upper_bound(points_.begin(), points_.end(), a,
                         [](double x, const HorizonPoint& p) { return x < p.azimuth; });
    const HorizonPoint& after = next == points_.end() ? points_.front() : *next;
    const HorizonPoint& before = next == points_.begin() ? points_.back() : *(next - 1);
    double span = after.azimuth - before.azimuth;
    double into = a - before.azimuth;
    if (span <= 0) span += 360;
    if (into < 0) into += 360;
    return before.elevation + (after.elevation - before.elevation) * (into / span);
}

bool AboveHorizon(const HorizonProfile& profile, const Horizontal& sun) {
    return sun.elevation > profile.ElevationAt(sun.azimuth);
}

namespace {

// The text's lines, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

HorizonRead ParseHorizonProfile(std::string_view text) {
    // A byte-order mark, as some editors on other systems write, is no field.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<std::string_view> lines = Lines(text);
    // A PVGIS export is known by its column line; what stands above it is the
    // export's heading (latitude, longitude, ...), and what follows the blank
    // line after its table is its legend.
    std::size_t first = 0;
    bool pvgis = false;
    for (std::size_t i = 0; i < lines.size() && !pvgis; ++i) {
        const std::vector<std::string_view> fields = Fields(lines[i]);
        if (fields.size() >= 2 && fields[0] == "A" && fields[1] == "H_hor") {
            first = i + 1;
            pvgis = true;
        }
    }
    std::vector<HorizonPoint> points;
    std::vector<int> pointLines;  // the line of each point
    for (std::size_t i = first; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::vector<std::string_view> fields = Fields(lines[i]);
        if (fields.empty()) {
            if (pvgis && !points.empty()) break;
            continue;
        }
        if (fields.size() < 2) return Failed(lineNumber, "needs an azimuth and an elevation");
        if (fields.size() > 2 && !pvgis)
            return Failed(lineNumber, "has more than an azimuth and an elevation");
        const std::optional<double> azimuth = Number(fields[0]);
        const std::optional<double> elevation = Number(fields[1]);
        if (!azimuth) return Failed(lineNumber, "'" + Shown(fields[0]) + "' is not a number");
        if (!elevation) return Failed(lineNumber, "'" + Shown(fields[1]) + "' is not a number");
        double compass = *azimuth;
        if (pvgis) {
            if (!(*azimuth >= -180 && *azimuth <= 180))
                return Failed(lineNumber,
                              Shown(fields[0]) + " is not a PVGIS azimuth between -180 and 180");
            compass = *azimuth + 180;  // PVGIS counts from south, west positive
        } else if (!(*azimuth >= 0 && *azimuth <= 360)) {
            return Failed(lineNumber, Shown(fields[0]) + " is not an azimuth between 0 and 360");
        }
        if (!(*elevation >= kLowestHorizon && *elevation <= kHighestHorizon))
            return Failed(lineNumber, Shown(fields[1]) + " is not an elevation between -5 and 90");
        if (compass >= 360) compass -= 360;
        // One direction has one elevation; 0 and 360 are the same direction.
        bool repeated = false;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (points[k].azimuth != compass) continue;
            if (points[k].elevation != *elevation)
                return Failed(lineNumber, "azimuth " + Shown(fields[0]) +
                                              " has another elevation on line " +
                                              std::to_string(pointLines[k]));
            repeated = true;
        }
        if (repeated) continue;
        points.push_back({compass, *elevation});
        pointLines.push_back(lineNumber);
    }
    if (points.size() < 2)
        return Failed(0, points.empty() ? "has no points; it needs at least 2"
                                        : "has only 1 point; it needs at least 2");
    HorizonRead read;
    read.ok = true;
    read.profile = HorizonProfile(std::move(points));
    return read;
}

HorizonRead ReadHorizonProfile(const std::string& path) {
    // Opened as a shell's "<" opens: a named pipe waits for its writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return Failed(0, "no such file");
        return Failed(0, std::string("cannot be read (") + std::strerror(error) + ")");
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Failed(0, "is a folder");
    }
    std::string text;
    const std::string tooLarge = "is larger than 1 MiB";
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMostHorizonFileBytes) {
        ::close(fd);
        return Failed(0, tooLarge);
    }
    // One byte more than allowed tells a file that is too large (a pipe, or a
    // file that grew).
    text.resize(kMostHorizonFileBytes + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            if (error == EISDIR) return Failed(0, "is a folder");
            return Failed(0, std::string("cannot be read (") + std::strerror(error) + ")");
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMostHorizonFileBytes) return Failed(0, tooLarge);
    text.resize(got);
    return ParseHorizonProfile(text);
}

}  // namespace azelo::precise
