// The program's icon "AZELO": the sun rising over the horizon.
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {

// Draws the icon as text in the XPM manner, a header, a colour table and then one string a row,
// and returns a reference to a single object built on the first call.
const win::IconImage& AzeloIcon() {
    // The header "32 32 5 1" reads as 32 columns, 32 rows, 5 colours and 1 character a pixel, so
    // five colour lines follow it, then 32 strings of 32 characters using just b, y, o, k and g.
    // The k row is the 21st, with 20 rows of sky and sun above and 11 of ground below.
    static const win::IconImage icon{{
        "32 32 5 1",
        "b c #87CEEB",
        "y c #FFD700",
        "o c #FF8C00",
        "k c #2F4F2F",
        "g c #3CB043",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbboobbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbboobbbbbbbbbbbbbbb",
        "bbbbbbbbbbbbbbboobbbbbbbbbbbbbbb",
        "bbbbbboobbbbbbboobbbbbbboobbbbbb",
        "bbbbbbooobbbbbbbbbbbbbbooobbbbbb",
        "bbbbbbbooobbbbbbbbbbbbooobbbbbbb",
        "bbbbbbbbobbboooooooobbbobbbbbbbb",
        "bbbbbbbbbbbooyyyyyyoobbbbbbbbbbb",
        "bbbbbbbbbbooyyyyyyyyoobbbbbbbbbb",
        "bbbbbbbbbooyyyyyyyyyyoobbbbbbbbb",
        "bbbbbbbbboyyyyyyyyyyyyobbbbbbbbb",
        "bbbbbbbbboyyyyyyyyyyyyobbbbbbbbb",
        "bbboooobboyyyyyyyyyyyyobboooobbb",
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
        "gggggggggggggggggggggggggggggggg",
    }};
    return icon;
}

}  // namespace azelo::resources
