// Shared work for many sites and days: the geocentric apparent sun at the
// track's nodes over a span, computed once, and positions on them for any
// number of observers. A set of nodes never changes once made, so any number
// of threads may read it at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "precise/detail/node_window.hpp"
#include "precise/position.hpp"
#include "precise/status.hpp"

namespace azelo::precise {

class SunNodes {
  public:
    SunNodes() = default;  // holds no node
    // The nodes a track needs for any instant from `first` to `last` (the four
    // around each), computed on `threads` threads (at least one). Holds no node
    // when either instant is not finite or the span is more than kMaxDays long.
    static SunNodes Covering(Instant first, Instant last, int threads = 1);
    static constexpr std::int64_t kMaxDays = 80000;  // the model's years, and some

    bool Has(std::int64_t index) const {  // node `index` (time / kNodeSpacing) is here
        return index >= first_ && index - first_ < static_cast<std::int64_t>(nodes_.size());
    }
    const ApparentSun& Node(std::int64_t index) const {  // Has(index) must hold
        return nodes_[static_cast<std::size_t>(index - first_)];
    }
    bool Covers(Instant t) const;  // the four nodes around t are here
    // The apparent sun at t, interpolated exactly as a SunTrack does; Covers(t) must hold.
    ApparentSun ApparentAt(Instant t) const;
    std::size_t size() const { return nodes_.size(); }

  private:
    std::int64_t first_ = 0;
    std::vector<ApparentSun> nodes_;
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

// The site's position at t: interpolated on `nodes` when they cover t (within
// 0.00005 degrees of SunPosition, as a track), else through the full chain.
// The earth's rotation is taken at UT1 = UTC + dut1. The result depends on t,
// the site, dut1 and whether the nodes cover t, nothing else. NaN for a NaN t;
// the caller checks the range first (CheckInstant).
Horizontal PositionAt(const SunNodes& nodes, const Site& site, Instant t, Seconds dut1 = {});

// PositionAt for one thread's many instants: it keeps the nodes of the day it
// read last, so the instants of one day share them. The same results, to the bit.
class PositionReader {
  public:
    explicit PositionReader(const SunNodes& nodes) : nodes_(&nodes) {}
    Horizontal At(const Site& site, Instant t, Seconds dut1 = {});

  private:
    const SunNodes* nodes_;
    bool loaded_ = false;
    std::int64_t firstNode_ = 0;  // of window_
    detail::NodeWindow window_{};
};

}  // namespace azelo::precise
