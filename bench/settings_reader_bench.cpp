// Reading one key from settings files of 100 kB and 10 MB, the section last:
// the time per byte stays the same, so reading grows linearly with the size.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

}  // namespace

BENCHMARK_MAIN();
