// The sun path diagram's content: the sun's tracks across the sky on the 21st
// of each month and on a chosen date, and the hour lines (analemmas), for one
// observer and year, on the precise or the classic model. No drawing here: the
// same points are drawn, tabulated by the console and checked by the tests.
// Failures come back as a precise::Status in a precise::Result, never as
// exceptions.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "precise/horizon_profile.hpp"
#include "precise/position.hpp"
#include "precise/status.hpp"
#include "precise/zones.hpp"

namespace azelo::chart {

enum class Model { Precise, Classic };
// The clock the hour lines are drawn for: the zone's standard time (no
// daylight saving time) or apparent solar time (hour angle 15 degrees an hour).
enum class Hours { Standard, Solar };

struct SunPathRequest {
    precise::Observer observer;  // latitude, longitude (degrees), height (metres)
    Model model = Model::Precise;
    // Precise: the zone of the local times (daylight saving time included).
    precise::Zone zone;
    // Classic: local standard time is GMT + this many hours (east positive),
    // at most kLargestClassicZone either way.
    double classicZoneHours = 0;
    precise::Refraction refraction = precise::kStandardAtmosphere;  // precise only
    double dut1 = 0;                         // precise only: UT1 - UTC, seconds
    double dip = 0;                          // precise only: the marks' dip (EventOptions)
    int year = 2026;                         // 1900..2100
    precise::CivilDate chosen{2026, 6, 21};  // highlighted; its year is `year`
    Hours hours = Hours::Standard;
    // The skyline drawn filled (the curves still run down to elevation 0);
    // a profile without points is a level horizon.
    precise::HorizonProfile horizon;
    bool moon = false;  // precise only: the moon's path on the chosen date too
};

inline constexpr double kLargestClassicZone = 24;  // hours

// One position of the sun on a curve.
struct SkyPoint {
    double azimuth = 0;    // compass degrees, 0 north, 90 east, 0 <= azimuth < 360
    double elevation = 0;  // degrees, >= 0 (apparent on the precise model with refraction)
    precise::Instant utc;  // the moment (on the classic model: its calendar date at GMT)
    std::chrono::seconds offset{0};  // local minus UTC at that moment
    precise::CivilDate date;         // the date it belongs to: its path's, or its hour line's day
};

enum class CurveKind { Date, Hour };
// How heavily a date path is drawn.
enum class Weight { Normal, Heavy, Chosen };

struct Curve {
    CurveKind kind = CurveKind::Date;
    precise::CivilDate date;  // Date: the day of the path
    int hour = 0;             // Hour: the hour, 0..23, of the convention asked for
    Weight weight = Weight::Normal;
    // Date paths of two months that nearly coincide are labelled once: the
    // earlier month carries the label and names the later one here.
    bool labelled = true;
    std::optional<precise::CivilDate> pairedWith;
    // The parts above the horizon, each in time order (an hour line's piece
    // may run on over the new year into the year's first days); straight
    // lines between neighbours of a date path stay within kChordTolerance of
    // the sun's track. Hour lines have a point a day.
    std::vector<std::vector<SkyPoint>> pieces;
    bool closed = false;  // an hour line above the horizon all year: its one piece is a loop
};
inline constexpr double kChordTolerance = 0.01;  // degrees on the sky

// Where the sun rises or sets on the chosen date (on the horizon).
struct HorizonEvent {
    precise::Instant utc;
    std::chrono::seconds offset{0};  // local minus UTC
    double azimuth = 0;              // compass degrees
};

// How the sun keeps to the horizon on the chosen date: it rises or sets (or
// both), or it stays below all day (polar night) or above (polar day).
enum class ChosenDay { RisesOrSets, PolarNight, PolarDay };

// The moon on the chosen date: its path above the horizon through the local
// date (from moonrise to moonset, or the whole date), its rising and setting
// (the upper limb's, as MoonEvents has them), and its light at local noon.
struct MoonPath {
    Curve path;  // CurveKind::Date of the chosen date, Weight::Chosen
    std::optional<HorizonEvent> moonrise, moonset;
    double illumination = 0;  // the illuminated fraction, 0..1
    std::string phase;        // "full moon", "waxing gibbous", ...
};

struct SunPath {
    SunPathRequest request;                       // what it was made for (the title's facts)
    std::string zoneName;                         // "Europe/Berlin", "+05:30"; classic: "UTC+01:00"
    std::vector<Curve> datePaths;                 // the 21st of January .. December, in order
    Curve chosenPath;                             // the chosen date, Weight::Chosen
    std::optional<HorizonEvent> sunrise, sunset;  // of the chosen date, when they happen
    ChosenDay chosenDay = ChosenDay::RisesOrSets;
    std::vector<Curve> hourLines;  // hours 0..23 that reach above the horizon, in order
    std::optional<MoonPath> moon;  // when the request asks for it (precise model)
};

// The diagram's content. About 10 ms on the precise model. Status: the
// observer, the refraction or the year out of range, a chosen date that does
// not exist or lies in another year (NoSuchCivilTime).
precise::Result<SunPath> MakeSunPath(const SunPathRequest& request);

}  // namespace azelo::chart
