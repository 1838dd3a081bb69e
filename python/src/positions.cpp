/*
 * Computes sun or moon positions for every element of a broadcast shape, plus the extra columns of
 * the chosen kind. The nodes and the packed list of operands are made once and then only read by
 * the threads. Threads take pieces of the range, and each piece runs a walk compiled for its kind.
 * The walk reads an element, writes NaN if an input is missing, and otherwise prepares the site if
 * it changed and computes the outputs at the same index. Cursor, reader and prepared state belong
 * to one walk, so they need no locks.
 */
#include "python/src/positions.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "python/src/moon.hpp"
#include "python/src/parallel.hpp"

namespace azelo::python {

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Below this many positions a thread costs more than it saves.
constexpr std::ptrdiff_t kMinimumShare = 4096;

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits agree.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The nodes for the span of the valid instants: the prepared ones, which cost
// nothing, or computed when they cost less than the full chain for every
// instant would (at most one node per instant). The choice depends on the
// whole input only, never on the threads.
precise::SunNodes NodesFor(const PositionJob& job, std::ptrdiff_t count, int threads) {
    using precise::Instant, precise::Seconds;
    const double first = job.span.first, last = job.span.last;
    // A span with no valid instant, or with a NaN bound, fails this test and gets empty nodes.
    if (!(first <= last)) return {};
    // Prepared nodes are taken whatever the count. Otherwise a span of 10 days counts as 14 nodes,
    // so it needs at least 14 elements.
    if (!precise::SunNodes::AllPrepared(Instant{Seconds{first}}, Instant{Seconds{last}}) &&
        (last - first) / 86400 + 4 > static_cast<double>(count))
        return {};
    // `threads` 0 means every core; the nodes take as many as there are nodes to share.
    return precise::SunNodes::Covering(Instant{Seconds{first}}, Instant{Seconds{last}},
                                       ThreadsFor(threads, count, 1));
}

// Must agree with the parameters that Prepared and Walk read, because operands past this count are
// never walked.
std::size_t ParameterCount(const PositionJob& job) {
    switch (job.kind) {
        case Kind::Surface:
            return 2;
        case Kind::Tracker:
            return job.groundCoverage ? 3 : 2;
        case Kind::Shadow:
            return 1;
        default:
            return 0;
    }
}

// The operands a walk reads, packed: only the given ones are walked.
struct Walked {
    Operand operands[kMaxOperands];
    // Leads from the packed position back to the slot. If the first five operands are given and
    // the air's are not, a surface's tilt is packed at 5 but its slot is 7.
    std::size_t slots[kMaxOperands];  // the Slot of each
    std::size_t count = 0;
};
Walked WalkedOf(const PositionJob& job) {
    Walked walked;
    // Slots are taken in rising order, so the time, when given, is packed first; Walk relies on
    // finding it at 0.
    for (std::size_t k = 0; k < kParameter + ParameterCount(job); ++k) {
        if (job.operands[k].data == nullptr) continue;
        walked.operands[walked.count] = job.operands[k];
        walked.slots[walked.count++] = k;
    }
    return walked;
}

// One element of the walk: its inputs by Slot (values[kTime] unused).
struct Element {
    std::int64_t ticks = kNat;
    // A slot that is not walked keeps its 0, so a DUT1 that was not given counts as zero seconds.
    double values[kMaxOperands] = {};
};

// The site, its air and the kind's parameters, prepared again only when an
// element's differ from the last one's: a grid's sites repeat along a row.
class Prepared {
  public:
    explicit Prepared(const PositionJob& job) : job_(job) {
        std::fill(std::begin(last_), std::end(last_), kNan);
    }

    // `walked`: the slots the element has (kTime and kDut1 change no preparation).
    void For(const Element& e, const Walked& walked) {
        // Before the first preparation nothing can match. The comparison starts at 1 to leave out
        // the time, so many instants at one site share one preparation.
        bool same = valid_;
        for (std::size_t j = 1; j < walked.count && same; ++j)
            same = SameBits(e.values[walked.slots[j]], last_[walked.slots[j]]);
        if (same) return;
        std::copy(std::begin(e.values), std::end(e.values), last_);
        valid_ = true;
        // The first preparation makes this 1, so a holder that starts from 0 knows it has nothing
        // current.
        ++generation_;
        const double h = e.values[kHeight];
        // Kept apart from the site because Geometry builds its site without refraction and Walk
        // adds it afterwards.
        refraction_ = RefractionAt(job_.air, h, e.values[kPressure], e.values[kTemperature]);
        // The geometry's columns want the true elevation beside the apparent one.
        site_ = precise::Site::Make({e.values[kLatitude], e.values[kLongitude], h},
                                    job_.kind == Kind::Geometry ? std::nullopt : refraction_)
                    .value;
        const double* p = e.values + kParameter;
        if (job_.kind == Kind::Surface) surface_.emplace(precise::Surface{p[0], p[1]});
        if (job_.kind == Kind::Tracker) {
            precise::Tracker tracker{p[0], p[1], std::nullopt};
            // The third parameter is read only when given; otherwise the tracker's ratio stays
            // empty.
            if (job_.groundCoverage) tracker.groundCoverage = p[2];
            tracker_.emplace(tracker);
        }
    }

    const precise::Site& site() const { return site_; }
    int generation() const { return generation_; }  // counts the preparations
    const precise::Refraction& refraction() const { return refraction_; }
    // Filled only for Kind::Surface, and only after For has run; the tracker below follows the
    // same rule for its own kind.
    const precise::FixedSurface& surface() const { return *surface_; }
    const precise::SingleAxisTracker& tracker() const { return *tracker_; }

  private:
    // A reference, so the job must outlive this object.
    const PositionJob& job_;
    bool valid_ = false;
    int generation_ = 0;
    double last_[kMaxOperands];
    precise::Site site_;
    precise::Refraction refraction_;
    std::optional<precise::FixedSurface> surface_;
    std::optional<precise::SingleAxisTracker> tracker_;
};

void PutMissing(const PositionOut& out, std::size_t columns, std::ptrdiff_t i) {
    out.azimuth[i] = out.elevation[i] = kNan;
    for (std::size_t c = 0; c < columns; ++c) out.columns[c][i] = kNan;
    // The array is optional, unlike azimuth and elevation, which are written for every kind.
    if (out.visible) out.visible[i] = false;
}

}  // namespace

// Must match the columns Walk writes for the kind, since PutMissing fills exactly this many, and
// must not exceed kMostColumns.
std::size_t ColumnCount(Kind kind) {
    switch (kind) {
        case Kind::Geometry:
            return 6;
        case Kind::Surface:
            return 1;
        case Kind::Tracker:
        case Kind::Shadow:
        case Kind::Moon:
            return 2;
        default:
            return 0;
    }
}

precise::Refraction RefractionAt(const Air& air, double height, double pressure,
                                 double temperature) {
    if (!air.refraction) return std::nullopt;
    // Starts from the standard air so that a given pressure alone still goes with the standard
    // temperature for that height.
    precise::Atmosphere atmosphere = precise::StandardAtmosphereAt(height);
    if (air.pressure) atmosphere.pressure = pressure;
    if (air.temperature) atmosphere.temperature = temperature;
    return atmosphere;
}

namespace {

// One thread's share of the walk, compiled for each kind so that a plain
// position pays for none of the others.
template <Kind kKind>
void Walk(const PositionJob& job, const Walked& walked, const precise::SunNodes& nodes,
          const precise::Nodes& moonNodes, const PositionOut& out, std::ptrdiff_t begin,
          std::ptrdiff_t end) {
    // These kinds work from the sun's direction as well as its angles, so only they ask the reader
    // for it.
    constexpr bool kDirected =
        kKind == Kind::Surface || kKind == Kind::Tracker || kKind == Kind::Shadow;
    const std::size_t columns = ColumnCount(kKind);
    // Starts at this piece's first element, which keeps the cursor in step with the output index
    // i.
    Cursor cursor(job.shape, walked.operands, walked.count, begin);
    precise::PositionReader reader(nodes);
    Prepared prepared(job);
    std::optional<precise::MoonTrack> moon;  // for the site prepared
    int moonFor = 0;                         // the preparation it was made for
    Element e;
    for (std::ptrdiff_t i = begin; i < end; ++i, cursor.Next()) {
        e.ticks = *reinterpret_cast<const std::int64_t*>(cursor.At(0));
        bool missing = e.ticks == kNat;
        for (std::size_t j = 1; j < walked.count; ++j) {
            const double value = *reinterpret_cast<const double*>(cursor.At(j));
            // Stored even after a NaN was found, so no slot keeps a value from the element before.
            e.values[walked.slots[j]] = value;
            missing = missing || std::isnan(value);
        }
        // Must come before the preparation: a missing element neither reaches it nor disturbs the
        // one already made.
        if (missing) {
            PutMissing(out, columns, i);
            continue;
        }
        prepared.For(e, walked);
        const precise::Instant t = job.unit.InstantOf(e.ticks);
        const precise::Seconds dut1{e.values[kDut1]};
        if constexpr (kKind == Kind::Moon) {
            // The track is tied to one site and its refraction, so a new generation means a new
            // track; a repeated site keeps the old one.
            if (!moon || moonFor != prepared.generation()) {
                moon = precise::MoonTrack::Make(prepared.site().observer(), prepared.refraction(),
                                                &moonNodes, &nodes)
                           .value;
                moonFor = prepared.generation();
            }
            const precise::MoonPlace place = moon->At(t, dut1.count()).value;
            out.azimuth[i] = place.position.azimuth;
            out.elevation[i] = place.position.elevation;
            out.columns[0][i] = place.distance;
            out.columns[1][i] = place.light.illumination;
            // The moon's outputs are complete here, and the sun's code below would overwrite them.
            continue;
        }
        precise::SunDirection direction;
        precise::Horizontal sun;
        if constexpr (kDirected) {
            sun = reader.At(prepared.site(), t, dut1, direction);
        } else {
            sun = reader.At(prepared.site(), t, dut1);
        }
        out.azimuth[i] = sun.azimuth;
        out.elevation[i] = sun.elevation;
        if constexpr (kKind == Kind::Geometry) {
            const precise::Refraction& air = prepared.refraction();
            // The site has no refraction for this kind, so this is the true elevation; the next
            // line lifts only the main output to the apparent one.
            out.columns[0][i] = sun.elevation;
            if (air) out.elevation[i] += precise::RefractionDegrees(sun.elevation, *air);
            const precise::SolarGeometry g =
                precise::GeometryOf(reader.ApparentAt(t), t, e.values[kLongitude], dut1);
            out.columns[1][i] = g.declination;
            out.columns[2][i] = g.rightAscension;
            out.columns[3][i] = g.hourAngle;
            out.columns[4][i] = g.equationOfTime;
            out.columns[5][i] = g.distance;
        } else if constexpr (kKind == Kind::Surface) {
            out.columns[0][i] = prepared.surface().Incidence(direction);
        } else if constexpr (kKind == Kind::Tracker) {
            // With no tracker state both columns become NaN, while the sun's azimuth and elevation
            // stay valid.
            const std::optional<precise::TrackerState> state = prepared.tracker().At(direction);
            out.columns[0][i] = state ? state->rotation : kNan;
            out.columns[1][i] = state ? state->incidence : kNan;
        } else if constexpr (kKind == Kind::Shadow) {
            // An absent shadow is handled the same way: NaN in both columns, position kept.
            const std::optional<precise::Shadow> shadow =
                precise::PoleShadow(direction, e.values[kParameter]);
            out.columns[0][i] = shadow ? shadow->length : kNan;
            out.columns[1][i] = shadow ? shadow->azimuth : kNan;
        } else if constexpr (kKind == Kind::Horizon) {
            // Both the horizon profile and the `visible` array must be set for this kind, as
            // neither is tested here.
            out.visible[i] = precise::AboveHorizon(*job.horizon, sun);
        }
    }
}

}  // namespace

void ComputePositions(const PositionJob& job, const PositionOut& out, int threads) {
    const std::ptrdiff_t count = ElementCount(job.shape);
    // Built before the threads start, and for the moon too, whose track takes the sun's nodes
    // beside its own.
    const precise::SunNodes nodes = NodesFor(job, count, threads);
    const precise::Nodes moonNodes =
        job.kind == Kind::Moon ? MoonNodesFor(job.span.first, job.span.last, count, threads)
                               : precise::Nodes{};
    // With 10000 elements at most two threads run, and they share three pieces: 0 to 4096, 4096 to
    // 8192 and 8192 to 10000.
    const int workers = ThreadsFor(threads, count, kMinimumShare);
    const Walked walked = WalkedOf(job);
    InPieces(count, workers, kMinimumShare, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        const auto walk = [&]<Kind kKind>() {
            Walk<kKind>(job, walked, nodes, moonNodes, out, begin, end);
        };
        // The kind is chosen once a piece, not once an element. A new kind needs its own case
        // here, or its outputs would be left unwritten.
        switch (job.kind) {
            case Kind::Position:
                return walk.operator()<Kind::Position>();
            case Kind::Geometry:
                return walk.operator()<Kind::Geometry>();
            case Kind::Surface:
                return walk.operator()<Kind::Surface>();
            case Kind::Tracker:
                return walk.operator()<Kind::Tracker>();
            case Kind::Shadow:
                return walk.operator()<Kind::Shadow>();
            case Kind::Horizon:
                return walk.operator()<Kind::Horizon>();
            case Kind::Moon:
                return walk.operator()<Kind::Moon>();
        }
    });
}

}  // namespace azelo::python
