// Angle, calendar and clock-time conventions of the engine.
#include <cmath>
#include <numbers>

#include "engine/clock_time_detail.hpp"
#include "engine/solar_engine.hpp"

namespace azelo {
namespace {

constexpr std::int16_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A minute count closer than this to a whole number is that number: the
// rounding error of m / 100 + h is about 1e-12 minutes for any time of day,
// while the console's fractions of a minute (7.5, 0.25) are far larger.
constexpr double kWholeMinuteTolerance = 1e-6;

}  // namespace

double RealRemainder(double a, double b) {
    return a - b * std::trunc(a / b);
}

double SignOf(double x) {
    return x >= 0 ? 1.0 : -1.0;
}

double GuardedTangent(double x) {
    const double c = std::cos(x);
    const double s = std::sin(x);
    if (c != 0) return s / c;
    return SignOf(s) * HugeTangent;
}

double ArcSine(double x) {
    if (x >= 1) return std::numbers::pi / 2;
    if (x <= -1) return -std::numbers::pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

double SunDeclination(std::int16_t n) {
    return 0.40908 * std::sin((static_cast<double>(n) + 284) * 6.28 / 365);
}

double EquationOfTime(std::int16_t n) {
    const double first = 9.4 * std::sin((n + 10) * 0.03433);
    const double second = -6.8 * std::sin(n * 0.01721);
    return second - first;
}

std::int16_t MonthLength(std::int16_t month) {
    return kMonthLengths[month - 1];
}

std::int16_t DayOfYear(std::int16_t month, std::int16_t day) {
    int n = day;
    for (int m = 1; m < month && m <= 12; ++m) n += kMonthLengths[m - 1];
    return static_cast<std::int16_t>(n);
}

double EncodeClockTime(double minutes) {
    const double hours = std::trunc(minutes / 60);
    return (minutes - 60 * hours) / 100 + hours;
}

double WholeMinutes(double minutes) {
    const double nearest = std::round(minutes);
    return std::fabs(minutes - nearest) < kWholeMinuteTolerance ? nearest : std::trunc(minutes);
}

namespace detail {
void DecodeClockTimeReal(double clockTime, double& hours, double& minutes) {
    hours = std::trunc(clockTime);
    minutes = WholeMinutes((clockTime - hours) * 100);
}
}  // namespace detail

ClockParts DecodeClockTime(double clockTime) {
    double hours = 0;
    double minutes = 0;
    detail::DecodeClockTimeReal(clockTime, hours, minutes);
    return {static_cast<std::int16_t>(hours), static_cast<std::int16_t>(minutes)};
}

double ToCompassAzimuth(double azimuth) {
    double d = RealRemainder(azimuth * DegreesPerRadian, 360);
    if (d < 0) d += 360;
    if (d <= 180) return d + 180;
    return d - 180;
}

}  // namespace azelo
