#include "console/row_writers.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/event_columns.hpp"
#include "text/clock_text.hpp"
#include "text/number_text.hpp"

namespace azelo::console {
namespace {

// Angles: four places for positions, two for events, half away from zero
// (Fixed), the same digits in every form, and a value that rounds to zero
// without a minus sign.
constexpr int kPositionDecimals = 4;
constexpr int kEventDecimals = 2;
constexpr int kTextDecimals = 2;

// The nearest whole second; shown times are rounded, never the instant computed.
std::int64_t NearestSecond(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

// The pieces of dates and times are written into small buffers and appended
// whole: a table of a million rows spends much of its time here.
using Piece = std::array<char, kMostClockText>;

void Append(std::string& out, const Piece& piece, const char* end) {
    out.append(piece.data(), static_cast<std::size_t>(end - piece.data()));
}

void AppendOffset(std::string& out, int offsetSeconds) {
    Piece piece;
    Append(out, piece, PutOffset(piece.data(), offsetSeconds));
}

void AppendIsoLocal(std::string& out, const ZonedInstant& when) {
    Piece piece;
    Append(out, piece,
           PutIsoLocal(piece.data(), NearestSecond(when.utcSeconds), when.offsetSeconds));
}

void AppendIsoUtc(std::string& out, double utcSeconds) {
    Piece piece;
    Append(out, piece, PutIsoUtc(piece.data(), NearestSecond(utcSeconds)));
}

void AppendCivilDate(std::string& out, const CivilDate& date) {
    Piece piece;
    Append(out, piece, PutIsoDate(piece.data(), date));
}

// The local date and clock as shown: to the nearest minute, or second.
ClockReading ShownLocal(const ZonedInstant& when, bool withSeconds) {
    const double local = when.utcSeconds + when.offsetSeconds;
    return ReadingOf(withSeconds ? NearestSecond(local) : 60 * NearestSecond(local / 60));
}

// Local clock time, HH:MM (to the nearest minute) or HH:MM:SS.
void AppendLocalClock(std::string& out, const ZonedInstant& when, bool withSeconds) {
    const ClockReading c = ShownLocal(when, withSeconds);
    Piece piece;
    Append(out, piece, PutClock(piece.data(), c.hour, c.minute, c.second, withSeconds));
}

void AppendUtcClock(std::string& out, double utcSeconds, bool withSeconds) {
    AppendLocalClock(out, ZonedInstant{utcSeconds, 0}, withSeconds);
}

std::string UtcOffsetName(int offsetSeconds) {
    std::string text = "UTC";
    AppendOffset(text, offsetSeconds);
    return text;
}

// What an events cell holds, whatever the form.
enum class CellKind { Time, Azimuth, Elevation, Duration, Word };
struct EventCell {
    CellKind kind = CellKind::Word;
    const std::optional<ZonedInstant>* time = nullptr;  // Time
    std::optional<double> number;                       // Azimuth, Elevation, Duration (seconds)
    const char* word = nullptr;                         // Word: nullptr when empty
};

const char* SunWord(SunAllDay sun) {
    return sun == SunAllDay::Up ? "up" : sun == SunAllDay::Down ? "down" : nullptr;
}

template <class T>
const T* Nth(const std::vector<T>& values, std::size_t index) {
    return index < values.size() ? &values[index] : nullptr;
}

EventCell CellOf(const EventColumn& column, const EventsRow& row) {
    static const std::optional<ZonedInstant> kNone;
    const auto time = [](const std::optional<ZonedInstant>* when) {
        EventCell cell;
        cell.kind = CellKind::Time;
        cell.time = when ? when : &kNone;
        return cell;
    };
    const auto number = [](CellKind kind, const std::optional<double>* value) {
        EventCell cell;
        cell.kind = kind;
        if (value) cell.number = *value;
        return cell;
    };
    switch (column.value) {
        case EventValue::AstronomicalDawn:
            return time(&row.astronomicalDawn);
        case EventValue::NauticalDawn:
            return time(&row.nauticalDawn);
        case EventValue::CivilDawn:
            return time(&row.civilDawn);
        case EventValue::MorningGoldenStart:
            return time(&row.morningGoldenStart);
        case EventValue::Sunrise:
            return time(&row.sunrise);
        case EventValue::SunriseAzimuth:
            return number(CellKind::Azimuth, &row.sunriseAzimuth);
        case EventValue::MorningGoldenEnd:
            return time(&row.morningGoldenEnd);
        case EventValue::Noon:
            return time(&row.noon);
        case EventValue::NoonElevation:
            return number(CellKind::Elevation, &row.noonElevation);
        case EventValue::EveningGoldenStart:
            return time(&row.eveningGoldenStart);
        case EventValue::Sunset:
            return time(&row.sunset);
        case EventValue::SunsetAzimuth:
            return number(CellKind::Azimuth, &row.sunsetAzimuth);
        case EventValue::EveningGoldenEnd:
            return time(&row.eveningGoldenEnd);
        case EventValue::CivilDusk:
            return time(&row.civilDusk);
        case EventValue::NauticalDusk:
            return time(&row.nauticalDusk);
        case EventValue::AstronomicalDusk:
            return time(&row.astronomicalDusk);
        case EventValue::DayLength:
            return number(CellKind::Duration, &row.dayLength);
        case EventValue::Rise:
            return time(Nth(row.rises, column.index));
        case EventValue::Set:
            return time(Nth(row.sets, column.index));
        case EventValue::AtAzimuth:
            return time(Nth(row.atAzimuth, column.index));
        case EventValue::ElevationAtAzimuth:
            return number(CellKind::Elevation, Nth(row.elevationAtAzimuth, column.index));
        case EventValue::FirstDirectSun:
            return time(&row.firstDirectSun);
        case EventValue::LastDirectSun:
            return time(&row.lastDirectSun);
        case EventValue::DirectSun:
            return number(CellKind::Duration, &row.directSun);
        case EventValue::Sun:
            break;
    }
    EventCell cell;
    cell.word = SunWord(row.sun);
    return cell;
}

}  // namespace

std::optional<ZonedInstant> EventTimeOf(const EventColumn& column, const EventsRow& row) {
    const EventCell cell = CellOf(column, row);
    if (cell.kind != CellKind::Time) return std::nullopt;
    return *cell.time;
}

namespace {

// HH:MM:SS of a span of seconds, to the nearest second (25:00:00 for a long day).
std::string DurationText(double seconds) {
    return SpanText(NearestSecond(seconds));
}

// A number cell's text with `decimals` places.
std::string NumberText(const EventCell& cell, int decimals) {
    switch (cell.kind) {
        case CellKind::Azimuth:
            return AzimuthText(*cell.number, decimals);
        case CellKind::Duration:
            return DurationText(*cell.number);
        default:
            return FixedWithPlainZero(*cell.number, 0, decimals);
    }
}

// The columns of a table: as the heading gives them, or every table's own.
std::vector<EventColumn> ColumnsOf(const TableHeading& heading) {
    if (heading.selected || !heading.eventColumns.empty()) return heading.eventColumns;
    return DefaultEventColumns({});
}

// The columns a position row may add, in the order they follow elevation.
struct AddedColumn {
    const char* name;
    const std::optional<double> PositionRow::*value;
    bool PositionColumns::*asked;
    int decimals;  // in CSV and JSON; the text table shows kTextDecimals
    bool azimuth;
};
constexpr std::array<AddedColumn, 5> kAddedColumns = {{
    {"shadow_length", &PositionRow::shadowLength, &PositionColumns::shadow, 3, false},
    {"shadow_azimuth", &PositionRow::shadowAzimuth, &PositionColumns::shadow, 4, true},
    {"incidence", &PositionRow::incidence, &PositionColumns::surface, 4, false},
    {"tracker_angle", &PositionRow::trackerAngle, &PositionColumns::tracker, 4, false},
    {"tracker_incidence", &PositionRow::trackerIncidence, &PositionColumns::tracker, 4, false},
}};

// The added columns a table has, in their order.
class AddedColumns {
  public:
    void Choose(const PositionColumns& asked) {
        count_ = 0;
        for (const AddedColumn& column : kAddedColumns)
            if (asked.*column.asked) chosen_[count_++] = &column;
    }
    const AddedColumn* const* begin() const { return chosen_.data(); }
    const AddedColumn* const* end() const { return chosen_.data() + count_; }

  private:
    std::array<const AddedColumn*, kAddedColumns.size()> chosen_{};
    std::size_t count_ = 0;
};

void AppendAdded(std::string& out, const AddedColumn& column, double value, int decimals) {
    if (column.azimuth)
        AppendCompassFixed(out, value, decimals);
    else
        AppendFixedWithPlainZero(out, value, decimals);
}

std::string AddedText(const AddedColumn& column, double value, int decimals) {
    std::string text;
    AppendAdded(text, column, value, decimals);
    return text;
}

// `visible`: whether the sun stands above the real horizon.
const char* VisibleWord(const PositionRow& row) {
    return !row.visible ? "" : *row.visible ? "true" : "false";
}

// A time as the table shows it: local with the zone's offset, or UTC with Z.
void AppendIsoShown(std::string& out, const ZonedInstant& when, bool utc) {
    if (utc)
        AppendIsoUtc(out, when.utcSeconds);
    else
        AppendIsoLocal(out, when);
}

class CsvWriter final : public RowWriter {
  public:
    explicit CsvWriter(OutputSink& sink) : sink_(sink) {}

    void Begin(const TableHeading& heading) override {
        utc_ = heading.utc;
        added_.Choose(heading.columns);
        visible_ = heading.columns.visible;
        events_ = ColumnsOf(heading);
        if (!heading.header) return;
        std::string header;
        if (heading.sunPath) {
            header = "curve,date,local,utc,azimuth,elevation";
        } else if (heading.events) {
            header = "date";
            for (const EventColumn& column : events_) header += "," + column.name;
        } else {
            header = "local,utc,azimuth,elevation";
            for (const AddedColumn* column : added_) header += std::string(",") + column->name;
            if (visible_) header += ",visible";
        }
        sink_.Append(header + "\n");
    }

    void Write(const PositionRow& row) override {
        line_.clear();
        AppendIsoShown(line_, row.when, utc_);
        line_ += ',';
        AppendIsoUtc(line_, row.when.utcSeconds);
        line_ += ',';
        line_ += AzimuthText(row.azimuth, kPositionDecimals);
        line_ += ',';
        line_ += FixedWithPlainZero(row.elevation, 0, kPositionDecimals);
        for (const AddedColumn* column : added_) {
            line_ += ',';
            if (const auto& value = row.*column->value)
                AppendAdded(line_, *column, *value, column->decimals);
        }
        if (visible_) {
            line_ += ',';
            line_ += VisibleWord(row);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        line_.clear();
        AppendCivilDate(line_, row.date);
        for (const EventColumn& column : events_) {
            line_ += ',';
            const EventCell cell = CellOf(column, row);
            if (cell.kind == CellKind::Time) {
                if (*cell.time) AppendIsoShown(line_, **cell.time, utc_);
            } else if (cell.kind == CellKind::Word) {
                if (cell.word) line_ += cell.word;
            } else if (cell.number) {
                line_ += NumberText(cell, kEventDecimals);
            }
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const SunPathRow& row) override {
        line_ = row.curve;
        line_ += ',';
        AppendCivilDate(line_, row.date);
        line_ += ',';
        AppendIsoShown(line_, row.when, utc_);
        line_ += ',';
        AppendIsoUtc(line_, row.when.utcSeconds);
        line_ += ',';
        line_ += AzimuthText(row.azimuth, kPositionDecimals);
        line_ += ',';
        line_ += FixedWithPlainZero(row.elevation, 0, kPositionDecimals);
        line_ += '\n';
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::string zoneName_;
    AddedColumns added_;
    bool visible_ = false;
    std::vector<EventColumn> events_;
    std::string line_;
};

// JSON Lines with the CSV header's names as keys. The numbers are the CSV's
// own digits, written as text: a JSON library would print the shortest text
// that reads back as the double (8.12 for 8.1200), not the digits asked for.
// Every string written is a date, a time or a word of our own, which need no
// escapes.
class JsonWriter final : public RowWriter {
  public:
    explicit JsonWriter(OutputSink& sink) : sink_(sink) {}

    void Begin(const TableHeading& heading) override {
        utc_ = heading.utc;
        added_.Choose(heading.columns);
        visible_ = heading.columns.visible;
        events_ = ColumnsOf(heading);
    }

    void Write(const PositionRow& row) override {
        line_ = "{\"local\":\"";
        AppendIsoShown(line_, row.when, utc_);
        line_ += "\",\"utc\":\"";
        AppendIsoUtc(line_, row.when.utcSeconds);
        line_ += "\",\"azimuth\":";
        line_ += JsonNumber(AzimuthText(row.azimuth, kPositionDecimals));
        line_ += ",\"elevation\":";
        line_ += JsonNumber(FixedWithPlainZero(row.elevation, 0, kPositionDecimals));
        for (const AddedColumn* column : added_) {
            line_ += ",\"";
            line_ += column->name;
            line_ += "\":";
            const auto& value = row.*column->value;
            line_ += value ? JsonNumber(AddedText(*column, *value, column->decimals)) : "null";
        }
        if (visible_) {
            line_ += ",\"visible\":";
            line_ += row.visible ? VisibleWord(row) : "null";
        }
        line_ += "}\n";
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        line_ = "{\"date\":\"";
        AppendCivilDate(line_, row.date);
        line_ += '"';
        for (const EventColumn& column : events_) {
            line_ += ",\"";
            line_ += column.name;
            line_ += "\":";
            const EventCell cell = CellOf(column, row);
            if (cell.kind == CellKind::Time) {
                if (*cell.time) {
                    line_ += '"';
                    AppendIsoShown(line_, **cell.time, utc_);
                    line_ += '"';
                } else {
                    line_ += "null";
                }
            } else if (cell.kind == CellKind::Word) {
                line_ += cell.word ? std::string("\"") + cell.word + '"' : "null";
            } else if (!cell.number) {
                line_ += "null";
            } else if (cell.kind == CellKind::Duration) {
                line_ += '"' + DurationText(*cell.number) + '"';
            } else {
                line_ += JsonNumber(NumberText(cell, kEventDecimals));
            }
        }
        line_ += "}\n";
        sink_.Append(line_);
    }

    void Write(const SunPathRow& row) override {
        line_ = "{\"curve\":\"";
        line_ += row.curve;
        line_ += "\",\"date\":\"";
        AppendCivilDate(line_, row.date);
        line_ += "\",\"local\":\"";
        AppendIsoShown(line_, row.when, utc_);
        line_ += "\",\"utc\":\"";
        AppendIsoUtc(line_, row.when.utcSeconds);
        line_ += "\",\"azimuth\":";
        line_ += JsonNumber(AzimuthText(row.azimuth, kPositionDecimals));
        line_ += ",\"elevation\":";
        line_ += JsonNumber(FixedWithPlainZero(row.elevation, 0, kPositionDecimals));
        line_ += "}\n";
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::string zoneName_;
    AddedColumns added_;
    bool visible_ = false;
    std::vector<EventColumn> events_;
    std::string line_;
};

// A column of the text table: its heading, width and alignment.
struct Column {
    std::string heading;
    int width;
    bool right;
};

// The text form's heading and width of an events column: the shortened
// headings every table has had, else the column's name.
Column TextColumnOf(const EventColumn& column) {
    switch (column.value) {
        case EventValue::AstronomicalDawn:
            return {"astr.dawn", 9, true};
        case EventValue::NauticalDawn:
            return {"naut.dawn", 9, true};
        case EventValue::CivilDawn:
            return {"civil dawn", 10, true};
        case EventValue::Sunrise:
            return {"sunrise", 12, true};
        case EventValue::SunriseAzimuth:
            return {"azimuth", 7, true};
        case EventValue::Noon:
            return {"noon", 8, true};
        case EventValue::NoonElevation:
            return {"elevation", 9, true};
        case EventValue::Sunset:
            return {"sunset", 12, true};
        case EventValue::SunsetAzimuth:
            return {"azimuth", 7, true};
        case EventValue::CivilDusk:
            return {"civil dusk", 10, true};
        case EventValue::NauticalDusk:
            return {"naut.dusk", 9, true};
        case EventValue::AstronomicalDusk:
            return {"astr.dusk", 9, true};
        case EventValue::Sun:
            return {"sun", 4, true};
        default:
            break;
    }
    // Times and spans HH:MM:SS, angles up to -90.00.
    return {column.name, std::max(static_cast<int>(column.name.size()), 8), true};
}

void AppendCell(std::string& out, const Column& column, std::string_view text, bool first) {
    if (!first) out += "  ";
    const std::size_t width = static_cast<std::size_t>(column.width);
    const std::size_t pad = text.size() < width ? width - text.size() : 0;
    if (column.right) out.append(pad, ' ');
    out += text;
    if (!column.right) out.append(pad, ' ');
}

std::string Hemisphere(double degrees, char positive, char negative) {
    return Fixed(std::fabs(degrees), 0, 4) + ' ' + (degrees < 0 ? negative : positive);
}

class TextWriter final : public RowWriter {
  public:
    explicit TextWriter(OutputSink& sink) : sink_(sink) {}

    void Begin(const TableHeading& heading) override {
        withSeconds_ = !heading.wholeMinutes;
        offsetSeconds_ = heading.offsetSeconds;
        utc_ = heading.utc;
        zoneName_ = heading.zoneName;
        const int clock = withSeconds_ ? 8 : 5;
        columns_.clear();
        if (heading.sunPath) {
            columns_ = {{"curve", 15, false},  {"date", 10, false},  {"local", clock, false},
                        {"utc", clock, false}, {"azimuth", 7, true}, {"elevation", 9, true}};
        } else if (heading.events) {
            columns_.push_back({"date", 10, false});
            events_.clear();
            // Without --select the sunrise and sunset cells tell a day that is
            // all up or all down, and `sun` is not a column of its own.
            for (const EventColumn& column : ColumnsOf(heading)) {
                if (column.value == EventValue::Sun && !heading.selected) continue;
                events_.push_back(column);
                columns_.push_back(TextColumnOf(column));
            }
        } else {
            columns_ = {{"date", 10, false},
                        {"local", clock, false},
                        {"utc", clock, false},
                        {"azimuth", 7, true},
                        {"elevation", 9, true}};
            added_.Choose(heading.columns);
            for (const AddedColumn* column : added_)
                columns_.push_back(
                    {column->name, static_cast<int>(std::string_view(column->name).size()), true});
            visible_ = heading.columns.visible;
            if (visible_) columns_.push_back({"visible", 7, true});
        }
        columnCount_ = columns_.size();
        if (!heading.header) return;
        std::string zone = "zone ";
        zone += heading.zoneName.empty()
                    ? UtcOffsetName(heading.offsetSeconds)
                    : heading.zoneName + " (" + UtcOffsetName(heading.offsetSeconds) + ")";
        sink_.Append((heading.placeName.empty() ? "Latitude " : heading.placeName + ": latitude ") +
                     Hemisphere(heading.latitude, 'N', 'S') + ", longitude " +
                     Hemisphere(heading.longitude, 'E', 'W') + "; " + zone + "; " +
                     (heading.model == Model::Classic ? "classic model" : "precise model") + ", " +
                     (heading.model == Model::Precise && heading.refraction == Refraction::Standard
                          ? "standard refraction"
                          : "no refraction") +
                     (utc_ ? "; times in UTC" : "") +
                     (heading.sunPathNote.empty() ? "" : "; " + heading.sunPathNote) + "\n");
        std::string line;
        for (std::size_t i = 0; i < columnCount_; ++i)
            AppendCell(line, columns_[i], columns_[i].heading, i == 0);
        sink_.Append(line + "\n");
    }

    void Write(const PositionRow& row) override {
        NoteOffset(row.when.offsetSeconds);
        line_.clear();
        cell_.clear();
        const ZonedInstant when = OnClock(row.when);
        AppendCivilDate(cell_, ShownLocal(when, withSeconds_).date);
        Cell(0, cell_);
        cell_.clear();
        AppendLocalClock(cell_, when, withSeconds_);
        Cell(1, cell_);
        cell_.clear();
        AppendUtcClock(cell_, row.when.utcSeconds, withSeconds_);
        Cell(2, cell_);
        Cell(3, AzimuthText(row.azimuth, kTextDecimals));
        Cell(4, FixedWithPlainZero(row.elevation, 0, kTextDecimals));
        std::size_t index = 5;
        for (const AddedColumn* column : added_) {
            const auto& value = row.*column->value;
            Cell(index++, value ? AddedText(*column, *value, kTextDecimals) : "--");
        }
        if (visible_) Cell(index, VisibleWord(row));
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        NoteOffset(row.offsetSeconds);
        line_.clear();
        cell_.clear();
        AppendCivilDate(cell_, row.date);
        Cell(0, cell_);
        const char* allDay = row.sun == SunAllDay::Up     ? "up all day"
                             : row.sun == SunAllDay::Down ? "down all day"
                                                          : nullptr;
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const EventColumn& column = events_[i];
            const EventCell cell = CellOf(column, row);
            const bool riseOrSet =
                column.value == EventValue::Sunrise || column.value == EventValue::Sunset;
            cell_.clear();
            if (cell.kind == CellKind::Time) {
                if (*cell.time)
                    AppendLocalClock(cell_, OnClock(**cell.time), true);
                else
                    cell_ = riseOrSet && allDay != nullptr ? allDay : "--";
            } else if (cell.kind == CellKind::Word) {
                cell_ = cell.word ? cell.word : "--";
            } else {
                cell_ = cell.number ? NumberText(cell, kTextDecimals) : "--";
            }
            Cell(i + 1, cell_);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Skipped(const CivilDate& date) override {
        sink_.Append(IsoDate(date) + " does not exist in " + zoneName_ + "\n");
    }

    void Write(const SunPathRow& row) override {
        NoteOffset(row.when.offsetSeconds);
        line_.clear();
        Cell(0, row.curve);
        cell_.clear();
        AppendCivilDate(cell_, row.date);
        Cell(1, cell_);
        cell_.clear();
        AppendLocalClock(cell_, OnClock(row.when), withSeconds_);
        Cell(2, cell_);
        cell_.clear();
        AppendUtcClock(cell_, row.when.utcSeconds, withSeconds_);
        Cell(3, cell_);
        Cell(4, AzimuthText(row.azimuth, kTextDecimals));
        Cell(5, FixedWithPlainZero(row.elevation, 0, kTextDecimals));
        line_ += '\n';
        sink_.Append(line_);
    }

  private:
    void Cell(std::size_t index, std::string_view text) {
        AppendCell(line_, columns_[index], text, index == 0);
    }

    // The instant on the table's clock: the zone's, or UTC.
    ZonedInstant OnClock(const ZonedInstant& when) const {
        return utc_ ? ZonedInstant{when.utcSeconds, 0} : when;
    }

    // A daylight-saving change inside the table gets a line of its own.
    void NoteOffset(int offsetSeconds) {
        if (utc_ || offsetSeconds == offsetSeconds_) return;
        offsetSeconds_ = offsetSeconds;
        sink_.Append(UtcOffsetName(offsetSeconds) + " from here on\n");
    }

    OutputSink& sink_;
    bool withSeconds_ = false;
    int offsetSeconds_ = 0;
    bool utc_ = false;
    std::string zoneName_;
    AddedColumns added_;
    bool visible_ = false;
    std::vector<EventColumn> events_;
    std::vector<Column> columns_;
    std::size_t columnCount_ = 0;
    std::string line_;
    std::string cell_;
};

}  // namespace

std::string IsoLocalTime(const ZonedInstant& when) {
    std::string text;
    AppendIsoLocal(text, when);
    return text;
}

std::string IsoUtcTime(double utcSeconds) {
    std::string text;
    AppendIsoUtc(text, utcSeconds);
    return text;
}

std::string AzimuthText(double azimuth, int decimals) {
    return CompassFixed(azimuth, 0, decimals);
}

std::string JsonNumber(const std::string& text) {
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?, the only numbers Fixed writes.
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    const std::size_t wholeStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    bool valid = i > wholeStart && (text[wholeStart] != '0' || i == wholeStart + 1);
    if (valid && i < text.size()) {
        const std::size_t fractionStart = ++i;
        valid = text[fractionStart - 1] == '.';
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        valid = valid && i > fractionStart && i == text.size();
    }
    return valid ? text : "null";
}

std::unique_ptr<RowWriter> MakeRowWriter(Format format, OutputSink& sink) {
    switch (format) {
        case Format::Csv:
            return std::make_unique<CsvWriter>(sink);
        case Format::Json:
            return std::make_unique<JsonWriter>(sink);
        case Format::Text:
            break;
    }
    return std::make_unique<TextWriter>(sink);
}

}  // namespace azelo::console
