/*
 * Runs one pass of the console dialogue: two introductory screens, the questions, then a table of
 * the sun's azimuth and elevation for one date and place. ConsoleRun fixes the order of the
 * questions, and the helpers that read answers repeat their question until the answer is usable or
 * the input ends. They report the end of input as nullopt or false, which ConsoleRun turns into
 * RunEnd::InputEnded. The checked answers then go to WriteTable, which asks the engine for one
 * position per row and writes through a TableSink to the screen or the chosen file.
 */
#include "console/console_run.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "console/classic_rules.hpp"
#include "console/select_output_file.hpp"
#include "engine/solar_engine.hpp"
#include "text/month_names.hpp"
#include "text/number_text.hpp"

namespace azelo::console {
namespace {

// Closer than this to 0 the engine would divide by zero.
// The row counter is 16 bits wide.
constexpr double kMostRows = 32767;

// The two failures are kept apart because callers treat them differently: NotNumbers asks again,
// InputEnded gives up the run.
enum class Entry { Read, NotNumbers, InputEnded };

// Blank-separated numbers, possibly spread over several lines. The rest of the
// line holding the last one, or the first word that is not a number, is dropped.
template <typename Number, std::size_t Count, typename Parse>
Entry ReadNumbers(Terminal& terminal, std::array<Number, Count>& numbers, Parse parse) {
    // A failure part way leaves the earlier elements filled in, so the array means something only
    // after Entry::Read.
    for (Number& number : numbers) {
        const std::optional<std::string> word = terminal.ReadWord();
        if (!word) return Entry::InputEnded;
        const auto value = parse(*word);
        if (!value) {
            // Without this the retry would start on the leftovers: after "x 21" the 21 would be
            // read as the month.
            terminal.DropRestOfLine();
            return Entry::NotNumbers;
        }
        // The narrowing relies on parse having kept the value within Number's range, which is why
        // AskDate passes the 16-bit limits.
        number = static_cast<Number>(*value);
    }
    // Surplus words must not answer the next question: after "6 21 99" the 99 would otherwise
    // become the start hour.
    terminal.DropRestOfLine();
    return Entry::Read;
}

// Whatever is typed before ENTER is ignored; false means the input ended.
[[nodiscard]] bool WaitForEnter(Terminal& terminal) {
    return terminal.ReadLine().has_value();
}

[[nodiscard]] bool ShowTitleScreen(Terminal& terminal) {
    terminal.ClearScreen();
    for (int i = 0; i < 11; ++i) terminal.Line(" ");
    terminal.Line("                Program AZELO (D1.0)");
    for (int i = 0; i < 11; ++i) terminal.Line(" ");
    terminal.Line(std::string("Press the ENTER key to continue.") + Bell);
    return WaitForEnter(terminal);
}

[[nodiscard]] bool ShowHelpScreen(Terminal& terminal) {
    static constexpr const char* kHelp[] = {
        "Latitudes and Longitudes normally must be entered with fractional",
        "parts rather than as xxDegrees yyMinutes and zzSeconds. You must",
        "calculate the appropriate values before entering the data requested",
        "by the program. Use a formula like:",
        " ",
        " longitude = xxDegrees + (yyMinutes/60) + (zzSeconds/3600)",
        "Example: 106D 46M 0S --> 106.8D (more or less).",
        " ",
        "Longitudes west of zero or south of equator should be made negative.",
        "NOTE: If entering two or more numbers, separate them by a 'SPACE'. ",
        "",
        "Press the ENTER key to continue.",
    };
    terminal.ClearScreen();
    for (const char* line : kHelp) terminal.Line(line);
    if (!WaitForEnter(terminal)) return false;
    terminal.ClearScreen();
    return true;
}

// Degrees, east and north positive. Longitude comes first here, as in the questions, but the
// engine takes latitude first.
struct Position {
    double longitude = 0;
    double latitude = 0;
};

// A whole line as one decimal number; anything else counts as 0.
std::optional<double> AskCoordinate(Terminal& terminal, const char* prompt) {
    terminal.Line(std::string(prompt) + Bell + " ");
    const std::optional<std::string> line = terminal.ReadLine();
    if (!line) return std::nullopt;
    terminal.Line(" ");
    // A mistyped line is therefore not asked for again: its 0 passes the range test in
    // AskPosition, and ConsoleRun later moves it to kNudge. Only the end of input gives nullopt.
    return RealValue(*line);
}

std::optional<Position> AskPosition(Terminal& terminal) {
    while (true) {
        const std::optional<double> longitude =
            AskCoordinate(terminal, "ENTER LONGITUDE (AS NEGATIVE NUMBER IF WEST of 0.0):");
        if (!longitude) return std::nullopt;
        const std::optional<double> latitude =
            AskCoordinate(terminal, "ENTER LATITUDE (AS NEGATIVE NUMBER IF SOUTH OF EQUATOR):");
        if (!latitude) return std::nullopt;
        // The limits themselves are accepted. Either value out of range brings both questions
        // back, and when both are wrong only the longitude is mentioned.
        if (*longitude > 180 || *longitude < -180) {
            terminal.Line("Longitude values must be between -180.0 and +180.0.");
        } else if (*latitude > 90 || *latitude < -90) {
            terminal.Line("Latitude values must be between -90.0 and +90.0.");
        } else {
            return Position{*longitude, *latitude};
        }
    }
}

// Gives back exactly 'Y' or 'N', which lets ConsoleRun treat anything but 'Y' as the screen.
std::optional<char> AskFileAnswer(Terminal& terminal) {
    while (true) {
        terminal.Line();
        terminal.Line("Do you want to write output to a file (y/n) ? ");
        const std::optional<char> answer = terminal.ReadAnswer();
        if (!answer) return std::nullopt;
        terminal.Line(" ");
        if (*answer == 'Y' || *answer == 'N') return answer;
        terminal.Line("Please enter a Y for YES or an N for NO.");
    }
}

// Moves a coordinate within kNudge of 0 off it, with the given message.
void Nudge(Terminal& terminal, double& coordinate, const char* message) {
    // MovedOffZero returns other values unchanged, so a difference means a move took place. The
    // move always ends on the positive side: -0.000005 becomes 0.00001.
    if (const double moved = MovedOffZero(coordinate); moved != coordinate) {
        coordinate = moved;
        terminal.Line(" ");
        terminal.Line(std::string(message) + Bell);
    }
}

struct Date {
    std::int16_t month = 0;  // below 1: the user wants no table
    std::int16_t day = 0;
};

// The result is either a date that exists in the model's calendar or one with a month below 1. The
// caller must rule out the second before using the month as an index.
std::optional<Date> AskDate(Terminal& terminal) {
    while (true) {
        terminal.Line();
        terminal.Line("ENTER MONTH (1-12) AND DAY OF MONTH (1-31) ");
        terminal.Line("(Enter negative values to exit from AZELO): ");
        std::array<std::int16_t, 2> entry{};
        const Entry read = ReadNumbers(terminal, entry, [](const std::string& word) {
            return ParseWhole(word, INT16_MIN, INT16_MAX);
        });
        if (read == Entry::InputEnded) return std::nullopt;
        if (read == Entry::NotNumbers) {
            terminal.Line("Month and day must be whole numbers! Re-enter data.");
            continue;
        }
        const Date date{entry[0], entry[1]};
        // Tested before the day, so "-1 -1" leaves at once, and so does "0 5". Two numbers still
        // have to be typed, since ReadNumbers waits for both.
        if (date.month < 1) return date;
        if (date.month > 12) {
            terminal.Line("DON'T KNOW WHAT MONTH YOU MEAN! Select from 1 to 12.");
        } else if (date.day <= 0) {
            // MonthLength is reached only with a month of 1 to 12. It knows no year, so 29
            // February is refused.
            terminal.Line("Day of month should be positive!");
        } else if (date.day > MonthLength(date.month)) {
            terminal.Line("Month " + WholeText(date.month, 2) + " has only " +
                          WholeText(MonthLength(date.month), 2) + " days!");
        } else {
            return date;
        }
    }
}

// The hours are not held to 0..24, and rows ends up between 0 and 32767.
struct Hours {
    double start = 0;      // local standard time, hours
    double stop = 0;       // local standard time, hours
    double increment = 0;  // minutes
    std::int16_t rows = 0;
};

std::optional<Hours> AskHours(Terminal& terminal, double zone) {
    while (true) {
        terminal.Line(" ");
        terminal.Line("Enter Start Hour, Stop Hour and Increment in MINUTES. ");
        terminal.Line("(Use your LOCAL STANDARD (NOT DAYLIGHT) times.)");
        std::array<double, 3> entry{};
        // Hours have no range check: one too large for a double is refused as
        // not a number, as it always was.
        const Entry read = ReadNumbers(terminal, entry, [](const std::string& word) {
            const std::optional<double> value = ParseReal(word);
            return value && std::isfinite(*value) ? value : std::nullopt;
        });
        if (read == Entry::InputEnded) return std::nullopt;
        if (read == Entry::NotNumbers) {
            terminal.Line("Start hour, stop hour and increment must be numbers! Re-enter data.");
            continue;
        }
        Hours hours{entry[0], entry[1], entry[2], 0};
        // Equal hours pass and give a single row, as the span of 0 over the step plus one is 1.
        if (hours.stop < hours.start) {
            terminal.Line(
                std::string("Stop hour earlier than Stop hour! Not Good! Re-enter data.") + Bell);
            continue;
        }
        // Has to come before TableRowCount, which divides by the increment.
        if (hours.increment == 0) {
            terminal.Line("Increment of zero minutes not allowed! Re-enter data.");
            continue;
        }
        const double gmtStart = hours.start - zone;
        const double gmtStop = hours.stop - zone;
        // From 8 to 17 every 60 minutes is 540 / 60 + 1 = 10 rows. From 8 to 9 every 40 minutes is
        // 2.5, rounded to 3, so the last row is at 9:20.
        const double rows = TableRowCount((gmtStop - gmtStart) * 60, hours.increment);
        // Keeps the cast to 16 bits below in range; written as a negation so that a NaN would be
        // refused as well.
        if (!(rows <= kMostRows)) {
            terminal.Line("Too many table rows! Use a larger increment.");
            continue;
        }
        // A negative increment makes the count negative: no rows at all.
        hours.rows = rows < 1 ? 0 : static_cast<std::int16_t>(rows);
        return hours;
    }
}

// Where the table goes: the output file, or the screen with one more leading blank.
class TableSink {
  public:
    // Borrows both the terminal and the file, which must outlive it. A null file selects the
    // screen.
    TableSink(Terminal& terminal, OutputFile* file) : terminal_(terminal), file_(file) {}
    bool ToFile() const { return file_ != nullptr; }
    void Line(const std::string& text) {
        if (file_ != nullptr) {
            file_->Write(text);
            file_->Write("\n");
        } else {
            terminal_.Line(text);
        }
    }

  private:
    Terminal& terminal_;
    OutputFile* file_;
};

// Needs a month of 1 to 12, because it indexes kMonthNames. With no rows only the headings are
// written.
void WriteTable(TableSink& sink, const Position& position, const Date& date, const Hours& hours,
                double zone, const Diagnostics& diagnostics) {
    const std::string lead = sink.ToFile() ? "  " : "   ";
    sink.Line("For " + std::string(kMonthNames[date.month - 1]) + " " + WholeText(date.day, 2) +
              ", at Longitude " + Fixed(position.longitude, 7, 2) + ", Latitude " +
              Fixed(position.latitude, 6, 2) + ":");
    sink.Line("");
    sink.Line(lead + "Time of Day");
    sink.Line(lead + "Local   GMT   AZIMUTH   ELEVATION");
    sink.Line(" ");

    const double gmtStart = hours.start - zone;
    const std::string gap = sink.ToFile() ? "    " : "   ";
    for (int i = 1; i <= hours.rows; ++i) {
        // Each time is worked out from the row number, so rounding errors do not add up. With zone
        // -7, a start at 8 and a step of 30, row 3 is 900 + 60 = 960 GMT minutes and 540 local,
        // 9:00. GMT minutes may fall below 0 or pass 1440, yet every row hands the engine the same
        // month and day.
        const double gmtMinutes = gmtStart * 60 + (i - 1) * hours.increment;
        const double localMinutes = gmtMinutes + 60 * zone;
        const double gmt = EncodeClockTime(gmtMinutes);
        const double local = EncodeClockTime(localMinutes);
        const SolarPositionResult sun = SolarPosition(position.latitude, position.longitude, 0.0,
                                                      gmt, date.day, date.month, diagnostics);
        const double elevation = sun.BETA * DegreesPerRadian;
        const double azimuth = ToCompassAzimuth(sun.azimuth);
        sink.Line(Fixed(local * 100, 7, 0) + gap + Fixed(gmt * 100, 5, 0) + "  " +
                  Fixed(azimuth, 7, 2) + "    " + Fixed(elevation, 7, 2));
    }
}

}  // namespace

// The answers about the file are kept in the caller's state, while position, date and hours last
// for this run only.
RunEnd ConsoleRun(Terminal& terminal, ProgramState& state) {
    state.quitFlag = 0;
    if (!ShowTitleScreen(terminal) || !ShowHelpScreen(terminal)) return RunEnd::InputEnded;

    std::optional<Position> position = AskPosition(terminal);
    if (!position) return RunEnd::InputEnded;

    const std::optional<char> fileAnswer = AskFileAnswer(terminal);
    if (!fileAnswer) return RunEnd::InputEnded;
    state.fileAnswer = *fileAnswer;
    if (state.fileAnswer == 'Y') {
        // Two different ways out: false means the input ended, whereas a nonzero quitFlag ends the
        // run normally without a table.
        if (!SelectOutputFile(terminal, state.outputFile, state.quitFlag))
            return RunEnd::InputEnded;
        if (state.quitFlag != 0) return RunEnd::Finished;
    }

    // Both moves must come before the table, since the engine cannot take a coordinate of 0.
    Nudge(terminal, position->longitude,
          "AZELO is moving you a few feet eastward to avoid div by zero.");
    Nudge(terminal, position->latitude,
          "AZELO is moving you a few feet northward to avoid div by zero.");

    // The zone follows from the longitude and is not asked for: -106.8 / 15 = -7.12 gives -7.
    // AskHours and WriteTable must get this same value, or the row count and the times would not
    // belong together.
    const double zone = LongitudeZoneHours(position->longitude);
    terminal.Line("TIME ZONE is " + Fixed(zone, 6, 1));
    state.quitFlag = 0;

    const std::optional<Date> date = AskDate(terminal);
    if (!date) return RunEnd::InputEnded;
    if (date->month < 1) return RunEnd::Finished;

    const std::optional<Hours> hours = AskHours(terminal, zone);
    if (!hours) return RunEnd::InputEnded;

    terminal.ClearScreen();
    terminal.Line();
    const bool toFile = state.fileAnswer == 'Y';
    // The file is handed over only after a 'Y', the one case in which SelectOutputFile has been
    // called.
    TableSink sink(terminal, toFile ? &state.outputFile : nullptr);
    // Diagnostics would go to the terminal even when the table goes to a file.
    WriteTable(sink, *position, *date, *hours, zone, Diagnostics{terminal.Out(), false});
    // TableSink::Line does not check its writes, so the file is flushed once here, after the last
    // row.
    if (toFile) FlushReporting(state.outputFile, terminal);
    return RunEnd::Finished;
}

}  // namespace azelo::console
