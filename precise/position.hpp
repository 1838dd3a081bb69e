// The apparent topocentric sun for an observer at a UTC instant: positions
// one at a time through the full chain of IAU routines (ERFA), and a track
// that interpolates the apparent sun between nodes so that a long table costs
// little more per row than the classic engine.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "precise/detail/observer_place.hpp"
#include "precise/status.hpp"

namespace azelo::precise {

// A UTC instant: POSIX time, seconds since 1970-01-01T00:00:00Z without leap
// seconds (a day is always 86400 s). Fractions of a second are kept.
using Seconds = std::chrono::duration<double>;
using Instant = std::chrono::sys_time<Seconds>;

// The years the model answers for: instants from 1900-01-01T00:00:00Z up to,
// not including, 2101-01-01T00:00:00Z.
inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;
// Those years as messages name them: "1900 to 2100", or "1900-2100" with "-".
std::string YearsText(std::string_view between = " to ");
Status CheckInstant(Instant t);  // Ok or InstantOutOfRange

// Where the observer stands: geodetic latitude and longitude in degrees (north
// and east positive), height above sea level in metres (WGS84 ellipsoid).
struct Observer {
    double latitude = 0;   // -kMostLatitude..kMostLatitude
    double longitude = 0;  // -kMostLongitude..kMostLongitude
    double height = 0;     // kLowestHeight..kHighestHeight
};
inline constexpr double kMostLatitude = 90;     // degrees north or south
inline constexpr double kMostLongitude = 180;   // degrees east or west
inline constexpr double kLowestHeight = -500;   // metres
inline constexpr double kHighestHeight = 9000;  // metres
// Those heights as messages name them: "-500 to 9000", or "-500 and 9000".
std::string HeightsText(std::string_view between = " to ");
Status CheckObserver(const Observer& observer);  // Ok or the first field out of range

// The air for refraction: pressure in hPa and temperature in degrees Celsius,
// within the ranges below. No refraction at all is std::nullopt.
struct Atmosphere {
    double pressure = 1010;
    double temperature = 10;
};
inline constexpr Atmosphere kStandardAtmosphere{1010, 10};
inline constexpr double kLowestPressure = 0;        // hPa
inline constexpr double kHighestPressure = 1200;    // hPa
inline constexpr double kLowestTemperature = -100;  // degrees Celsius
inline constexpr double kHighestTemperature = 60;   // degrees Celsius
// The standard air at a height in metres: 1010 hPa at sea level thinning by
// the standard atmosphere, p = 1010 (1 - 2.25577e-5 h)^5.25588, and 10 degrees
// Celsius. About 809 hPa at 1830 m and 306 hPa at 9000 m.
Atmosphere StandardAtmosphereAt(double height);
using Refraction = std::optional<Atmosphere>;  // std::nullopt: the true (geometric) position
Status CheckRefraction(
    const Refraction& refraction);  // Ok, or pressure or temperature out of range

// Apparent minus true altitude, in degrees, for a true altitude in degrees:
// Saemundsson's formula (Sky & Telescope 72, 1986, p. 70), scaled by
// pressure / 1010 hPa and 283 K / temperature. It holds down to the horizon;
// below a true altitude of -1 degree it fades linearly to 0 at -2 degrees, so
// the apparent altitude keeps rising with the true one.
double RefractionDegrees(double trueAltitude, const Atmosphere& air);

// Where the sun's centre stands for the observer, seen from the observer's
// place on the earth (topocentric), with aberration, precession and nutation.
struct Horizontal {
    double azimuth = 0;    // compass degrees: 0 north, 90 east, 0 <= azimuth < 360
    double elevation = 0;  // degrees above the horizon, negative below it
};

// UT1 - UTC in seconds, as IERS Bulletin A gives it: the earth's rotation
// against atomic time. Within kMostDut1 of 0; the model's default is 0 (UT1 taken
// as UTC), which costs at most 0.004 degrees in azimuth.
inline constexpr double kMostDut1 = 0.9;
Status CheckDut1(double dut1);  // Ok or Dut1OutOfRange

// The sun's direction as a unit vector toward east, north and up, with its
// compass azimuth and elevation in degrees: what the angles of shadows,
// surfaces and trackers are computed from (surfaces.hpp).
struct SunDirection {
    double east = 0, north = 0, up = 1;
    double level = 0;       // cos(elevation): the length of (east, north)
    double azimuth = 0;     // compass degrees
    double elevation = 90;  // degrees
};

// One position through the full chain: UTC -> TAI -> TT from ERFA's table of
// leap seconds (kept at the last one after it ends; UT1 = UTC + dut1), the
// earth's position and velocity, annual aberration, bias-precession-nutation
// (IAU 2000B nutation), apparent sidereal time, parallax and, if asked, refraction.
// About 30 microseconds for instants close together, 60 for scattered ones, nearly all
// in eraEpv00. Status: the instant, the observer, the atmosphere or dut1 out of range.
Result<Horizontal> SunPosition(const Observer& observer, Instant t, const Refraction& refraction,
                               double dut1 = 0);

// The geocentric apparent place of a body at one instant: what a track interpolates.
struct ApparentPlace {
    double rightAscension = 0;    // radians, true equator and equinox of date, 0..2pi
    double declination = 0;       // radians
    double distance = 0;          // astronomical units, from the geocentre
    double siderealMinusEra = 0;  // apparent sidereal time minus Earth rotation angle, radians
};
using ApparentSun = ApparentPlace;
ApparentSun ApparentSunAt(Instant t);  // any instant; the range is the caller's to check

// Nodes of a body prepared when Azelo was built (the sun's daily nodes of
// 1900-2100), each the very value its ephemeris gives.
struct PreparedNodes {
    std::int64_t first = 0;  // the index of nodes[0] (time / the body's node spacing)
    std::int64_t end = 0;    // one past the last node that may be used
    const ApparentPlace* nodes = nullptr;

    // Node `index`, or nullptr when it is not prepared.
    const ApparentPlace* Find(std::int64_t index) const {
        return index >= first && index < end ? nodes + (index - first) : nullptr;
    }
};

// A body the model follows. A track, its shared nodes and the event search
// work on any body through this and nothing else. To add one:
//   1. write its ephemeris, an ApparentPlace for any UTC instant (the
//      geocentric place of date, and the sidereal term as ApparentSunAt has it);
//   2. choose its node spacing from the interpolation's measured error against
//      the ephemeris (a cubic through four nodes; the sun's error is below 7e-7
//      degrees at a day);
//   3. give its mean time between upper transits and its rise rule;
//   4. declare it beside kSun (`extern const Body kMoon;`), and make tracks with
//      Track::Make(kMoon, ...) and its rising and setting with BodyEvents.
struct Body {
    ApparentPlace (*ephemeris)(Instant t);
    Seconds nodeSpacing;  // between nodes; node k is at k * nodeSpacing after 1970-01-01T00:00Z
    Seconds meanDay;      // the mean time between two upper transits
    // The true altitude of the centre, degrees, when the upper limb touches the
    // horizon with standard refraction, for the topocentric distance in AU
    // (a semidiameter that changes with the distance; parallax is in the
    // topocentric position already). No dip: BodyEvents adds it.
    double (*riseAltitude)(double distance);
    // The nodes prepared at build time that may be used now, or nullptr for
    // none: a track takes a node from them instead of the ephemeris, bit for
    // bit the same value.
    PreparedNodes (*prepared)();
};
extern const Body kSun;  // nodes a day apart at 0h UTC, rising at kSunriseAltitude
// The sun's prepared nodes: those of 1899-12-29 to 2101-01-03, up to the day
// before the first leap second that ERFA knows now and the nodes were made
// without (a later ERFA), whose nodes its ephemeris then computes.
PreparedNodes SunPreparedNodes();

class Nodes;  // sun_nodes.hpp: a body's nodes for a span, made once and shared by tracks
using SunNodes = Nodes;

// Positions of a body for one observer at many instants, at about the classic
// engine's cost per row. The track keeps the body's apparent place at nodes
// (the sun's a day apart, at 0h UTC) around the instants asked and interpolates
// between them with a cubic through four nodes; it takes new nodes as the
// instants move on, so a span of any length is walked in constant memory.
// Fastest when instants come in order, correct in any order; rows days apart
// cost a direct position each when their nodes are not prepared. For the sun
// its error against SunPosition stays below 0.00005 degrees (measured: at
// most 7e-7 degrees over 1900-2100, leap seconds included, which ERFA spreads
// over their UTC day). Not for sharing between threads: it changes as it is asked.
class Track {
  public:
    Track() = default;  // an empty track: use Make
    // A track of `body` (which must outlive it) for the observer, refraction
    // and UT1 - UTC (dut1, seconds); status as for SunPosition. Nodes found in
    // `shared` (nodes of the same body, which must outlive the track) are taken
    // from it instead of computed: they are the same values, so every result is
    // the same, and a grid of sites or a run of days computes each node once.
    static Result<Track> Make(const Body& body, const Observer& observer,
                              const Refraction& refraction, const SunNodes* shared = nullptr,
                              double dut1 = 0);

    // The position at t; status InstantOutOfRange outside the years 1900 to 2100.
    Result<Horizontal> At(Instant t);
    // The same position, and its direction as a unit vector (apparent with
    // refraction) from the chain's own vector, without more trigonometry.
    Result<Horizontal> At(Instant t, SunDirection& direction);
    // The topocentric position without refraction at t, for any t (the root
    // finder's function, which looks a little past the range's ends); NaN for a
    // NaN t or one more than 27,000 years away.
    Horizontal Geometric(Instant t);
    // The same, and the body's distance from the observer, AU.
    Horizontal Geometric(Instant t, double& distance);
    // The geocentric apparent hour angle at t, radians, -pi..pi (0 at upper transit).
    double HourAngle(Instant t);
    // The interpolated geocentric apparent place at t.
    ApparentPlace ApparentAt(Instant t);

    const Body& body() const { return *body_; }
    const Observer& observer() const { return observer_; }
    const Refraction& refraction() const { return refraction_; }
    double dut1() const { return dut1_; }

  private:
    struct Node {
        std::int64_t index = 0;  // time / nodeSpacing
        bool valid = false;
        ApparentPlace place;
    };
    void Load(std::int64_t firstNode);  // window_ = nodes firstNode .. firstNode + 3
    // The apparent place at t; a row (mayGoDirect) may take the direct chain instead.
    ApparentPlace Interpolate(Instant t, bool mayGoDirect);
    const ApparentPlace* Prepared(std::int64_t index) const;  // nullptr when not prepared

    const Body* body_ = &kSun;
    double spacing_ = 86400;  // seconds, body_->nodeSpacing
    Observer observer_;
    Refraction refraction_;
    double dut1_ = 0;  // seconds
    detail::ObserverPlace place_;
    const SunNodes* shared_ = nullptr;
    PreparedNodes prepared_;
    // Nodes computed so far, by index modulo the size: a day's events touch
    // five or six consecutive nodes of the sun, and up to nine of the moon
    // (25 hours on nodes five hours apart), which never share a slot.
    static constexpr std::size_t kCacheSize = 16;  // a power of two
    std::array<Node, kCacheSize> cache_{};
    bool loaded_ = false;
    std::int64_t firstNode_ = 0;             // index of window_[0]
    std::optional<std::int64_t> lastMiss_;   // a window passed over once for the direct chain
    std::array<ApparentPlace, 4> window_{};  // the four nodes in use, right ascension unwrapped
};

// The sun's track, as every program uses it.
class SunTrack : public Track {
  public:
    static constexpr std::chrono::hours kNodeSpacing{24};

    SunTrack() = default;  // an empty track: use Make
    // Track::Make for the sun.
    static Result<SunTrack> Make(const Observer& observer, const Refraction& refraction,
                                 const SunNodes* shared = nullptr, double dut1 = 0);
};

}  // namespace azelo::precise
