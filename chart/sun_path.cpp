// The diagram's content on either model: each model supplies positions as a
// function of time and the clock of its hour lines; the curves are made the
// same way for both.
#include "chart/sun_path.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <utility>

#include "chart/curve_sampling.hpp"
#include "chart/sun_models.hpp"
#include "precise/events.hpp"
#include "precise/moon.hpp"

namespace azelo::chart {
namespace {

using precise::CivilDate;
using precise::Instant;
using precise::Result;
using precise::Status;

// The 21st of each month, paired with the month whose path nearly coincides
// (the same declination on the other side of a solstice).
constexpr int kPairedMonth[12] = {11, 10, 9, 8, 7, 0, 0, 0, 0, 0, 0, 0};

Status CheckRequest(const SunPathRequest& request) {
    if (Status s = precise::CheckObserver(request.observer); s != Status::Ok) return s;
    if (request.model == Model::Precise) {
        if (Status s = precise::CheckRefraction(request.refraction); s != Status::Ok) return s;
        if (Status s = precise::CheckDut1(request.dut1); s != Status::Ok) return s;
        if (!(request.dip >= 0 && request.dip <= precise::kMostDip)) return Status::DipOutOfRange;
    } else if (!std::isfinite(request.classicZoneHours) ||
               std::fabs(request.classicZoneHours) > kLargestClassicZone) {
        return Status::BadOffset;
    }
    if (request.year < precise::kFirstYear || request.year > precise::kLastYear) {
        return Status::DayOutOfRange;
    }
    if (!precise::IsValid(request.chosen) || request.chosen.year != request.year) {
        return Status::NoSuchCivilTime;
    }
    return Status::Ok;
}

Curve DatePath(detail::SunModel& model, const CivilDate& date, Weight weight) {
    Curve curve;
    curve.kind = CurveKind::Date;
    curve.date = date;
    curve.weight = weight;
    const std::optional<detail::Day> day = model.DayOf(date);
    if (!day) return curve;
    const detail::PositionAt positions = model.PositionsOn(date);
    // The transit, where the path is highest, is one of its points.
    std::vector<Instant> transit;
    if (const std::optional<Instant> noon = model.HourOn(date, 12, Hours::Solar)) {
        transit.push_back(*noon);
    }
    curve.pieces = detail::SampleTrack(positions, model.Offsets(), date, day->start, day->end,
                                       model.SamplingOfPaths(), transit);
    return curve;
}

// The hour lines: one point a day for each hour, the days in order so that
// the model walks the year once.
std::vector<Curve> HourLines(detail::SunModel& model, int year, Hours hours) {
    std::vector<std::vector<std::vector<SkyPoint>>> pieces(24);
    std::vector<bool> continuing(24, false), startsAtYearStart(24, false);
    const std::vector<CivilDate> days = model.DaysOf(year);
    for (std::size_t d = 0; d < days.size(); ++d) {
        const detail::PositionAt positions = model.PositionsOn(days[d]);
        for (int h = 0; h < 24; ++h) {
            const std::optional<Instant> t = model.HourOn(days[d], h, hours);
            std::optional<detail::Position> at;
            if (t) at = positions(*t);
            if (at && at->elevation >= 0) {
                if (!continuing[h]) {
                    pieces[h].emplace_back();
                    if (d == 0) startsAtYearStart[h] = true;
                }
                pieces[h].back().push_back(
                    {at->azimuth, at->elevation, *t, model.Offsets()(*t), days[d]});
                continuing[h] = true;
            } else {
                continuing[h] = false;
            }
        }
    }
    std::vector<Curve> lines;
    for (int h = 0; h < 24; ++h) {
        auto& parts = pieces[h];
        // The analemma closes over the new year: a piece that runs into the
        // year's end goes on with the one that starts the year.
        if (parts.size() >= 2 && continuing[h] && startsAtYearStart[h]) {
            parts.back().insert(parts.back().end(), parts.front().begin(), parts.front().end());
            parts.erase(parts.begin());
        }
        std::erase_if(parts, [](const std::vector<SkyPoint>& p) { return p.size() < 2; });
        if (parts.empty()) continue;
        Curve curve;
        curve.kind = CurveKind::Hour;
        curve.hour = h;
        curve.closed = parts.size() == 1 && continuing[h] && startsAtYearStart[h];
        curve.pieces = std::move(parts);
        lines.push_back(std::move(curve));
    }
    return lines;
}

// The moon's path and events on the chosen date, on the same clock as the
// sun's; nullopt when the date's bounds lie outside the model's years.
std::optional<MoonPath> MoonPathOf(const SunPathRequest& request, const detail::OffsetAt& offsets) {
    const Result<Instant> start = precise::LocalMidnight(request.zone, request.chosen);
    const Result<Instant> end = precise::NextLocalMidnight(request.zone, request.chosen);
    if (!start || !end) return std::nullopt;
    const Result<precise::MoonTrack> made = precise::MoonTrack::Make(
        request.observer, request.refraction, nullptr, nullptr, request.dut1);
    if (!made) return std::nullopt;
    precise::MoonTrack track = made.value;
    const Result<precise::MoonDay> day =
        precise::MoonEvents(track, request.zone, request.chosen, {request.refraction, request.dip});
    if (!day) return std::nullopt;
    MoonPath moon;
    moon.path.kind = CurveKind::Date;
    moon.path.date = request.chosen;
    moon.path.weight = Weight::Chosen;
    const detail::PositionAt positions = [&track](Instant t) -> std::optional<detail::Position> {
        const Result<precise::MoonPlace> place = track.At(t);
        if (!place) return std::nullopt;
        return detail::Position{place->position.azimuth, place->position.elevation};
    };
    std::vector<Instant> transit;
    if (day->transit) transit.push_back(day->transit->time);
    moon.path.pieces = detail::SampleTrack(positions, offsets, request.chosen, *start, *end,
                                           detail::Sampling{}, transit);
    const auto event = [&](const std::optional<precise::Crossing>& crossing) {
        std::optional<HorizonEvent> e;
        if (crossing) e = HorizonEvent{crossing->time, offsets(crossing->time), crossing->azimuth};
        return e;
    };
    moon.moonrise = event(day->riseSet.rise);
    moon.moonset = event(day->riseSet.set);
    moon.illumination = day->noonLight.illumination;
    moon.phase = day->phase;
    return moon;
}

}  // namespace

Result<SunPath> MakeSunPath(const SunPathRequest& request) {
    if (Status s = CheckRequest(request); s != Status::Ok) return {s, {}};
    std::unique_ptr<detail::SunModel> model = detail::MakeSunModel(request);
    if (!model) return {Status::InstantOutOfRange, {}};

    SunPath path;
    path.request = request;
    path.zoneName = model->ZoneName();
    for (int month = 1; month <= 12; ++month) {
        const bool heavy = month == 3 || month == 6 || month == 12;
        Curve curve =
            DatePath(*model, {request.year, month, 21}, heavy ? Weight::Heavy : Weight::Normal);
        if (kPairedMonth[month - 1] != 0) {
            curve.pairedWith = CivilDate{request.year, kPairedMonth[month - 1], 21};
        }
        curve.labelled = month <= 6 || month == 12;
        path.datePaths.push_back(std::move(curve));
    }
    path.chosenPath = DatePath(*model, request.chosen, Weight::Chosen);
    const detail::RiseAndSet events = model->RiseAndSetOn(request.chosen);
    path.sunrise = events.rise;
    path.sunset = events.set;
    path.chosenDay = events.day;
    path.hourLines = HourLines(*model, request.year, request.hours);
    if (request.moon && request.model == Model::Precise) {
        path.moon = MoonPathOf(request, model->Offsets());
        if (!path.moon) return {Status::DayOutOfRange, {}};
    }
    return {Status::Ok, std::move(path)};
}

}  // namespace azelo::chart
