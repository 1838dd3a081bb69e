// Standard output of the windowed program: a text window that opens itself on
// the first character written to it.
#pragma once

#include <iosfwd>

namespace azelo::win {

std::ostream& TextWindowStream();

}  // namespace azelo::win
