#include "console/row_writers.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/number_text.hpp"

namespace azelo::console {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Angles: four places for positions, two for events, half away from zero
// (Fixed), the same digits in every form.
constexpr int kPositionDecimals = 4;
constexpr int kEventDecimals = 2;
constexpr int kTextDecimals = 2;

// The pieces of dates and times are written into small buffers and appended
// whole: a table of a million rows spends much of its time here.
char* Put2(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

// The nearest whole second; shown times are rounded, never the instant computed.
std::int64_t NearestSecond(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds + 0.5));
}

struct Civil {
    int year;
    unsigned month, day, hour, minute, second;
};

Civil CivilOf(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<int>(days)}}};
    const auto r = static_cast<unsigned>(rest);
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            r / 3600,
            r / 60 % 60,
            r % 60};
}

char* PutDate(char* out, int year, unsigned month, unsigned day) {
    out = Put2(out, static_cast<unsigned>(year) / 100);
    out = Put2(out, static_cast<unsigned>(year) % 100);
    *out++ = '-';
    out = Put2(out, month);
    *out++ = '-';
    return Put2(out, day);
}

char* PutClock(char* out, unsigned hour, unsigned minute, unsigned second, bool withSeconds) {
    out = Put2(out, hour);
    *out++ = ':';
    out = Put2(out, minute);
    if (!withSeconds) return out;
    *out++ = ':';
    return Put2(out, second);
}

char* PutDateTime(char* out, std::int64_t seconds) {
    const Civil c = CivilOf(seconds);
    out = PutDate(out, c.year, c.month, c.day);
    *out++ = 'T';
    return PutClock(out, c.hour, c.minute, c.second, true);
}

// +HH:MM, or +HH:MM:SS for an offset with seconds.
char* PutOffset(char* out, int offsetSeconds) {
    *out++ = offsetSeconds < 0 ? '-' : '+';
    const auto size = static_cast<unsigned>(std::abs(offsetSeconds));
    return PutClock(out, size / 3600, size / 60 % 60, size % 60, size % 60 != 0);
}

// Room for the longest of them: 2026-06-21T06:00:00+05:45:30.
using Piece = std::array<char, 32>;

void Append(std::string& out, const Piece& piece, const char* end) {
    out.append(piece.data(), static_cast<std::size_t>(end - piece.data()));
}

void AppendOffset(std::string& out, int offsetSeconds) {
    Piece piece;
    Append(out, piece, PutOffset(piece.data(), offsetSeconds));
}

void AppendIsoLocal(std::string& out, const ZonedInstant& when) {
    Piece piece;
    char* end = PutDateTime(piece.data(), NearestSecond(when.utcSeconds) + when.offsetSeconds);
    Append(out, piece, PutOffset(end, when.offsetSeconds));
}

void AppendIsoUtc(std::string& out, double utcSeconds) {
    Piece piece;
    char* end = PutDateTime(piece.data(), NearestSecond(utcSeconds));
    *end++ = 'Z';
    Append(out, piece, end);
}

void AppendDate(std::string& out, int year, unsigned month, unsigned day) {
    Piece piece;
    Append(out, piece, PutDate(piece.data(), year, month, day));
}

void AppendCivilDate(std::string& out, const CivilDate& date) {
    AppendDate(out, date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
}

// The local date and clock as shown: to the nearest minute, or second.
Civil ShownLocal(const ZonedInstant& when, bool withSeconds) {
    const double local = when.utcSeconds + when.offsetSeconds;
    return CivilOf(withSeconds ? NearestSecond(local) : 60 * NearestSecond(local / 60));
}

// Local clock time, HH:MM (to the nearest minute) or HH:MM:SS.
void AppendLocalClock(std::string& out, const ZonedInstant& when, bool withSeconds) {
    const Civil c = ShownLocal(when, withSeconds);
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

// The events of a row in the order of the events header, with the angle that
// follows some of them.
struct EventField {
    const char* name;
    const std::optional<ZonedInstant> EventsRow::*time;
    const std::optional<double> EventsRow::*angle;
};
constexpr std::array<EventField, 13> kEventFields = {{
    {"astronomical_dawn", &EventsRow::astronomicalDawn, nullptr},
    {"nautical_dawn", &EventsRow::nauticalDawn, nullptr},
    {"civil_dawn", &EventsRow::civilDawn, nullptr},
    {"sunrise", &EventsRow::sunrise, nullptr},
    {"sunrise_azimuth", nullptr, &EventsRow::sunriseAzimuth},
    {"noon", &EventsRow::noon, nullptr},
    {"noon_elevation", nullptr, &EventsRow::noonElevation},
    {"sunset", &EventsRow::sunset, nullptr},
    {"sunset_azimuth", nullptr, &EventsRow::sunsetAzimuth},
    {"civil_dusk", &EventsRow::civilDusk, nullptr},
    {"nautical_dusk", &EventsRow::nauticalDusk, nullptr},
    {"astronomical_dusk", &EventsRow::astronomicalDusk, nullptr},
    {"sun", nullptr, nullptr},
}};

bool IsAzimuthField(const EventField& field) {
    return field.angle != &EventsRow::noonElevation;
}

std::string EventAngleText(const EventField& field, double angle, int decimals) {
    return IsAzimuthField(field) ? AzimuthText(angle, decimals) : Fixed(angle, 0, decimals);
}

const char* SunWord(SunAllDay sun) {
    return sun == SunAllDay::Up ? "up" : sun == SunAllDay::Down ? "down" : nullptr;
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
        AppendFixed(out, value, decimals);
}

std::string AddedText(const AddedColumn& column, double value, int decimals) {
    std::string text;
    AppendAdded(text, column, value, decimals);
    return text;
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
        if (!heading.header) return;
        std::string header;
        if (heading.sunPath) {
            header = "curve,date,local,utc,azimuth,elevation";
        } else if (heading.events) {
            header = "date";
            for (const EventField& field : kEventFields) header += std::string(",") + field.name;
        } else {
            header = "local,utc,azimuth,elevation";
            for (const AddedColumn* column : added_) header += std::string(",") + column->name;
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
        line_ += Fixed(row.elevation, 0, kPositionDecimals);
        for (const AddedColumn* column : added_) {
            line_ += ',';
            if (const auto& value = row.*column->value)
                AppendAdded(line_, *column, *value, column->decimals);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        line_.clear();
        AppendCivilDate(line_, row.date);
        for (const EventField& field : kEventFields) {
            line_ += ',';
            if (field.time != nullptr) {
                if (const auto& when = row.*field.time) AppendIsoShown(line_, *when, utc_);
            } else if (field.angle != nullptr) {
                if (const auto& angle = row.*field.angle)
                    line_ += EventAngleText(field, *angle, kEventDecimals);
            } else if (const char* word = SunWord(row.sun)) {
                line_ += word;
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
        line_ += Fixed(row.elevation, 0, kPositionDecimals);
        line_ += '\n';
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::string zoneName_;
    AddedColumns added_;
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
    }

    void Write(const PositionRow& row) override {
        line_ = "{\"local\":\"";
        AppendIsoShown(line_, row.when, utc_);
        line_ += "\",\"utc\":\"";
        AppendIsoUtc(line_, row.when.utcSeconds);
        line_ += "\",\"azimuth\":";
        line_ += JsonNumber(AzimuthText(row.azimuth, kPositionDecimals));
        line_ += ",\"elevation\":";
        line_ += JsonNumber(Fixed(row.elevation, 0, kPositionDecimals));
        for (const AddedColumn* column : added_) {
            line_ += ",\"";
            line_ += column->name;
            line_ += "\":";
            const auto& value = row.*column->value;
            line_ += value ? JsonNumber(AddedText(*column, *value, column->decimals)) : "null";
        }
        line_ += "}\n";
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        line_ = "{\"date\":\"";
        AppendCivilDate(line_, row.date);
        line_ += '"';
        for (const EventField& field : kEventFields) {
            line_ += ",\"";
            line_ += field.name;
            line_ += "\":";
            if (field.time != nullptr) {
                if (const auto& when = row.*field.time) {
                    line_ += '"';
                    AppendIsoShown(line_, *when, utc_);
                    line_ += '"';
                } else {
                    line_ += "null";
                }
            } else if (field.angle != nullptr) {
                const auto& angle = row.*field.angle;
                line_ += angle ? JsonNumber(EventAngleText(field, *angle, kEventDecimals)) : "null";
            } else if (const char* word = SunWord(row.sun)) {
                line_ += std::string("\"") + word + '"';
            } else {
                line_ += "null";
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
        line_ += JsonNumber(Fixed(row.elevation, 0, kPositionDecimals));
        line_ += "}\n";
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::string zoneName_;
    AddedColumns added_;
    std::string line_;
};

// A column of the text table: its heading, width and alignment.
struct Column {
    const char* heading;
    int width;
    bool right;
};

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
        if (heading.sunPath) {
            columns_ = {{{"curve", 15, false},
                         {"date", 10, false},
                         {"local", clock, false},
                         {"utc", clock, false},
                         {"azimuth", 7, true},
                         {"elevation", 9, true}}};
            columnCount_ = 6;
        } else if (heading.events) {
            columns_ = {{{"date", 10, false},
                         {"astr.dawn", 9, true},
                         {"naut.dawn", 9, true},
                         {"civil dawn", 10, true},
                         {"sunrise", 12, true},
                         {"azimuth", 7, true},
                         {"noon", 8, true},
                         {"elevation", 9, true},
                         {"sunset", 12, true},
                         {"azimuth", 7, true},
                         {"civil dusk", 10, true},
                         {"naut.dusk", 9, true},
                         {"astr.dusk", 9, true}}};
            columnCount_ = 13;
        } else {
            columns_ = {{{"date", 10, false},
                         {"local", clock, false},
                         {"utc", clock, false},
                         {"azimuth", 7, true},
                         {"elevation", 9, true}}};
            columnCount_ = 5;
            added_.Choose(heading.columns);
            for (const AddedColumn* column : added_)
                columns_[columnCount_++] = {
                    column->name, static_cast<int>(std::string_view(column->name).size()), true};
        }
        if (!heading.header) return;
        std::string zone = "zone ";
        zone += heading.zoneName.empty()
                    ? UtcOffsetName(heading.offsetSeconds)
                    : heading.zoneName + " (" + UtcOffsetName(heading.offsetSeconds) + ")";
        sink_.Append("Latitude " + Hemisphere(heading.latitude, 'N', 'S') + ", longitude " +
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
        const Civil date = ShownLocal(when, withSeconds_);
        AppendDate(cell_, date.year, date.month, date.day);
        Cell(0, cell_);
        cell_.clear();
        AppendLocalClock(cell_, when, withSeconds_);
        Cell(1, cell_);
        cell_.clear();
        AppendUtcClock(cell_, row.when.utcSeconds, withSeconds_);
        Cell(2, cell_);
        Cell(3, AzimuthText(row.azimuth, kTextDecimals));
        Cell(4, Fixed(row.elevation, 0, kTextDecimals));
        std::size_t index = 5;
        for (const AddedColumn* column : added_) {
            const auto& value = row.*column->value;
            Cell(index++, value ? AddedText(*column, *value, kTextDecimals) : "--");
        }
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
        for (std::size_t i = 0; i + 1 < kEventFields.size(); ++i) {
            const EventField& field = kEventFields[i];
            const bool riseOrSet =
                field.time == &EventsRow::sunrise || field.time == &EventsRow::sunset;
            cell_.clear();
            if (field.time != nullptr) {
                if (const auto& when = row.*field.time)
                    AppendLocalClock(cell_, OnClock(*when), true);
                else
                    cell_ = riseOrSet && allDay != nullptr ? allDay : "--";
            } else {
                const auto& angle = row.*field.angle;
                cell_ = angle ? EventAngleText(field, *angle, kTextDecimals) : "--";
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
        Cell(5, Fixed(row.elevation, 0, kTextDecimals));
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
    std::array<Column, 13> columns_{};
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

std::string IsoDate(const CivilDate& date) {
    std::string text;
    AppendCivilDate(text, date);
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
