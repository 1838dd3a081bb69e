// Sunrise and sunset: a walk of the clock with halving steps, not a solver, so
// that the result is the evaluation the walk ends on.
#include <cmath>

#include "engine/solar_engine.hpp"

namespace azelo {
namespace {

constexpr std::int16_t kBudget = 100;  // counts; at most 50 SolarPosition calls

// Each reading's sign is compared with that of the one before, the first with seedElevation.
// Without a change the clock moves on by stepMinutes; a change in either direction sets it back
// and halves the step. The time and azimuth returned are those of the last reading, with no
// interpolation.
SunEvent WalkToHorizon(double latitude, double longitude, double timeZone, std::int16_t day,
                       std::int16_t month, double startHours, double seedElevation,
                       const Diagnostics& diagnostics) {
    double lastElevation = seedElevation;
    double minElevation = 90;
    double maxElevation = -90;
    double stepMinutes = 32;
    double searchHours = startHours;
    double searchMinutes = -32;  // the first pass lands exactly on the start hour
    double lastTime = 0;
    double lastAzimuth = 0;
    std::int16_t iterationCount = 0;
    bool found = false;

    // A pass without a sign change costs two counts, one that halves and goes on costs three. With
    // no change at all, 50 readings span 49 * 32 = 1568 minutes, more than a day.
    while (true) {
        if (++iterationCount > kBudget) break;
        const double savedHours = searchHours;
        const double savedMinutes = searchMinutes;
        const double previousSign = SignOf(lastElevation);

        const double total = 60 * searchHours + searchMinutes + stepMinutes;
        searchHours = std::trunc(total / 60);
        searchMinutes = total - 60 * searchHours;
        lastTime = searchMinutes / 100 + searchHours;

        const SolarPositionResult sun =
            SolarPosition(latitude, longitude, 0.0, lastTime, day, month, diagnostics);
        lastElevation = sun.BETA * DegreesPerRadian;
        lastAzimuth = ToCompassAzimuth(sun.azimuth);
        if (lastElevation > maxElevation) maxElevation = lastElevation;
        if (lastElevation < minElevation) minElevation = lastElevation;

        if (++iterationCount > kBudget) break;
        if (SignOf(lastElevation) == previousSign) continue;

        // Goes back a full step before the saved time, as the next pass adds the halved step:
        // saved at 240 and read at 272, the clock is set to 208 and read next at 224.
        searchHours = savedHours;
        searchMinutes = savedMinutes - stepMinutes;
        stepMinutes /= 2;
        if (stepMinutes < 1 || std::fabs(lastElevation) < 0.5) {
            found = true;
            break;
        }
        if (++iterationCount > kBudget) break;
    }

    SunEvent event;
    // The extremes alone cannot decide: a walk may succeed on its first reading, say +0.3 degrees
    // against a seed of -90, with both on one side.
    if (!found &&
        ((minElevation > 0 && maxElevation > 0) || (minElevation < 0 && maxElevation < 0))) {
        event.noEvent = true;
        return event;
    }
    const ClockParts gmt = DecodeClockTime(lastTime);
    double local = 60.0 * gmt.hours + gmt.minutes + 60 * timeZone;
    // Stepping back can end before local midnight: -16 becomes 1424, returned as 2344.
    if (local < 0) local += 1440;
    const double hours = std::trunc(local / 60);
    event.eventTime = 100 * hours + (local - 60 * hours);
    event.eventAzimuth = lastAzimuth;
    return event;
}

}  // namespace

SunEvent FindSunrise(double latitude, double longitude, double timeZone, std::int16_t day,
                     std::int16_t month, const Diagnostics& diagnostics) {
    return WalkToHorizon(latitude, longitude, timeZone, day, month, -timeZone, -90, diagnostics);
}

SunEvent FindSunset(double latitude, double longitude, double timeZone, std::int16_t day,
                    std::int16_t month, const Diagnostics& diagnostics) {
    // Noon in GMT: time zone 2 starts at 10. The seed of 90 makes a first reading below the
    // horizon count as a change.
    return WalkToHorizon(latitude, longitude, timeZone, day, month, 12 - timeZone, 90, diagnostics);
}

}  // namespace azelo
