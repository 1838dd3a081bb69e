#include "python/src/times.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "python/src/parallel.hpp"
#include "text/clock_text.hpp"

namespace azelo::python {

namespace {

struct UnitRow {
    std::string_view name;
    std::int64_t num, den;  // seconds per tick as a fraction
};
constexpr UnitRow kUnits[] = {
    {"W", 604800, 1},
    {"D", 86400, 1},
    {"h", 3600, 1},
    {"m", 60, 1},
    {"s", 1, 1},
    {"ms", 1, 1000},
    {"us", 1, 1000000},
    {"ns", 1, 1000000000},
    {"ps", 1, 1000000000000},
    {"fs", 1, 1000000000000000},
    {"as", 1, 1000000000000000000},
};

// Floor division, for values before 1970.
std::pair<std::int64_t, std::int64_t> DivFloor(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b, r = a % b;
    // Integer division truncates toward zero, so a negative remainder means the quotient is one
    // too high. With b = 12, a = -1 gives q = 0, r = -1, corrected to q = -1, r = 11: December
    // 1969. The divisor must be positive.
    if (r < 0) --q, r += b;
    return {q, r};
}

std::int64_t DaysOfMonth(std::int64_t months) {
    const auto [years, monthOfYear] = DivFloor(months, 12);
    return DaysOf({static_cast<int>(1970 + years), static_cast<int>(monthOfYear + 1), 1});
}

}  // namespace

bool TimeUnit::Parse(std::string_view unit, std::int64_t count) {
    if (count < 1) return false;
    if (unit == "Y" || unit == "M") {
        months_ = true;
        num_ = (unit == "Y" ? 12 : 1) * count;
        den_ = 1;
        return true;
    }
    for (const UnitRow& row : kUnits) {
        if (row.name != unit) continue;
        months_ = false;
        num_ = row.num * count;
        den_ = row.den;
        return true;
    }
    return false;
}

precise::Instant TimeUnit::InstantOf(std::int64_t value) const {
    using precise::Instant, precise::Seconds;
    if (value == kNat) return Instant{Seconds{std::nan("")}};
    // Far outside the model's years a month count or a product may not fit:
    // any instant that far out is refused all the same.
    if (months_) {
        if (std::abs(static_cast<double>(value) * static_cast<double>(num_)) > 1e6)
            return Instant{Seconds{1e15 * (value < 0 ? -1 : 1)}};
        return Instant{Seconds{86400.0 * static_cast<double>(DaysOfMonth(value * num_))}};
    }
    // Whole seconds and the remainder are converted apart, which keeps the large part exact. For
    // "ms", 1500 splits into 1 and 500, giving 1 + 0.5; -1 splits into -1 and 999, giving -1 +
    // 0.999.
    const auto [whole, rest] = DivFloor(value, den_);
    return Instant{
        Seconds{static_cast<double>(whole) * static_cast<double>(num_) +
                static_cast<double>(rest) * static_cast<double>(num_) / static_cast<double>(den_)}};
}

std::int64_t TimeUnit::DayOf(std::int64_t value) const {
    return static_cast<std::int64_t>(
        std::floor(InstantOf(value).time_since_epoch().count() / 86400));
}

namespace {

// The values of a unit (but months and years) whose instants lie in the
// model's years: an instant never falls as its value grows, so they are one
// run of values, [first, last], found by bisection from 0 (1970, always in
// them). A scan then compares values instead of converting each.
struct ValueRange {
    std::int64_t first, last;
};
ValueRange ModelValues(const TimeUnit& unit) {
    const auto ok = [&](std::int64_t value) {
        return precise::CheckInstant(unit.InstantOf(value)) == precise::Status::Ok;
    };
    // The least value that is ok in [low, 0], and the greatest in [0, high].
    std::int64_t low = kNat + 1, high = 0;
    if (!ok(low))
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (ok(middle) ? high : low) = middle;
        }
    const std::int64_t first = ok(low) ? low : high;
    low = 0, high = std::numeric_limits<std::int64_t>::max();
    if (!ok(high))
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (ok(middle) ? low : high) = middle;
        }
    return {first, ok(high) ? high : low};
}

}  // namespace

TimeScan ScanTimes(const Shape& ownShape, const Operand& times, const TimeUnit& unit, int threads) {
    const std::ptrdiff_t n = ElementCount(ownShape);
    const std::optional<ValueRange> range =
        unit.Calendar() ? std::nullopt : std::optional<ValueRange>(ModelValues(unit));
    // Each share scans its own part; the first bad index and the span come
    // out the same however the parts are cut. A value compared takes about a
    // nanosecond, one converted twenty: a share is worth its thread's start.
    const int shares = ThreadsFor(threads, n, range ? 1 << 18 : 1 << 16);
    std::vector<TimeScan> scans(static_cast<std::size_t>(shares));
    std::atomic<int> next{0};
    InParallel(n, shares, [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        TimeScan& scan = scans[static_cast<std::size_t>(next++)];
        Cursor cursor(ownShape, &times, 1, begin);
        if (range) {
            std::int64_t least = std::numeric_limits<std::int64_t>::max(), most = kNat;
            const auto take = [&](std::ptrdiff_t i, std::int64_t value) {
                if (value == kNat) return true;
                if (value < range->first || value > range->last) {
                    scan.firstBad = i;
                    return false;
                }
                least = std::min(least, value);
                most = std::max(most, value);
                return true;
            };
            // One run of values in memory, as most times are, needs no cursor.
            const bool run = ownShape.size() == 1 && times.strides[0] == sizeof(std::int64_t);
            const auto* values = reinterpret_cast<const std::int64_t*>(times.data);
            for (std::ptrdiff_t i = begin; i < end; ++i) {
                if (!take(i, run ? values[i] : *reinterpret_cast<const std::int64_t*>(cursor.At(0))))
                    break;
                if (!run) cursor.Next();
            }
            // The instants grow with the values: the span is theirs at the ends.
            if (most != kNat) {
                scan.span.first = unit.InstantOf(least).time_since_epoch().count();
                scan.span.last = unit.InstantOf(most).time_since_epoch().count();
            }
            return;
        }
        for (std::ptrdiff_t i = begin; i < end; ++i, cursor.Next()) {
            const auto value = *reinterpret_cast<const std::int64_t*>(cursor.At(0));
            if (value == kNat) continue;
            const precise::Instant t = unit.InstantOf(value);
            if (precise::CheckInstant(t) != precise::Status::Ok) {
                scan.firstBad = i;
                return;
            }
            const double s = t.time_since_epoch().count();
            scan.span.first = std::min(scan.span.first, s);
            scan.span.last = std::max(scan.span.last, s);
        }
    });
    TimeScan all;
    for (const TimeScan& scan : scans) {
        if (scan.firstBad >= 0 && (all.firstBad < 0 || scan.firstBad < all.firstBad))
            all.firstBad = scan.firstBad;
        all.span.first = std::min(all.span.first, scan.span.first);
        all.span.last = std::max(all.span.last, scan.span.last);
    }
    return all;
}

std::int64_t NanosecondsOf(precise::Instant t) {
    const double s = t.time_since_epoch().count();
    if (std::isnan(s)) return kNat;
    // A double near today's count of seconds cannot resolve nanoseconds, so the fraction is scaled
    // and rounded alone. If it rounds up to 1000000000, the integer sum carries it into the next
    // second.
    const double whole = std::floor(s);
    return static_cast<std::int64_t>(whole) * 1000000000 +
           static_cast<std::int64_t>(std::llround((s - whole) * 1e9));
}

}  // namespace azelo::python
