// Shared work for many sites and days: a body's geocentric apparent place at
// the track's nodes over a span, computed once (or taken from the prepared
// nodes), and positions on them for any number of observers. A set of nodes
// never changes once made, so any number of threads may read it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "precise/detail/node_window.hpp"
#include "precise/position.hpp"
#include "precise/status.hpp"

namespace azelo::precise {

class Nodes {
  public:
    Nodes() = default;  // holds no node of the sun
    // The body's nodes a track needs for any instant from `first` to `last`
    // (the four around each): the prepared ones as they are, the others
    // computed on `threads` threads (at least one).
    // Holds no node when either instant is not finite or the span is more than
    // kMaxDays of nodes long.
    static Nodes Covering(Instant first, Instant last, int threads = 1, const Body& body = kSun);
    static constexpr std::int64_t kMaxDays = 80000;  // the model's years, and some
    // Covering would compute no node for the span: all of them are prepared.
    static bool AllPrepared(Instant first, Instant last, const Body& body = kSun);

    bool Has(std::int64_t index) const {  // node `index` (time / node spacing) is here
        return index >= first_ && index - first_ < count_;
    }
    const ApparentPlace& Node(std::int64_t index) const {  // Has(index) must hold
        const ApparentPlace* prepared = prepared_.Find(index);
        return prepared != nullptr ? *prepared : nodes_[static_cast<std::size_t>(index - first_)];
    }
    bool Covers(Instant t) const;  // the four nodes around t are here
    // The apparent place at t, interpolated exactly as a Track does; Covers(t) must hold.
    ApparentPlace ApparentAt(Instant t) const;
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    const Body& body() const { return *body_; }

  private:
    const Body* body_ = &kSun;
    double spacing_ = 86400;  // seconds, body_->nodeSpacing
    std::int64_t first_ = 0;
    std::int64_t count_ = 0;
    PreparedNodes prepared_;  // the body's, taken as they are
    // The span's other nodes, computed; empty when every node is prepared.
    std::vector<ApparentPlace> nodes_;
};

// An observer and refraction prepared once for many positions.
class Site {
  public:
    Site() = default;  // use Make
    static Result<Site> Make(const Observer& observer,
                             const Refraction& refraction);  // status as for SunPosition
    const Observer& observer() const { return observer_; }

  private:
    friend class PositionReader;
    Observer observer_;
    Refraction refraction_;
    detail::ObserverPlace place_;
};

// The site's position of the nodes' body at t: interpolated on `nodes` when
// they cover t (for the sun within 0.00005 degrees of SunPosition, as a
// track), else through the body's ephemeris.
// The earth's rotation is taken at UT1 = UTC + dut1. The result depends on t,
// the site, dut1 and whether the nodes cover t, nothing else. NaN for a NaN t;
// the caller checks the range first (CheckInstant).
Horizontal PositionAt(const SunNodes& nodes, const Site& site, Instant t, Seconds dut1 = {});

// PositionAt for one thread's many instants: it keeps the nodes of the day it
// read last, so the instants of one day share them. The same results, to the bit.
class PositionReader {
  public:
    explicit PositionReader(const SunNodes& nodes)
        : nodes_(&nodes), spacing_(nodes.body().nodeSpacing.count()) {}
    Horizontal At(const Site& site, Instant t, Seconds dut1 = {});
    // The same position, and its direction (apparent with refraction), as
    // SunTrack::At gives them; NaN for a NaN t.
    Horizontal At(const Site& site, Instant t, Seconds dut1, SunDirection& direction);
    // The geocentric apparent place at t that At uses; NaN for a NaN t.
    ApparentPlace ApparentAt(Instant t);

  private:
    const SunNodes* nodes_;
    double spacing_;  // seconds
    bool loaded_ = false;
    std::int64_t firstNode_ = 0;  // of window_
    detail::NodeWindow window_{};
};

}  // namespace azelo::precise
