// Reads requests from standard input and answers each with the precise
// model's result on one line, at full precision, for compare_precise.py:
//   P latitude longitude height posixSeconds
//     -> azimuth elevation ttMinusUtc   (degrees, no refraction; seconds)
//   E latitude longitude height zone year month day
//     -> midnight, then sunrise sunset civil-dawn civil-dusk nautical-dawn
//        nautical-dusk astronomical-dawn astronomical-dusk noon (POSIX seconds,
//        nan for none), noon's elevation, and the sunrise state (C, A or B)
// A request the model refuses is answered with "error" and the message.
#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "precise/precise.hpp"

namespace precise = azelo::precise;

namespace {

double PosixOf(precise::Instant t) {
    return t.time_since_epoch().count();
}

// TT - UTC at the instant, as the model takes it from ERFA's leap seconds.
double TtMinusUtc(double posixSeconds) {
    const double days = std::floor(posixSeconds / 86400);
    const double utc1 = 2440587.5 + days, utc2 = (posixSeconds - days * 86400) / 86400;
    double tai1, tai2, tt1, tt2;
    eraUtctai(utc1, utc2, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    return ((tt1 - utc1) + (tt2 - utc2)) * 86400;
}

void PrintTime(const std::optional<precise::Crossing>& crossing) {
    if (crossing)
        std::printf(" %.3f", PosixOf(crossing->time));
    else
        std::printf(" nan");
}

}  // namespace

int main() {
    std::string kind;
    while (std::cin >> kind) {
        if (kind == "P") {
            precise::Observer observer;
            double t = 0;
            if (!(std::cin >> observer.latitude >> observer.longitude >> observer.height >> t))
                return 1;
            const auto position =
                precise::SunPosition(observer, precise::Instant{precise::Seconds{t}}, std::nullopt);
            if (!position) {
                std::printf("error %s\n", precise::Message(position.status).c_str());
                continue;
            }
            std::printf("%.9f %.9f %.6f\n", position->azimuth, position->elevation, TtMinusUtc(t));
        } else if (kind == "E") {
            precise::Observer observer;
            std::string zoneName;
            precise::CivilDate date;
            if (!(std::cin >> observer.latitude >> observer.longitude >> observer.height >>
                  zoneName >> date.year >> date.month >> date.day))
                return 1;
            const auto zone = precise::ZoneFromName(zoneName);
            if (!zone) {
                std::printf("error %s\n", precise::Message(zone.status, zoneName).c_str());
                continue;
            }
            const auto events = precise::SunEvents(observer, *zone, date);
            if (!events) {
                std::printf("error %s\n", precise::Message(events.status).c_str());
                continue;
            }
            std::printf("%.3f", PosixOf(events->midnight));
            for (const precise::Crossings* c :
                 {&events->sunrise, &events->civil, &events->nautical, &events->astronomical}) {
                PrintTime(c->rise);
                PrintTime(c->set);
            }
            if (events->noon)
                std::printf(" %.3f %.9f", PosixOf(events->noon->time), events->noon->elevation);
            else
                std::printf(" nan nan");
            const char state = events->sunrise.state == precise::DayState::AboveAllDay   ? 'A'
                               : events->sunrise.state == precise::DayState::BelowAllDay ? 'B'
                                                                                         : 'C';
            std::printf(" %c\n", state);
        } else {
            return 1;
        }
    }
    return 0;
}
