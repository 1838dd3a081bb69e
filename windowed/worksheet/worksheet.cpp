/*
 * Stores the worksheet's lines, each cut to its field widths as it is made, so that later readers
 * can rely on the limits. Append does not check the row number or LineLimit; its caller has to.
 * Short texts stay short here, and FitField is what pads them.
 */
#include "windowed/worksheet/worksheet.hpp"

#include <cstdint>

namespace azelo {

namespace {
constexpr std::size_t kInitialCapacity = 100;
constexpr std::size_t kGrowthStep = 100;

// Starting at 0, substr cannot throw, and a text shorter than width comes back whole.
std::string Cut(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, width));
}
}  // namespace

WorksheetLine::WorksheetLine(std::int16_t number, std::string_view localTime,
                             std::string_view globalTime, std::string_view azimuth,
                             std::string_view elevation, std::string_view parameters)
    : Number(number),
      LocalTime(Cut(localTime, LocalTimeWidth)),
      GlobalTime(Cut(globalTime, GlobalTimeWidth)),
      Azimuth(Cut(azimuth, AzimuthWidth)),
      Elevation(Cut(elevation, ElevationWidth)),
      Parameters(Cut(parameters, ParametersWidth)) {}

Worksheet::Worksheet() {
    lines_.reserve(kInitialCapacity);
}

void Worksheet::Append(std::int16_t number, std::string_view localTime, std::string_view globalTime,
                       std::string_view azimuth, std::string_view elevation,
                       std::string_view parameters) {
    // Room is added in steps, 100 to 200 to 300, before push_back would choose its own growth.
    // Moving the pointers leaves the lines themselves where they are.
    if (lines_.size() == lines_.capacity()) lines_.reserve(lines_.capacity() + kGrowthStep);
    lines_.push_back(std::make_unique<WorksheetLine>(number, localTime, globalTime, azimuth,
                                                     elevation, parameters));
}

void Worksheet::Clear() {
    lines_.clear();
}

// For example, "12:00" at width 7 gets two blanks, and an empty text becomes all blanks.
std::string FitField(std::string_view text, std::size_t width) {
    std::string field = Cut(text, width);
    field.resize(width, ' ');
    return field;
}

}  // namespace azelo
