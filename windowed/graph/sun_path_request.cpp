#include "windowed/graph/sun_path_request.hpp"

#include <cmath>

#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"

namespace azelo {

std::optional<chart::SunPathRequest> SunPathRequestNow(win::HWND owner, chart::Hours hours) {
    const ObserverPosition& observer = gObserver;
    chart::SunPathRequest request;
    request.year = gModel.year;
    request.chosen = {gModel.year, gTimeOfDay.month, gTimeOfDay.day};
    request.hours = hours;
    if (gModel.precise) {
        const precise::Result<precise::Zone> zone = ModelZone();
        if (!zone) {
            win::MessageBox(owner, PreciseMessage(zone.status, gModel.zone), kTimeZoneErrorCaption,
                            win::MB_OK);
            return std::nullopt;
        }
        request.model = chart::Model::Precise;
        request.zone = *zone;
        request.observer = ModelObserver();
        request.refraction = ModelRefraction();
        request.dip = ModelDip();
        return request;
    }
    // The classic engine divides by the latitude and the longitude: as Run
    // does, an observer on the equator or the zero meridian stands a few feet
    // off it (here without changing the records, as nothing is tabulated).
    double latitude = observer.latitude, longitude = observer.longitude;
    if (std::fabs(longitude) < kNearestToZero) longitude = kNearestToZero;
    if (std::fabs(latitude) < kNearestToZero) latitude = kNearestToZero;
    request.model = chart::Model::Classic;
    request.observer = {latitude, longitude, 0};
    request.classicZoneHours = ZoneInEffect(observer);
    // Only a damaged settings file gives a zone the diagram's clock cannot
    // show; it is told as the Sunrise dialog tells it.
    if (!(std::fabs(request.classicZoneHours) <= chart::kLargestClassicZone)) {
        RefuseTimeZoneRange(owner);
        return std::nullopt;
    }
    return request;
}

std::optional<chart::SunPath> SunPathFor(win::HWND owner, const chart::SunPathRequest& request) {
    precise::Result<chart::SunPath> path = chart::MakeSunPath(request);
    if (!path) {
        const bool precise = request.model == chart::Model::Precise;
        win::MessageBox(owner, PreciseMessage(path.status),
                        precise ? kPreciseModelErrorCaption : kSunPathErrorCaption, win::MB_OK);
        return std::nullopt;
    }
    return std::move(path.value);
}

}  // namespace azelo
