/*
 * Turns the text of a wait event into a column and a shift in minutes, or into an error message.
 * The time columns made from the sources are gathered first, with the moon's two names beside
 * them. The text is looked up whole before it is split at a sign, and the result holds copies
 * because the gathered columns end with the call.
 */
#include "console/wait_event.hpp"

#include <cmath>
#include <vector>

#include "console/options.hpp"
#include "text/number_text.hpp"

namespace azelo::console {

WaitEventRead ReadWaitEvent(std::string_view text, const answers::Sources& sources) {
    std::vector<answers::DayColumn> times;
    for (answers::DayColumn& column : answers::AllColumns<answers::Day>(sources))
        if (column.answer->kind == answers::Kind::Time) times.push_back(std::move(column));
    // The moon's two are columns of their own here.
    answers::DayColumn moonrise, moonset;
    moonrise.name = "moonrise";
    moonset.name = "moonset";
    // Points into times or at one of the two moon locals, so times must not change while the
    // pointer is in use.
    const auto columnNamed = [&](std::string_view name) -> const answers::DayColumn* {
        for (const answers::DayColumn& column : times)
            if (column.name == name) return &column;
        if (name == moonrise.name) return &moonrise;
        if (name == moonset.name) return &moonset;
        return nullptr;
    };
    // Compares addresses, so it needs the very pointer columnNamed gave, not a copy.
    const auto moonOf = [&](const answers::DayColumn* column) {
        return column == &moonrise  ? WaitEventRead::Moon::Rise
               : column == &moonset ? WaitEventRead::Moon::Set
                                    : WaitEventRead::Moon::None;
    };
    WaitEventRead read;
    // The whole text is a name, or a name and a signed number: rise_-6-30 is
    // rise_-6 and -30, so the split is tried from the right.
    if (const answers::DayColumn* column = columnNamed(text)) {
        read.column = *column;
        read.moon = moonOf(column);
        return read;
    }
    // Index 0 is never tried, so empty text skips the loop. In rise_-6-30 the sign at index 7
    // leaves the name rise_-6.
    for (std::size_t sign = text.size(); sign-- > 1;) {
        if (text[sign] != '+' && text[sign] != '-') continue;
        const answers::DayColumn* column = columnNamed(text.substr(0, sign));
        if (!column) continue;
        const std::string_view number = text.substr(sign + 1);
        const std::optional<double> minutes = ParseReal(number);
        // A second sign is refused: sunset--5 splits after sunset and leaves -5. The negated <=
        // turns away NaN too.
        if (!minutes || number.empty() || number[0] == '+' || number[0] == '-' ||
            !(std::fabs(*minutes) <= kMostWaitMinutes)) {
            read.error = "'" + Shown(text) + "': the minutes after " + column->name +
                         " are not a number, " + RangeText(0, kMostWaitMinutes);
            return read;
        }
        read.column = *column;
        read.moon = moonOf(column);
        read.minutes = text[sign] == '-' ? -*minutes : *minutes;
        return read;
    }
    // Without a sign this is the whole text; rise_-7 gives rise_, which earns the longer hint.
    std::string name(text.substr(0, text.find_first_of("+-", 1)));
    read.error = "'" + Shown(text) +
                 "' is not an event; give one of sunrise, sunset, noon, "
                 "the dawns and dusks, the golden hours' columns, moonrise, moonset";
    if (name.starts_with("rise_") || name.starts_with("set_"))
        read.error += ", or rise_DEG and set_DEG of an --angle";
    return read;
}

}  // namespace azelo::console
