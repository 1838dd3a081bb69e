// Nodes for a span, computed once (on several threads when asked), and
// positions on them.
#include "precise/sun_nodes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "precise/detail/horizon.hpp"
#include "precise/detail/node_window.hpp"

namespace azelo::precise {

namespace {

// The index of the node at or before t, as a double: NaN stays NaN.
double NodeFloor(Instant t, double spacing) {
    // Floor, not a cast, so instants before 1970 round down too: -0.5 spacings gives node -1,
    // where truncation would give 0.
    return std::floor(t.time_since_epoch().count() / spacing);
}

}  // namespace

// The cubic needs one node before an instant's interval and two after its start, hence the -1 and
// +2: instants 10.3 and 12.6 spacings from the epoch need nodes 9 to 14, six in all.
Nodes Nodes::Covering(Instant first, Instant last, int threads, const Body& body) {
    Nodes nodes;
    nodes.body_ = &body;
    nodes.spacing_ = body.nodeSpacing.count();
    const double from = NodeFloor(first, nodes.spacing_) - 1,
                 to = NodeFloor(last, nodes.spacing_) + 2;
    // Written as a negation so that NaN, which fails each comparison, also ends here. The bounds
    // come before the casts to integer below; count_ stays 0, so Has is false for every index.
    if (!(first <= last && std::abs(from) < 1e7 && std::abs(to) < 1e7 && to - from < kMaxDays))
        return nodes;
    nodes.first_ = static_cast<std::int64_t>(from);
    nodes.count_ = static_cast<std::int64_t>(to - from + 1);
    if (body.prepared != nullptr) nodes.prepared_ = body.prepared();
    const PreparedNodes& prepared = nodes.prepared_;
    // Prepared nodes form one unbroken run, so finding both ends proves the whole span. nodes_
    // then stays empty and Node reads the prepared table alone.
    if (prepared.Find(nodes.first_) && prepared.Find(nodes.first_ + nodes.count_ - 1)) return nodes;
    const auto count = static_cast<std::size_t>(nodes.count_);
    // Prepared nodes get a slot too, left unfilled, so that Node can index by index - first_
    // without a map.
    nodes.nodes_.resize(count);
    // Each thread fills every n-th node: the nodes cost the same, so the shares are even.
    const std::size_t n =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), 1, (count + 7) / 8);
    // Shares never overlap, so the threads write without a lock: with n = 3, start 1 fills slots
    // 1, 4, 7 and so on.
    const auto fill = [&](std::size_t start) {
        for (std::size_t i = start; i < count; i += n) {
            const std::int64_t index = nodes.first_ + static_cast<std::int64_t>(i);
            if (!prepared.Find(index))
                nodes.nodes_[i] = body.ephemeris(detail::NodeTime(index, nodes.spacing_));
        }
    };
    std::vector<std::jthread> workers;
    // n is capped at one thread per eight nodes, rounded up: 20 nodes use 3 threads even when 16
    // are asked for.
    for (std::size_t start = 1; start < n; ++start) workers.emplace_back(fill, start);
    fill(0);
    return nodes;
}

bool Nodes::AllPrepared(Instant first, Instant last, const Body& body) {
    const double spacing = body.nodeSpacing.count();
    // These margins must stay equal to Covering's, or the answer would be about other nodes than
    // it takes.
    const double from = NodeFloor(first, spacing) - 1, to = NodeFloor(last, spacing) + 2;
    if (body.prepared == nullptr || !(first <= last && std::abs(from) < 1e7 && std::abs(to) < 1e7))
        return false;
    const PreparedNodes prepared = body.prepared();
    return prepared.Find(static_cast<std::int64_t>(from)) &&
           prepared.Find(static_cast<std::int64_t>(to));
}

bool Nodes::Covers(Instant t) const {
    const double k = NodeFloor(t, spacing_);
    if (!(std::abs(k) < 1e7)) return false;
    const auto firstNode = static_cast<std::int64_t>(k) - 1;
    return Has(firstNode) && Has(firstNode + 3);
}

ApparentPlace Nodes::ApparentAt(Instant t) const {
    const double s = t.time_since_epoch().count() / spacing_;
    const double k = std::floor(s);
    const auto firstNode = static_cast<std::int64_t>(k) - 1;
    detail::NodeWindow window;
    for (std::size_t i = 0; i < window.size(); ++i)
        window[i] = Node(firstNode + static_cast<std::int64_t>(i));
    // Right ascension jumps back by a full turn once a cycle: 6.27 followed by 0.005 becomes 6.27,
    // 6.288, so the cubic doesn't swing through the values between.
    detail::Unwrap(window);
    return detail::Interpolate(window, s - k);
}

Result<Site> Site::Make(const Observer& observer, const Refraction& refraction) {
    Status status = CheckObserver(observer);
    if (status == Status::Ok) status = CheckRefraction(refraction);
    if (status != Status::Ok) return {status, {}};
    Site site;
    site.observer_ = observer;
    site.refraction_ = refraction;
    site.place_ = PlaceOf(observer);
    return {Status::Ok, site};
}

Horizontal PositionAt(const SunNodes& nodes, const Site& site, Instant t, Seconds dut1) {
    return PositionReader(nodes).At(site, t, dut1);
}

ApparentPlace PositionReader::ApparentAt(Instant t) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const double s = t.time_since_epoch().count() / spacing_;
    if (std::isnan(s)) return {kNan, kNan, kNan, kNan};
    const double k = std::floor(s);
    // The size check must come first: casting a NaN or an outsized double to an integer is
    // undefined.
    const bool covered = std::abs(k) < 1e7 && nodes_->Has(static_cast<std::int64_t>(k) - 1) &&
                         nodes_->Has(static_cast<std::int64_t>(k) + 2);
    if (!covered) return nodes_->body().ephemeris(t);
    const auto firstNode = static_cast<std::int64_t>(k) - 1;
    // loaded_ is needed because firstNode_ starts at 0, itself a valid index that would match a
    // window not yet filled.
    if (!loaded_ || firstNode != firstNode_) {
        for (std::size_t i = 0; i < window_.size(); ++i)
            window_[i] = nodes_->Node(firstNode + static_cast<std::int64_t>(i));
        detail::Unwrap(window_);
        firstNode_ = firstNode;
        loaded_ = true;
    }
    return detail::Interpolate(window_, s - k);
}

Horizontal PositionReader::At(const Site& site, Instant t, Seconds dut1) {
    const ApparentPlace sun = ApparentAt(t);
    // Only the earth's rotation is shifted by dut1; the sun's place is read at t itself.
    Horizontal position = ToHorizon(site.place_, detail::Sidereal(t + dut1, sun), sun);
    if (site.refraction_)
        position.elevation += RefractionDegrees(position.elevation, *site.refraction_);
    return position;
}

Horizontal PositionReader::At(const Site& site, Instant t, Seconds dut1, SunDirection& direction) {
    const ApparentPlace sun = ApparentAt(t);
    Horizontal position = ToHorizon(site.place_, detail::Sidereal(t + dut1, sun), sun, direction);
    if (site.refraction_) Refract(*site.refraction_, position, direction);
    return position;
}

}  // namespace azelo::precise
