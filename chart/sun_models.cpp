#include "chart/sun_models.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <thread>

#include "engine/solar_engine.hpp"
#include "precise/events.hpp"
#include "precise/sun_nodes.hpp"
#include "text/clock_text.hpp"

namespace azelo::chart::detail {
namespace {

using precise::CivilDate;
using precise::Instant;
using precise::Seconds;
using std::chrono::seconds;

Instant UtcMidnight(const CivilDate& date) {
    return Instant{Seconds{86400.0 * static_cast<double>(DaysOf(date))}};
}

double Normalised(double azimuth) {
    azimuth = std::fmod(azimuth, 360.0);
    if (azimuth < 0) azimuth += 360;
    return azimuth >= 360 ? 0 : azimuth;
}

// "UTC", "UTC+01:00", "UTC-03:30".
std::string OffsetName(seconds offset) {
    if (offset == seconds{0}) return "UTC";
    return "UTC" + OffsetText(static_cast<int>(offset.count() / 60 * 60));
}

class PreciseModel final : public SunModel {
  public:
    // The sun at its daily nodes over the year (and the days either side
    // that local dates and the interpolation reach) is nearly all the work of
    // a year of hour lines: computed once, on a few threads.
    explicit PreciseModel(const SunPathRequest& request)
        : request_(request),
          nodes_(precise::SunNodes::Covering(UtcMidnight({request.year, 1, 1}) - kMargin,
                                             UtcMidnight({request.year, 12, 31}) + kMargin,
                                             NodeThreads())) {
        positions_ = [this](Instant t) -> std::optional<Position> {
            const precise::Result<precise::Horizontal> at = track_.At(t);
            if (!at) return std::nullopt;
            return Position{at->azimuth, at->elevation};
        };
        offsets_ = [this](Instant t) { return precise::ToLocal(request_.zone, t).offset; };
        standardOffset_ = StandardOffsetOfYear(request.year);
    }

    // Made after construction: the track keeps a pointer to nodes_.
    bool MakeTrack() {
        precise::Result<precise::SunTrack> track =
            precise::SunTrack::Make(request_.observer, request_.refraction, &nodes_, request_.dut1);
        track_ = std::move(track.value);
        return track.ok();
    }

    PositionAt PositionsOn(const CivilDate&) override { return positions_; }
    const OffsetAt& Offsets() const override { return offsets_; }
    Sampling SamplingOfPaths() const override { return {}; }
    std::string ZoneName() const override { return request_.zone.name(); }

    std::optional<Day> DayOf(const CivilDate& date) override {
        const auto start = precise::LocalMidnight(request_.zone, date);
        const auto end = precise::NextLocalMidnight(request_.zone, date);
        if (!start || !end) return std::nullopt;
        return Day{*start, *end};
    }

    std::vector<CivilDate> DaysOf(int year) const override {
        std::vector<CivilDate> days;
        for (CivilDate d{year, 1, 1}; d.year == year; d = precise::NextDay(d)) days.push_back(d);
        return days;
    }

    std::optional<Instant> HourOn(const CivilDate& date, int hour, Hours hours) override {
        const Instant midnight = UtcMidnight(date);
        if (hours == Hours::Standard) {
            return midnight + std::chrono::hours{hour} - StandardOffsetOn(date);
        }
        // Apparent solar time: the hour angle is (hour - 12) * 15 degrees. The
        // sun's hour angle grows by very nearly a turn a day, so a few Newton
        // steps from the mean solar time find it.
        constexpr double kTurn = 2 * std::numbers::pi;
        const double target = std::remainder((hour - 12) * kTurn / 24, kTurn);
        Instant t = midnight + Seconds{(hour - request_.observer.longitude / 15) * 3600};
        for (int i = 0; i < 4; ++i) {
            const double miss = std::remainder(track_.HourAngle(t) - target, kTurn);
            t -= Seconds{miss / kTurn * 86400};
        }
        return t;
    }

    RiseAndSet RiseAndSetOn(const CivilDate& date) override {
        RiseAndSet events;
        precise::EventOptions options;
        options.refraction = request_.refraction;
        options.dut1 = request_.dut1;
        options.dip = request_.dip;
        const auto day = precise::SunEvents(request_.observer, request_.zone, date, options);
        if (!day) return events;
        const auto event = [&](const precise::Crossing& c) {
            return HorizonEvent{c.time, offsets_(c.time), c.azimuth};
        };
        if (day->sunrise.rise) events.rise = event(*day->sunrise.rise);
        if (day->sunrise.set) events.set = event(*day->sunrise.set);
        if (day->sunrise.state == precise::DayState::AboveAllDay) events.day = ChosenDay::PolarDay;
        if (day->sunrise.state == precise::DayState::BelowAllDay)
            events.day = ChosenDay::PolarNight;
        return events;
    }

  private:
    // The zone's offset without daylight saving time on that date.
    seconds StandardOffsetOn(const CivilDate& date) const {
        const precise::LocalTime local =
            precise::ToLocal(request_.zone, UtcMidnight(date) + std::chrono::hours{12});
        return local.daylightSaving ? standardOffset_ : local.offset;
    }

    // The year's standard offset, from a day of it without daylight saving
    // time (an hour less than summer time when the whole year has it).
    seconds StandardOffsetOfYear(int year) const {
        std::optional<seconds> summer;
        for (int month = 1; month <= 12; ++month) {
            const precise::LocalTime local = precise::ToLocal(
                request_.zone, UtcMidnight({year, month, 1}) + std::chrono::hours{12});
            if (!local.daylightSaving) return local.offset;
            summer = local.offset;
        }
        return *summer - std::chrono::hours{1};
    }

    static constexpr std::chrono::hours kMargin{24 * 3};
    static int NodeThreads() {
        const unsigned cores = std::thread::hardware_concurrency();
        return static_cast<int>(std::clamp(cores, 1u, 4u));
    }

    SunPathRequest request_;
    precise::SunNodes nodes_;
    precise::SunTrack track_;
    PositionAt positions_;
    OffsetAt offsets_;
    seconds standardOffset_{0};
};

class ClassicModel final : public SunModel {
  public:
    explicit ClassicModel(const SunPathRequest& request)
        : longitude_(request.observer.longitude),
          zoneHours_(request.classicZoneHours),
          offset_(static_cast<long long>(std::round(request.classicZoneHours * 3600))) {
        // The engine divides by tan(latitude): on the equator itself it has
        // no quadrant rule and dumps its state. As the console's dialogue
        // does, a latitude within 0.00001 degrees of 0 is taken as 0.00001.
        const double latitude = request.observer.latitude;
        latitude_ = latitude > -kNudge && latitude < kNudge ? kNudge : latitude;
        offsets_ = [this](Instant) { return offset_; };
    }

    PositionAt PositionsOn(const CivilDate& date) override {
        const Instant midnight = UtcMidnight(date);
        const auto day = static_cast<std::int16_t>(date.day);
        const auto month = static_cast<std::int16_t>(date.month);
        // GMT minutes from the date's midnight, not folded into one day, as
        // the classic tables count them.
        return [this, midnight, day, month](Instant t) -> std::optional<Position> {
            const double gmtMinutes = (t - midnight).count() / 60;
            const SolarPositionResult sun = SolarPosition(
                latitude_, longitude_, 0.0, EncodeClockTime(gmtMinutes), day, month, diagnostics_);
            return Position{Normalised(ToCompassAzimuth(sun.azimuth)), sun.BETA * DegreesPerRadian};
        };
    }
    const OffsetAt& Offsets() const override { return offsets_; }
    // The engine's hour angle moves in whole minutes.
    Sampling SamplingOfPaths() const override { return {Seconds{240}, Seconds{60}}; }
    std::string ZoneName() const override { return OffsetName(offset_); }

    std::optional<Day> DayOf(const CivilDate& date) override {
        const Instant start = UtcMidnight(date) - offset_;
        return Day{start, start + std::chrono::hours{24}};
    }

    // The classic calendar: no 29 February.
    std::vector<CivilDate> DaysOf(int year) const override {
        std::vector<CivilDate> days;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= MonthLength(static_cast<std::int16_t>(month)); ++day) {
                days.push_back({year, month, day});
            }
        }
        return days;
    }

    std::optional<Instant> HourOn(const CivilDate& date, int hour, Hours hours) override {
        double gmtMinutes = 60 * hour - 60 * zoneHours_;
        if (hours == Hours::Solar) {
            // The engine's hour angle is 720 - GMT minutes - the equation of
            // time - 4 x longitude minutes before noon, truncated to whole
            // minutes: aim a hair beyond the whole minute so that the
            // truncation keeps it.
            const std::int16_t n = DayOfYear(static_cast<std::int16_t>(date.month),
                                             static_cast<std::int16_t>(date.day));
            gmtMinutes = 60 * hour - EquationOfTime(n) - 4 * longitude_;
            if (hour < 12) gmtMinutes -= 1e-6;
            if (hour > 12) gmtMinutes += 1e-6;
        }
        return UtcMidnight(date) + Seconds{60 * gmtMinutes};
    }

    RiseAndSet RiseAndSetOn(const CivilDate& date) override {
        RiseAndSet events;
        const auto day = static_cast<std::int16_t>(date.day);
        const auto month = static_cast<std::int16_t>(date.month);
        const Instant midnight = UtcMidnight(date);
        // eventTime is local standard time as HHMM; one past 24:00 is another date's.
        const auto place = [&](const SunEvent& e) -> std::optional<HorizonEvent> {
            if (e.noEvent) return std::nullopt;
            const double hours = std::trunc(e.eventTime / 100);
            const double localMinutes = 60 * hours + (e.eventTime - 100 * hours);
            if (localMinutes < 0 || localMinutes >= 1440) return std::nullopt;
            const Instant t = midnight + Seconds{60 * (localMinutes - 60 * zoneHours_)};
            return HorizonEvent{t, offset_, Normalised(e.eventAzimuth)};
        };
        const SunEvent rise =
            FindSunrise(latitude_, longitude_, zoneHours_, day, month, diagnostics_);
        const SunEvent set =
            FindSunset(latitude_, longitude_, zoneHours_, day, month, diagnostics_);
        events.rise = place(rise);
        events.set = place(set);
        // Neither found: the sun stays on the side of the horizon it is on at noon.
        if (rise.noEvent && set.noEvent) {
            const std::optional<Instant> noon = HourOn(date, 12, Hours::Solar);
            const std::optional<Position> atNoon = PositionsOn(date)(*noon);
            events.day =
                atNoon && atNoon->elevation > 0 ? ChosenDay::PolarDay : ChosenDay::PolarNight;
        }
        return events;
    }

  private:
    static constexpr double kNudge = 0.00001;

    double latitude_ = 0, longitude_ = 0, zoneHours_ = 0;
    seconds offset_{0};
    OffsetAt offsets_;
    // The dump needs an observer on the equator, which the nudge rules out.
    std::ostream nowhere_{nullptr};
    Diagnostics diagnostics_{nowhere_, false};
};

}  // namespace

std::unique_ptr<SunModel> MakeSunModel(const SunPathRequest& request) {
    if (request.model == Model::Classic) return std::make_unique<ClassicModel>(request);
    auto model = std::make_unique<PreciseModel>(request);
    if (!model->MakeTrack()) return nullptr;
    return model;
}

}  // namespace azelo::chart::detail
