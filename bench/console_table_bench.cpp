// The console program writing its largest table, 32767 rows, to a file, beside
// its floor: the same rows, each one SolarPosition call and four numbers
// formatted with std::to_chars and written through stdio, in this process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/solar_engine.hpp"

namespace {

namespace fs = std::filesystem;

// Longitude -75 (zone -5), latitude 40, June 21, 0 to 546.1 hours in steps of
// one minute: (551.1 - 5) * 60 / 1 + 1 rounds to 32767 rows.
constexpr double kLongitude = -75;
constexpr double kLatitude = 40;
// Only the floor reads this and the two constants after it. The console run gets its start, span
// and step as literal text in its input, so a change here must be made there as well.
constexpr double kZone = -5;
constexpr double kStart = 0;
constexpr double kIncrement = 1;
constexpr int kRows = 32767;

// A temporary folder that lives as long as the object. mkdtemp replaces the X's in the string
// itself; if it fails, path stays empty and the destructor removes nothing.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "azelo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    fs::path path;
};

void BM_ConsoleTable(benchmark::State& state) {
    const Folder folder;
    const fs::path table = folder.path / "table.txt";
    const fs::path input = folder.path / "input.txt";
    // The file exists before every run, so each run answers the same question.
    std::ofstream(table).put(' ');
    // The answers to the program's prompts, in the order it reads them. The stream is a temporary,
    // so it is flushed and closed at the end of this statement, before a child opens the file.
    std::ofstream(input) << "\n\n"
                         << kLongitude << "\n"
                         << kLatitude << "\ny\n"
                         << table.string() << "\ny\n6 21\n0 546.1 1\nn\n";
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        // Prompts and messages go to /dev/null, so no terminal's speed enters the timing.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char name[] = "Azelo";
        char* const argv[] = {name, nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, AZELO_BINARY, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The order matters: waitpid is reached only if a child was started, and the exit status
        // is read only once WIFEXITED holds.
        if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the console program did not run to its end");
            break;
        }
    }
    std::error_code error;
    const auto size = fs::file_size(table, error);
    // A run may exit with 0 and still have written too little. At 30 bytes a row, 32767 rows need
    // at least 983,010 bytes.
    if (!error && size < 30u * kRows) state.SkipWithError("the table is not complete");
    state.counters["rows"] = kRows;
}
// The work is done in a child process, whose processor time is not counted as this one's, so the
// clock on the wall is what must be measured.
BENCHMARK(BM_ConsoleTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the number and one space and returns the position after the space. The buffer must have
// room for that space beyond the digits.
char* Put(char* out, char* end, double value, int decimals) {
    out = std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
    *out = ' ';
    return out + 1;
}

void BM_ConsoleTableFloor(benchmark::State& state) {
    const Folder folder;
    const fs::path table = folder.path / "table.txt";
    std::ostringstream quiet;
    const azelo::Diagnostics diagnostics{quiet, false};
    for (auto _ : state) {
        std::FILE* file = std::fopen(table.c_str(), "w");
        if (file == nullptr) {
            state.SkipWithError("cannot write the table");
            break;
        }
        const double gmtStart = kStart - kZone;
        for (int i = 1; i <= kRows; ++i) {
            // Minutes run on past midnight instead of wrapping: row 1 is (0 + 5) * 60 = 300, and
            // row 32767 is 300 + 32766 = 33066. Adding 60 * -5 gives the local minutes, 0 for row
            // 1.
            const double gmtMinutes = gmtStart * 60 + (i - 1) * kIncrement;
            const double gmt = azelo::EncodeClockTime(gmtMinutes);
            const double local = azelo::EncodeClockTime(gmtMinutes + 60 * kZone);
            const auto sun =
                azelo::SolarPosition(kLatitude, kLongitude, 0.0, gmt, 21, 6, diagnostics);
            char line[128];
            char* const end = line + sizeof line;
            char* out = Put(line, end, local * 100, 0);
            out = Put(out, end, gmt * 100, 0);
            out = Put(out, end, azelo::ToCompassAzimuth(sun.azimuth), 2);
            out = Put(out, end, sun.BETA * azelo::DegreesPerRadian, 2);
            // Turns the space after the last number into the line's end; out already points past
            // it, so the length written below includes it.
            out[-1] = '\n';
            std::fwrite(line, 1, static_cast<std::size_t>(out - line), file);
        }
        std::fclose(file);
    }
    state.counters["rows"] = kRows;
}
// Timed by the wall clock like the console run, so the two can be compared directly.
BENCHMARK(BM_ConsoleTableFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
