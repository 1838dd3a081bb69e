// The desktop program's road into the precise model: the zone, observer and
// options its Run and Events dialog hand to azelo::precise, from the
// program's own records.
#pragma once

#include <string>

namespace azelo {

// Empty when text is a zone the precise model accepts (an IANA name, a fixed
// offset +HH:MM, or empty for the position's own zone); else what to tell the user.
std::string ZoneProblem(const std::string& text);

}  // namespace azelo
