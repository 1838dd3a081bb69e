/*
 * Asks the precise model for the moon's phases between two instants, turns each into text cells
 * and appends them to the sink as CSV, JSON Lines or an aligned table. The rows are all built
 * before anything is appended, because the text form needs its longest local time first; a refusal
 * by the model thus leaves the sink untouched. Failed output does not change the status returned
 * here: the sink remembers it for the caller to ask about.
 */
#include "console/phase_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "console/row_writers.hpp"
#include "text/number_text.hpp"

namespace azelo::console {
namespace {

// The distance to the kilometre: eraMoon98 itself is good to a few.
constexpr int kDistanceDecimals = 0;

// The phase is only a view, so the text behind it must outlive the row; the other cells own their
// text.
struct Cells {
    std::string_view phase;
    std::string local, utc, distance;
};

Cells CellsOf(const precise::PhaseInstant& phase, const precise::Zone& zone, bool utc) {
    const double seconds = phase.time.time_since_epoch().count();
    // The zone is asked at the phase's own instant, so rows on either side of a clock change carry
    // different offsets.
    const int offset =
        utc ? 0 : static_cast<int>(precise::ToLocal(zone, phase.time).offset.count());
    return {precise::PhaseName(phase.phase),
            utc ? IsoUtcTime(seconds) : IsoLocalTime({seconds, offset}), IsoUtcTime(seconds),
            Fixed(phase.distance, 0, kDistanceDecimals)};
}

// The text form: left-aligned words and times, the distance on the right.
void AppendText(std::string& line, const Cells& cells, std::size_t localWidth) {
    const auto pad = [&](std::string_view text, std::size_t width, bool right) {
        // Sizes are unsigned, so the comparison keeps an overlong text from wrapping to a huge
        // gap; such a text is written whole. "phase" in a width of 13 gets 8 spaces.
        const std::size_t gap = text.size() < width ? width - text.size() : 0;
        if (right) line.append(gap, ' ');
        line += text;
        if (!right) line.append(gap, ' ');
    };
    pad(cells.phase, 13, false);
    line += "  ";
    pad(cells.local, localWidth, false);
    line += "  ";
    pad(cells.utc, 20, false);
    line += "  ";
    pad(cells.distance, 13, true);
    line += '\n';
}

}  // namespace

precise::Status WriteMoonPhases(const PhaseTable& table, OutputSink& sink) {
    const precise::Result<std::vector<precise::PhaseInstant>> phases =
        precise::MoonPhases(table.from, table.to);
    if (!phases) return phases.status;
    // A local time with seconds in its offset (local mean time) is wider.
    std::size_t localWidth = table.utc ? 20 : 25;
    std::vector<Cells> rows;
    for (const precise::PhaseInstant& phase : *phases) {
        rows.push_back(CellsOf(phase, table.zone, table.utc));
        // The width only grows, so a single long offset widens the column for the heading and
        // every row alike.
        localWidth = std::max(localWidth, rows.back().local.size());
    }
    if (table.header) {
        if (table.format == Format::Csv) sink.Append("phase,local,utc,moon_distance\n");
        if (table.format == Format::Text) {
            sink.Append(table.note + "; zone " + table.zone.name() + "; precise model" +
                        (table.utc ? "; times in UTC" : "") + "; distance in km\n");
            std::string line;
            AppendText(line, {"phase", "local", "utc", "moon_distance"}, localWidth);
            sink.Append(line);
        }
    }
    std::string line;
    for (const Cells& cells : rows) {
        // AppendText adds to what the line holds, so without this a text row would repeat all the
        // rows before it.
        line.clear();
        switch (table.format) {
            case Format::Csv:
                line = std::string(cells.phase) + ',' + cells.local + ',' + cells.utc + ',' +
                       cells.distance + '\n';
                break;
            case Format::Json:
                line = "{\"phase\":\"" + std::string(cells.phase) + "\",\"local\":\"" +
                       cells.local + "\",\"utc\":\"" + cells.utc +
                       "\",\"moon_distance\":" + JsonNumber(cells.distance) + "}\n";
                break;
            case Format::Text:
                AppendText(line, cells, localWidth);
                break;
        }
        sink.Append(line);
    }
    return precise::Status::Ok;
}

}  // namespace azelo::console
