// The chart drawing loaded on demand from azelo-chart.so: beside the program
// in the build tree, or where the package installs it relative to the
// program's own folder. Only an absolute path is ever opened, never a name
// the loader would search for.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "azelo_version.hpp"
#include "chart/chart_module.hpp"
#include "chart/save_chart.hpp"

namespace azelo::chart {
namespace {

struct Loaded {
    const ChartDrawing* drawing = nullptr;
    std::string problem;  // why there is none
};

// The folder of the running program, with its closing slash; empty when unknown.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

Loaded Load() {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return {nullptr, "the program's own folder is unknown"};
    std::string problem;
    for (const std::string& path :
         {folder + AZELO_CHART_MODULE_FROM_PROGRAM "/azelo-chart.so", folder + "azelo-chart.so"}) {
        if (access(path.c_str(), F_OK) != 0) continue;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* error = dlerror();
            problem = error != nullptr ? error : path;
            continue;
        }
        const auto entry = reinterpret_cast<ChartDrawingEntry>(dlsym(module, kChartDrawingEntry));
        const ChartDrawing* drawing = entry != nullptr ? entry() : nullptr;
        if (drawing != nullptr && std::strcmp(drawing->version, AZELO_VERSION) == 0 &&
            drawing->sunPathSize == sizeof(SunPath))
            return {drawing, ""};  // kept loaded to the end
        problem = path + " belongs to another build of Azelo";
        dlclose(module);
    }
    return {nullptr, problem.empty() ? "azelo-chart.so is not installed" : problem};
}

const Loaded& Drawing() {
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

bool CanDrawCharts() {
    return Drawing().drawing != nullptr;
}

std::string NoChartsReason() {
    const std::string& problem = Drawing().problem;
    return problem.empty() ? "" : "the chart drawing cannot be loaded: " + problem;
}

std::optional<std::string> ChartBytes(const SunPath& path, Projection projection,
                                      ChartFormat format, int width, int height) {
    const ChartDrawing* drawing = Drawing().drawing;
    if (drawing == nullptr) return std::nullopt;
    return drawing->bytes(path, projection, format, width, height);
}

}  // namespace azelo::chart
