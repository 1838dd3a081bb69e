// The windowed program's standard output: whatever is written goes to the
// back end's text window, which opens itself on the first character.
#include "windowed/platform/text_window.hpp"

#include <ostream>
#include <streambuf>

#include "windowed/platform/backend.hpp"

namespace azelo::win {
namespace {

class TextWindowBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        backend::WriteToTextWindow(std::string_view(&character, 1));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (count > 0)
            backend::WriteToTextWindow(std::string_view(text, static_cast<std::size_t>(count)));
        return count;
    }
};

}  // namespace

std::ostream& TextWindowStream() {
    static TextWindowBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

}  // namespace azelo::win
