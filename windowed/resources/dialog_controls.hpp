// The control numbers of the parameter dialogs, one enum a dialog: its
// template places the controls and its procedure addresses them by these.
#pragma once

namespace azelo {

namespace where {
enum Control : int {
    LongDeg = 102,
    LongMin = 103,
    LatDeg = 105,
    LatMin = 106,
    LongEW = 108,
    LatNS = 109,
    LongitudeLabel = 110,
    LatitudeLabel = 111,
    TimeZone = 112,
};
}  // namespace where

namespace when {
enum Control : int {
    Month = 101,
    Day = 102,
    StartHour = 103,
    StopHour = 104,
    Increment = 105,
    StartHourLabel = 110,
    StopHourLabel = 111,
    IncrementLabel = 112,
};
}  // namespace when

namespace sunup {
enum Control : int {
    SunriseTime = 611,
    SunriseAzimuth = 612,
    SunsetTime = 613,
    SunsetAzimuth = 614,
};
}  // namespace sunup

namespace model {
enum Control : int {
    Classic = 301,  // the radio group Classic, Precise
    Precise = 302,
    Year = 303,
    Zone = 304,
    Refraction = 305,
    Height = 306,
    SeaHorizon = 307,
};
}  // namespace model

namespace place {
enum Control : int {
    Name = 1201,     // the name searched for
    Find = 1202,     // the button that searches
    Matches = 1203,  // the cities found, best first
};
}  // namespace place

namespace events {
enum Control : int {
    Heading = 620,  // date, position and zone
    AstronomicalDawn = 621,
    NauticalDawn = 622,
    CivilDawn = 623,
    Sunrise = 624,
    SunriseAzimuth = 625,
    Noon = 626,
    NoonElevation = 627,
    Sunset = 628,
    SunsetAzimuth = 629,
    CivilDusk = 630,
    NauticalDusk = 631,
    AstronomicalDusk = 632,
    DayLength = 633,
    Polar = 634,  // "The sun is up all day" or "down all day"; empty on other days
    // The photographers' hours, each from its start to its end.
    MorningBlueStart = 635,
    MorningBlueEnd = 636,
    MorningGoldenStart = 637,
    MorningGoldenEnd = 638,
    EveningGoldenStart = 639,
    EveningGoldenEnd = 640,
    EveningBlueStart = 641,
    EveningBlueEnd = 642,
    // The moon's day: its rising, upper transit and setting, and its light.
    Moonrise = 643,
    MoonriseAzimuth = 644,
    MoonTransit = 645,
    MoonTransitElevation = 646,
    Moonset = 647,
    MoonsetAzimuth = 648,
    MoonIlluminated = 649,  // at local noon, a percentage
    MoonPhase = 650,        // "full moon", "waxing crescent", ...
};
}  // namespace events

}  // namespace azelo
