/*
 * Turns a Status into the English text a user reads. Message asks TextOf for two wordings of the
 * status, one to follow the text the user gave and one that stands alone, and picks between them
 * by whether there is a subject. Limits on latitude, longitude, pressure, temperature and dip are
 * put into words from the constants that define them, through small helpers. Nothing is kept
 * between calls: each call builds its strings anew.
 */
#include "precise/status.hpp"

#include "precise/events.hpp"
#include "precise/position.hpp"
#include "text/number_text.hpp"

namespace azelo::precise {

namespace {

// A message is "<subject> <predicate>", or `alone` without a subject.
struct Text {
    // Starts with a verb and has no leading space, because Message puts the one space between it
    // and the subject.
    std::string predicate;
    std::string alone;
};

// Both ends come from one constant, so the range in the text stays symmetric about 0 when
// kMostLatitude changes.
std::string Latitudes() {
    return RangeText(-kMostLatitude, kMostLatitude);
}
std::string Longitudes() {
    return RangeText(-kMostLongitude, kMostLongitude);
}
std::string Pressures() {
    return RangeText(kLowestPressure, kHighestPressure);
}
std::string Temperatures() {
    return RangeText(kLowestTemperature, kHighestTemperature);
}
std::string Dips() {
    return RangeText(0, kMostDip);
}

// Builds both wordings even though Message uses one of them. The switch has no default, so a
// compiler that warns about unhandled enumerators can point out a new Status that has no text
// here.
Text TextOf(Status status) {
    switch (status) {
        case Status::Ok:
            return {"done", "done"};
        case Status::InstantOutOfRange:
            return {"is outside the years " + YearsText(),
                    "the time is outside the years " + YearsText()};
        case Status::DayOutOfRange:
            return {"does not begin within the years " + YearsText() + " (UTC)",
                    "the day does not begin within the years " + YearsText() + " (UTC)"};
        case Status::LatitudeOutOfRange:
            return {"is not a latitude from " + Latitudes() + " degrees",
                    "the latitude is not within " + Latitudes() + " degrees"};
        case Status::LongitudeOutOfRange:
            return {"is not a longitude from " + Longitudes() + " degrees",
                    "the longitude is not within " + Longitudes() + " degrees"};
        case Status::HeightOutOfRange:
            return {"is not a height from " + HeightsText() + " metres",
                    "the height is not within " + HeightsText() + " metres"};
        case Status::PressureOutOfRange:
            return {"is not an air pressure from " + Pressures() + " hPa",
                    "the air pressure is not within " + Pressures() + " hPa"};
        case Status::TemperatureOutOfRange:
            return {"is not an air temperature from " + Temperatures() + " degrees Celsius",
                    "the air temperature is not within " + Temperatures() + " degrees Celsius"};
        case Status::AltitudeOutOfRange:
            return {"is not an altitude from -90 to 90 degrees",
                    "the altitude is not within -90 to 90 degrees"};
        case Status::AzimuthOutOfRange:
            return {"is not an azimuth from 0 to 360 degrees",
                    "the azimuth is not within 0 to 360 degrees"};
        // The limits are written out in this text, so a change to kMostDut1 has to be repeated
        // here.
        case Status::Dut1OutOfRange:
            return {"is not a UT1 - UTC from -0.9 to 0.9 seconds",
                    "UT1 - UTC is not within -0.9 to 0.9 seconds"};
        case Status::DipOutOfRange:
            return {"is not a dip of the horizon from " + Dips() + " degrees",
                    "the dip of the horizon is not within " + Dips() + " degrees"};
        case Status::NoSuchCivilTime:
            return {"is not a date and time on the calendar",
                    "the date or time is not on the calendar"};
        // The second wording answers an empty name, so it says that no zone was named rather than
        // that one is unknown.
        case Status::UnknownZone:
            return {"is not a known time zone (names as listed by timedatectl list-timezones)",
                    "no time zone was named (names as listed by timedatectl list-timezones)"};
        case Status::BadOffset:
            return {"is not a UTC offset from -18:00 to +18:00 (+HH:MM, -HH:MM, +HH or -HH)",
                    "the UTC offset is not within -18:00 to +18:00"};
        case Status::UnknownSystemZone:
            return {
                "is not a known time zone (set TZ to a name listed by timedatectl "
                "list-timezones)",
                "the system's time zone is not known (set TZ to a name listed by timedatectl "
                "list-timezones)"};
        case Status::UnknownZoneVersion:
            return {"is a zone file of an unknown version",
                    "the zone file is of an unknown version"};
        case Status::DamagedZoneRule:
            return {"is a zone file whose closing rule is missing or damaged",
                    "the zone file's closing rule is missing or damaged"};
    }
    // Reached only by a value that matches no case, such as an integer cast to Status; it gives
    // such a value a text and the function a return on every path.
    return {"is not accepted", "a value is not accepted"};
}

}  // namespace

// The subject is copied into the result as it stands, so its storage need only last for the call.
// With AltitudeOutOfRange and "91" the result is "91 is not an altitude from -90 to 90 degrees".
std::string Message(Status status, std::string_view subject) {
    const Text text = TextOf(status);
    // Ok ignores the subject, so a success reads "done" and never "91 done".
    if (status == Status::Ok || subject.empty()) return std::string(text.alone);
    std::string message(subject);
    message += ' ';
    message += text.predicate;
    return message;
}

}  // namespace azelo::precise
