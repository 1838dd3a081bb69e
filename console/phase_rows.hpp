// The table of --phases: the moon's principal phases within the dates asked,
// a line each, phase,local,utc,moon_distance, in CSV, JSON Lines or text.
#pragma once

#include <string>

#include "console/options.hpp"
#include "console/output_sink.hpp"
#include "precise/moon.hpp"
#include "precise/zones.hpp"

namespace azelo::console {

struct PhaseTable {
    precise::Zone zone;
    precise::Instant from, to;  // the first date's local midnight, the last one's next
    Format format = Format::Text;
    bool header = true;  // the CSV header and the text form's heading lines
    bool utc = false;    // the local column in UTC too
    std::string note;    // the text form's heading: "moon phases of 2026-01-01 to 2026-01-31"
};

// Writes the table; a status other than Ok when the model refused the span.
precise::Status WriteMoonPhases(const PhaseTable& table, OutputSink& sink);

}  // namespace azelo::console
