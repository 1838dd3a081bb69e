#include "text/shown_text.hpp"

namespace azelo {
namespace {

// The length of the well-formed UTF-8 sequence that begins text, else 0
// (a stray continuation byte, an overlong form, a UTF-16 surrogate, a code
// point past U+10FFFF, or a sequence cut short).
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xc0) != 0x80) return 0;
    const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

}  // namespace

std::string WithoutControls(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (IsControl(static_cast<unsigned char>(c))) c = '?';
    return shown;
}

std::string ShownCut(std::string_view text, std::size_t most) {
    std::string shown;
    std::size_t i = 0;
    for (std::size_t characters = 0; i < text.size() && characters < most; ++characters) {
        const std::size_t length = SequenceLength(text.substr(i));
        const auto lead = static_cast<unsigned char>(text[i]);
        // C1 controls, U+0080..U+009F, move a terminal as C0 ones do.
        const bool c1 =
            length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if (length == 0 || c1 || (length == 1 && IsControl(lead)))
            shown += '?';
        else
            shown.append(text.substr(i, length));
        i += length == 0 ? 1 : length;
    }
    if (i < text.size()) shown += "...";
    return shown;
}

std::string Shown(std::string_view value) {
    constexpr std::size_t kMostShown = 40;
    return ShownCut(value, kMostShown);
}

}  // namespace azelo
