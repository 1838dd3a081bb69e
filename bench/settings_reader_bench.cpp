// Reading one key from settings files of 100 kB and 10 MB, the section last:
// the time per byte stays the same, so reading grows linearly with the size.
// And a start's load while another program saves back to back, by rename or
// in place: worst_ms, the longest load, stays below 100 ms.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/profile.hpp"

namespace {

// A settings file of about size bytes: other sections' lines, some without an
// equals sign or closing bracket, then the program's own section.
std::string MakeFile(std::size_t size) {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "azelo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(folder); });
        return pattern;
    }();
    const std::string path = folder + "/" + std::to_string(size) + ".ini";
    std::string text = "[other]\r\n";
    for (std::size_t i = 0; text.size() < size; ++i)
        text += i % 3 == 0   ? "; a comment line without equals\r\n"
                : i % 3 == 1 ? "[unclosed section\r\n"
                             : "key" + std::to_string(i) + "=value\r\n";
    text += "[azelo]\r\nlatmin=30\r\n";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void BM_ReadSettingsKey(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const std::string path = MakeFile(size);
    char buffer[5];
    for (auto _ : state) {
        const int count = azelo::files::GetPrivateProfileString("azelo", "Latmin", "?", buffer,
                                                                sizeof buffer, path);
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSettingsKey)
    ->Arg(100'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// range(0): 0 when each save replaces the file by rename, 1 when it writes in
// place (the file has a second name).
void BM_LoadBehindAStreamOfSaves(benchmark::State& state) {
    const bool inPlace = state.range(0) != 0;
    const std::string path = MakeFile(1000 + static_cast<std::size_t>(state.range(0)));
    const std::string second = path + ".second";
    std::filesystem::remove(second);
    if (inPlace) std::filesystem::create_hard_link(path, second);
    const pid_t saver = fork();
    if (saver < 0) std::abort();
    if (saver == 0) {
        for (unsigned i = 0;; ++i) {
            const std::string value = std::to_string(i % 1000);
            const azelo::files::ProfileValue values[] = {{"latmin", value}, {"latdeg", value}};
            (void)azelo::files::WritePrivateProfileValues("azelo", values, path);
        }
    }
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const azelo::files::ProfileText loaded = azelo::files::ProfileText::Load(path);
        benchmark::DoNotOptimize(loaded.Value("azelo", "latmin"));
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LoadBehindAStreamOfSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
