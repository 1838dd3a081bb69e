#include "precise/status.hpp"

namespace azelo::precise {

namespace {

struct Text {
    std::string_view noun;   // the subject when the caller gives none
    std::string_view after;  // what follows the subject
};

Text TextOf(Status status) {
    switch (status) {
        case Status::Ok:
            return {"", "done"};
        case Status::InstantOutOfRange:
            return {"the time", " is outside the years 1900 to 2100"};
        case Status::DayOutOfRange:
            return {"the day", " does not begin within the years 1900 to 2100 (UTC)"};
        case Status::LatitudeOutOfRange:
            return {"the latitude", " is not a latitude from -90 to 90 degrees"};
        case Status::LongitudeOutOfRange:
            return {"the longitude", " is not a longitude from -180 to 180 degrees"};
        case Status::HeightOutOfRange:
            return {"the height", " is not a height from -500 to 9000 metres"};
        case Status::PressureOutOfRange:
            return {"the air pressure", " is not an air pressure from 0 to 1200 hPa"};
        case Status::TemperatureOutOfRange:
            return {"the air temperature",
                    " is not an air temperature from -100 to 60 degrees Celsius"};
        case Status::AltitudeOutOfRange:
            return {"the altitude", " is not an altitude from -90 to 90 degrees"};
        case Status::NoSuchCivilTime:
            return {"the date or time", " is not a date and time on the calendar"};
        case Status::UnknownZone:
            return {"the zone",
                    " is not a known time zone (names as listed by timedatectl list-timezones)"};
        case Status::BadOffset:
            return {"the offset",
                    " is not a UTC offset from -18:00 to +18:00 (+HH:MM, -HH:MM, +HH or -HH)"};
        case Status::UnknownSystemZone:
            return {"the system's time zone",
                    " is not a known time zone (set TZ to a name listed by timedatectl "
                    "list-timezones, or link /etc/localtime to one)"};
    }
    return {"the value", " is not accepted"};
}

}  // namespace

std::string Message(Status status, std::string_view subject) {
    const Text text = TextOf(status);
    if (status == Status::Ok) return std::string(text.after);
    std::string message(subject.empty() ? text.noun : subject);
    message += text.after;
    return message;
}

}  // namespace azelo::precise
