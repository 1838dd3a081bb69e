// Clock-time decoding for the engine's own use; callers outside the engine
// take DecodeClockTime's 16-bit parts.
#pragma once

namespace azelo::detail {

// Hours and minutes as reals, so that callers with clock times far beyond a day
// (the console takes any hours) get exact whole numbers without 16-bit overflow.
void DecodeClockTimeReal(double clockTime, double& hours, double& minutes);

}  // namespace azelo::detail
