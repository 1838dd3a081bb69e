// How the precise model reports failure: every function that can fail returns
// a Result<T>, a status and, when the status is Status::Ok, the value. No
// exceptions leave the module.
#pragma once

#include <string>
#include <string_view>

namespace azelo::precise {

enum class Status {
    Ok,
    InstantOutOfRange,      // a UTC instant outside the years 1900 to 2100
    DayOutOfRange,          // a local day whose midnight falls outside 1900 to 2100 (UTC)
    LatitudeOutOfRange,     // latitude not within -90..90 degrees (or not a number)
    LongitudeOutOfRange,    // longitude not within -180..180 degrees
    HeightOutOfRange,       // height not within -500..9000 metres
    PressureOutOfRange,     // air pressure not within 0..1200 hPa
    TemperatureOutOfRange,  // air temperature not within -100..60 degrees Celsius
    AltitudeOutOfRange,     // an event's altitude not within -90..90 degrees
    AzimuthOutOfRange,      // an event's azimuth not within 0..360 degrees
    Dut1OutOfRange,         // UT1 - UTC not within -0.9..0.9 seconds
    DipOutOfRange,          // the dip of the horizon not within 0..5 degrees
    NoSuchCivilTime,        // a calendar date or clock time that does not exist (2026-02-30, 24:10)
    UnknownZone,            // a zone name the time-zone database does not hold
    BadOffset,              // text that starts like a UTC offset but is not a valid one
    UnknownSystemZone,      // neither TZ nor /etc/localtime names a usable zone
    UnknownZoneVersion,     // a zone file of a version the format does not know
    DamagedZoneRule,        // a zone file whose closing rule the C library would misread
};

// A status with its value; the value is meaningful only when ok().
template <class T>
struct Result {
    Status status = Status::Ok;
    T value{};

    bool ok() const { return status == Status::Ok; }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return value; }
    const T* operator->() const { return &value; }
};

// The user-facing English text of a status, one sentence without a final
// full stop, made so that a caller can put its own prefix before it
// ("Azelo: --zone: " + Message(...)). `subject` is the text the user gave
// (a zone name, "91", "2101-01-01"); without it the message names the
// quantity instead ("the latitude ..."). Message(Status::Ok) is "done".
//   Message(Status::UnknownZone, "Mars/Olympus") ==
//   "Mars/Olympus is not a known time zone (names as listed by timedatectl list-timezones)"
std::string Message(Status status, std::string_view subject = {});

}  // namespace azelo::precise
