// The parameter records as test failures print them.
#pragma once

#include <ostream>

#include "windowed/params/parameters.hpp"

namespace azelo {

// Prints both parameter records for failed comparisons; googletest finds these overloads by the
// argument's type, so they stay in the records' namespace. Texts are quoted, which makes column
// blanks visible: " -7" and "-7" are different values.
inline void PrintTo(const ObserverPosition& p, std::ostream* out) {
    *out << "{\"" << p.longDegText << "\" \"" << p.longMinText << "\" \"" << p.longEW << "\" \""
         << p.latDegText << "\" \"" << p.latMinText << "\" \"" << p.latNS << "\" \""
         << p.timeZoneText << "\"; " << p.longDeg << ' ' << p.longMin << ' ' << p.latDeg << ' '
         << p.latMin << "; longitude " << p.longitude << " latitude " << p.latitude << " zone "
         << p.timeZone << '}';
}

// The five texts come first and their numbers after the semicolon, so a text and a number that
// disagree show up side by side.
inline void PrintTo(const TimeOfDayData& t, std::ostream* out) {
    *out << "{\"" << t.monthText << "\" \"" << t.dayText << "\" \"" << t.startHourText << "\" \""
         << t.stopHourText << "\" \"" << t.incrementText << "\"; " << t.month << ' ' << t.day << ' '
         << t.startHour << ' ' << t.stopHour << ' ' << t.increment << '}';
}

}  // namespace azelo
