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

}  // namespace azelo
