// The one table of answers: every column that a table's position row or a
// day's events line can carry, each one row with its name, kind, text heading
// and width, how it is computed, and whether tables show it by default. The
// console's --select, --help and writers, the Python module's keys and order
// are all made from it; adding an answer is a row of answers.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "precise/events.hpp"
#include "precise/moon.hpp"
#include "precise/surfaces.hpp"

namespace azelo::answers {

// What a value is, and so how every form writes it.
enum class Kind {
    Time,     // an instant: ISO 8601 in CSV and JSON, the clock in the text table
    Angle,    // degrees, with the answer's decimals
    Azimuth,  // compass degrees, kept in 0 <= azimuth < 360 after rounding
    Number,   // a plain number with the answer's decimals (metres)
    Span,     // seconds, written HH:MM:SS
    Flag,     // true or false
    Text,     // a word
};

// What makes an answer available: every table, or an option that adds it.
// Angle and Azimuth give one column per value, named with its degrees.
// Moon: given by --moon, and choosable by a list without it.
enum class Source { Always, Angle, Azimuth, Horizon, Shadow, Surface, Tracker, Moon };

// One cell as computed, before any form rounds it.
struct Value {
    bool present = false;        // false: the event does not happen, the cell is empty
    double number = 0;           // Time: UTC seconds since 1970; Span: seconds;
                                 // Flag: 1 or 0; else degrees or metres
    const char* word = nullptr;  // Text
};

// What a day's answers are computed from: its events on either model (the
// classic model fills only the sunrise's crossings), and its golden and blue
// hours.
struct Day {
    const precise::DayEvents* events = nullptr;
    precise::PhotoHours hours;
    const precise::MoonDay* moon = nullptr;  // the moon's day, when a column asks for it
};
Day DayOf(const precise::DayEvents& events, const precise::MoonDay* moon = nullptr);

// What a position row's answers are computed from: the sun's place and what
// the run worked out from it for the options given (each absent when not asked
// for, or empty in this row: no shadow, no tracking at night).
struct Position {
    double azimuth = 0;    // compass degrees
    double elevation = 0;  // degrees
    std::optional<precise::Shadow> shadow;
    std::optional<double> incidence;  // degrees
    std::optional<precise::TrackerState> tracker;
    std::optional<bool> visible;             // above the real horizon
    std::optional<precise::MoonPlace> moon;  // when a column asks for it
};

template <class From>
struct Answer {
    const char* name;  // CSV header, JSON key, --select's and Python's name;
                       // an Angle or Azimuth family's prefix ("rise_")
    Kind kind;
    Source source;
    bool byDefault;       // in the table when no list chooses (and its source is given)
    const char* heading;  // the text table's heading; a family's prefix ("rise ")
    int width;            // the text table's least width
    int decimals;         // places of an angle or a number in CSV and JSON
    Value (*compute)(const From& from, std::size_t index);  // index: which --angle or --azimuth
    const char* help;                                       // what it is, in a few words
    // The text table only: an absent time says "up all day" or "down all day"
    // (sunrise, sunset), and a column shown only when a list names it (sun,
    // whose word the sunrise and sunset cells already tell).
    bool allDayInText = false;
    bool textOnlyNamed = false;
};
using DayAnswer = Answer<Day>;
using PositionAnswer = Answer<Position>;

// The two tables, in the order of their full lists.
std::span<const DayAnswer> DayAnswers();
std::span<const PositionAnswer> PositionAnswers();

// Places of the text table's angles and numbers, whatever the answer.
inline constexpr int kTextDecimals = 2;

// What a run was given that adds answers.
struct Sources {
    std::vector<double> angles;    // --angle values, in order
    std::vector<double> azimuths;  // --azimuth values, in order
    bool horizon = false;
    bool shadow = false;
    bool surface = false;
    bool tracker = false;
    bool moon = false;
};

// One column of a table: an answer, which of its family's values, and its
// name and heading with the degrees.
template <class From>
struct Column {
    const Answer<From>* answer = nullptr;
    std::size_t index = 0;
    std::string name;
    std::string heading;
    int width = 0;  // the text table's: the heading's length or the answer's width
    Value Of(const From& from) const { return answer->compute(from, index); }
};
using DayColumn = Column<Day>;
using PositionColumn = Column<Position>;

// Every column the sources make, in the table's order, a family's columns
// together for each value (rise_10, set_10, rise_20, set_20).
template <class From>
std::vector<Column<From>> AllColumns(const Sources& sources);
// Those of them shown when no list chooses.
template <class From>
std::vector<Column<From>> DefaultColumns(const Sources& sources);

// The columns a comma-separated list names, in its order (`key`, the table's
// first column, may be named and is passed over); or the message's words for
// the first name that is wrong.
template <class From>
struct Chosen {
    std::vector<Column<From>> columns;
    std::optional<std::string> error;
};
template <class From>
Chosen<From> ChooseColumns(std::string_view list, const Sources& sources, std::string_view key);

// The shortest decimal of a value as a column name shows it: 10.5, -4, 0 (never -0).
std::string DegreesName(double degrees);

// The names of the fixed answers of a table (no family's), wrapped to lines
// of at most `width` characters after a first line of `firstLineUsed`.
template <class From>
std::string WrappedNames(std::size_t firstLineUsed, std::size_t width);

}  // namespace azelo::answers
