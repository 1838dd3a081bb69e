/*
 * Turns table rows into CSV, JSON Lines or an aligned text table, with one writer class per form,
 * picked by MakeRowWriter. Begin has to come before the rows: it keeps the columns and the UTC
 * choice that the Write methods rely on, and CSV and text send their header from there. Each Write
 * builds a whole line in a reused string through the shared Append helpers and hands it to the
 * sink in one piece. Event times pass through EventShown in all three forms, so they agree on the
 * second. The text writer also carries the last announced offset from row to row.
 */
#include "console/row_writers.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "text/clock_text.hpp"
#include "text/number_text.hpp"

namespace azelo::console {
namespace {

using answers::Kind;
using answers::kTextDecimals;
using answers::Value;

// The sun path's angles: four places, half away from zero (Fixed), as a
// position row's, and a value that rounds to zero without a minus sign; the
// text table has kTextDecimals.
constexpr int kPathDecimals = 4;

// The one rounding point for ISO times, clock cells and spans; a change of rule here reaches all
// of them.
std::int64_t NearestSecond(double seconds) {
    return NearestWhole(seconds);
}

// The pieces of dates and times are written into small buffers and appended
// whole: a table of a million rows spends much of its time here.
using Piece = std::array<char, kMostClockText>;

// `end` points just past the last character written into this same piece. The buffers are not
// initialised, so nothing beyond `end` may be copied.
void Append(std::string& out, const Piece& piece, const char* end) {
    out.append(piece.data(), static_cast<std::size_t>(end - piece.data()));
}

void AppendOffset(std::string& out, int offsetSeconds) {
    Piece piece;
    Append(out, piece, PutOffset(piece.data(), offsetSeconds));
}

// Each writer keeps its ClockTexts: a table's rows share their dates and offset.
void AppendIsoLocal(std::string& out, ClockTexts& texts, const ZonedInstant& when) {
    Piece piece;
    Append(out, piece,
           texts.PutIsoLocal(piece.data(), NearestSecond(when.utcSeconds), when.offsetSeconds));
}

void AppendIsoUtc(std::string& out, ClockTexts& texts, double utcSeconds) {
    Piece piece;
    Append(out, piece, texts.PutIsoUtc(piece.data(), NearestSecond(utcSeconds)));
}

void AppendCivilDate(std::string& out, const CivilDate& date) {
    Piece piece;
    Append(out, piece, PutIsoDate(piece.data(), date));
}

// The local clock's reading as shown, in seconds: to the nearest minute, or second.
std::int64_t ShownLocal(const ZonedInstant& when, bool withSeconds) {
    // The offset is added before rounding, so that the minute rounded is the local clock's.
    // Example: 06:59:40 is 25180 s, and 25180 / 60 = 419.67 rounds to 420, which gives 25200 s, or
    // 07:00.
    const double local = when.utcSeconds + when.offsetSeconds;
    return withSeconds ? NearestSecond(local) : 60 * NearestSecond(local / 60);
}

// The date of the local clock as shown.
void AppendShownDate(std::string& out, ClockTexts& texts, const ZonedInstant& when,
                     bool withSeconds) {
    // The date comes from the rounded reading, not from the instant: in whole minutes 23:59:40 is
    // shown as 00:00, and the date beside it must then be the next day's.
    Piece piece;
    Append(out, piece, texts.PutIsoDate(piece.data(), ShownLocal(when, withSeconds)));
}

// Local clock time, HH:MM (to the nearest minute) or HH:MM:SS.
void AppendLocalClock(std::string& out, ClockTexts& texts, const ZonedInstant& when,
                      bool withSeconds) {
    // Splits the value that is already rounded, so a carry into the next hour or day has happened
    // before hour and minute are taken apart.
    const ClockReading c = texts.ReadingOf(ShownLocal(when, withSeconds));
    Piece piece;
    Append(out, piece, PutClock(piece.data(), c.hour, c.minute, c.second, withSeconds));
}

void AppendUtcClock(std::string& out, ClockTexts& texts, double utcSeconds, bool withSeconds) {
    // UTC is treated as a zone with offset 0 and so follows the same rounding. The two clocks
    // round separately: at 00:00:00 UTC with an offset of +00:19:32, whole minutes show 00:20
    // local and 00:00 UTC.
    AppendLocalClock(out, texts, ZonedInstant{utcSeconds, 0}, withSeconds);
}

// Names a zone that has no name of its own in the text header, and the new offset in the line
// NoteOffset writes.
std::string UtcOffsetName(int offsetSeconds) {
    std::string text = "UTC";
    AppendOffset(text, offsetSeconds);
    return text;
}

// An event's instant as the table shows it: on the zone's clock at that
// instant, to the second, and on its date.
ZonedInstant EventShown(const EventsRow& row, double utcSeconds) {
    // A day with a clock change has two offsets, so with a zone at hand the offset is looked up
    // for the event's own instant; the row's offset serves only when there is no zone.
    const int offset =
        row.zone ? static_cast<int>(
                       precise::ToLocal(*row.zone, precise::Instant{precise::Seconds{utcSeconds}})
                           .offset.count())
                 : row.offsetSeconds;
    // The row's date goes in because rounding alone could carry an event at 23:59:59.7 to 00:00:00
    // of the next day. A result that differs from plain rounding is returned as a whole second,
    // which the writers' later rounding leaves unchanged.
    const std::int64_t shown = EventSecond(utcSeconds, offset, row.date);
    // Kept as computed, unless the rule moved it back onto its date.
    return {shown == NearestSecond(utcSeconds) ? utcSeconds : static_cast<double>(shown), offset};
}

// A value that is a number's text: an angle, an azimuth or a number with
// `decimals` places, a span HH:MM:SS.
void AppendNumber(std::string& out, Kind kind, double number, int decimals) {
    // A span ignores `decimals`, being shown in whole seconds. Words, flags and times must be
    // taken out by the caller: a time that got here would be printed as a bare count of seconds.
    if (kind == Kind::Azimuth)
        AppendCompassFixed(out, number, decimals);
    else if (kind == Kind::Span)
        out += SpanText(NearestSecond(number));
    else
        AppendFixedWithPlainZero(out, number, decimals);
}

// The same words serve all three forms; JSON writes them without quotes, which makes them its
// boolean literals.
const char* FlagWord(double number) {
    return number != 0 ? "true" : "false";
}

// A time as the table shows it: local with the zone's offset, or UTC with Z.
void AppendIsoShown(std::string& out, ClockTexts& texts, const ZonedInstant& when, bool utc) {
    // With `utc` set, the columns named local and utc hold the same text, so the set of columns
    // does not depend on that choice.
    if (utc)
        AppendIsoUtc(out, texts, when.utcSeconds);
    else
        AppendIsoLocal(out, texts, when);
}

// A cell of CSV: empty when absent, a time in ISO 8601.
void AppendCsvCell(std::string& out, Kind kind, const Value& value, int decimals) {
    // The caller has already written the comma, so writing nothing still leaves an empty field and
    // the later cells stay under their headings.
    if (!value.present) return;
    // The word goes out without CSV quoting, so it must hold no comma, quote or line break.
    if (kind == Kind::Text)
        out += value.word;
    else if (kind == Kind::Flag)
        out += FlagWord(value.number);
    else
        AppendNumber(out, kind, value.number, decimals);
}

// A value of JSON: null when absent, a word, a span and a time as a string.
void AppendJsonValue(std::string& out, Kind kind, const Value& value, int decimals) {
    if (!value.present) {
        out += "null";
    } else if (kind == Kind::Text) {
        out += '"';
        out += value.word;
        out += '"';
    } else if (kind == Kind::Flag) {
        // Unquoted, so a reader gets a boolean and not a string.
        out += FlagWord(value.number);
    } else if (kind == Kind::Span) {
        out += '"';
        AppendNumber(out, kind, value.number, decimals);
        out += '"';
    } else {
        // The number is written into a string of its own because JsonNumber has to judge the
        // complete text. A NaN put straight into the line would make the whole line invalid JSON.
        std::string text;
        AppendNumber(text, kind, value.number, decimals);
        out += JsonNumber(text);
    }
}

// Holds the sink by reference, so the sink must outlive the writer. Both the line buffer and the
// clock texts are kept between rows to save work in long tables.
class CsvWriter final : public RowWriter {
  public:
    explicit CsvWriter(OutputSink& sink) : sink_(sink) {}

    void Begin(const TableHeading& heading) override {
        // Kept before the test for a header, since the rows need the columns and the UTC choice
        // also when no header is wanted.
        utc_ = heading.utc;
        positions_ = heading.positionColumns;
        events_ = heading.eventColumns;
        if (!heading.header) return;
        std::string header;
        // These names are fixed, and Write for a SunPathRow puts out its cells in the same order
        // without consulting a list; change both together.
        if (heading.sunPath) {
            header = "curve,date,local,utc,azimuth,elevation";
        } else if (heading.events) {
            header = "date";
            // Uses the column's `name`, which JSON uses as its key; the text table prints
            // `heading` instead.
            for (const answers::DayColumn& column : events_) header += "," + column.name;
        } else {
            header = "local,utc";
            for (const answers::PositionColumn& column : positions_) header += "," + column.name;
        }
        sink_.Append(header + "\n");
    }

    void Write(const PositionRow& row) override {
        line_.clear();
        AppendIsoShown(line_, texts_, row.when, utc_);
        line_ += ',';
        AppendIsoUtc(line_, texts_, row.when.utcSeconds);
        for (const answers::PositionColumn& column : positions_) {
            line_ += ',';
            AppendCsvCell(line_, column.answer->kind, column.Of(row.position),
                          column.answer->decimals);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        // A row without moon data passes a null pointer, not an empty moon.
        const answers::Day day = answers::DayOf(row.events, row.moon ? &*row.moon : nullptr);
        line_.clear();
        AppendCivilDate(line_, row.date);
        for (const answers::DayColumn& column : events_) {
            line_ += ',';
            // A time is held as UTC seconds and needs the row's zone and date to be shown, so it
            // cannot go through AppendCsvCell. An absent time takes neither branch below and
            // leaves the field empty.
            const Value value = column.Of(day);
            if (column.answer->kind != Kind::Time)
                AppendCsvCell(line_, column.answer->kind, value, column.answer->decimals);
            else if (value.present)
                AppendIsoShown(line_, texts_, EventShown(row, value.number), utc_);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const SunPathRow& row) override {
        // The assignment replaces the previous row's text, so no clear is needed here.
        line_ = row.curve;
        line_ += ',';
        AppendCivilDate(line_, row.date);
        line_ += ',';
        AppendIsoShown(line_, texts_, row.when, utc_);
        line_ += ',';
        AppendIsoUtc(line_, texts_, row.when.utcSeconds);
        line_ += ',';
        line_ += AzimuthText(row.azimuth, kPathDecimals);
        line_ += ',';
        line_ += FixedWithPlainZero(row.elevation, 0, kPathDecimals);
        line_ += '\n';
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::vector<answers::PositionColumn> positions_;
    std::vector<answers::DayColumn> events_;
    std::string line_;
    ClockTexts texts_;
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
        // Nothing is sent to the sink and the header option is not looked at: every JSON line
        // carries its own keys.
        utc_ = heading.utc;
        positions_ = heading.positionColumns;
        events_ = heading.eventColumns;
    }

    void Write(const PositionRow& row) override {
        // A line must open with '{' directly followed by a key: for a table of many sites,
        // AppendRows cuts off that one character and puts the site's name in as the first key.
        line_ = "{\"local\":\"";
        AppendIsoShown(line_, texts_, row.when, utc_);
        line_ += "\",\"utc\":\"";
        AppendIsoUtc(line_, texts_, row.when.utcSeconds);
        line_ += '"';
        for (const answers::PositionColumn& column : positions_) {
            line_ += ",\"";
            line_ += column.name;
            line_ += "\":";
            AppendJsonValue(line_, column.answer->kind, column.Of(row.position),
                            column.answer->decimals);
        }
        line_ += "}\n";
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        const answers::Day day = answers::DayOf(row.events, row.moon ? &*row.moon : nullptr);
        line_ = "{\"date\":\"";
        AppendCivilDate(line_, row.date);
        line_ += '"';
        for (const answers::DayColumn& column : events_) {
            line_ += ",\"";
            line_ += column.name;
            line_ += "\":";
            // A time needs quotes around it as well as the row's zone, so it is handled here and
            // not in AppendJsonValue. The key is written before this test, so an absent event
            // keeps its key, with null.
            const Value value = column.Of(day);
            if (column.answer->kind != Kind::Time) {
                AppendJsonValue(line_, column.answer->kind, value, column.answer->decimals);
            } else if (value.present) {
                line_ += '"';
                AppendIsoShown(line_, texts_, EventShown(row, value.number), utc_);
                line_ += '"';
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
        AppendIsoShown(line_, texts_, row.when, utc_);
        line_ += "\",\"utc\":\"";
        AppendIsoUtc(line_, texts_, row.when.utcSeconds);
        line_ += "\",\"azimuth\":";
        // The angles stay JSON numbers, not strings, with their trailing zeros kept; a text that
        // is no number becomes null.
        line_ += JsonNumber(AzimuthText(row.azimuth, kPathDecimals));
        line_ += ",\"elevation\":";
        line_ += JsonNumber(FixedWithPlainZero(row.elevation, 0, kPathDecimals));
        line_ += "}\n";
        sink_.Append(line_);
    }

  private:
    OutputSink& sink_;
    bool utc_ = false;
    std::vector<answers::PositionColumn> positions_;
    std::vector<answers::DayColumn> events_;
    std::string line_;
    ClockTexts texts_;
};

// A column of the text table: its heading, width and alignment.
struct Column {
    std::string heading;
    // A least width, not a limit: AppendCell never cuts, so a longer text pushes the rest of its
    // line to the right.
    int width;
    bool right;
};

// Two blanks separate the cells, and none stand before the first. A right-aligned "123.45" in a
// width of 7 gets one blank in front; left-aligned, the blank would follow it.
void AppendCell(std::string& out, const Column& column, std::string_view text, bool first) {
    if (!first) out += "  ";
    const std::size_t width = static_cast<std::size_t>(column.width);
    // The comparison guards the unsigned subtraction: 9 characters in a width of 7 would otherwise
    // wrap round to an enormous padding.
    const std::size_t pad = text.size() < width ? width - text.size() : 0;
    if (column.right) out.append(pad, ' ');
    out += text;
    if (!column.right) out.append(pad, ' ');
}

// A cell of the text table that is not a time: "--" when absent.
void AppendTextCell(std::string& out, Kind kind, const Value& value) {
    // Unlike the CSV and JSON cells, this takes no count of decimals: angles and plain numbers get
    // kTextDecimals whatever the column itself asks for.
    if (!value.present)
        out += "--";
    else if (kind == Kind::Text)
        out += value.word;
    else if (kind == Kind::Flag)
        out += FlagWord(value.number);
    else
        AppendNumber(out, kind, value.number, kTextDecimals);
}

std::string Hemisphere(double degrees, char positive, char negative) {
    // A value shown as zero is on the line itself, never south or west of it.
    const std::string shown = Fixed(std::fabs(degrees), 0, 4);
    // Zero is judged from the shown text, so the letter cannot disagree with the digits: -0.00001
    // shows as 0.0000 and gets the positive letter, while -33.5 gives 33.5000 with the negative
    // one.
    const bool zero = shown.find_first_not_of("0.") == std::string::npos;
    return shown + ' ' + (degrees < 0 && !zero ? negative : positive);
}

// The fixed columns stand first in `columns_`, so answer i of a position row is column i + 3 and
// answer i of an events row is column i + 1. The header and the rows take their widths from that
// same list.
class TextWriter final : public RowWriter {
  public:
    explicit TextWriter(OutputSink& sink) : sink_(sink) {}

    void Begin(const TableHeading& heading) override {
        withSeconds_ = !heading.wholeMinutes;
        // The starting point for NoteOffset: rows at the heading's offset bring no extra line,
        // since the header has already named it.
        offsetSeconds_ = heading.offsetSeconds;
        utc_ = heading.utc;
        zoneName_ = heading.zoneName;
        // Room for HH:MM:SS or HH:MM.
        const int clock = withSeconds_ ? 8 : 5;
        columns_.clear();
        if (heading.sunPath) {
            columns_ = {{"curve", 15, false},  {"date", 10, false},  {"local", clock, false},
                        {"utc", clock, false}, {"azimuth", 7, true}, {"elevation", 9, true}};
        } else if (heading.events) {
            columns_.push_back({"date", 10, false});
            events_.clear();
            for (const answers::DayColumn& column : heading.eventColumns) {
                // Such a column appears in the text table only when the user chose the columns.
                // Skipping it before both lists are extended keeps `events_` and `columns_` in
                // step.
                if (column.answer->textOnlyNamed && !heading.selected) continue;
                events_.push_back(column);
                columns_.push_back({column.heading, column.width, true});
            }
        } else {
            columns_ = {{"date", 10, false}, {"local", clock, false}, {"utc", clock, false}};
            positions_ = heading.positionColumns;
            for (const answers::PositionColumn& column : positions_)
                columns_.push_back({column.heading, column.width, true});
        }
        // Comes after the columns are set, because the rows need their widths also without a
        // header.
        if (!heading.header) return;
        std::string zone = "zone ";
        zone += heading.zoneName.empty()
                    ? UtcOffsetName(heading.offsetSeconds)
                    : heading.zoneName + " (" + UtcOffsetName(heading.offsetSeconds) + ")";
        // The classic model is always described as without refraction, whatever the heading's
        // refraction says. Optional parts bring their own "; " so that nothing is left dangling
        // when they are absent.
        sink_.Append((heading.placeName.empty() ? "Latitude " : heading.placeName + ": latitude ") +
                     Hemisphere(heading.latitude, 'N', 'S') + ", longitude " +
                     Hemisphere(heading.longitude, 'E', 'W') + "; " + zone + "; " +
                     (heading.model == Model::Classic ? "classic model" : "precise model") + ", " +
                     (heading.model == Model::Precise && heading.refraction == Refraction::Standard
                          ? "standard refraction"
                          : "no refraction") +
                     (utc_ ? "; times in UTC" : "") +
                     (heading.sunPathNote.empty() ? "" : "; " + heading.sunPathNote) + "\n");
        // The headings go through AppendCell like any cell, which lines them up with the values
        // below.
        std::string line;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            AppendCell(line, columns_[i], columns_[i].heading, i == 0);
        sink_.Append(line + "\n");
    }

    void Write(const PositionRow& row) override {
        // Writes straight to the sink, so it has to run before this row's line is sent; the notice
        // then stands above the first row with the new offset.
        NoteOffset(row.when.offsetSeconds);
        line_.clear();
        cell_.clear();
        const ZonedInstant when = OnClock(row.when);
        AppendShownDate(cell_, texts_, when, withSeconds_);
        Cell(0, cell_);
        cell_.clear();
        AppendLocalClock(cell_, texts_, when, withSeconds_);
        Cell(1, cell_);
        cell_.clear();
        AppendUtcClock(cell_, texts_, row.when.utcSeconds, withSeconds_);
        Cell(2, cell_);
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            cell_.clear();
            AppendTextCell(cell_, positions_[i].answer->kind, positions_[i].Of(row.position));
            // Past date, local and utc.
            Cell(i + 3, cell_);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Write(const EventsRow& row) override {
        const answers::Day day = answers::DayOf(row.events, row.moon ? &*row.moon : nullptr);
        // The row's offset decides on the notice, while each event below is still shown at the
        // offset in force at its own instant.
        NoteOffset(row.offsetSeconds);
        line_.clear();
        cell_.clear();
        AppendCivilDate(cell_, row.date);
        Cell(0, cell_);
        // The sunrise's state alone tells whether the sun stays up or down all day. The words
        // replace a missing time just in the columns marked `allDayInText`; other missing times
        // get "--".
        const precise::DayState state = row.events.sunrise.state;
        const char* allDay = state == precise::DayState::AboveAllDay   ? "up all day"
                             : state == precise::DayState::BelowAllDay ? "down all day"
                                                                       : "--";
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const answers::DayAnswer& answer = *events_[i].answer;
            const Value value = events_[i].Of(day);
            cell_.clear();
            // Event times are shown with seconds even when the rest of the table is in whole
            // minutes, hence the literal true.
            if (answer.kind != Kind::Time)
                AppendTextCell(cell_, answer.kind, value);
            else if (value.present)
                AppendLocalClock(cell_, texts_, OnClock(EventShown(row, value.number)), true);
            else
                cell_ = answer.allDayInText ? allDay : "--";
            Cell(i + 1, cell_);
        }
        line_ += '\n';
        sink_.Append(line_);
    }

    void Skipped(const CivilDate& date) override {
        // Begin keeps the zone's name for this line even when it writes no header.
        sink_.Append(IsoDate(date) + " does not exist in " + zoneName_ + "\n");
    }

    void Write(const SunPathRow& row) override {
        NoteOffset(row.when.offsetSeconds);
        line_.clear();
        Cell(0, row.curve);
        cell_.clear();
        // The row's own date is shown here, not the date of the rounded clock as in position rows.
        AppendCivilDate(cell_, row.date);
        Cell(1, cell_);
        cell_.clear();
        AppendLocalClock(cell_, texts_, OnClock(row.when), withSeconds_);
        Cell(2, cell_);
        cell_.clear();
        AppendUtcClock(cell_, texts_, row.when.utcSeconds, withSeconds_);
        Cell(3, cell_);
        Cell(4, AzimuthText(row.azimuth, kTextDecimals));
        Cell(5, FixedWithPlainZero(row.elevation, 0, kTextDecimals));
        line_ += '\n';
        sink_.Append(line_);
    }

  private:
    // Cells must be written from 0 upwards, since each is appended to the line, and `index` must
    // lie within `columns_`.
    void Cell(std::size_t index, std::string_view text) {
        AppendCell(line_, columns_[index], text, index == 0);
    }

    // The instant on the table's clock: the zone's, or UTC.
    ZonedInstant OnClock(const ZonedInstant& when) const {
        // Dropping the offset moves the date as well as the clock to UTC.
        return utc_ ? ZonedInstant{when.utcSeconds, 0} : when;
    }

    // A daylight-saving change inside the table gets a line of its own.
    void NoteOffset(int offsetSeconds) {
        // Compares with the offset last announced, not with the heading's, so a table that goes
        // from summer to winter time and back gets a line at both changes.
        if (utc_ || offsetSeconds == offsetSeconds_) return;
        offsetSeconds_ = offsetSeconds;
        sink_.Append(UtcOffsetName(offsetSeconds) + " from here on\n");
    }

    OutputSink& sink_;
    bool withSeconds_ = false;
    int offsetSeconds_ = 0;
    bool utc_ = false;
    std::string zoneName_;
    std::vector<answers::PositionColumn> positions_;
    std::vector<answers::DayColumn> events_;
    std::vector<Column> columns_;
    std::string line_;
    // Apart from `line_` because the padding of a right-aligned cell depends on the length of its
    // finished text.
    std::string cell_;
    ClockTexts texts_;
};

}  // namespace

std::optional<ZonedInstant> EventTimeOf(const answers::DayColumn& column, const EventsRow& row) {
    // Takes the same steps as the writers, DayOf, then the column's value, then EventShown, so the
    // result is the time the table itself shows.
    if (column.answer->kind != Kind::Time) return std::nullopt;
    const Value value = column.Of(answers::DayOf(row.events, row.moon ? &*row.moon : nullptr));
    if (!value.present) return std::nullopt;
    return EventShown(row, value.number);
}

std::string IsoLocalTime(const ZonedInstant& when) {
    std::string text;
    // Made afresh for a single time; a caller with many rows does better to keep one, as the
    // writers do.
    ClockTexts texts;
    AppendIsoLocal(text, texts, when);
    return text;
}

std::string IsoUtcTime(double utcSeconds) {
    std::string text;
    ClockTexts texts;
    AppendIsoUtc(text, texts, utcSeconds);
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
    // Needs at least one digit, and a leading zero only by itself: "0" passes, "08" does not, and
    // "nan" fails for having no digit.
    bool valid = i > wholeStart && (text[wholeStart] != '0' || i == wholeStart + 1);
    if (valid && i < text.size()) {
        // Steps over the character after the whole part and then checks that it was the point. In
        // "-8.1200" the fraction starts at index 3 and runs to the end, 7; "12." fails because no
        // digit follows, "1e5" because 'e' is no point.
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
    // Text leaves the switch by its break and ends here, as would a value without a case. The sink
    // must outlive the writer returned.
    return std::make_unique<TextWriter>(sink);
}

}  // namespace azelo::console
