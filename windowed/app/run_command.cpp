// Run: appends a table of the sun's azimuth and elevation over the span of
// hours of the time of day data.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/solar_engine.hpp"
#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "windowed/app/main_window.hpp"
#include "windowed/app/run_table.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"

namespace azelo {
namespace {

constexpr int kMinutesPerDay = 1440;
// Three steps fill block rows 4 to 6, where the side column shows the date, the latitude and the
// longitude, so even the shortest table has room for all of them.
constexpr std::int16_t kMinimumSteps = 3;
constexpr std::int16_t kLastHeadingRow = 3;
// Rows 1 to 3 of a block are headings and 4 to 20 are data.
constexpr std::int16_t kLastBlockRow = 20;  // 17 data lines per heading block

std::string MonthName(std::int16_t month) {
    if (month < 1 || month > 12) return "???";
    return std::string(monthNames[static_cast<std::size_t>(month)]);
}

}  // namespace

// Brings minutes from any day into one day before splitting them. fmod keeps the sign, so -30
// becomes 1410 and gives Hhmm(23, 30), while 1500 becomes 60 and gives Hhmm(1, 0).
int TimeOfDayHHMM(double minutes) {
    double m = std::fmod(minutes, kMinutesPerDay);
    if (m < 0) m += kMinutesPerDay;
    // The second remainder turns a whole count of 1440 into 0, so the hour never reaches 24.
    const int whole = static_cast<int>(WholeMinutes(m)) % kMinutesPerDay;
    return Hhmm(whole / 60, whole % 60);
}

// Counts both ends of the span: 6 to 18 hours at 60 minutes gives 720 / 60 + 1 = 13. The result is
// rounded, so the last step can pass the stop: at 110 minutes 7.5 becomes 8, and step 8 lies 770
// minutes after the start. A stop before the start can give a count below 1, which AppendTable
// raises to the minimum.
std::int16_t StepCount(double gmtStart, double gmtStop, std::int16_t increment) {
    double steps = std::round((gmtStop - gmtStart) * 60 / increment + 1);
    // clamp would let a NaN through, and converting that to an integer is undefined.
    if (std::isnan(steps)) steps = kMinimumSteps;
    return static_cast<std::int16_t>(std::clamp(steps, double{INT16_MIN}, double{INT16_MAX}));
}

void MainWindow::AppendLine(const LineTexts& line) {
    worksheet_.Append(NextLineNumber(), line.localTime, line.globalTime, line.azimuth,
                      line.elevation, line.parameters);
}

void MainWindow::AppendHeader() {
    for (const LineTexts& line : HeadingLines) AppendLine(line);
}

void MainWindow::CmRun(const win::Message&) {
    ObserverPosition& observer = gObserver;
    const TimeOfDayData& when = gTimeOfDay;
    // The step count divides by the increment; refuse before anything changes.
    if (when.increment == 0) {
        win::MessageBox(Handle(), "Zero Increment not allowed!", " error !", win::MB_OK);
        return;
    }
    // A settings file's position is tested by nothing before this.
    if (!CheckPositionOnGlobe(Handle())) return;
    if (gModel.precise) {
        RunPrecise();
        return;
    }

    DataChanged = true;
    BlockRow = 0;
    // The replacement is written to the shared observer, so it outlasts this run. The test is
    // strict, so the stored value passes it next time and the message does not come back.
    if (std::fabs(observer.longitude) < kNearestToZero) {
        observer.longitude = kNearestToZero;
        win::MessageBox(Handle(), "we are moving you a few feet to the east!",
                        "Avoiding divisions by zero!", win::MB_OK);
    }
    if (std::fabs(observer.latitude) < kNearestToZero) {
        observer.latitude = kNearestToZero;
        win::MessageBox(Handle(), "we are moving you a few feet to the north!",
                        "Avoiding divisions by zero!", win::MB_OK);
    }
    // Set after the two adjustments above, and before the GMT hours that are derived from it.
    observer.timeZone = ZoneInEffect(observer);

    // Hours here may leave 0 to 24: a start at 6 in zone 8 gives -2. They stay unwrapped so that
    // the steps run on evenly across midnight; TimeOfDayHHMM wraps them for display.
    const double gmtStart = when.startHour - observer.timeZone;
    const double gmtStop = when.stopHour - observer.timeZone;
    std::int16_t stepCount = StepCount(gmtStart, gmtStop, when.increment);

    const std::string longitudeText = Fixed(std::fabs(observer.longitude), 8, 2);
    const std::string latitudeText = Fixed(observer.latitude, 8, 2);
    const std::string dayText6 = WholeText(when.day, 6);

    const Diagnostics diagnostics{win::TextWindowStream(), true};
    const auto side = [&](std::int16_t blockRow, std::int16_t) -> std::string {
        switch (blockRow) {
            case 4:
                return dayText6 + " " + MonthName(when.month);
            case 5:
                return latitudeText + " " + observer.latNS;
            case 6:
                return longitudeText + " " + observer.longEW;
            default:
                return {};
        }
    };
    const auto row = [&](std::int16_t step) {
        // Steps count from 1, so the first falls exactly on the start: with gmtStart 11 and an
        // increment of 30, step 3 is at 660 + 60 = 720 minutes.
        const double gmtMinutes = gmtStart * 60 + (step - 1) * static_cast<double>(when.increment);
        const double ST = EncodeClockTime(gmtMinutes);
        const SolarPositionResult sun =
            SolarPosition(observer.latitude, observer.longitude, referenceLongitude, ST, when.day,
                          when.month, diagnostics);
        const double elevation = sun.BETA * DegreesPerRadian;
        const double azimuth = ToCompassAzimuth(sun.azimuth);
        const int gmtOfDay = TimeOfDayHHMM(gmtMinutes);
        // Adding the zone back restores local time: 720 minutes in zone -5 is 420, shown as 7
        // o'clock.
        const int localOfDay = TimeOfDayHHMM(gmtMinutes + 60 * observer.timeZone);
        return DataTexts{WholeText(localOfDay, 7), WholeText(gmtOfDay, 7), Fixed(azimuth, 10, 0),
                         Fixed(elevation, 10, 0)};
    };
    AppendTable(stepCount, side, row);
}

// Shared by both models, which differ only in the two functions they pass. BlockRow and step
// advance together within a block, and the precise side column relies on this: at row 7 it takes
// step - 3 to reach the block's first data line.
void MainWindow::AppendTable(std::int16_t stepCount, const SideText& side, const DataRow& row) {
    AppendHeader();
    BlockRow = kLastHeadingRow;
    std::int16_t step = 1;
    stepCount = std::max(stepCount, kMinimumSteps);

    while (step <= stepCount) {
        ++BlockRow;
        // Step 18 would land on row 21, so a blank line and new headings go in first and the step
        // takes row 4 of the new block.
        if (BlockRow > kLastBlockRow) {
            AppendLine(BlankLine);
            AppendHeader();
            BlockRow = kLastHeadingRow + 1;
        }
        const std::string parameters = side(BlockRow, step);
        const std::optional<DataTexts> texts = row(step);
        // Lines already appended stay in the worksheet.
        if (!texts) break;  // the row could not be computed; the row says why
        if (NextLineNumber() > LineLimit) {
            win::MessageBox(Handle(), "Scroll Window Full!", "* Oops !*", win::MB_OK);
            break;
        }
        // NextLineNumber was already called in the limit test, so the line takes its number from
        // LineCount instead of drawing another.
        worksheet_.Append(LineCount, texts->localTime, texts->globalTime, texts->azimuth,
                          texts->elevation, FitField(parameters, ParametersWidth));
        ++step;
    }
    // True only when every step was written; a table broken off early gets no closing blank line.
    if (step > stepCount) AppendLine(BlankLine);

    Invalidate(true);
    win::Scroller& scroller = *GetScroller();
    // Brings the end of the table into view: with 60 lines and a page of 25 it scrolls to row 34.
    scroller.ScrollTo(0, LineCount - scroller.YPage - 1);
}

}  // namespace azelo
