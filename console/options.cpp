#include "console/options.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

#include "text/number_text.hpp"

namespace azelo::console {
namespace {

// The options that take a value.
enum ValueOption {
    kLatitude,
    kLongitude,
    kDate,
    kDays,
    kFrom,
    kTo,
    kStep,
    kZone,
    kModel,
    kRefraction,
    kHeight,
    kFormat,
    kValueOptionCount
};
constexpr std::array<const char*, kValueOptionCount> kValueOptions = {
    "--latitude", "--longitude", "--date",  "--days",       "--from",   "--to",
    "--step",     "--zone",      "--model", "--refraction", "--height", "--format"};
constexpr int kMostDays = 36600;
constexpr double kShortestStepMinutes = 1.0 / 60;

}  // namespace

std::string Shown(std::string_view value) {
    constexpr std::size_t kMostShown = 40;
    std::string shown;
    for (const char c : value.substr(0, kMostShown))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (value.size() > kMostShown) shown += "...";
    return shown;
}

namespace {

std::string Quoted(std::string_view value) {
    return "'" + Shown(value) + "'";
}

std::string Message(std::string_view option, std::string_view what) {
    return "Azelo: " + std::string(option) + ": " + std::string(what);
}

// Digits only, of exactly `count` characters.
std::optional<int> Digits(std::string_view text, std::size_t count) {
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
    if (colon == std::string_view::npos || colon == 0 || colon > 2) return std::nullopt;
    const std::optional<int> hours = Digits(text.substr(0, colon), colon);
    const std::optional<int> minutes = Digits(text.substr(colon + 1), 2);
    if (!hours || !minutes || *minutes > 59) return std::nullopt;
    return *hours * 60 + *minutes;
}

std::optional<CivilDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = Digits(text.substr(0, 4), 4);
    const std::optional<int> month = Digits(text.substr(5, 2), 2);
    const std::optional<int> day = Digits(text.substr(8, 2), 2);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok()) return std::nullopt;
    return CivilDate{*year, *month, *day};
}

// One option of the command line, as CLI11 collected it.
struct Given {
    const char* name = nullptr;
    CLI::Option* option = nullptr;
    std::string value;
    bool Present() const { return option->count() > 0; }
};

// Reads the options one by one; the first wrong one makes the message.
class Reader {
  public:
    std::optional<std::string> error;

    void Fail(const Given& given, std::string_view what) {
        if (!error) error = Message(given.name, what);
    }

    // A decimal number within [low, high]; lowText and highText say so.
    void Real(const Given& given, double& out, double low, double high, const char* lowText,
              const char* highText, const char* unit) {
        if (!given.Present()) return;
        const std::optional<double> value = ParseReal(given.value);
        if (!value) {
            Fail(given, Quoted(given.value) + " is not a number of " + unit + ", " + lowText +
                            " to " + highText);
        } else if (!(*value >= low && *value <= high)) {
            Fail(given, Shown(given.value) + " is not between " + lowText + " and " + highText);
        } else {
            out = *value;
        }
    }

    // One of the words of `choices`; the matching index goes to out.
    template <typename Choice, std::size_t N>
    void Word(const Given& given, Choice& out, const std::array<const char*, N>& choices) {
        if (!given.Present()) return;
        for (std::size_t i = 0; i < N; ++i) {
            if (given.value == choices[i]) {
                out = static_cast<Choice>(i);
                return;
            }
        }
        std::string allowed;
        for (std::size_t i = 0; i < N; ++i)
            allowed += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + choices[i];
        Fail(given, Quoted(given.value) + " is not " + allowed);
    }
};

// CLI11 names the option of a missing value or of a flag given a value only in
// its message ("--days: 1 required TEXT missing", "events was given a
// disallowed flag override"); the option is the message's first word.
std::string OptionOfParseError(const std::string& what) {
    std::string name = what.substr(0, what.find_first_of(": "));
    if (name.rfind("--", 0) != 0) name = "--" + name;
    return name;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) return DialogueRequest{};
    // --help and --version stand alone; a value is never taken for them.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end()) {
            // Its value, whatever it looks like.
            ++i;
            continue;
        }
        if (arg.starts_with("--help=") || arg.starts_with("--version=") ||
            arg.starts_with("--events="))
            return UsageError{Message(arg.substr(0, arg.find('=')), "takes no value")};
        const bool help = arg == "--help" || arg == "-h";
        if (help || arg == "--version") {
            if (argc == 2) return help ? CommandLine{HelpRequest{}} : CommandLine{VersionRequest{}};
            return UsageError{Message(arg, "takes no other arguments")};
        }
    }

    CLI::App app;
    app.set_help_flag();
    // Unknown arguments are collected and named by us, one line as every error.
    app.allow_extras();
    std::array<Given, kValueOptionCount> valued;
    // A value option always takes the next argument, even one that begins
    // with '-' (--latitude -33.9, --zone -03:30): CLI11 collects an option's
    // required value before it looks at what the argument is.
    for (std::size_t i = 0; i < valued.size(); ++i) {
        valued[i].name = kValueOptions[i];
        valued[i].option = app.add_option(valued[i].name, valued[i].value)
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    const Given &latitude = valued[kLatitude], &longitude = valued[kLongitude],
                &date = valued[kDate], &days = valued[kDays], &from = valued[kFrom],
                &to = valued[kTo], &step = valued[kStep], &zone = valued[kZone],
                &model = valued[kModel], &refraction = valued[kRefraction],
                &height = valued[kHeight], &format = valued[kFormat];
    bool eventsFlag = false;
    Given events;
    events.name = "--events";
    events.option = app.add_flag("--events", eventsFlag)->disable_flag_override();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& mismatch) {
        const std::string name = OptionOfParseError(mismatch.what());
        return UsageError{Message(name, name == "--events" ? "takes no value" : "needs a value")};
    } catch (const CLI::ParseError& failure) {
        return UsageError{"Azelo: " + Shown(failure.what())};
    }
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        const std::string& first = extras.front();
        const bool optionLike = first.size() > 1 && first[0] == '-';
        const std::string name = optionLike ? first.substr(0, first.find('=')) : first;
        return UsageError{Message(
            Shown(name), std::string(optionLike ? "unknown option" : "unexpected argument") + "; " +
                             kOptionsUsage + " (Azelo --help)")};
    }
    for (const Given& given : valued) {
        if (given.option->count() > 1)
            return UsageError{Message(given.name, "given more than once")};
    }
    if (events.option->count() > 1) return UsageError{Message("--events", "given more than once")};

    Options options;
    Reader reader;
    if (!latitude.Present())
        return UsageError{
            Message("--latitude", "missing; give decimal degrees, -90 to 90, north positive")};
    if (!longitude.Present())
        return UsageError{
            Message("--longitude", "missing; give decimal degrees, -180 to 180, east positive")};
    reader.Real(latitude, options.latitude, -90, 90, "-90", "90", "degrees");
    reader.Real(longitude, options.longitude, -180, 180, "-180", "180", "degrees");
    if (date.Present()) {
        options.date = ParseDate(date.value);
        if (!options.date)
            reader.Fail(date, Quoted(date.value) + " is not a date YYYY-MM-DD");
        else if (options.date->year < precise::kFirstYear ||
                 options.date->year > precise::kLastYear)
            reader.Fail(date, Shown(date.value) + " is not between 1900-01-01 and 2100-12-31");
    }
    if (days.Present()) {
        const std::optional<std::int64_t> count = ParseWhole(days.value);
        if (!count && !ParseReal(days.value))
            reader.Fail(days, Quoted(days.value) + " is not a whole number of days, 1 to 36600");
        else if (!count || *count < 1 || *count > kMostDays)
            reader.Fail(days, Shown(days.value) + " is not a whole number between 1 and 36600");
        else
            options.days = static_cast<int>(*count);
    }
    for (const Given* clock : {&from, &to}) {
        if (!clock->Present()) continue;
        const bool isTo = clock == &to;
        const std::optional<int> minutes = ParseClock(clock->value);
        if (!minutes || *minutes > (isTo ? 1440 : 1439))
            reader.Fail(*clock, Quoted(clock->value) + " is not a time HH:MM, 00:00 to " +
                                    (isTo ? "24:00" : "23:59"));
        else
            (isTo ? options.toMinutes : options.fromMinutes) = *minutes;
    }
    if (!reader.error && options.toMinutes < options.fromMinutes)
        reader.Fail(to, Shown(to.value) + " is earlier than --from " + Shown(from.value));
    if (step.Present()) {
        const std::optional<double> minutes = ParseReal(step.value);
        if (!minutes)
            reader.Fail(step, Quoted(step.value) + " is not a number of minutes");
        else if (!(*minutes > 0 && std::isfinite(*minutes)))
            reader.Fail(step, Shown(step.value) + " is not a positive number of minutes");
        // Times are shown to the second: a shorter step would repeat them, and
        // one small enough would never get past --from.
        else if (*minutes < kShortestStepMinutes)
            reader.Fail(step, Shown(step.value) + " is shorter than one second (0.0167 minutes)");
        else
            options.stepMinutes = *minutes;
    }
    reader.Word(model, options.model, std::array{"precise", "classic"});
    reader.Word(refraction, options.refraction, std::array{"standard", "none"});
    reader.Real(height, options.heightMetres, precise::kLowestHeight, precise::kHighestHeight,
                "-500", "9000", "metres");
    reader.Word(format, options.format, std::array{"text", "csv", "json"});
    if (zone.Present()) options.zone = zone.value;
    options.events = eventsFlag;
    if (reader.error) return UsageError{*reader.error};

    if (options.events) {
        for (const Given* spanOption : {&from, &to, &step})
            if (spanOption->Present())
                return UsageError{Message(spanOption->name,
                                          "not used with --events, which gives one line per date")};
    }
    if (options.model == Model::Classic) {
        if (refraction.Present())
            return UsageError{
                Message("--refraction", "the classic model has none; it needs --model precise")};
        if (height.Present())
            return UsageError{
                Message("--height", "the classic model has none; it needs --model precise")};
    }
    return options;
}

}  // namespace azelo::console
