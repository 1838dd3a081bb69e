// What each model gives the diagram: positions as a function of time, the
// local clock, the days of a year and the moments of its hour lines. Internal
// to the chart module.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/curve_sampling.hpp"
#include "chart/sun_path.hpp"

namespace azelo::chart::detail {

struct Day {
    precise::Instant start, end;  // local midnight to the next
};

struct RiseAndSet {
    std::optional<HorizonEvent> rise, set;
    ChosenDay day = ChosenDay::RisesOrSets;
};

class SunModel {
  public:
    virtual ~SunModel() = default;
    // The positions along the date's path (the classic engine counts its
    // clock from the date's GMT midnight).
    virtual PositionAt PositionsOn(const precise::CivilDate& date) = 0;
    virtual const OffsetAt& Offsets() const = 0;
    virtual Sampling SamplingOfPaths() const = 0;
    virtual std::string ZoneName() const = 0;
    // Local midnight to the next; nullopt outside the zone's clock.
    virtual std::optional<Day> DayOf(const precise::CivilDate& date) = 0;
    // Every date of the year in the model's calendar.
    virtual std::vector<precise::CivilDate> DaysOf(int year) const = 0;
    // The moment of hour 0..23 on the date, in the convention; nullopt when
    // the model has none.
    virtual std::optional<precise::Instant> HourOn(const precise::CivilDate& date, int hour,
                                                   Hours hours) = 0;
    virtual RiseAndSet RiseAndSetOn(const precise::CivilDate& date) = 0;
};

// The request's model; nullptr when it cannot be made.
std::unique_ptr<SunModel> MakeSunModel(const SunPathRequest& request);

}  // namespace azelo::chart::detail
