// Writes the C++ source of the sun's daily nodes, 1899-12-29 to 2101-01-03:
// ApparentSunAt at 0h UTC of each day, the very function a track calls, as
// hexadecimal floating-point literals so that every bit survives the compiler,
// and ERFA's table of leap seconds they were made with. Run by the build:
//   generate_sun_nodes OUTPUT.cpp
#include <erfa.h>
#include <erfaextra.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "precise/detail/node_window.hpp"
#include "precise/position.hpp"

namespace {

using namespace std::chrono;
namespace precise = azelo::precise;

std::string Hex(double x) {
    char text[64];
    const bool negative = std::signbit(x);
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, negative ? -x : x, std::chars_format::hex);
    return (negative ? "-0x" : "0x") + std::string(text, end);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_sun_nodes OUTPUT.cpp\n");
        return 2;
    }
    const std::int64_t first = sys_days{year{1899} / December / 29}.time_since_epoch().count();
    const std::int64_t lastDay = sys_days{year{2101} / January / 3}.time_since_epoch().count();
    const std::string temporary = std::string(argv[1]) + ".part";
    std::ofstream out(temporary, std::ios::binary);
    out << "// Made by generate_sun_nodes when Azelo was built: do not edit.\n"
           "#include \"precise/detail/sun_node_data.hpp\"\n\n"
           "namespace azelo::precise::detail {\n\n"
        << "const std::int64_t kSunNodeFirst = " << first << ";\n"
        << "const std::int64_t kSunNodeCount = " << lastDay - first + 1 << ";\n"
        << "alignas(64) const ApparentPlace kSunNodeData[] = {\n";
    for (std::int64_t day = first; day <= lastDay; ++day) {
        const precise::ApparentPlace sun =
            precise::ApparentSunAt(azelo::precise::detail::NodeTime(day, 86400));
        out << "    {" << Hex(sun.rightAscension) << ", " << Hex(sun.declination) << ", "
            << Hex(sun.distance) << ", " << Hex(sun.siderealMinusEra) << "},\n";
    }
    eraLEAPSECOND* table = nullptr;
    const int count = eraGetLeapSeconds(&table);
    out << "};\n\nconst int kSunNodeLeapSecondCount = " << count << ";\n"
        << "const eraLEAPSECOND kSunNodeLeapSeconds[] = {\n";
    for (int i = 0; i < count; ++i)
        out << "    {" << table[i].iyear << ", " << table[i].month << ", " << Hex(table[i].delat)
            << "},\n";
    out << "};\n\n}  // namespace azelo::precise::detail\n";
    out.close();
    if (!out || count <= 0 || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "generate_sun_nodes: cannot write %s\n", argv[1]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
