// Reads requests from standard input and answers each with the engine's
// result on one line, at full precision, for compare.py:
//   P latitude longitude month day gmtMinutes  ->  azimuth elevation (compass degrees, degrees)
//   S latitude longitude zone month day        ->  rise azimuth set azimuth (HHMM local; -1 for
//   none)
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/solar_engine.hpp"

namespace {

// Both programs move an observer standing on the equator or the zero
// meridian a few feet off it before asking the engine; so does this filter
// (the console program's distance).
double OffZero(double degrees) {
    return degrees > -0.00001 && degrees < 0.00001 ? 0.00001 : degrees;
}

}  // namespace

int main() {
    std::ostringstream dump;  // the diagnostic dump of an observer on the equator is not wanted
    const azelo::Diagnostics diagnostics{dump, false};
    std::string kind;
    while (std::cin >> kind) {
        if (kind == "P") {
            double latitude = 0, longitude = 0, minutes = 0;
            int month = 0, day = 0;
            if (!(std::cin >> latitude >> longitude >> month >> day >> minutes)) return 1;
            latitude = OffZero(latitude);
            longitude = OffZero(longitude);
            const auto result = azelo::SolarPosition(
                latitude, longitude, 0.0, azelo::EncodeClockTime(minutes),
                static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), diagnostics);
            std::printf("%.6f %.6f\n", azelo::ToCompassAzimuth(result.azimuth),
                        result.BETA * azelo::DegreesPerRadian);
        } else if (kind == "S") {
            double latitude = 0, longitude = 0, zone = 0;
            int month = 0, day = 0;
            if (!(std::cin >> latitude >> longitude >> zone >> month >> day)) return 1;
            latitude = OffZero(latitude);
            longitude = OffZero(longitude);
            const auto d = static_cast<std::int16_t>(day);
            const auto m = static_cast<std::int16_t>(month);
            const azelo::SunEvent rise =
                azelo::FindSunrise(latitude, longitude, zone, d, m, diagnostics);
            const azelo::SunEvent set =
                azelo::FindSunset(latitude, longitude, zone, d, m, diagnostics);
            std::printf("%.2f %.6f %.2f %.6f\n", rise.noEvent ? -1.0 : rise.eventTime,
                        rise.eventAzimuth, set.noEvent ? -1.0 : set.eventTime, set.eventAzimuth);
        } else {
            return 1;
        }
        dump.str("");
    }
    return 0;
}
