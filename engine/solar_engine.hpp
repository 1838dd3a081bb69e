// The solar engine: where the sun stands for one observer at one instant, and
// when it crosses the horizon. Free functions of values; nothing is kept between
// calls. The constants are deliberately the approximate ones the tables were
// always computed with (57.3 degrees per radian, pi to eight places), so every
// program agrees with every table printed before.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace azelo {

inline constexpr double DegreesPerRadian = 57.3;      // degrees = radians * 57.3
inline constexpr double EnginePi = 3.14159265;        // half turn of the azimuth rules
inline constexpr double RadiansPerMinute = 0.004362;  // hour angle per minute of time
inline constexpr double HugeTangent = 1e35;           // tangent where the cosine is exactly 0
inline constexpr double NearZero = 1e-20;

// Where the diagnostic dump goes (only an observer exactly on the equator makes
// one) and whether its block starts with the program-failure line.
struct Diagnostics {
    std::ostream& out;
    bool failureLine;
};

// a - b * trunc(a / b): the sign of a, magnitude below |b|. b != 0.
double RealRemainder(double a, double b);
// +1 for x >= 0 (zero counts as positive), -1 otherwise.
double SignOf(double x);
// sin x / cos x, or +-HugeTangent (sign of the sine) where the cosine is exactly 0.
double GuardedTangent(double x);
// Arcsine written as arctan(x / sqrt(1 - x^2)); +-pi/2 for |x| >= 1.
double ArcSine(double x);

// Solar declination in radians for day of the year n.
double SunDeclination(std::int16_t n);
// Equation of time in minutes for day n (apparent minus mean solar time).
double EquationOfTime(std::int16_t n);
// Day of the year 1..365 from a calendar without leap years; month 1..12.
std::int16_t DayOfYear(std::int16_t month, std::int16_t day);
// Length of month 1..12 in that calendar (February 28).
std::int16_t MonthLength(std::int16_t month);

// Signed minute count -> clock time: whole hours + minutes / 100, both parts
// carrying the sign (-200 -> -3.20); a fraction of a minute is kept.
double EncodeClockTime(double minutes);

// Clock time -> whole hours and whole minutes, both with the sign of the value.
// A fraction of a minute is dropped (6.075 -> 6 h 7 min), but a minute that only
// rounding pushed below a whole number counts whole (6.10 -> 6 h 10 min).
struct ClockParts {
    std::int16_t hours;
    std::int16_t minutes;
};
ClockParts DecodeClockTime(double clockTime);  // |clockTime| < 32768
// A count of minutes with its fraction dropped toward zero, except that a count
// only the rounding of real arithmetic put beside a whole number is that number.
double WholeMinutes(double minutes);

// Azimuth in radians from south toward west -> compass degrees (0 north, 90 east).
double ToCompassAzimuth(double azimuth);

struct SolarPositionResult {
    double azimuth;  // radians from south toward west (0 south, EnginePi north)
    double BETA;     // elevation, radians, negative below the horizon
};

// The sun for latitude SLAT and longitude SLONG (degrees, north and east positive),
// at clock time ST on the meridian SM (degrees east; callers pass 0, so ST is GMT),
// on day/month (month 1..12). Writes the diagnostic dump when SLAT is on the equator.
SolarPositionResult SolarPosition(double SLAT, double SLONG, double SM, double ST, std::int16_t day,
                                  std::int16_t month, const Diagnostics& diagnostics);

// Result of a horizon-crossing search.
struct SunEvent {
    bool noEvent = false;     // the sun never crossed the horizon in the search
    double eventTime = 0;     // local standard time as HHMM (436 is 4:36), 0 when noEvent
    double eventAzimuth = 0;  // compass degrees, 0 when noEvent
};

// Sunrise: walks from local midnight in 32-minute steps with halving, at most 50
// SolarPosition calls. timeZone in hours, local = GMT + timeZone.
SunEvent FindSunrise(double latitude, double longitude, double timeZone, std::int16_t day,
                     std::int16_t month, const Diagnostics& diagnostics);
// Sunset: the same walk from local noon.
SunEvent FindSunset(double latitude, double longitude, double timeZone, std::int16_t day,
                    std::int16_t month, const Diagnostics& diagnostics);

}  // namespace azelo
