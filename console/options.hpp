// The console program's options for scripts: what each one means once it is
// read and checked, and the one-line message for a command line that is wrong.
// Checks that need a time zone (its name, today's date in it) are made later,
// by the option run. Every option is one row of the table in options.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answers/answers.hpp"
#include "chart/projection.hpp"
#include "chart/sun_path.hpp"
#include "precise/surfaces.hpp"
#include "precise/zones.hpp"
#include "text/shown_text.hpp"  // Shown, for the options' messages

namespace azelo::console {

enum class Model { Precise, Classic };
enum class Refraction { Standard, None };
enum class Format { Text, Csv, Json };

// A calendar date as given; checked to be a real date of 1900..2100.
using CivilDate = precise::CivilDate;

// What a script asked for. Absent values take their defaults in the option run.
struct Options {
    double latitude = 0;               // degrees, north positive
    double longitude = 0;              // degrees, east positive
    std::optional<std::string> sites;  // a CSV file of sites, in place of the two above
    int jobs = 0;                      // sites computed at once; 0: one a core
    std::optional<CivilDate> date;     // default: today in the zone
    std::optional<int> daysFromToday;  // --date today, tomorrow, +N...: days after today
    int days = 1;
    double fromMinutes = 0;           // local civil time, minutes after midnight
    double toMinutes = 1440;          // at most 24:00
    double stepMinutes = 60;          // positive, elapsed time
    std::optional<std::string> zone;  // an IANA name or an offset, as given
    Model model = Model::Precise;
    Refraction refraction = Refraction::Standard;
    double heightMetres = 0;
    // How far the horizon of sunrise and sunset lies below the level: these
    // degrees, or a sea-level horizon's dip from the height (--dip auto).
    double dipDegrees = 0;
    bool dipFromHeight = false;
    bool events = false;
    bool phases = false;  // the moon's principal phases within the dates, a line each
    bool moon = false;    // the moon's columns, and its path on a chart or sun path table
    Format format = Format::Text;
    // Position rows' added columns (precise model).
    std::optional<double> shadowMetres;       // a vertical pole's height, metres
    std::optional<precise::Surface> surface;  // a fixed surface's tilt and facing
    std::optional<precise::Tracker> tracker;  // a horizontal single-axis tracker
    // The air and the earth's rotation (precise model).
    std::optional<double> pressure;     // hPa; default 1010 thinned by the height
    std::optional<double> temperature;  // degrees Celsius; default 10
    double dut1 = 0;                    // UT1 - UTC, seconds
    // Events at any angle and azimuth, the columns chosen, the real horizon.
    std::vector<double> angles;          // degrees, true altitude, in the order given
    std::vector<double> azimuths;        // compass degrees, in the order given
    std::optional<std::string> select;   // the --select list as given
    std::optional<std::string> horizon;  // a horizon profile's file
    // Where the table goes: standard output, or a file saved whole.
    std::optional<std::string> output;
    bool header = true;  // the CSV header and the text form's heading lines
    bool utc = false;    // every time shown in UTC
    // The sun path diagram of --date's year: its points as the table, and
    // the picture as a file.
    bool sunPath = false;
    std::optional<std::string> chart;  // SVG, PDF or PNG by the extension
    chart::Projection projection = chart::Projection::Stereographic;
    chart::Hours hours = chart::Hours::Standard;
    int chartWidth = chart::kDefaultChartSize;  // pixels (PNG) or points (SVG, PDF)
    int chartHeight = chart::kDefaultChartSize;
    // A place by its name: --place sets the latitude, the longitude and
    // (unless --zone is given) the zone; --places lists the matches.
    std::optional<std::string> place;
    std::optional<std::string> places;
    std::string placeName;  // the city --place found, as the text table's heading names it
    // For scripts: the present instant's row, the sun's state now, or a wait
    // for the next event (its column name and minutes after it), bounded to
    // local clock times (minutes after midnight).
    bool now = false;
    bool poll = false;
    std::optional<std::string> wait;  // the event and its minutes, "sunset-30"
    std::optional<int> notBefore;
    std::optional<int> notAfter;
};

// --date's words and +N/-N: days after today, or none when the text is not one.
std::optional<int> DaysFromToday(std::string_view text);

// What the command line asks for.
struct HelpRequest {};
struct VersionRequest {};
struct DialogueRequest {};
struct UsageError {
    std::string message;  // one line without its line end, "Azelo: --option: ..."
};
using CommandLine = std::variant<DialogueRequest, HelpRequest, VersionRequest, Options, UsageError>;

// Reads and checks argv[1..argc-1]: no arguments start the dialogue; --help
// (or -h) anywhere among the options shows the help; --version alone shows
// the version; anything else is options.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What the options add to a table's answers: the --angle and --azimuth
// values, --horizon, --shadow, --surface and --tracker.
answers::Sources SourcesOf(const Options& options);

// The option lines of --help, one entry per option of the table.
std::string OptionsHelp();

// The usage lines that --help begins with; an unknown option names the second.
inline constexpr const char* kOptionsUsage =
    "Usage: Azelo --latitude DEG --longitude DEG [OPTION]...";
inline constexpr const char* kUsage =
    "Usage: Azelo [--help] [--version]\n"
    "  or:  Azelo --latitude DEG --longitude DEG [OPTION]...\n";

}  // namespace azelo::console
