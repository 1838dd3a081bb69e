// The direct chain: ERFA from UTC to the geocentric apparent sun, then our
// own hour angle, parallax, horizon and refraction (horizon.hpp).
#include "precise/position.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/detail/horizon.hpp"
#include "precise/detail/of_date.hpp"
#include "text/number_text.hpp"

namespace azelo::precise {

namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kDaySeconds = 86400;

bool Within(double x, double low, double high) {
    return x >= low && x <= high;
}  // false for NaN

}  // namespace

namespace detail {

TwoPartDate SplitUtc(Instant t) {
    const double seconds = t.time_since_epoch().count();
    const double days = std::floor(seconds / kDaySeconds);
    return {kUnixEpochJd + days, (seconds - days * kDaySeconds) / kDaySeconds};
}

TwoPartDate TerrestrialTime(const TwoPartDate& utc) {
    double tai1, tai2, tt1, tt2;
    // Status +1 ("dubious year": before 1960, or years after the table's release)
    // is a warning: the value is computed all the same, with the last leap second
    // kept. -1 cannot happen for the dates we pass.
    eraUtctai(utc.day, utc.fraction, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    return {tt1, tt2};
}

ApparentSun PlaceOfDate(const double gcrs[3], double distance, const TwoPartDate& utc,
                        const TwoPartDate& tt) {
    double npb[3][3];
    eraPnm00b(tt.day, tt.fraction, npb);
    double direction[3] = {gcrs[0], gcrs[1], gcrs[2]}, ofDate[3];
    eraRxp(npb, direction, ofDate);
    double ra, dec;
    eraC2s(ofDate, &ra, &dec);
    const double era = eraEra00(utc.day, utc.fraction);
    const double gast = eraGst06(utc.day, utc.fraction, tt.day, tt.fraction, npb);
    return {eraAnp(ra), dec, distance, eraAnpm(gast - era)};
}

Status CheckPosition(const Observer& observer, Instant t, const Refraction& refraction,
                     double dut1) {
    Status status = CheckInstant(t);
    if (status == Status::Ok) status = CheckObserver(observer);
    if (status == Status::Ok) status = CheckRefraction(refraction);
    if (status == Status::Ok) status = CheckDut1(dut1);
    return status;
}

}  // namespace detail

using detail::SplitUtc;
using detail::TwoPartDate;

std::string YearsText(std::string_view between) {
    return RangeText(kFirstYear, kLastYear, between);
}

std::string HeightsText(std::string_view between) {
    return RangeText(kLowestHeight, kHighestHeight, between);
}

Status CheckInstant(Instant t) {
    // Constants, not computed a row: every row of a table checks its instant.
    using namespace std::chrono;
    static constexpr double first =
        duration<double>(sys_days{year{kFirstYear} / January / 1}.time_since_epoch()).count();
    static constexpr double end =
        duration<double>(sys_days{year{kLastYear + 1} / January / 1}.time_since_epoch()).count();
    const double s = t.time_since_epoch().count();
    return s >= first && s < end ? Status::Ok : Status::InstantOutOfRange;
}

Status CheckObserver(const Observer& observer) {
    if (!Within(observer.latitude, -kMostLatitude, kMostLatitude))
        return Status::LatitudeOutOfRange;
    if (!Within(observer.longitude, -kMostLongitude, kMostLongitude))
        return Status::LongitudeOutOfRange;
    if (!Within(observer.height, kLowestHeight, kHighestHeight)) return Status::HeightOutOfRange;
    return Status::Ok;
}

Status CheckRefraction(const Refraction& refraction) {
    if (!refraction) return Status::Ok;
    if (!Within(refraction->pressure, kLowestPressure, kHighestPressure))
        return Status::PressureOutOfRange;
    if (!Within(refraction->temperature, kLowestTemperature, kHighestTemperature))
        return Status::TemperatureOutOfRange;
    return Status::Ok;
}

Atmosphere StandardAtmosphereAt(double height) {
    return {kStandardAtmosphere.pressure * std::pow(1 - 2.25577e-5 * height, 5.25588),
            kStandardAtmosphere.temperature};
}

Status CheckDut1(double dut1) {
    return Within(dut1, -kMostDut1, kMostDut1) ? Status::Ok : Status::Dut1OutOfRange;
}

double RefractionDegrees(double trueAltitude, const Atmosphere& air) {
    // Saemundsson: R = 1.02 / tan(h + 10.3 / (h + 5.11)) arcminutes, h in degrees.
    const auto saemundsson = [](double h) {
        const double r = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R) / 60;
        return r > 0 ? r : 0.0;  // it dips a hair below zero at the zenith
    };
    double r;
    if (trueAltitude >= -1) {
        r = saemundsson(trueAltitude);
    } else if (trueAltitude > -2) {
        r = saemundsson(-1) * (trueAltitude + 2);
    } else {
        return 0;
    }
    return r * (air.pressure / 1010) * (283 / (273 + air.temperature));
}

ApparentSun ApparentSunAt(Instant t) {
    const TwoPartDate utc = SplitUtc(t);
    const auto [tt1, tt2] = detail::TerrestrialTime(utc);

    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(tt1, tt2, heliocentric, barycentric);  // +1 outside 1900..2100: a warning too

    // The sun seen from the geocentre: minus the earth's heliocentric position.
    double sun[3];
    eraSxp(-1, heliocentric[0], sun);
    double distance, direction[3];
    eraPn(sun, &distance, direction);

    // Annual aberration from the earth's barycentric velocity, in units of c.
    double velocity[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, barycentric[1], velocity);
    const double bm1 = std::sqrt(1 - eraPdp(velocity, velocity));
    double aberrated[3];
    eraAb(direction, velocity, distance, bm1, aberrated);

    return detail::PlaceOfDate(aberrated, distance, utc, {tt1, tt2});
}

Result<Horizontal> SunPosition(const Observer& observer, Instant t, const Refraction& refraction,
                               double dut1) {
    const Status status = detail::CheckPosition(observer, t, refraction, dut1);
    if (status != Status::Ok) return {status, {}};
    const TwoPartDate utc = SplitUtc(t);
    const ApparentSun sun = ApparentSunAt(t);
    const detail::ObserverPlace place = PlaceOf(observer);
    const double era = eraEra00(utc.day, utc.fraction + dut1 / kDaySeconds);
    Horizontal position = ToHorizon(place, era + sun.siderealMinusEra, sun);
    if (refraction) position.elevation += RefractionDegrees(position.elevation, *refraction);
    return {Status::Ok, position};
}

}  // namespace azelo::precise
