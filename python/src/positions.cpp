#include "python/src/positions.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "python/src/parallel.hpp"

namespace azelo::python {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Below this many positions a thread costs more than it saves.
constexpr std::ptrdiff_t kMinimumShare = 4096;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The nodes for the span of the valid instants, when they cost less than the
// full chain for every instant would (at most one node per instant): the
// choice depends on the whole input only, never on the threads.
precise::SunNodes NodesFor(const PositionJob& job, std::ptrdiff_t count, int threads) {
    const double first = job.span.first, last = job.span.last;
    if (!(first <= last) || (last - first) / 86400 + 4 > static_cast<double>(count)) return {};
    using precise::Instant, precise::Seconds;
    // `threads` 0 means every core; the nodes take as many as there are nodes to share.
    return precise::SunNodes::Covering(Instant{Seconds{first}}, Instant{Seconds{last}},
                                       ThreadsFor(threads, count, 1));
}

}  // namespace

precise::Refraction RefractionAt(const Air& air, double height) {
    if (!air.refraction) return std::nullopt;
    precise::Atmosphere atmosphere = precise::StandardAtmosphereAt(height);
    if (air.pressure) atmosphere.pressure = *air.pressure;
    if (air.temperature) atmosphere.temperature = *air.temperature;
    return atmosphere;
}

void ComputePositions(const PositionJob& job, double* azimuth, double* elevation, int threads) {
    const std::ptrdiff_t count = ElementCount(job.shape);
    const precise::SunNodes nodes = NodesFor(job, count, threads);
    const int workers = ThreadsFor(threads, count, kMinimumShare);
    InParallel(count, workers, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        Cursor cursor(job.shape, job.operands, 4, begin);
        precise::PositionReader reader(nodes);
        precise::Site site;
        double latitude = kNan, longitude = kNan, height = kNan;  // of `site`
        for (std::ptrdiff_t i = begin; i < end; ++i, cursor.Next()) {
            const TimeAndSite element = TimeAndSiteAt(cursor);
            const auto ticks = element.ticks;
            const double lat = element.latitude, lon = element.longitude, h = element.height;
            if (element.Missing()) {
                azimuth[i] = elevation[i] = kNan;
                continue;
            }
            // A grid's sites repeat along a row: prepare each once.
            if (!SameBits(lat, latitude) || !SameBits(lon, longitude) || !SameBits(h, height)) {
                site = precise::Site::Make({lat, lon, h}, RefractionAt(job.air, h)).value;
                latitude = lat, longitude = lon, height = h;
            }
            const precise::Horizontal position =
                reader.At(site, job.unit.InstantOf(ticks), job.dut1);
            azimuth[i] = position.azimuth;
            elevation[i] = position.elevation;
        }
    });
}

}  // namespace azelo::python
