// The desktop program's road into the precise model: the zone, observer and
// refraction that its Run and Events dialog hand to azelo::precise, made from
// the program's own records (gObserver, gModel).
#pragma once

#include <string>

#include "precise/precise.hpp"

namespace azelo {

// Empty when text is a zone the precise model accepts (an IANA name, a fixed
// offset such as +05:30, or empty for the position's own zone); else what to
// tell the user.
std::string ZoneProblem(const std::string& text);

// The zone of the model's settings; an empty one is the position's own zone
// (its time zone in hours, or the zone derived from the longitude), a fixed
// offset without daylight saving time.
precise::Result<precise::Zone> ModelZone();
// The observer of the position and the model's height.
precise::Observer ModelObserver();
// The standard atmosphere, or none.
precise::Refraction ModelRefraction();
// Degrees the horizon of rising and setting lies below the level: a sea-level
// horizon's dip from the height when the model asks for one, else 0.
double ModelDip();

// Captions of the precise model's refusals.
inline constexpr const char* kTimeZoneErrorCaption = " Time Zone Error ";
inline constexpr const char* kPreciseModelErrorCaption = " Precise Model Error ";

// What the user is told when the precise model refuses a value: its message,
// begun with a capital and ended with '!'.
std::string PreciseMessage(precise::Status status, const std::string& subject = {});

}  // namespace azelo
