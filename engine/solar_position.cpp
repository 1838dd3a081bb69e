// The sun's azimuth and elevation at one instant, with the equator dump.
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/clock_time_detail.hpp"
#include "engine/solar_engine.hpp"

namespace azelo {

namespace {

// " 1.2000000000E+01": sign position, one digit, ten decimals, two-digit exponent.
void WriteNumber(std::ostream& out, double value) {
    char buffer[40];
    if (value == 0) value = 0;  // no "-0"
    std::snprintf(buffer, sizeof buffer, "%17.10E", value);
    out << buffer;
}

}  // namespace

SolarPositionResult SolarPosition(double SLAT, double SLONG, double SM, double ST, std::int16_t day,
                                  std::int16_t month, const Diagnostics& diagnostics) {
    const std::int16_t dayNumber = DayOfYear(month, day);
    const double solarCorrection = EquationOfTime(dayNumber) - 4 * (SM - SLONG);
    double h = 0;
    double m = 0;
    detail::DecodeClockTimeReal(ST, h, m);
    const double minutesBeforeNoon = 720 - 60 * h - m - solarCorrection;
    const double hourAngle = std::trunc(std::fabs(minutesBeforeNoon)) * RadiansPerMinute;
    const double DELTA = SunDeclination(dayNumber);
    const double RLAT = SLAT / DegreesPerRadian;
    if (RLAT == 0) {
        diagnostics.out << " RLAT = 0 FOR SLAT = ";
        WriteNumber(diagnostics.out, SLAT);
        diagnostics.out << " AND SLONG = ";
        WriteNumber(diagnostics.out, SLONG);
        diagnostics.out << ", SM = ";
        WriteNumber(diagnostics.out, SM);
        diagnostics.out << ", ST = ";
        WriteNumber(diagnostics.out, ST);
    }
    const double cosLat = std::cos(RLAT);
    const double sinLat = std::sin(RLAT);
    const double cosDelta = std::cos(DELTA);
    const double sinDelta = std::sin(DELTA);
    const double cosHour = std::cos(hourAngle);
    const double SEETA = cosLat * cosDelta * cosHour + sinLat * sinDelta;
    SolarPositionResult result{};
    result.BETA = ArcSine(SEETA);
    const double cosBeta = std::cos(result.BETA);
    // With the sun exactly in the zenith there is no azimuth; 0 (south) stands in.
    double SFI = 0;
    if (std::fabs(cosBeta) > NearZero) SFI = cosDelta * std::sin(hourAngle) / cosBeta;
    const double principalAzimuth = ArcSine(SFI);
    result.azimuth = principalAzimuth;

    // The tangents from the sines and cosines already at hand: the same values
    // GuardedTangent gives, without computing them twice.
    const double tanLat = cosLat != 0 ? sinLat / cosLat : SignOf(sinLat) * HugeTangent;
    if (std::fabs(tanLat) < NearZero) {
        std::ostream& out = diagnostics.out;
        if (diagnostics.failureLine)
            out << "*** Program failure Error *** Send Info on data used ***\n";
        out << "TAN(RLAT) = ";
        WriteNumber(out, tanLat);
        out << " FOR RLAT = ";
        WriteNumber(out, RLAT);
        out << '\n' << " DELTA = ";
        WriteNumber(out, DELTA);
        out << "SEETA = ";
        WriteNumber(out, SEETA);
        out << ", BETA = ";
        WriteNumber(out, result.BETA);
        out << ", SFI = ";
        WriteNumber(out, SFI);
        out << '\n';
        return result;
    }
    const double tanDelta = cosDelta != 0 ? sinDelta / cosDelta : SignOf(sinDelta) * HugeTangent;
    const double crossingRatio = tanDelta / tanLat;
    // The sun is north of the east-west line when tan(RLAT) * c <= tan(DELTA);
    // dividing by a negative tan(RLAT) south of the equator turns the inequality.
    const bool northSide = tanLat > 0 ? cosHour <= crossingRatio : cosHour >= crossingRatio;
    if (northSide) {
        result.azimuth =
            minutesBeforeNoon >= 0 ? EnginePi + principalAzimuth : EnginePi - principalAzimuth;
    } else if (minutesBeforeNoon > 0) {
        result.azimuth = 2 * EnginePi - principalAzimuth;
    }
    return result;
}

}  // namespace azelo
