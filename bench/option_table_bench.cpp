// A year of one-minute rows as a script asks for it, `Azelo --days 365 --step 1
// --format csv` to /dev/null (525,601 rows): the precise model (plain, and with
// every column a position row may add), the classic one,
// and the classic one's floor, the same rows computed by the engine and written
// with std::to_chars in this process. Each run of the program also reports its
// peak resident memory, which stays flat however many rows it writes, and the
// least processor time it took (cpu_ms). The machine may be shared: each runs
// ten times, and the least time is the one to compare (the "_min" rows).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/solar_engine.hpp"

namespace {

// New York's latitude and longitude; the classic model's zone is theirs too.
constexpr double kLatitude = 40.7;
constexpr double kLongitude = -74;
constexpr double kZoneHours = -4;  // trunc(-74 / 15)
constexpr int kDays = 365;
constexpr int kRowsPerDay = 1440;

// Runs Azelo with `arguments` and standard output on /dev/null; its peak
// resident memory in kB, or -1 when it did not end well.
long RunAzelo(std::vector<std::string> arguments, double* cpuSeconds = nullptr) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    arguments.insert(arguments.begin(), "Azelo");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, AZELO_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    // The processor time the run took itself, which other work on a shared
    // machine disturbs less than the time on the clock.
    if (cpuSeconds != nullptr)
        *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return usage.ru_maxrss;
}

void Year(benchmark::State& state, std::vector<std::string> model) {
    std::vector<std::string> arguments = {"--latitude", "40.7",       "--longitude", "-74",
                                          "--date",     "2026-01-01", "--days",      "365",
                                          "--step",     "1",          "--format",    "csv"};
    arguments.insert(arguments.end(), model.begin(), model.end());
    long peak = 0;
    double leastCpu = 1e300;
    for (auto _ : state) {
        double cpu = 0;
        peak = RunAzelo(arguments, &cpu);
        leastCpu = std::min(leastCpu, cpu);
        if (peak < 0) {
            state.SkipWithError("Azelo did not run to its end");
            break;
        }
    }
    state.counters["rows"] = kDays * kRowsPerDay + 1;
    state.counters["peak_rss_kB"] = static_cast<double>(peak);
    state.counters["cpu_ms"] = 1000 * leastCpu;
}

void BM_YearPrecise(benchmark::State& state) {
    Year(state, {"--zone", "America/New_York"});
}
// The least of the repetitions: what the run costs when nothing else competes.
double Least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(BM_YearPrecise)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ComputeStatistics("min", Least);

// A horizon of hills, 360 points: a degree or two, higher to the west.
std::string HorizonFile() {
    char name[] = "/tmp/azelo-bench-horizon-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return "";
    std::string text;
    for (int azimuth = 0; azimuth < 360; ++azimuth)
        text += std::to_string(azimuth) + " " + std::to_string(1 + (azimuth % 90) / 30) + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written ? name : "";
}

// The same rows with every column a position row may add: a pole's shadow, a
// roof's incidence, a backtracking tracker and the sun against a horizon. The
// goal: within 1.3 times the plain precise rows.
void BM_YearPreciseEveryColumn(benchmark::State& state) {
    const std::string horizon = HorizonFile();
    if (horizon.empty()) {
        state.SkipWithError("no horizon file could be written");
        return;
    }
    Year(state, {"--zone", "America/New_York", "--shadow", "10", "--surface", "30,180", "--tracker",
                 "180,60,0.4", "--horizon", horizon});
    unlink(horizon.c_str());
}
BENCHMARK(BM_YearPreciseEveryColumn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ComputeStatistics("min", Least);

void BM_YearClassic(benchmark::State& state) {
    Year(state, {"--model", "classic"});
}
BENCHMARK(BM_YearClassic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ComputeStatistics("min", Least);

// Two digits, or four, of a field of an ISO time.
char* Digits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    return out + count;
}

// YYYY-MM-DDTHH:MM:SS of seconds since 1970.
char* IsoTime(char* out, long long seconds) {
    const long long days = seconds / 86400;
    const auto rest = static_cast<unsigned>(seconds - days * 86400);
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};
    out = Digits(out, static_cast<unsigned>(static_cast<int>(date.year())), 4);
    *out++ = '-';
    out = Digits(out, static_cast<unsigned>(date.month()), 2);
    *out++ = '-';
    out = Digits(out, static_cast<unsigned>(date.day()), 2);
    *out++ = 'T';
    out = Digits(out, rest / 3600, 2);
    *out++ = ':';
    out = Digits(out, rest / 60 % 60, 2);
    *out++ = ':';
    return Digits(out, rest % 60, 2);
}

// The classic year's rows with the least work a program could do for them.
void BM_YearClassicFloor(benchmark::State& state) {
    std::FILE* devNull = std::fopen("/dev/null", "w");
    std::ostream quiet(nullptr);
    const azelo::Diagnostics diagnostics{quiet, false};
    const long long firstDay = 20454;  // 2026-01-01
    for (auto _ : state) {
        std::fputs("local,utc,azimuth,elevation\n", devNull);
        std::int16_t month = 1;
        std::int16_t day = 1;
        for (int d = 0; d < kDays; ++d) {
            for (int k = 0; k <= kRowsPerDay; ++k) {
                if (k == kRowsPerDay && d + 1 < kDays) break;
                const double gmtMinutes = k - 60 * kZoneHours;
                const auto sun = azelo::SolarPosition(kLatitude, kLongitude, 0.0,
                                                      azelo::EncodeClockTime(gmtMinutes), day,
                                                      month, diagnostics);
                const long long utc =
                    (firstDay + d) * 86400 + static_cast<long long>(gmtMinutes) * 60;
                char line[96];
                char* const end = line + sizeof line;
                char* out = IsoTime(line, utc + static_cast<long long>(kZoneHours * 3600));
                out = std::copy_n("-04:00,", 7, out);
                out = IsoTime(out, utc);
                out = std::copy_n("Z,", 2, out);
                out = std::to_chars(out, end, azelo::ToCompassAzimuth(sun.azimuth),
                                    std::chars_format::fixed, 4)
                          .ptr;
                *out++ = ',';
                out = std::to_chars(out, end, sun.BETA * azelo::DegreesPerRadian,
                                    std::chars_format::fixed, 4)
                          .ptr;
                *out++ = '\n';
                std::fwrite(line, 1, static_cast<std::size_t>(out - line), devNull);
            }
            if (++day > azelo::MonthLength(month)) {
                day = 1;
                ++month;
            }
        }
        std::fflush(devNull);
    }
    std::fclose(devNull);
    state.counters["rows"] = kDays * kRowsPerDay + 1;
}
BENCHMARK(BM_YearClassicFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(10)
    ->ComputeStatistics("min", Least);

}  // namespace

BENCHMARK_MAIN();
