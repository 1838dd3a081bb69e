/*
 * Turns two constant tables of answers into the columns of a day's events and of a position row.
 * Each table row carries a small function that reads one value from a Day or a Position and
 * reports absence inside the Value it returns. AllColumns expands a table by what the run was
 * given; DefaultColumns and ChooseColumns both pick from such an expansion. The column code is
 * written once as templates over the row type, with TableOf and RowWord supplying what differs. No
 * mutable state is kept between calls.
 */
#include "answers/answers.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/shown_text.hpp"

namespace azelo::answers {
namespace {

// Its number is 0 too, which is also a real result (an azimuth of due north, say), so a reader
// must test `present` and not the number.
constexpr Value kAbsent{};

// Marks the value present whatever the number is, so callers settle absence before they get here.
Value Number(double number) {
    return {true, number, nullptr};
}
Value Maybe(const std::optional<double>& number) {
    return number ? Number(*number) : kAbsent;
}
// An instant becomes its bare count since the epoch, the form Value keeps for a Time; formatting
// as a clock or a date is left to whoever writes the cell.
Value TimeOf(const std::optional<precise::Instant>& t) {
    return t ? Number(t->time_since_epoch().count()) : kAbsent;
}
Value TimeOf(const std::optional<precise::Crossing>& c) {
    return c ? Number(c->time.time_since_epoch().count()) : kAbsent;
}
Value AzimuthOf(const std::optional<precise::Crossing>& c) {
    return c ? Number(c->azimuth) : kAbsent;
}
// Null past the end instead of an out-of-range read. A column can exist for an angle while the day
// holds no result for it: with no angles in the day, index 0 gives null and the cell is left
// empty.
template <class T>
const T* Nth(const std::vector<T>& values, std::size_t index) {
    return index < values.size() ? &values[index] : nullptr;
}

// Dereferences without a test, so a Day must have its events set, as DayOf does; a default-made
// Day holds null here.
const precise::DayEvents& E(const Day& d) {
    return *d.events;
}

// A day's answers. The events text headings are the names in words; the
// widths hold HH:MM:SS, "up all day" and "down all day", an angle to -90.00.
constexpr DayAnswer kDayAnswers[] = {
    {"astronomical_dawn", Kind::Time, Source::Always, true, "astronomical dawn", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).astronomical.rise); },
     "the sun's centre rising through -18 degrees"},
    {"nautical_dawn", Kind::Time, Source::Always, true, "nautical dawn", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).nautical.rise); },
     "rising through -12 degrees"},
    {"civil_dawn", Kind::Time, Source::Always, true, "civil dawn", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).civil.rise); },
     "rising through -6 degrees"},
    {"morning_golden_start", Kind::Time, Source::Always, false, "morning golden start", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(d.hours.morningGolden.start); },
     "the morning golden hour's start: rising through -4 degrees"},
    {"sunrise", Kind::Time, Source::Always, true, "sunrise", 12, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).sunrise.rise); },
     "the upper limb rising over the horizon, with refraction", true},
    {"sunrise_azimuth", Kind::Azimuth, Source::Always, true, "sunrise azimuth", 7, 2,
     [](const Day& d, std::size_t) { return AzimuthOf(E(d).sunrise.rise); },
     "the compass direction of sunrise"},
    {"morning_golden_end", Kind::Time, Source::Always, false, "morning golden end", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(d.hours.morningGolden.end); },
     "the morning golden hour's end: rising through +6 degrees"},
    {"noon", Kind::Time, Source::Always, true, "noon", 8, 0,
     [](const Day& d, std::size_t) {
         // Noon is tested before it is read, since reading through an empty optional is undefined.
         return E(d).noon ? Number(E(d).noon->time.time_since_epoch().count()) : kAbsent;
     },
     "solar noon, the sun on the meridian"},
    {"noon_elevation", Kind::Angle, Source::Always, true, "noon elevation", 7, 2,
     [](const Day& d, std::size_t) { return E(d).noon ? Number(E(d).noon->elevation) : kAbsent; },
     "the sun's elevation at solar noon"},
    {"evening_golden_start", Kind::Time, Source::Always, false, "evening golden start", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(d.hours.eveningGolden.start); },
     "the evening golden hour's start: setting through +6 degrees"},
    {"sunset", Kind::Time, Source::Always, true, "sunset", 12, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).sunrise.set); },
     "the upper limb setting under the horizon, with refraction", true},
    {"sunset_azimuth", Kind::Azimuth, Source::Always, true, "sunset azimuth", 7, 2,
     [](const Day& d, std::size_t) { return AzimuthOf(E(d).sunrise.set); },
     "the compass direction of sunset"},
    {"evening_golden_end", Kind::Time, Source::Always, false, "evening golden end", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(d.hours.eveningGolden.end); },
     "the evening golden hour's end: setting through -4 degrees"},
    {"civil_dusk", Kind::Time, Source::Always, true, "civil dusk", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).civil.set); },
     "setting through -6 degrees"},
    {"nautical_dusk", Kind::Time, Source::Always, true, "nautical dusk", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).nautical.set); },
     "setting through -12 degrees"},
    {"astronomical_dusk", Kind::Time, Source::Always, true, "astronomical dusk", 8, 0,
     [](const Day& d, std::size_t) { return TimeOf(E(d).astronomical.set); },
     "setting through -18 degrees"},
    {"day_length", Kind::Span, Source::Always, false, "day length", 8, 0,
     [](const Day& d, std::size_t) { return Number(E(d).sunrise.above.count()); },
     "the time above the sunrise altitude between the two midnights"},
    {"sun", Kind::Text, Source::Always, true, "sun", 4, 0,
     [](const Day& d, std::size_t) {
         // An ordinary day, with a rise or a set, gives an absent value and not a third word. The
         // words are string literals, so the pointer kept in Value stays valid for the whole run.
         const precise::DayState state = E(d).sunrise.state;
         return state == precise::DayState::AboveAllDay   ? Value{true, 0, "up"}
                : state == precise::DayState::BelowAllDay ? Value{true, 0, "down"}
                                                          : kAbsent;
     },
     "up or down on a day the sun does not rise or set", false, true},
    {"rise_", Kind::Time, Source::Angle, true, "rise ", 8, 0,
     [](const Day& d, std::size_t i) {
         // The index was given out by AllColumns from the position in Sources::angles, so the
         // day's `angles` must be in that same order. If they differed, rise_10 would show another
         // angle's time.
         const precise::Crossings* c = Nth(E(d).angles, i);
         return c ? TimeOf(c->rise) : kAbsent;
     },
     "the centre rising through the angle of --angle (true altitude)"},
    {"set_", Kind::Time, Source::Angle, true, "set ", 8, 0,
     [](const Day& d, std::size_t i) {
         const precise::Crossings* c = Nth(E(d).angles, i);
         return c ? TimeOf(c->set) : kAbsent;
     },
     "setting through it"},
    {"at_azimuth_", Kind::Time, Source::Azimuth, true, "at azimuth ", 8, 0,
     [](const Day& d, std::size_t i) {
         // The same pairing as for the angles: passage i must belong to the i-th value of
         // Sources::azimuths.
         const precise::AzimuthPassage* p = Nth(E(d).passages, i);
         return p ? TimeOf(p->time) : kAbsent;
     },
     "the risen sun first passing the compass direction of --azimuth"},
    {"elevation_at_azimuth_", Kind::Angle, Source::Azimuth, true, "elevation at azimuth ", 7, 2,
     [](const Day& d, std::size_t i) {
         const precise::AzimuthPassage* p = Nth(E(d).passages, i);
         // A passage can be there without a time, when the sun does not pass that direction. Its
         // elevation then belongs to no moment, so the time is tested as well and both cells of
         // the pair stay empty together.
         return p && p->time ? Number(p->elevation) : kAbsent;
     },
     "its elevation then"},
    {"first_direct_sun", Kind::Time, Source::Horizon, true, "first direct sun", 8, 0,
     [](const Day& d, std::size_t) {
         // directSun is tested first because a day worked out without a horizon has none to read.
         return E(d).directSun ? TimeOf(E(d).directSun->first) : kAbsent;
     },
     "the sun first coming out above the real horizon of --horizon"},
    {"last_direct_sun", Kind::Time, Source::Horizon, true, "last direct sun", 8, 0,
     [](const Day& d, std::size_t) {
         return E(d).directSun ? TimeOf(E(d).directSun->last) : kAbsent;
     },
     "its last going behind it"},
    {"direct_sun", Kind::Span, Source::Horizon, true, "direct sun", 8, 0,
     [](const Day& d, std::size_t) {
         // A total of zero seconds is still a present value; the cell is empty just when there is
         // no directSun at all.
         return E(d).directSun ? Number(E(d).directSun->total.count()) : kAbsent;
     },
     "the whole time above it"},
    {"moonrise", Kind::Time, Source::Moon, true, "moonrise", 8, 0,
     [](const Day& d, std::size_t) { return d.moon ? TimeOf(d.moon->riseSet.rise) : kAbsent; },
     "the moon's upper limb rising over the horizon, with refraction"},
    {"moonrise_azimuth", Kind::Azimuth, Source::Moon, true, "moonrise azimuth", 7, 2,
     [](const Day& d, std::size_t) { return d.moon ? AzimuthOf(d.moon->riseSet.rise) : kAbsent; },
     "the compass direction of moonrise"},
    {"moon_transit", Kind::Time, Source::Moon, true, "moon transit", 8, 0,
     [](const Day& d, std::size_t) {
         // Two separate reasons for an empty cell: no moon was worked out for the day, or the moon
         // has no transit on it. The second does happen, as transits come about 24 hours 50
         // minutes apart and can skip a date.
         return d.moon && d.moon->transit ? Number(d.moon->transit->time.time_since_epoch().count())
                                          : kAbsent;
     },
     "the moon's upper culmination on the meridian"},
    {"moon_transit_elevation", Kind::Angle, Source::Moon, true, "moon transit elevation", 7, 2,
     [](const Day& d, std::size_t) {
         return d.moon && d.moon->transit ? Number(d.moon->transit->elevation) : kAbsent;
     },
     "the moon's elevation then"},
    {"moonset", Kind::Time, Source::Moon, true, "moonset", 8, 0,
     [](const Day& d, std::size_t) { return d.moon ? TimeOf(d.moon->riseSet.set) : kAbsent; },
     "its upper limb setting under the horizon"},
    {"moonset_azimuth", Kind::Azimuth, Source::Moon, true, "moonset azimuth", 7, 2,
     [](const Day& d, std::size_t) { return d.moon ? AzimuthOf(d.moon->riseSet.set) : kAbsent; },
     "the compass direction of moonset"},
    {"moon_illumination", Kind::Number, Source::Moon, true, "moon illumination", 4, 3,
     [](const Day& d, std::size_t) {
         return d.moon ? Number(d.moon->noonLight.illumination) : kAbsent;
     },
     "the moon's illuminated fraction at local noon, 0 to 1"},
    {"moon_phase", Kind::Text, Source::Moon, true, "moon phase", 15, 0,
     [](const Day& d, std::size_t) {
         // Value keeps a bare pointer with no length, so the phase's characters must end in a zero
         // byte and outlive the Value.
         return d.moon ? Value{true, 0, d.moon->phase.data()} : kAbsent;
     },
     "the principal phase of the date, else waxing or waning crescent or gibbous"},
};

// A position row's answers after its local and UTC times. Their text
// headings are their names.
constexpr PositionAnswer kPositionAnswers[] = {
    {"azimuth", Kind::Azimuth, Source::Always, true, "azimuth", 7, 4,
     [](const Position& p, std::size_t) { return Number(p.azimuth); },
     "the sun's compass azimuth, 0 north, 90 east"},
    {"elevation", Kind::Angle, Source::Always, true, "elevation", 9, 4,
     [](const Position& p, std::size_t) { return Number(p.elevation); },
     "its elevation above the horizon"},
    {"shadow_length", Kind::Number, Source::Shadow, true, "shadow_length", 13, 3,
     [](const Position& p, std::size_t) { return p.shadow ? Number(p.shadow->length) : kAbsent; },
     "the length of the shadow of the pole of --shadow, metres"},
    {"shadow_azimuth", Kind::Azimuth, Source::Shadow, true, "shadow_azimuth", 14, 4,
     [](const Position& p, std::size_t) { return p.shadow ? Number(p.shadow->azimuth) : kAbsent; },
     "the compass direction it points to"},
    {"incidence", Kind::Angle, Source::Surface, true, "incidence", 9, 4,
     [](const Position& p, std::size_t) { return Maybe(p.incidence); },
     "the angle between the sun and the normal of the surface of --surface"},
    {"tracker_angle", Kind::Angle, Source::Tracker, true, "tracker_angle", 13, 4,
     [](const Position& p, std::size_t) {
         return p.tracker ? Number(p.tracker->rotation) : kAbsent;
     },
     "the rotation of the tracker of --tracker"},
    {"tracker_incidence", Kind::Angle, Source::Tracker, true, "tracker_incidence", 17, 4,
     [](const Position& p, std::size_t) {
         return p.tracker ? Number(p.tracker->incidence) : kAbsent;
     },
     "the angle between the sun and its panel's normal"},
    {"visible", Kind::Flag, Source::Horizon, true, "visible", 7, 0,
     [](const Position& p, std::size_t) {
         // Testing `p.visible` asks whether the answer is known, and `*p.visible` is the answer. A
         // sun behind the horizon gives a present 0, while a run without a horizon gives an absent
         // value.
         return p.visible ? Number(*p.visible ? 1 : 0) : kAbsent;
     },
     "whether the sun stands above the real horizon of --horizon"},
    {"moon_azimuth", Kind::Azimuth, Source::Moon, true, "moon_azimuth", 12, 4,
     [](const Position& p, std::size_t) {
         return p.moon ? Number(p.moon->position.azimuth) : kAbsent;
     },
     "the moon's compass azimuth"},
    {"moon_elevation", Kind::Angle, Source::Moon, true, "moon_elevation", 14, 4,
     [](const Position& p, std::size_t) {
         return p.moon ? Number(p.moon->position.elevation) : kAbsent;
     },
     "its elevation, with its parallax"},
    {"moon_distance", Kind::Number, Source::Moon, true, "moon_distance", 13, 0,
     [](const Position& p, std::size_t) { return p.moon ? Number(p.moon->distance) : kAbsent; },
     "its distance from the observer, km"},
    {"moon_illumination", Kind::Number, Source::Moon, true, "moon_illumination", 17, 3,
     [](const Position& p, std::size_t) {
         return p.moon ? Number(p.moon->light.illumination) : kAbsent;
     },
     "its illuminated fraction, 0 to 1"},
};

// Declared without a general body: a row type lacking its own specialisation fails to build
// instead of getting an empty table.
template <class From>
std::span<const Answer<From>> TableOf();
template <>
std::span<const DayAnswer> TableOf<Day>() {
    return kDayAnswers;
}
template <>
std::span<const PositionAnswer> TableOf<Position>() {
    return kPositionAnswers;
}

// What a table's rows are called in a message.
template <class From>
const char* RowWord();
// The article belongs to the phrase because ChooseColumns puts it straight after "is not ".
template <>
const char* RowWord<Day>() {
    return "an event column";
}
template <>
const char* RowWord<Position>() {
    return "a position column";
}

// Decides for a whole source at once, so its rows appear or vanish together. AllColumns asks this
// just for rows outside the families, whose columns come from their values instead.
bool Given(Source source, const Sources& sources) {
    switch (source) {
        case Source::Always:
        case Source::Angle:
        case Source::Azimuth:
            return true;  // a family without values has no columns
        case Source::Horizon:
            return sources.horizon;
        case Source::Shadow:
            return sources.shadow;
        case Source::Surface:
            return sources.surface;
        case Source::Tracker:
            return sources.tracker;
        case Source::Moon:
            return sources.moon;
    }
    // Reached just by a number outside the enumerators. With no default case above, compilers can
    // warn when a new Source is left out of the switch.
    return false;
}

// Whether the source makes a family: one column per value.
bool IsFamily(Source source) {
    // Must agree with ValuesOf: a new family source has to be added in both, or its names would be
    // matched whole where they are prefixes.
    return source == Source::Angle || source == Source::Azimuth;
}

// The values a family is made for.
const std::vector<double>* ValuesOf(Source source, const Sources& sources) {
    // Null means "not a family", while a pointer to an empty vector means a family with no values;
    // AllColumns treats the two differently. The pointer looks into `sources` and is good only as
    // long as that object is.
    if (source == Source::Angle) return &sources.angles;
    if (source == Source::Azimuth) return &sources.azimuths;
    return nullptr;
}

// Builds one column from a row. For a plain answer `degrees` is empty and the name is the row's
// own; for a family, "rise_" with "10.5" gives rise_10.5 and the heading "rise 10.5".
template <class From>
Column<From> Make(const Answer<From>& answer, std::size_t index, const std::string& degrees) {
    // The column points at the table row instead of copying it, so `answer` must be a row of the
    // constant tables and not a temporary.
    Column<From> column{&answer, index, answer.name + degrees, answer.heading + degrees, 0};
    // The heading must fit as well as the values: "astronomical dawn" has 17 characters against a
    // least width of 8, so its column is 17 wide, while "noon" stays at 8.
    column.width = std::max(static_cast<int>(column.heading.size()), answer.width);
    return column;
}

// What to add to the message for a name that some option would make.
struct Hint {
    // Source whose names LooksLike compares with the unknown name.
    Source source;
    // Starts with a space because it is appended directly to the message.
    const char* text;
};
// The first entry that matches is used. The moon has no entry, since ChooseColumns makes its
// columns whether or not the run was given --moon.
constexpr Hint kHints[] = {
    {Source::Angle, " (an angle's columns need its --angle)"},
    {Source::Azimuth, " (an azimuth's columns need its --azimuth)"},
    {Source::Horizon, " (the direct sun's columns need --horizon)"},
    {Source::Shadow, " (the shadow's columns need --shadow)"},
    {Source::Surface, " (incidence needs --surface)"},
    {Source::Tracker, " (the tracker's columns need --tracker)"},
};

// Whether `name` looks like a column of that source: a family's name with
// other degrees, or a word of the source's own names.
template <class From>
bool LooksLike(std::string_view name, Source source) {
    // Goes over the table itself and not the run's columns, because the name wanted is one that
    // the run did not make.
    for (const Answer<From>& answer : TableOf<From>()) {
        if (answer.source != source) continue;
        const std::string_view own = answer.name;
        // A family matches by prefix, so rise_15 is recognised when only --angle 10 was given.
        // Other names must be equal, as "incidence" is.
        if (IsFamily(source) ? name.starts_with(own) : name == own) return true;
    }
    // The direct sun's names also in a misspelt form ("first_direct_sunn").
    return source == Source::Horizon && name.find("direct_sun") != std::string_view::npos;
}

}  // namespace

// Keeps the addresses of `events` and `moon`, so both must outlive the returned Day; passing a
// temporary would leave it dangling. The golden hours are worked out once here and held by value,
// ready for the four columns that read them.
Day DayOf(const precise::DayEvents& events, const precise::MoonDay* moon) {
    return {&events, precise::PhotoHoursOf(events), moon};
}

// The span looks at a constant with static storage, so it stays valid for the whole run, as do the
// pointers to its rows.
std::span<const DayAnswer> DayAnswers() {
    return kDayAnswers;
}

std::span<const PositionAnswer> PositionAnswers() {
    return kPositionAnswers;
}

std::string DegreesName(double degrees) {
    // -0 compares equal to 0, so this assignment drops its sign; without it to_chars would write
    // "-0", and the column rise_0 could not be found by that name.
    if (degrees == 0) degrees = 0;  // -0 is 0
    // The shortest form of a double takes at most 24 characters, so 32 cannot overflow and the
    // error code need not be read.
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the two ends.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees).ptr;
    return std::string(buffer, end);
}

// Walks the table once, turning a plain row into at most one column and a run of family rows into
// one group per value.
template <class From>
std::vector<Column<From>> AllColumns(const Sources& sources) {
    const std::span<const Answer<From>> table = TableOf<From>();
    std::vector<Column<From>> columns;
    // No step in the loop header: a plain row moves on by one, a family by its whole run of rows.
    for (std::size_t i = 0; i < table.size();) {
        const Answer<From>& answer = table[i];
        const std::vector<double>* values = ValuesOf(answer.source, sources);
        if (values == nullptr) {
            if (Given(answer.source, sources)) columns.push_back(Make(answer, 0, ""));
            ++i;
            continue;
        }
        // A family's rows together, once for each value.
        std::size_t end = i;
        while (end < table.size() && table[end].source == answer.source) ++end;
        // With azimuths 90 and 180 this gives at_azimuth_90, elevation_at_azimuth_90,
        // at_azimuth_180, elevation_at_azimuth_180. With no values it adds nothing, and the
        // family's rows are still skipped below.
        for (std::size_t k = 0; k < values->size(); ++k) {
            const std::string degrees = DegreesName((*values)[k]);
            for (std::size_t j = i; j < end; ++j) columns.push_back(Make(table[j], k, degrees));
        }
        i = end;
    }
    return columns;
}

template <class From>
std::vector<Column<From>> DefaultColumns(const Sources& sources) {
    std::vector<Column<From>> columns = AllColumns<From>(sources);
    // Whether a source was given is already settled by AllColumns, so only the row's own flag
    // counts. `textOnlyNamed` is not looked at here: the "sun" column stays in the result, and
    // leaving it out of a text table is up to its writer.
    std::erase_if(columns, [](const Column<From>& c) { return !c.answer->byDefault; });
    return columns;
}

// Splits the list first and then checks the names in order, stopping at the first bad one. On an
// error `columns` may already hold the names before it, so a caller must look at `error` first.
template <class From>
Chosen<From> ChooseColumns(std::string_view list, const Sources& sources, std::string_view key) {
    // The moon's columns may be chosen without --moon.
    Sources choosable = sources;
    // Set on a copy, so the caller's own sources stay as they were.
    choosable.moon = true;
    const std::vector<Column<From>> all = AllColumns<From>(choosable);
    Chosen<From> chosen;
    std::vector<std::string_view> names;
    // For "noon, sunset" the first comma is at 4, giving "noon"; the next piece starts at 5 and is
    // " sunset", trimmed below. An empty list gives one empty name, and so does the end of
    // "noon,"; both are refused later.
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        // Without a further comma `comma` is npos, and the huge length is cut by substr to the
        // rest of the list.
        std::string_view name = list.substr(start, comma - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names.push_back(name);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (const std::string_view name : names) {
        if (name.empty()) {
            chosen.error = "an empty name in '" + Shown(list) + "'";
            return chosen;
        }
        // Counts over the whole list, which is why the names are gathered beforehand: in
        // "noon,bogus,noon" the repeat is reported at the first name, before "bogus" is reached.
        if (std::count(names.begin(), names.end(), name) > 1) {
            chosen.error = "'" + Shown(name) + "' is named twice";
            return chosen;
        }
        // Comes after the repeat test, so the key named twice is refused like any other. A list of
        // just the key gives no columns and no error.
        if (name == key) continue;  // always the first column
        // Names are compared as text, so a family's value must be written as DegreesName writes
        // it: rise_10 is found, rise_10.0 is not. If a value was given twice, the first of its
        // equal columns is taken.
        const auto column = std::find_if(all.begin(), all.end(),
                                         [&](const Column<From>& c) { return c.name == name; });
        if (column != all.end()) {
            chosen.columns.push_back(*column);
            continue;
        }
        // With only --angle 10 given, rise_15 ends as "is not an event column (an angle's columns
        // need its --angle)".
        std::string what = "'" + Shown(name) + "' is not " + RowWord<From>();
        const auto hint = std::find_if(std::begin(kHints), std::end(kHints), [&](const Hint& h) {
            return LooksLike<From>(name, h.source);
        });
        what += hint != std::end(kHints) ? hint->text : "; see Azelo --help";
        chosen.error = what;
        return chosen;
    }
    return chosen;
}

template <class From>
std::string WrappedNames(std::size_t firstLineUsed, std::size_t width) {
    std::string names;
    std::size_t lineLength = firstLineUsed;
    for (const Answer<From>& answer : TableOf<From>()) {
        // The moon's names are listed with the fixed ones because a list can choose them without
        // --moon.
        if (answer.source != Source::Always && answer.source != Source::Moon) continue;
        const std::string name = answer.name;
        // The separator is counted with the name, so the test below measures what would really be
        // added to the line.
        const std::string item = (names.empty() ? "" : ", ") + name;
        // With 20 characters used and a width of 40, "azimuth" makes 27 and ", elevation" 38; ",
        // moon_azimuth" would make 52, so it starts a new line.
        if (lineLength + item.size() > width) {
            // The comma stays on the old line, and the new one begins with the bare name and no
            // indent, so its length is the name's alone.
            names += ",\n" + name;
            lineLength = name.size();
        } else {
            names += item;
            lineLength += item.size();
        }
    }
    return names;
}

// The template bodies live here and the header only declares them, so other sources link against
// these instantiations. A further row type needs its own lines here, besides its TableOf and
// RowWord.
template std::vector<DayColumn> AllColumns<Day>(const Sources&);
template std::vector<PositionColumn> AllColumns<Position>(const Sources&);
template std::vector<DayColumn> DefaultColumns<Day>(const Sources&);
template std::vector<PositionColumn> DefaultColumns<Position>(const Sources&);
template Chosen<Day> ChooseColumns<Day>(std::string_view, const Sources&, std::string_view);
template Chosen<Position> ChooseColumns<Position>(std::string_view, const Sources&,
                                                  std::string_view);
template std::string WrappedNames<Day>(std::size_t, std::size_t);
template std::string WrappedNames<Position>(std::size_t, std::size_t);

}  // namespace azelo::answers
