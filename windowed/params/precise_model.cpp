// The precise model's zone, observer and refraction from the program's records.
#include "windowed/params/precise_model.hpp"

#include <cmath>

#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"

namespace azelo {
namespace {

// The position's zone in hours as a fixed offset, +HH:MM to the minute; a
// value the precise model cannot take (a damaged settings file) stays out of
// its range, so that it is refused with its message.
std::string ZoneOffsetText(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > 99) return "+99:00";
    return OffsetText(static_cast<int>(std::lround(hours * 60) * 60));
}

}  // namespace

std::string ZoneProblem(const std::string& text) {
    if (text.empty()) return {};
    const precise::Result<precise::Zone> zone = precise::ZoneFromName(text);
    if (zone) return {};
    return PreciseMessage(zone.status, text) +
           " Use a zone name, an offset such as +05:30, or nothing for the position's own zone.";
}

precise::Result<precise::Zone> ModelZone() {
    if (!gModel.zone.empty()) return precise::ZoneFromName(gModel.zone);
    return precise::ZoneFromName(ZoneOffsetText(ZoneInEffect(gObserver)));
}

precise::Observer ModelObserver() {
    return {gObserver.latitude, gObserver.longitude, gModel.height};
}

precise::Refraction ModelRefraction() {
    if (!gModel.refraction) return std::nullopt;
    // The standard air thins with the height, as in the console program.
    return precise::StandardAtmosphereAt(gModel.height);
}

double ModelDip() {
    return gModel.seaHorizon ? precise::DipOfHorizon(gModel.height) : 0;
}

std::string PreciseMessage(precise::Status status, const std::string& subject) {
    std::string message = precise::Message(status, subject);
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z')
        message[0] = static_cast<char>(message[0] - 'a' + 'A');
    return message + "!";
}

}  // namespace azelo
