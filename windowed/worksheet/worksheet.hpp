// The worksheet: fixed-layout text lines that Run appends, the main window
// paints, Save As writes and the graph window plots. The counters kept about
// them are in run_state.hpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace azelo {

// Field widths of a line, in characters.
inline constexpr std::size_t LocalTimeWidth = 7;
inline constexpr std::size_t GlobalTimeWidth = 7;
inline constexpr std::size_t AzimuthWidth = 10;
inline constexpr std::size_t ElevationWidth = 10;
inline constexpr std::size_t ParametersWidth = 10;

// The five texts of a line, field by field.
struct LineTexts {
    std::string_view localTime, globalTime, azimuth, elevation, parameters;
};

// The blank line that ends each Run table and each heading block.
inline constexpr LineTexts BlankLine = {"       ", "       ", "          ", "          ",
                                        "          "};
static_assert(BlankLine.localTime.size() == LocalTimeWidth &&
              BlankLine.globalTime.size() == GlobalTimeWidth &&
              BlankLine.azimuth.size() == AzimuthWidth &&
              BlankLine.elevation.size() == ElevationWidth &&
              BlankLine.parameters.size() == ParametersWidth);

// The three lines that head each block of a Run table.
inline constexpr LineTexts HeadingLines[] = {
    {"  Local", " Global", "     Solar", "     Solar", "  Observer"},
    {"   time", "   time", "   Azimuth", " Elevation", "Parameters"},
    BlankLine,
};

// One row: a 1-based row number and five texts, each cut to its field's width.
struct WorksheetLine {
    WorksheetLine(std::int16_t number, std::string_view localTime, std::string_view globalTime,
                  std::string_view azimuth, std::string_view elevation,
                  std::string_view parameters);

    std::int16_t Number;  // drawn at row Number - 1
    std::string LocalTime;
    std::string GlobalTime;
    std::string Azimuth;
    std::string Elevation;
    std::string Parameters;
};

// The line store: owns its lines, in the order they were appended.
class Worksheet {
  public:
    Worksheet();  // room for 100 lines, growing by 100
    void Append(std::int16_t number, std::string_view localTime, std::string_view globalTime,
                std::string_view azimuth, std::string_view elevation, std::string_view parameters);
    void Clear();  // releases every line
    std::size_t Size() const { return lines_.size(); }

    // Visits every line in store order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& line : lines_) visit(*line);
    }

  private:
    std::vector<std::unique_ptr<WorksheetLine>> lines_;
};

// Rows that Run may fill; also the scroller's vertical range.
inline constexpr std::int16_t LineLimit = 200;

// A text cut or padded with blanks on the right to exactly width characters.
std::string FitField(std::string_view text, std::size_t width);

}  // namespace azelo
