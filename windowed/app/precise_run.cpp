// Run on the precise model: the same worksheet table, its rows computed by
// azelo::precise at elapsed steps from the local start hour, with the zone's
// civil time (daylight saving time included) beside UTC, and azimuth and
// elevation to two decimals.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "precise/precise.hpp"
#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "windowed/app/main_window.hpp"
#include "windowed/app/run_table.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"

namespace azelo {
namespace {

using precise::Instant;
using std::chrono::days;
using std::chrono::minutes;

// The instant at which the zone's clock shows `hours` o'clock on date; hours
// below 0 or from 24 fall on the days before or after. A time skipped by the
// change to daylight saving time moves forward by the gap.
precise::Result<Instant> LocalHour(const precise::Zone& zone, const precise::CivilDate& date,
                                   int hours) {
    const int shift = hours >= 0 ? hours / 24 : -((-hours + 23) / 24);
    const precise::CivilDate shifted = CivilOf(DaysOf(date) + shift);
    return precise::FromLocal(zone, {shifted, hours - shift * 24, 0, 0});
}

// Minutes of the UTC day since the epoch's midnight.
double UtcMinutes(Instant t) {
    return std::floor(t.time_since_epoch().count() / 60);
}

}  // namespace

void MainWindow::RunPrecise() {
    const TimeOfDayData& when = gTimeOfDay;
    const ObserverPosition& observer = gObserver;
    const precise::Result<precise::Zone> zone = ModelZone();
    if (!zone) {
        win::MessageBox(Handle(), PreciseMessage(zone.status, gModel.zone), kTimeZoneErrorCaption,
                        win::MB_OK);
        return;
    }
    precise::Result<precise::SunTrack> track =
        precise::SunTrack::Make(ModelObserver(), ModelRefraction());
    const precise::CivilDate date{gModel.year, when.month, when.day};
    precise::Result<Instant> start{precise::Status::NoSuchCivilTime, {}};
    precise::Result<Instant> stop = start;
    if (precise::IsValid(date)) {
        start = LocalHour(*zone, date, when.startHour);
        stop = LocalHour(*zone, date, when.stopHour);
    }
    const precise::Status refused = !track ? track.status : !start ? start.status : stop.status;
    if (refused != precise::Status::Ok) {
        win::MessageBox(Handle(), PreciseMessage(refused), kPreciseModelErrorCaption, win::MB_OK);
        return;
    }

    DataChanged = true;
    BlockRow = 0;
    const double elapsedHours = std::chrono::duration<double>(*stop - *start).count() / 3600;
    const std::int16_t stepCount = StepCount(0, elapsedHours, when.increment);
    const auto instant = [&](std::int16_t step) {
        return *start + minutes{static_cast<long>(step - 1) * when.increment};
    };

    const std::string latitudeText = Fixed(observer.latitude, 8, 2) + " " + observer.latNS;
    const std::string longitudeText =
        Fixed(std::fabs(observer.longitude), 8, 2) + " " + observer.longEW;
    const auto side = [&](std::int16_t blockRow, std::int16_t step) -> std::string {
        switch (blockRow) {
            case 4:
                return IsoDate(date);
            case 5:
                return latitudeText;
            case 6:
                return longitudeText;
            case 7:  // the zone's name at the block's first row
                return PadLeft(precise::ToLocal(*zone, instant(step - 3)).abbreviation, 10);
            case 8:
                return "   precise";
            default:
                return {};
        }
    };
    const auto row = [&](std::int16_t step) -> std::optional<DataTexts> {
        const Instant t = instant(step);
        const precise::Result<precise::Horizontal> sun = track.value.At(t);
        if (!sun) {
            win::MessageBox(Handle(), PreciseMessage(sun.status), kPreciseModelErrorCaption,
                            win::MB_OK);
            return std::nullopt;
        }
        const precise::CivilTime local = precise::ToLocal(*zone, t).civil;
        return DataTexts{WholeText(Hhmm(local.hour, local.minute), 7),
                         WholeText(TimeOfDayHHMM(UtcMinutes(t)), 7),
                         CompassFixed(sun->azimuth, 10, 2), FixedWithPlainZero(sun->elevation, 10, 2)};
    };
    AppendTable(stepCount, side, row);
}

}  // namespace azelo
