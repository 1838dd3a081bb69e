#include "precise/events.hpp"

#include <cmath>

namespace azelo::precise {

double SunriseAltitude(double height) {
    return kSunriseAltitude - (height > 0 ? 1.76 / 60 * std::sqrt(height) : 0.0);
}

Result<DayEvents> SunEvents(const Observer&, const Zone&, const CivilDate&, const EventOptions&) {
    return {Status::DayOutOfRange, {}};  // not yet
}

Result<Crossings> AltitudeCrossings(const Observer&, const Zone&, const CivilDate&, double) {
    return {Status::DayOutOfRange, {}};  // not yet
}

}  // namespace azelo::precise
