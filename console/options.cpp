/*
 * Turns the command line into checked Options, or into a request for help, the version or the
 * dialogue, or into a usage error. A table of rows drives it: a row holds an option's name, help,
 * check, store and its rules toward other options. SplitLongValues first brings the arguments into
 * one shape; ParseCommandLine then collects the raw values beside their rows, checks them, and
 * stores them only after that, so a store may dereference what it parses without testing it. Rules
 * that join several options run last, on the filled Options. The table is built once and then
 * constant, so calls share no changing state.
 */
#include "console/options.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/answers.hpp"
#include "chart/save_chart.hpp"
#include "console/wait_event.hpp"
#include "precise/events.hpp"
#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "text/shown_text.hpp"

namespace azelo::console {
namespace {

// The bound on --days, and also on the N of +N and -N in DaysFromToday, which relies on its having
// five digits.
constexpr int kMostDays = 36600;
constexpr int kMostJobs = 1024;
constexpr double kShortestStepMinutes = 1.0 / 60;
// As a clock limit 1440 is 24:00, which --to may name; the rows of the other clock times subtract
// one and stop at 23:59.
constexpr int kMinutesPerDay = 1440;
// Enforced in CheckPlanning, because a row's own check sees one value at a time and cannot count
// them.
constexpr std::size_t kMostAngles = 8;  // --angle, and --azimuth, at most this often

// The text without the blanks (spaces and tabs) at either end.
std::string_view WithoutBlanks(std::string_view text) {
    // Text of blanks alone has nothing to keep and becomes empty, which ParseCommandLine then
    // refuses as an empty value. The result is a view into the caller's text and must not outlive
    // it.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // Both positions are inclusive, hence the + 1: in "  7 " the first and the last kept index are
    // both 2, and the length is 1.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// For text that could not be read as what the option wants. A value that was read but lies out of
// range is shown without the quotes by RealIn and the checks like it.
std::string Quoted(std::string_view value) {
    return "'" + Shown(value) + "'";
}

// Adds the program's name and the option, so a check must return just the words after the second
// colon, with no prefix and no line end of its own.
std::string Message(std::string_view option, std::string_view what) {
    return "Azelo: " + std::string(option) + ": " + std::string(what);
}

// A whole number of a range as the messages and the help show it.
std::string Whole(double value) {
    // The cast drops any fraction toward zero: 12.9 would show as 12.
    return WholeText(static_cast<std::int64_t>(value), 0);
}

// Digits only, of exactly `count` characters.
std::optional<int> Digits(std::string_view text, std::size_t count) {
    // The exact length comes first. It makes "7" no match for a two-digit field, and it keeps the
    // sum below from overflowing, as the callers here ask for five digits at most. Signs and
    // blanks are refused like any other character that is not a digit.
    if (text.size() != count) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "H:MM" or "HH:MM": minutes after midnight, hours up to 24, unchecked.
std::optional<int> ParseClock(std::string_view text) {
    const std::size_t colon = text.find(':');
    // The colon must be the second or third character, which leaves one or two digits for the
    // hours: "9:05" gives 9 * 60 + 5 = 545, while ":30" and "123:00" give nothing.
    if (colon == std::string_view::npos || colon == 0 || colon > 2) return std::nullopt;
    const std::optional<int> hours = Digits(text.substr(0, colon), colon);
    const std::optional<int> minutes = Digits(text.substr(colon + 1), 2);
    // Minutes are bounded here but hours are not: "99:00" comes back as 5940. ClockUpTo's limit
    // has to turn that away, so a clock option needs it as its check.
    if (!hours || !minutes || *minutes > 59) return std::nullopt;
    return *hours * 60 + *minutes;
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    // The length and the two dashes are tested before any piece is cut out, so the fixed positions
    // below lie within the text and "2024-6-1" is refused rather than read in part.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = Digits(text.substr(0, 4), 4);
    const std::optional<int> month = Digits(text.substr(5, 2), 2);
    const std::optional<int> day = Digits(text.substr(8, 2), 2);
    if (!year || !month || !day) return std::nullopt;
    const CivilDate date{*year, *month, *day};
    // Three well-formed numbers need not make a date, so IsValid decides. CheckDate tests the
    // supported years separately, to answer with their limits.
    if (!precise::IsValid(date)) return std::nullopt;
    return date;
}

// The value checks of the rows. Each answers "" for a good value, else our
// own words for what is wrong, which follow "Azelo: --name: " in the message.
using Check = std::function<std::string(const std::string&)>;

// A decimal number in [low, high] of `unit`.
Check RealIn(double low, double high, const char* unit) {
    // The limits are copied into the check, but the unit is captured as a pointer: pass text that
    // lives as long as the table, as the string literals in the rows do.
    return [=](const std::string& text) -> std::string {
        const std::optional<double> value = ParseReal(text);
        if (!value)
            return Quoted(text) + " is not a number of " + unit + ", " + RangeText(low, high);
        // Written as "not inside" rather than "outside" so that a NaN, which fails both
        // comparisons, is refused too. Both limits are themselves good values.
        if (!(*value >= low && *value <= high))
            return Shown(text) + " is not between " + RangeText(low, high, " and ");
        return "";
    };
}

// A whole number of days in [1, kMostDays].
std::string CheckDays(const std::string& text) {
    const std::optional<std::int64_t> count = ParseWhole(text);
    // Text that is no number at all is quoted and told what is expected. Text that ParseReal can
    // read but ParseWhole cannot goes on to the next test and is answered as a number that does
    // not fit.
    if (!count && !ParseReal(text))
        return Quoted(text) + " is not a whole number of days, " + RangeText(1, kMostDays);
    // The upper limit also makes the row's cast of the count to int exact.
    if (!count || *count < 1 || *count > kMostDays)
        return Shown(text) + " is not a whole number between " + RangeText(1, kMostDays, " and ");
    return "";
}

// A whole number of jobs in [1, kMostJobs].
std::string CheckJobs(const std::string& text) {
    // Unlike CheckDays, one message serves both for unreadable text and for a number out of range.
    // After this check the cast to int in the row loses nothing.
    const std::optional<std::int64_t> count = ParseWhole(text);
    if (!count || *count < 1 || *count > kMostJobs)
        return Quoted(text) + " is not a whole number between 1 and " + Whole(kMostJobs);
    return "";
}

std::string CheckDate(const std::string& text) {
    // The relative forms are tried first. The day they mean depends on the zone of the run, so
    // just the size of the offset is judged here, by DaysFromToday itself.
    if (DaysFromToday(text)) return "";
    const std::optional<CivilDate> date = ParseDate(text);
    if (!date)
        return Quoted(text) + " is not a date YYYY-MM-DD, today, tomorrow, yesterday, +N or -N";
    // A well-formed date outside the supported years is told the limits as whole dates, from 1
    // January of the first year to 31 December of the last.
    if (date->year < precise::kFirstYear || date->year > precise::kLastYear)
        return Shown(text) + " is not between " + IsoDate({precise::kFirstYear, 1, 1}) + " and " +
               IsoDate({precise::kLastYear, 12, 31});
    return "";
}

// A clock time HH:MM up to `lastMinute` minutes after midnight.
Check ClockUpTo(int lastMinute) {
    // One factory serves both ends of a day: with 1439 the message ends in 23:59, with 1440 in
    // 24:00. The same comparison catches the hours that ParseClock leaves unbounded: 24:30 is 1470
    // and fails either limit.
    return [=](const std::string& text) -> std::string {
        const std::optional<int> minutes = ParseClock(text);
        if (!minutes || *minutes > lastMinute) {
            // The minutes need their own leading zero: 1440 % 60 is 0 and must read 00, while 1439
            // % 60 is 59 and needs none.
            const std::string last = WholeText(lastMinute / 60, 2) + ":" +
                                     (lastMinute % 60 < 10 ? "0" : "") +
                                     WholeText(lastMinute % 60, 0);
            return Quoted(text) + " is not a time HH:MM, 00:00 to " + last;
        }
        return "";
    };
}

std::string CheckStep(const std::string& text) {
    const std::optional<double> minutes = ParseReal(text);
    if (!minutes) return Quoted(text) + " is not a number of minutes";
    // Zero, negative numbers, infinities and NaN all end here; NaN because its comparison with 0
    // is false and the whole condition is negated.
    if (!(*minutes > 0 && std::isfinite(*minutes)))
        return Shown(text) + " is not a positive number of minutes";
    // Times are shown to the second: a shorter step would repeat them, and
    // one small enough would never get past --from.
    if (*minutes < kShortestStepMinutes)
        return Shown(text) + " is shorter than one second (" + Fixed(kShortestStepMinutes, 0, 4) +
               " minutes)";
    return "";
}

// Any text; what it means is checked later (a zone needs the zone database).
std::string AnyText(const std::string&) {
    // Accepting everything still lets no empty value through, as ParseCommandLine refuses an empty
    // value before it calls a check.
    return "";
}

// One of `words`; its index is the value.
using Words = std::vector<const char*>;
// Compares whole words, case included, so "CSV" matches nothing in kFormats. Several rows cast the
// index to an enum, which makes the order of the words part of their meaning.
std::optional<int> IndexOf(const Words& words, std::string_view text) {
    for (std::size_t i = 0; i < words.size(); ++i)
        if (text == words[i]) return static_cast<int>(i);
    return std::nullopt;
}
Check OneOf(Words words) {
    // The list is copied into the check, so the returned function does not depend on the life of
    // the argument.
    return [words](const std::string& text) -> std::string {
        if (IndexOf(words, text)) return "";
        std::string allowed;
        // The first word gets nothing before it, the last " or ", those between ", ": three words
        // read "text, csv or json", two read "precise or classic".
        for (std::size_t i = 0; i < words.size(); ++i)
            allowed += std::string(i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
        return Quoted(text) + " is not " + allowed;
    };
}

// The --model row casts a word's index straight to Model, so the words must stand in the order of
// the enum's values. The same holds for kRefractions with Refraction and kFormats with Format: a
// word inserted in the middle would change what the later ones select, with no error from the
// compiler.
const Words kModels{"precise", "classic"};
const Words kRefractions{"standard", "none"};
const Words kFormats{"text", "csv", "json"};
// Here the order is free, as the row does not use the index. It dereferences what
// chart::ProjectionFromName returns for the word, so a word added here must be known there too.
const Words kProjections{"stereographic", "equidistant", "cartesian"};
const Words kHourClocks{"standard", "solar"};  // in the order of chart::Hours

std::string CheckChartFile(const std::string& text) {
    // The file's ending is judged before the ability to draw, so a wrong ending is told as such
    // even where charts cannot be drawn.
    if (!chart::ChartFormatOf(text)) return Quoted(text) + " does not end in .svg, .pdf or .png";
    if (!chart::CanDrawCharts()) return chart::NoChartsReason();
    return "";
}

// "WIDTHxHEIGHT", each a whole number of 1..kLargestChartSize.
std::optional<std::pair<int, int>> ParseChartSize(std::string_view text) {
    // Splits at the first x, in lower case only: "800x600" gives 800 and 600. In "800x600x2" the
    // second part is "600x2", whose x is no digit, so the whole text is refused.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto whole = [](std::string_view part) -> std::optional<int> {
        // An empty part, as in "800x", has no number to read, and five digits at most keep the
        // value well within an int. Together with the loop over the digits, which also rules out
        // signs, this is what allows the dereference of ParseWhole below.
        if (part.empty() || part.size() > 5) return std::nullopt;
        for (const char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        const int value = static_cast<int>(*ParseWhole(part));
        if (value < 1 || value > chart::kLargestChartSize) return std::nullopt;
        return value;
    };
    const std::optional<int> width = whole(text.substr(0, x));
    const std::optional<int> height = whole(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

std::string CheckChartSize(const std::string& text) {
    if (ParseChartSize(text)) return "";
    return Quoted(text) + " is not a size WIDTHxHEIGHT, 1 to " + Whole(chart::kLargestChartSize) +
           " each";
}

// The dip of the horizon: degrees, or "auto" for a sea-level horizon's from the height.
constexpr const char* kAutoDip = "auto";
std::string CheckDip(const std::string& text) {
    // The word is tried before the number. The row's store makes the same comparison with the same
    // constant, so check and store agree on which values are numbers.
    if (text == kAutoDip) return "";
    const std::optional<double> degrees = ParseReal(text);
    if (!degrees)
        return Quoted(text) + " is not a number of degrees, " + RangeText(0, precise::kMostDip) +
               ", or auto";
    // Negated as in RealIn, so that NaN is refused. Zero, the level horizon, is a good value.
    if (!(*degrees >= 0 && *degrees <= precise::kMostDip))
        return Shown(text) + " is not between " + RangeText(0, precise::kMostDip, " and ");
    return "";
}

using precise::kTallestPole;

// A number of a value that holds several, with its text as given.
struct Part {
    double value;
    // Points into the text given to Parts, so a Part must not outlive that string. It lets a
    // message show the number as it was typed.
    std::string_view text;
};

// One to `most` numbers separated by commas; none when the text is not that.
std::optional<std::vector<Part>> Parts(std::string_view text, std::size_t most) {
    std::vector<Part> parts;
    // The good return is inside the loop, when no comma follows a number. Leaving the loop means
    // that `most` numbers were read and yet another comma came, so "1,2,3" with a `most` of 2
    // gives nothing.
    while (parts.size() < most) {
        const std::size_t comma = text.find(',');
        // With no comma left, find gives npos and substr takes all the rest. Blanks around a
        // number are dropped, so "30, 180" reads like "30,180".
        const std::string_view part = WithoutBlanks(text.substr(0, comma));
        const std::optional<double> number = ParseReal(part);
        // One part that is no number spoils the whole list; the parts before it are not returned.
        if (!number) return std::nullopt;
        parts.push_back({*number, part});
        if (comma == std::string_view::npos) return parts;
        // Moves just the start of the view. The parts already stored keep pointing into the same
        // string.
        text.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

// The words for a part outside [low, high] ("the tilt 200 is not between 0
// and 180"), or "".
std::string PartOutside(const char* what, const Part& part, double low, double high) {
    // An empty answer means a good part, as with the rows' checks, so callers can chain several
    // tests on empty(). The test is for being inside, which a NaN fails, so it too gets the
    // message.
    if (part.value >= low && part.value <= high) return "";
    return std::string("the ") + what + " " + Shown(part.text) + " is not between " +
           RangeText(low, high, " and ");
}

std::string CheckSurface(const std::string& text) {
    const std::optional<std::vector<Part>> parts = Parts(text, 2);
    // Parts also accepts fewer numbers than `most`, so a tilt alone has to be refused here: the
    // row's store reads both elements without asking.
    if (!parts || parts->size() != 2)
        return Quoted(text) + " is not TILT,AZIMUTH: two numbers of degrees, such as 30,180";
    std::string what = PartOutside("tilt", (*parts)[0], 0, 180);
    // One fault is told at a time, the tilt's first: 200,400 is answered with the words on the
    // tilt alone.
    return what.empty() ? PartOutside("azimuth", (*parts)[1], 0, 360) : what;
}

std::string CheckTracker(const std::string& text) {
    const std::optional<std::vector<Part>> parts = Parts(text, 3);
    if (!parts)
        return Quoted(text) +
               " is not AXIS_AZIMUTH[,MAX_ANGLE[,GCR]]: one to three numbers, such as 180,60,0.4";
    std::string what = PartOutside("axis azimuth", (*parts)[0], 0, 360);
    // The second and third number may be left out, so the size is tested before they are read. The
    // first fault wins: "400,95" names the axis azimuth and says nothing of the 95.
    if (what.empty() && parts->size() > 1) what = PartOutside("largest angle", (*parts)[1], 0, 90);
    if (what.empty() && parts->size() > 2)
        what = PartOutside("ground coverage ratio", (*parts)[2], 0, 1);
    return what;
}

// An option that may not be given together with another one.
struct Exclusion {
    // A rule stands in one row and works both ways, since it fires when both options are given, in
    // whatever order. The message begins with the row that holds the rule: --sunpath with --events
    // is told as "--events: not used with --sunpath, which gives the whole year".
    const char* other;  // "--events"
    const char* why;    // "which gives one line per date"
};

// ParseCommandLine finds the help and version rows by their role, not by their name, and returns
// for them before anything is stored.
enum class Role { Option, Help, Version };

// The fixed names --select takes, wrapped for the help.
std::string SelectableNames() {
    constexpr std::size_t kAfterFrom = 19;  // "their order, from "
    // OptionsHelp puts 23 blanks before a line of help text, and 23 + 56 makes 79 columns.
    constexpr std::size_t kHelpWidth = 56;
    return answers::WrappedNames<answers::Day>(kAfterFrom, kHelpWidth) +
           ",\nand the columns of --angle, --azimuth and --horizon";
}

// One option: everything about it stands in its row.
struct OptionRow {
    // The rows set their fields with designated initializers, which must follow the order of
    // declaration. Moving a field can therefore stop rows from compiling, and a new field needs a
    // default so that the existing rows may leave it out.
    const char* name;                 // "--latitude"
    // Also steers the parsing: TakesValue asks just this, so a row that sets it consumes the
    // argument after the option.
    const char* valueName = nullptr;  // "DEG" in the help; nullptr for a flag
    std::string help;                 // its help text; '\n' starts a line of its own
    // Runs before store and on the same text. The stores dereference ParseReal, ParseClock and the
    // like untested because of it, so a check must refuse whatever its row's store cannot read.
    Check check = AnyText;            // a value's check, in our words
    // Puts a checked value (a flag: "") into the options.
    std::function<void(Options&, const std::string&)> store = [](Options&, const std::string&) {};
    // When false, a second appearance is refused even if it repeats the same value.
    bool repeatable = false;                    // may be given more than once, each value stored
    // Having text here is what makes an option required; empty means that it may be left out.
    std::string missing = {};                   // required: what to give, when it is absent
    // Any one of these lifts the requirement, as --place does for --latitude.
    std::vector<const char*> unlessGiven = {};  // not required when one of these is given
    std::vector<Exclusion> excludes = {};       // options it is never given with
    // Goes by whether the option was given, not by its value: --height 0 is refused with the
    // classic model too.
    bool preciseOnly = false;                   // refused with --model classic
    // Why the classic model refuses it, when not "the classic model has none".
    const char* classicRefusal = nullptr;
    // One of them is enough: --dip is accepted with --events alone. An empty list sets no
    // condition.
    std::vector<const char*> needs = {};  // given only with one of these options
    // Must be two characters long, as SplitLongValues looks up short names only for arguments of
    // that length.
    const char* shortName = nullptr;      // "-h"
    Role role = Role::Option;
    bool verbatim = false;  // a file name, whose blanks are its own; others lose theirs
};

// Where a table has no position rows, for the options that add their columns.
const std::vector<Exclusion> kWithoutPositionRows{{"--events", "which gives one line per date"},
                                                  {"--sunpath", "which gives the whole year"},
                                                  {"--chart", "which draws the whole year"}};

// What a run of the present instant (--now, --poll, --wait) does not take:
// it has no dates or clock times of its own, and no second of its kind.
const std::vector<Exclusion> kNotWithNow{{"--date", "which is today"},
                                         {"--days", "which is today"},
                                         {"--from", "which is now"},
                                         {"--to", "which is now"},
                                         {"--step", "which is now"},
                                         {"--sites", "which is for tables"},
                                         {"--sunpath", "which gives the whole year"},
                                         {"--chart", "which draws the whole year"}};

// --wait's value: a name, then optionally + or - and a number of minutes.
// Which names are events is checked once --angle and the rest are known.
std::string CheckWaitShape(const std::string& text) {
    // Looks at the first character alone: "sunset-30" passes and "Sunset" does not. ReadWaitEvent
    // judges the rest at the end of ParseCommandLine.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') return "";
    return Quoted(text) + " is not EVENT[+|-MINUTES], such as sunset-30";
}

std::vector<Exclusion> Plus(std::vector<Exclusion> exclusions,
                            std::initializer_list<Exclusion> more) {
    // The list is taken by value, so the shared kNotWithNow stays as it is while --poll and --wait
    // each extend a copy.
    exclusions.insert(exclusions.end(), more);
    return exclusions;
}

// THE OPTION TABLE. Adding an option is adding a row here (and its field in
// Options); parsing, checking, the messages and --help all come from the rows.
//  - A value:      {.name = "--x", .valueName = "N", .help = "...",
//                   .check = RealIn(low, high, "units"),
//                   .store = [](Options& o, const std::string& v) { o.x = *ParseReal(v); }}
//    The check answers "" or the words after "Azelo: --x: "; store runs only
//    on checked values. An empty value is refused for every value option.
//  - A flag:       leave out .valueName and .check; store gets "".
//  - Repeatable:   .repeatable = true; store runs once per value, in order.
//  - Precise only: .preciseOnly = true ("--x: the classic model has none; ...").
//  - Not with another: .excludes = {{"--events", "which gives one line per date"}}.
//  - Required:     .missing = "give ..." ("--x: missing; give ...").
//  - Only with another: .needs = {"--chart"} ("--x: used only with --chart").
// The rows' order is the order of --help and of the checks.
const std::vector<OptionRow>& Table() {
    // Built on the first call and then kept, so pointers from RowNamed and indexes into the rows
    // hold for the rest of the run. Building it copies the word and exclusion lists above, which
    // are initialised at program start; a call from another file's static initialiser could find
    // them still empty.
    static const std::vector<OptionRow> rows{
        {.name = "--latitude",
         .valueName = "DEG",
         .help = "decimal degrees, north positive, " +
                 RangeText(-precise::kMostLatitude, precise::kMostLatitude) + " (required)",
         .check = RealIn(-precise::kMostLatitude, precise::kMostLatitude, "degrees"),
         .store = [](Options& o, const std::string& v) { o.latitude = *ParseReal(v); },
         .missing = "give decimal degrees, " +
                    RangeText(-precise::kMostLatitude, precise::kMostLatitude) + ", north positive",
         .unlessGiven = {"--sites", "--place", "--places", "--phases"}},
        {.name = "--longitude",
         .valueName = "DEG",
         .help = "decimal degrees, east positive, " +
                 RangeText(-precise::kMostLongitude, precise::kMostLongitude) + " (required)",
         .check = RealIn(-precise::kMostLongitude, precise::kMostLongitude, "degrees"),
         .store = [](Options& o, const std::string& v) { o.longitude = *ParseReal(v); },
         .missing = "give decimal degrees, " +
                    RangeText(-precise::kMostLongitude, precise::kMostLongitude) +
                    ", east positive",
         .unlessGiven = {"--sites", "--place", "--places", "--phases"}},
        {.name = "--sites",
         .valueName = "FILE",
         .help = "a table for each site of a CSV file with the header\n"
                 "name,latitude,longitude[,height][,zone], in place of\n"
                 "--latitude and --longitude; each row begins with its site",
         .store = [](Options& o, const std::string& v) { o.sites = v; },
         .excludes = {{"--latitude", "which --sites gives for each site"},
                      {"--longitude", "which --sites gives for each site"},
                      {"--sunpath", "which draws one site"},
                      {"--chart", "which draws one site"}},
         .verbatim = true},
        {.name = "--place",
         .valueName = "NAME",
         .help = "a city by its name for --latitude and --longitude (and\n"
                 "--zone, which still overrides its zone): the best match,\n"
                 "or with NAME, QUALIFIER the best whose state, country or\n"
                 "country code begins with QUALIFIER",
         .store = [](Options& o, const std::string& v) { o.place = v; },
         .excludes = {{"--latitude", "which --place gives"},
                      {"--longitude", "which --place gives"},
                      {"--sites", "whose rows give their places"}}},
        {.name = "--places",
         .valueName = "NAME",
         .help = "list the cities that match NAME, best first, as\n"
                 "name,state,country,latitude,longitude,zone,population",
         .store = [](Options& o, const std::string& v) { o.places = v; },
         .excludes = {{"--latitude", "which lists places"},
                      {"--longitude", "which lists places"},
                      {"--place", "which lists places"},
                      {"--sites", "which lists places"},
                      {"--events", "which lists places"},
                      {"--sunpath", "which lists places"},
                      {"--chart", "which lists places"}}},
        {.name = "--jobs",
         .valueName = "N",
         .help = "how many sites of --sites are computed at once,\n"
                 "1 to " +
                 Whole(kMostJobs) + " (default: one a core)",
         .check = CheckJobs,
         .store = [](Options& o,
                     const std::string& v) { o.jobs = static_cast<int>(*ParseWhole(v)); },
         .needs = {"--sites"}},
        {.name = "--date",
         .valueName = "YYYY-MM-DD",
         .help = "the first local date, " + RangeText(precise::kFirstYear, precise::kLastYear) +
                 ",\nor today, tomorrow, yesterday, +N or -N days from today\n"
                 "in the zone of the run (default: today)",
         .check = CheckDate,
         .store =
             [](Options& o, const std::string& v) {
                 // A date sets one field or the other. A relative day stays an offset, since
                 // "today" depends on the zone of the run, while a calendar date is kept as it
                 // stands. CheckDate has accepted one of the two forms, so one of these reads
                 // succeeds.
                 o.daysFromToday = DaysFromToday(v);
                 if (!o.daysFromToday) o.date = ParseDate(v);
             }},
        {.name = "--days",
         .valueName = "N",
         .help = "how many consecutive dates, " + RangeText(1, kMostDays) + " (default 1)",
         .check = CheckDays,
         .store = [](Options& o,
                     const std::string& v) { o.days = static_cast<int>(*ParseWhole(v)); },
         .excludes = {{"--sunpath", "which gives the whole year"},
                      {"--chart", "which draws the whole year"}}},
        {.name = "--from",
         .valueName = "HH:MM",
         .help = "local civil time of the first row of each date (00:00)",
         .check = ClockUpTo(kMinutesPerDay - 1),
         .store = [](Options& o, const std::string& v) { o.fromMinutes = *ParseClock(v); },
         .excludes = kWithoutPositionRows},
        {.name = "--to",
         .valueName = "HH:MM",
         .help = "rows while the local time has not passed it (24:00)",
         .check = ClockUpTo(kMinutesPerDay),
         .store = [](Options& o, const std::string& v) { o.toMinutes = *ParseClock(v); },
         .excludes = kWithoutPositionRows},
        {.name = "--step",
         .valueName = "MINUTES",
         .help = "elapsed time between rows, one second or more (60)",
         .check = CheckStep,
         .store = [](Options& o, const std::string& v) { o.stepMinutes = *ParseReal(v); },
         .excludes = kWithoutPositionRows},
        {.name = "--zone",
         .valueName = "NAME|+HH:MM",
         .help = "an IANA zone name or a fixed offset (default: the\n"
                 "system's zone, from TZ or /etc/localtime as date\n"
                 "finds it; classic: the longitude / 15, in hours)",
         .store = [](Options& o, const std::string& v) { o.zone = v; }},
        {.name = "--model",
         .valueName = "precise|classic",
         .help = "the precise model (default) or the dialogue's own",
         .check = OneOf(kModels),
         .store = [](Options& o,
                     const std::string& v) { o.model = static_cast<Model>(*IndexOf(kModels, v)); }},
        {.name = "--refraction",
         .valueName = "standard|none",
         .help = "precise positions and noon elevation (standard)",
         .check = OneOf(kRefractions),
         .store =
             [](Options& o, const std::string& v) {
                 // CheckPlanning looks at this again: with none, --pressure and --temperature are
                 // refused.
                 o.refraction = static_cast<Refraction>(*IndexOf(kRefractions, v));
             },
         .preciseOnly = true},
        {.name = "--height",
         .valueName = "METRES",
         .help = "the observer's height, " +
                 RangeText(precise::kLowestHeight, precise::kHighestHeight) + " (precise; 0)",
         .check = RealIn(precise::kLowestHeight, precise::kHighestHeight, "metres"),
         .store = [](Options& o, const std::string& v) { o.heightMetres = *ParseReal(v); },
         .preciseOnly = true},
        {.name = "--dip",
         .valueName = "DEG|auto",
         .help = "how far the horizon of sunrise and sunset lies below\n"
                 "the level, " +
                 RangeText(0, precise::kMostDip) +
                 " degrees, or auto: the dip of a\n"
                 "sea-level horizon seen from --height (default 0: level)",
         .check = CheckDip,
         .store =
             [](Options& o, const std::string& v) {
                 // The flag is assigned for either kind of value, but dipDegrees only for a
                 // number; with auto there is no number to parse, and the dereference would be
                 // undefined.
                 o.dipFromHeight = v == kAutoDip;
                 if (!o.dipFromHeight) o.dipDegrees = *ParseReal(v);
             },
         .preciseOnly = true,
         .needs = {"--events", "--chart", "--poll", "--wait"}},
        {.name = "--pressure",
         .valueName = "HPA",
         .help = "air pressure for refraction, " +
                 RangeText(precise::kLowestPressure, precise::kHighestPressure) + "\n(" +
                 Whole(precise::kStandardAtmosphere.pressure) +
                 " at sea level, thinning with --height)",
         .check = RealIn(precise::kLowestPressure, precise::kHighestPressure, "hPa"),
         .store = [](Options& o, const std::string& v) { o.pressure = *ParseReal(v); },
         .preciseOnly = true},
        {.name = "--temperature",
         .valueName = "CELSIUS",
         .help = "air temperature for refraction, " +
                 RangeText(precise::kLowestTemperature, precise::kHighestTemperature) + " (" +
                 Whole(precise::kStandardAtmosphere.temperature) + ")",
         .check =
             RealIn(precise::kLowestTemperature, precise::kHighestTemperature, "degrees Celsius"),
         .store = [](Options& o, const std::string& v) { o.temperature = *ParseReal(v); },
         .preciseOnly = true},
        {.name = "--dut1",
         .valueName = "SECONDS",
         .help = "UT1 - UTC from IERS Bulletin A, " +
                 RangeText(-precise::kMostDut1, precise::kMostDut1) + " (0)",
         .check = RealIn(-precise::kMostDut1, precise::kMostDut1, "seconds"),
         .store = [](Options& o, const std::string& v) { o.dut1 = *ParseReal(v); },
         .preciseOnly = true},
        {.name = "--events",
         .help = "one line per date with the day's events",
         .store = [](Options& o, const std::string&) { o.events = true; },
         .excludes = {{"--sunpath", "which gives the whole year"},
                      {"--chart", "which draws the whole year"}}},
        {.name = "--moon",
         .help = "the moon too: moon_azimuth, moon_elevation, moon_distance\n"
                 "(km) and moon_illumination on position rows; moonrise,\n"
                 "moon_transit, moonset, their angles, moon_illumination\n"
                 "and moon_phase with --events; its path on --date with\n"
                 "--chart and --sunpath",
         .store = [](Options& o, const std::string&) { o.moon = true; },
         .excludes = {{"--phases", "whose lines are the moon's already"}},
         .preciseOnly = true},
        {.name = "--phases",
         .help = "the moon's principal phases within the dates, a line\n"
                 "each: phase,local,utc,moon_distance (km); needs no place",
         .store = [](Options& o, const std::string&) { o.phases = true; },
         .excludes = {{"--events", "which gives the sun's events"},
                      {"--sunpath", "which gives the sun path"},
                      {"--chart", "which draws the sun path"},
                      {"--from", "the phases' dates are whole"},
                      {"--to", "the phases' dates are whole"},
                      {"--step", "the phases come when they come"},
                      {"--shadow", "which adds to position rows"},
                      {"--surface", "which adds to position rows"},
                      {"--tracker", "which adds to position rows"},
                      {"--horizon", "the phases are the same everywhere"}},
         .preciseOnly = true},
        {.name = "--now",
         .help = "the row of the present instant; with --events, today's",
         .store = [](Options& o, const std::string&) { o.now = true; },
         .excludes = kNotWithNow,
         .preciseOnly = true,
         .classicRefusal = "the classic model tabulates the clock times of a date"},
        {.name = "--poll",
         .help = "print the sun's state now, day, civil, nautical,\n"
                 "astronomical or night, and exit 0 in the day, 3 otherwise",
         .store = [](Options& o, const std::string&) { o.poll = true; },
         .excludes = Plus(kNotWithNow, {{"--now", "which prints a row"},
                                        {"--wait", "which prints an event's time"},
                                        {"--events", "which gives the day's events"},
                                        {"--output", "which prints one word"}}),
         .preciseOnly = true},
        {.name = "--wait",
         .valueName = "EVENT[+|-MIN]",
         .help = "sleep until the next EVENT (an event column's name, such\n"
                 "as sunrise or civil_dusk, or moonrise or moonset),\n"
                 "shifted by MIN minutes, print its time and exit; on\n"
                 "SIGTERM exit 1 and print nothing",
         .check = CheckWaitShape,
         .store = [](Options& o, const std::string& v) { o.wait = v; },
         .excludes = Plus(kNotWithNow, {{"--now", "which prints a row"},
                                        {"--events", "which gives the day's events"},
                                        {"--output", "which prints one time"}}),
         .preciseOnly = true},
        {.name = "--not-before",
         .valueName = "HH:MM",
         .help = "--wait: not before this local time of the event's date",
         .check = ClockUpTo(kMinutesPerDay - 1),
         .store = [](Options& o, const std::string& v) { o.notBefore = *ParseClock(v); },
         .needs = {"--wait"}},
        {.name = "--not-after",
         .valueName = "HH:MM",
         .help = "--wait: not after this local time of the event's date",
         .check = ClockUpTo(kMinutesPerDay - 1),
         .store = [](Options& o, const std::string& v) { o.notAfter = *ParseClock(v); },
         .needs = {"--wait"}},
        {.name = "--angle",
         .valueName = "DEG",
         .help = "events: when the sun's centre passes this true altitude,\n"
                 "-90 to 90: rise_DEG and set_DEG (up to 8 times)",
         .check = RealIn(-precise::kMostLatitude, precise::kMostLatitude, "degrees"),
         .store = [](Options& o, const std::string& v) { o.angles.push_back(*ParseReal(v)); },
         .repeatable = true,
         .preciseOnly = true,
         .needs = {"--events", "--wait"}},
        {.name = "--azimuth",
         .valueName = "DEG",
         .help = "events: when the risen sun first passes this azimuth,\n"
                 "0 to 360: at_azimuth_DEG and elevation_at_azimuth_DEG\n"
                 "(up to 8 times)",
         .check = RealIn(0, 360, "degrees"),
         .store = [](Options& o, const std::string& v) { o.azimuths.push_back(*ParseReal(v)); },
         .repeatable = true,
         .preciseOnly = true,
         .needs = {"--events", "--wait"}},
        {.name = "--select",
         .valueName = "LIST",
         .help = "events: the columns after date, comma-separated, in\n"
                 "their order, from " +
                 SelectableNames(),
         .store = [](Options& o, const std::string& v) { o.select = v; },
         .preciseOnly = true,
         .needs = {"--events"}},
        {.name = "--horizon",
         .valueName = "FILE",
         .help = "the real horizon, lines of azimuth and elevation (or a\n"
                 "PVGIS export): visible, or first_direct_sun,\n"
                 "last_direct_sun and direct_sun with --events",
         .store = [](Options& o, const std::string& v) { o.horizon = v; },
         .preciseOnly = true,
         .verbatim = true},
        {.name = "--format",
         .valueName = "text|csv|json",
         .help = "an aligned table, CSV, or JSON Lines (text; with\n"
                 "--sites csv)",
         .check = OneOf(kFormats),
         .store =
             [](Options& o, const std::string& v) {
                 o.format = static_cast<Format>(*IndexOf(kFormats, v));
             }},
        {.name = "--shadow",
         .valueName = "METRES",
         .help = "add shadow_length and shadow_azimuth: the shadow of a\n"
                 "vertical pole this tall, 0 to " +
                 Whole(kTallestPole) + ", on level ground",
         .check = RealIn(0, kTallestPole, "metres"),
         .store = [](Options& o, const std::string& v) { o.shadowMetres = *ParseReal(v); },
         .excludes = kWithoutPositionRows,
         .preciseOnly = true},
        {.name = "--surface",
         .valueName = "TILT,AZIMUTH",
         .help = "add incidence: the sun's angle to the normal of a surface\n"
                 "tilted 0 to 180 degrees, facing the azimuth 0 to 360",
         .check = CheckSurface,
         .store =
             [](Options& o, const std::string& v) {
                 // CheckSurface has required two parts, so the dereference and both indexes hold.
                 // The views in the parts refer to v; just the numbers are kept beyond this
                 // function.
                 const std::vector<Part> parts = *Parts(v, 2);
                 o.surface = precise::Surface{parts[0].value, parts[1].value};
             },
         .excludes = kWithoutPositionRows,
         .preciseOnly = true},
        {.name = "--tracker",
         .valueName = "AXIS_AZIMUTH[,MAX_ANGLE[,GCR]]",
         .help = "add tracker_angle and tracker_incidence: a horizontal\n"
                 "single-axis tracker, its axis toward 0 to 360, turning\n"
                 "up to MAX_ANGLE 0 to 90 (90), backtracking for the\n"
                 "ground coverage ratio GCR 0 to 1 (none)",
         .check = CheckTracker,
         .store =
             [](Options& o, const std::string& v) {
                 const std::vector<Part> parts = *Parts(v, 3);
                 // Starts from the Tracker's own defaults and overwrites what was given: "180,60"
                 // sets the axis and the largest angle and leaves groundCoverage as it was.
                 precise::Tracker tracker;
                 tracker.axisAzimuth = parts[0].value;
                 if (parts.size() > 1) tracker.maxAngle = parts[1].value;
                 if (parts.size() > 2) tracker.groundCoverage = parts[2].value;
                 o.tracker = tracker;
             },
         .excludes = kWithoutPositionRows,
         .preciseOnly = true},
        {.name = "--output",
         .valueName = "FILE",
         .help = "write the table to FILE instead of standard output,\n"
                 "whole or not at all (a failure keeps the old file)",
         .store = [](Options& o, const std::string& v) { o.output = v; },
         .preciseOnly = true,
         .classicRefusal = "the classic model's tables go to standard output only",
         .verbatim = true},
        {.name = "--no-header",
         .help = "leave out the CSV header and the text table's headings",
         .store = [](Options& o, const std::string&) { o.header = false; },
         .preciseOnly = true,
         .classicRefusal = "the classic model's tables keep their headings"},
        {.name = "--utc",
         .help = "write every time in UTC (Z), the local column's too",
         .store = [](Options& o, const std::string&) { o.utc = true; },
         .preciseOnly = true,
         .classicRefusal = "the classic model's tables keep the zone's standard time"},
        {.name = "--sunpath",
         .help = "the sun path diagram of --date's year as a table:\n"
                 "curve,date,local,utc,azimuth,elevation",
         .store = [](Options& o, const std::string&) { o.sunPath = true; }},
        {.name = "--chart",
         .valueName = "FILE",
         .help = "draw the sun path diagram as FILE: .svg, .pdf or .png",
         .check = CheckChartFile,
         .store = [](Options& o, const std::string& v) { o.chart = v; },
         .verbatim = true},
        {.name = "--projection",
         .valueName = "NAME",
         .help = "stereographic (default), equidistant or cartesian",
         .check = OneOf(kProjections),
         .store = [](Options& o,
                     const std::string& v) { o.projection = *chart::ProjectionFromName(v); },
         .needs = {"--chart"}},
        {.name = "--hours",
         .valueName = "standard|solar",
         .help = "hour lines in local standard time (default) or\n"
                 "apparent solar time",
         .check = OneOf(kHourClocks),
         .store =
             [](Options& o, const std::string& v) {
                 o.hours = static_cast<chart::Hours>(*IndexOf(kHourClocks, v));
             },
         .needs = {"--sunpath", "--chart"}},
        {.name = "--chart-size",
         .valueName = "WxH",
         .help = "the chart's width and height, pixels for PNG, points\n"
                 "for SVG and PDF, up to " +
                 Whole(chart::kLargestChartSize) + " each (" + Whole(chart::kDefaultChartSize) +
                 "x" + Whole(chart::kDefaultChartSize) + ")",
         .check = CheckChartSize,
         .store =
             [](Options& o, const std::string& v) {
                 // Dereferenced untested, because CheckChartSize has accepted the same text with
                 // the same parser.
                 const auto size = ParseChartSize(v);
                 o.chartWidth = size->first;
                 o.chartHeight = size->second;
             },
         .needs = {"--chart"}},
        {.name = "--help",
         .help = "show this help and exit",
         .shortName = "-h",
         .role = Role::Help},
        {.name = "--version",
         .help = "show the program's name and version and exit",
         .role = Role::Version},
    };
    return rows;
}

// The name must match in full, so a shortened --lat finds nothing. The result points into the
// static table, and is null for an unknown name.
const OptionRow* RowNamed(std::string_view name) {
    for (const OptionRow& row : Table())
        if (name == row.name || (row.shortName && name == row.shortName)) return &row;
    return nullptr;
}

bool TakesValue(const OptionRow& row) {
    return row.valueName != nullptr;
}

// The command line as the parser reads it, and the first thing wrong that
// only the command line's own spelling shows: each "--name=value" of a row is
// split into "--name" and its value, which may be empty; a flag given a value
// is refused. The argument after a value option without '=' is its value
// whatever it looks like, and everything after "--" is left as it is.
struct SplitArguments {
    std::vector<std::string> args;  // argv[1..argc-1]
    std::optional<std::string> error;
};

// This pass and the loop in ParseCommandLine must agree on which arguments are values. Both follow
// one rule: what comes after a value option is its value. A change to the rule in one of them
// needs the same change in the other.
SplitArguments SplitLongValues(int argc, const char* const* argv) {
    SplitArguments split;
    // Set at the first "--" that is not itself a value. From then on arguments are copied unread,
    // so a --help behind it is no request for help.
    bool operands = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (operands || arg == "--") {
            operands = true;
            split.args.emplace_back(arg);
            continue;
        }
        // The first = divides, so a value may hold more of them: --output=a=b gives the value a=b.
        const std::size_t equals = arg.find('=');
        // With no =, substr(0, npos) is the whole argument, so one lookup serves both --zone and
        // --zone=UTC. An unknown name gives null and passes through uncut, to be reported later.
        const OptionRow* row = arg.starts_with("--") ? RowNamed(arg.substr(0, equals)) : nullptr;
        if (row && equals != std::string_view::npos) {
            if (TakesValue(*row)) {
                // Two arguments are pushed even when the value is empty. So --zone= is later
                // refused as an empty value, instead of taking the argument after it.
                split.args.emplace_back(arg.substr(0, equals));
                split.args.emplace_back(arg.substr(equals + 1));
            } else if (!split.error) {
                // The first such error is kept. The flag itself is left out of the arguments, so
                // --help=yes is refused and not taken as a request for help.
                split.error = Message(arg.substr(0, equals), "takes no value");
            }
            continue;
        }
        split.args.emplace_back(arg);
        // The lookup above was for long names, so a short one such as -h is found here. No row
        // joins a short name to a value at present, but the next line would serve one.
        if (row == nullptr && arg.size() == 2) row = RowNamed(arg);  // a short name
        // Carries the value over without looking at it: in --zone --help the second word is the
        // zone's value. After an option at the very end there is nothing to carry, and
        // ParseCommandLine then finds it last and says that it needs a value.
        if (row && TakesValue(*row) && i + 1 < argc) split.args.emplace_back(argv[++i]);
    }
    return split;
}

// "-h, --help" or "--name VALUE", as the help's left column shows it.
std::string HelpName(const OptionRow& row) {
    // "-h, " takes four characters, and four blanks stand in for it where a row has no short name,
    // so that --help and --version line up.
    if (row.role != Role::Option)
        return std::string(row.shortName ? std::string(row.shortName) + ", " : "    ") + row.name;
    return std::string(row.name) + (TakesValue(row) ? std::string(" ") + row.valueName : "");
}

// HH:MM of minutes after midnight.
std::string ClockText(int minutes) {
    // Both halves are padded to two digits: 545 reads 09:05, even if it was typed as 9:05.
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes / 60) + ":" + two(minutes % 60);
}

// The rules of the planning options that no single row states: how often
// --angle and --azimuth may come, the columns --select names, and the air
// that --refraction none leaves out.
std::optional<std::string> CheckPlanning(const Options& options,
                                         const std::function<bool(std::string_view)>& isGiven) {
    if (options.refraction == Refraction::None) {
        // Asks whether the option was given rather than what it holds, as a value equal to the
        // default could not be told from none.
        for (const char* air : {"--pressure", "--temperature"})
            if (isGiven(air))
                return Message(air, "not used with --refraction none, which leaves out the air");
    }
    // Pairs the names with pointers to their lists, so one loop serves both options and can still
    // tell by the pointer which of them it has.
    const std::pair<const char*, const std::vector<double>*> repeated[] = {
        {"--angle", &options.angles}, {"--azimuth", &options.azimuths}};
    for (const auto& [name, values] : repeated) {
        // The limit itself is allowed: eight values pass and a ninth is refused.
        if (values->size() > kMostAngles)
            return Message(name, "given more than " + Whole(kMostAngles) + " times");
        // An azimuth of 360 is north, as 0 is.
        const bool around = values == &options.azimuths;
        // Differs from the plain name only for an azimuth of 360. For --angle the second
        // comparison below therefore never fires, as equal names have been refused just before it.
        const auto direction = [&](double value) {
            return answers::DegreesName(around && value == 360 ? 0 : value);
        };
        // Compares each value with those before it, which meets any pair once. Names are compared
        // and not numbers, because they go into column names such as rise_DEG: two values with one
        // name would give two columns the same heading.
        for (std::size_t i = 0; i < values->size(); ++i)
            for (std::size_t k = 0; k < i; ++k) {
                const std::string given = answers::DegreesName((*values)[i]);
                const std::string before = answers::DegreesName((*values)[k]);
                // --azimuth 90 twice is told as given twice. With --azimuth 0 and then 360 the
                // names differ, but both directions come out as that of 0, so the next test tells
                // them as the same direction.
                if (given == before) return Message(name, given + " given twice");
                if (direction((*values)[i]) == direction((*values)[k]))
                    return Message(
                        name, given + " is the same direction as " + before + ", given before");
            }
    }
    // Compared only when both are given, and equal times pass. A span across midnight is refused:
    // from 22:00 to 02:00 is 1320 against 120.
    if (options.notBefore && options.notAfter && *options.notAfter < *options.notBefore)
        return Message("--not-after", ClockText(*options.notAfter) +
                                          " is earlier than --not-before " +
                                          ClockText(*options.notBefore));
    if (options.select) {
        // Which names are allowed depends on other options, as --angle and --horizon add columns,
        // so this has to wait until they are stored. Just the error is used here; the options keep
        // the list as text.
        const answers::Chosen<answers::Day> chosen =
            answers::ChooseColumns<answers::Day>(*options.select, SourcesOf(options), "date");
        if (chosen.error) return Message("--select", *chosen.error);
    }
    return std::nullopt;
}

}  // namespace

// Used twice on the same value: CheckDate calls it to accept the text and the --date row to store
// the offset, so both see the same forms.
std::optional<int> DaysFromToday(std::string_view text) {
    if (text == "today") return 0;
    if (text == "tomorrow") return 1;
    if (text == "yesterday") return -1;
    // The sign is required, so a bare 5 is no offset, and one to five digits must follow it. A
    // date such as 2024-06-01 is longer and begins with a digit, so it cannot be mistaken for one.
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-') || text.size() > 6)
        return std::nullopt;
    const std::optional<int> days = Digits(text.substr(1), text.size() - 1);
    // +99999 has the right shape but lies beyond kMostDays and gives nothing. Leading zeros are
    // accepted within the five digits: +00007 is 7.
    if (!days || *days > kMostDays) return std::nullopt;
    return text[0] == '-' ? -*days : *days;
}

std::string OptionsHelp() {
    // The help's left column is 21 characters wide after two blanks; a longer
    // name puts its text on the next line.
    constexpr std::size_t kNameWidth = 21;
    const std::string indent(2 + kNameWidth, ' ');
    std::string help;
    for (const OptionRow& row : Table()) {
        const std::string name = HelpName(row);
        help += "  " + name;
        // At least two blanks must part the name from its text. "--latitude DEG" has 14 characters
        // and gets 7 blanks; "--refraction standard|none" has 26, so its text starts on the next
        // line, in the same column.
        if (name.size() + 2 <= kNameWidth)
            help += std::string(kNameWidth - name.size(), ' ');
        else
            help += "\n" + indent;
        // A '\n' in a row's help becomes a line break and the indent, so the rows need not know
        // how wide the left column is.
        for (const char c : row.help) help += c == '\n' ? "\n" + indent : std::string(1, c);
        help += '\n';
    }
    return help;
}

// Tells the column code which optional columns this run has. The checks of --select and --wait
// both use it, so the two are judged by one set of sources. It reads the stored options, and must
// be called after the rows have stored theirs.
answers::Sources SourcesOf(const Options& options) {
    answers::Sources sources;
    sources.angles = options.angles;
    sources.azimuths = options.azimuths;
    sources.horizon = options.horizon.has_value();
    // Presence is what counts, not the value: a --shadow of 0 still adds its columns.
    sources.shadow = options.shadowMetres.has_value();
    sources.surface = options.surface.has_value();
    sources.tracker = options.tracker.has_value();
    sources.moon = options.moon;
    return sources;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    // A bare program name asks for the dialogue; a single argument is enough to choose the options
    // instead.
    if (argc <= 1) return DialogueRequest{};
    SplitArguments split = SplitLongValues(argc, argv);
    const std::vector<OptionRow>& table = Table();

    // Our own reading, not a library's: the table states every check, the
    // exclusions, needs and requirements with the messages scripts rely on,
    // and a parser's own would word them its way and read "--zone=" and a
    // value such as "-03:30" otherwise. Each argument is an option of the
    // table (its value the next argument, whatever it looks like), "--" and
    // what follows it, or an extra.
    std::vector<std::vector<std::string>> values(table.size());
    // Both lists run beside the table: element i belongs to row i. The counts are kept apart from
    // the values because a flag has no value and would otherwise leave no trace.
    std::vector<std::size_t> counts(table.size(), 0);
    std::vector<std::string> extras;
    std::optional<std::string> parseError;
    for (std::size_t k = 0; k < split.args.size(); ++k) {
        const std::string& arg = split.args[k];
        if (arg == "--") {
            // The marker goes into the extras together with all that follows it, so that later its
            // place tells operands from unknown options.
            extras.insert(extras.end(), split.args.begin() + static_cast<std::ptrdiff_t>(k),
                          split.args.end());
            break;
        }
        const auto row = std::find_if(table.begin(), table.end(), [&](const OptionRow& r) {
            return arg == r.name || (r.shortName != nullptr && arg == r.shortName);
        });
        if (row == table.end()) {
            // Not refused yet, as a --help further along the line may still win.
            extras.push_back(arg);
            continue;
        }
        const auto i = static_cast<std::size_t>(row - table.begin());
        // Counted before the value is looked for, so an option short of its value still counts as
        // given.
        ++counts[i];
        if (!TakesValue(*row)) continue;
        // Every other shape of a missing value was split off before.
        if (k + 1 == split.args.size()) {
            // An option without its value can only be the last argument, so leaving the loop skips
            // nothing. The error is held back, as a --help earlier on the line wins over it.
            parseError = Message(arg, "needs a value");
            break;
        }
        // The ++k steps over the value, so the loop does not read it as an option of its own.
        values[i].push_back(split.args[++k]);
    }
    // The values' checks, in the table's order: the first refusal is told.
    // Blanks around a value are dropped at both ends alike, as a
    // spreadsheet's copied cell brings them, but for a file name, which may
    // hold them.
    for (std::size_t i = 0; i < table.size() && !parseError; ++i) {
        // Taken by reference, since the trimmed text replaces the original: what was checked is
        // also what is stored and what later messages show.
        for (std::string& value : values[i]) {
            if (!table[i].verbatim) value = std::string(WithoutBlanks(value));
            // Emptiness is judged after the trimming, so a zone of blanks alone is refused as
            // empty. The blanks of a file name are not trimmed, and such a value goes on to the
            // row's check.
            const std::string what = value.empty() ? "the value is empty" : table[i].check(value);
            if (!what.empty()) {
                parseError = Message(table[i].name, what);
                // Leaves the inner loop; the outer one then stops on parseError, so one fault is
                // told even when several values are bad.
                break;
            }
        }
    }
    const auto count = [&](Role role) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].role == role) return counts[i];
        return std::size_t{0};
    };
    // --help wins over anything else on the line, as in GNU programs.
    if (count(Role::Help) > 0) return HelpRequest{};
    if (count(Role::Version) > 0) {
        // Goes by argc, the arguments as typed: --version must stand alone, and even giving it
        // twice is refused. Errors found so far are passed over here, so with a bad option beside
        // it the message is still the one about --version.
        if (argc == 2) return VersionRequest{};
        return UsageError{Message("--version", "takes no other arguments")};
    }
    // From here on the first fault found ends the parsing. A flag given a value is told before a
    // missing or bad value, wherever the two stand on the line.
    if (split.error) return UsageError{*split.error};
    if (parseError) return UsageError{*parseError};

    // "--" ends the options: whatever follows it is an operand, which Azelo
    // takes none of.
    bool operand = false;
    if (const auto mark = std::find(extras.begin(), extras.end(), "--"); mark != extras.end()) {
        // Extras in front of the marker are unknown options or stray words, and those are told
        // first. If the marker leads, the first extra after it is an operand, even one that begins
        // with a dash. A closing "--" with nothing behind it leaves no extras and is accepted.
        operand = mark == extras.begin();
        extras.erase(mark);
    }
    if (!extras.empty()) {
        const std::string& first = extras.front();
        // A lone "-" is too short to be an option and is told as an unexpected argument.
        const bool optionLike = !operand && first.size() > 1 && first[0] == '-';
        // Leaves out a value joined by =: for --colour=red the message names --colour.
        const std::string name = optionLike ? first.substr(0, first.find('=')) : first;
        return UsageError{Message(
            Shown(name), std::string(optionLike ? "unknown option" : "unexpected argument") + "; " +
                             kOptionsUsage + " (Azelo --help)")};
    }
    // Goes by the counts, so a repeated flag is refused as well as a repeated value.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!table[i].repeatable && counts[i] > 1)
            return UsageError{Message(table[i].name, "given more than once")};
    const auto countOf = [&](std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (name == table[i].name) return counts[i];
        return std::size_t{0};
    };
    // Comes after the unknown options on purpose of order: --latitud 50 is told as an unknown
    // option, which explains more than a missing --latitude would.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!table[i].missing.empty() && counts[i] == 0 &&
            std::none_of(table[i].unlessGiven.begin(), table[i].unlessGiven.end(),
                         [&](const char* other) { return countOf(other) > 0; }))
            return UsageError{Message(table[i].name, "missing; " + table[i].missing)};

    // Filled only once the given values have passed their checks. The tests of combinations below
    // read these fields, and when one of them fails the half-judged options are dropped with the
    // return.
    Options options;
    // Options are stored in the table's order, not the order typed. The values of a repeatable one
    // keep the order typed, which --angle and --azimuth pass on to their lists.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (counts[i] == 0) continue;
        if (TakesValue(table[i]))
            for (const std::string& value : values[i]) table[i].store(options, value);
        else
            table[i].store(options, "");
    }
    // The text as it was given, trimmed, for use in messages; empty when the option is absent.
    const auto valueOf = [&](std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (name == table[i].name) return values[i].empty() ? std::string() : values[i].back();
        return std::string();
    };
    // Compared in minutes, so --from 9:00 with --to 08:30 is 540 against 510 and is refused. Equal
    // times pass.
    if (options.toMinutes < options.fromMinutes)
        return UsageError{Message("--to", Shown(valueOf("--to")) + " is earlier than --from " +
                                              Shown(valueOf("--from")))};

    const auto isGiven = [&](std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (name == table[i].name) return counts[i] > 0;
        return false;
    };
    // The table's order decides which conflict is told when there are several, so the same options
    // give the same message however they are arranged on the line.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (counts[i] == 0) continue;
        for (const Exclusion& exclusion : table[i].excludes)
            if (isGiven(exclusion.other))
                return UsageError{Message(
                    table[i].name,
                    std::string("not used with ") + exclusion.other + ", " + exclusion.why)};
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (counts[i] == 0 || table[i].needs.empty()) continue;
        std::string others;
        bool met = false;
        // Goes through the whole list even after one option is found, since the message names them
        // all: --dip alone gives "used only with --events or --chart or --poll or --wait".
        for (std::size_t k = 0; k < table[i].needs.size(); ++k) {
            met = met || isGiven(table[i].needs[k]);
            others += std::string(k == 0 ? "" : " or ") + table[i].needs[k];
        }
        if (!met) return UsageError{Message(table[i].name, "used only with " + others)};
    }
    // The options of the table's output need a table: --chart alone writes none.
    if (options.chart && !options.sunPath) {
        for (const char* name : {"--output", "--no-header", "--utc"})
            if (isGiven(name))
                return UsageError{
                    Message(name, "--chart alone writes no table; add --sunpath for one")};
    }
    // Many sites make one table with a site column, which the text table lacks.
    if (options.sites && !isGiven("--format")) options.format = Format::Csv;
    // Only a --format text that was asked for can arrive here, as the line above has put CSV in
    // place of an absent --format.
    if (options.sites && options.format == Format::Text)
        return UsageError{
            Message("--sites", "the text table has no site column; give --format csv or json")};
    // Has to follow the choice of format for --sites, so that it judges the format the run will
    // use.
    if (!options.header && options.format == Format::Json)
        return UsageError{Message("--no-header", "JSON Lines have no header")};
    if (options.model == Model::Classic) {
        // The first such option in the table's order is named. A row without a reason of its own
        // gets the general words.
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].preciseOnly && counts[i] > 0)
                return UsageError{
                    Message(table[i].name,
                            std::string(table[i].classicRefusal ? table[i].classicRefusal
                                                                : "the classic model has none") +
                                "; it needs --model precise")};
    }
    // Runs after the refusals of the classic model, so that --select with --model classic is told
    // about the model and not about a column.
    if (const std::optional<std::string> error = CheckPlanning(options, isGiven))
        return UsageError{*error};
    if (options.wait) {
        // Read here for its error alone; the options keep the text as given. It needs the stored
        // options, since --angle and --azimuth can add to the events one may wait for.
        const WaitEventRead read = ReadWaitEvent(*options.wait, SourcesOf(options));
        if (!read.error.empty()) return UsageError{Message("--wait", read.error)};
    }
    return options;
}

}  // namespace azelo::console
