// The windowed program's standard output: whatever is written goes to the
// back end's text window, which opens itself on the first character; the
// window's title and what it shows of a text are decided here.
#include "windowed/platform/text_window.hpp"

#include <ostream>
#include <streambuf>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/window.hpp"

namespace azelo::win {

std::string TextWindowTitle() {
    const Application* application = Application::Current();
    const std::string name =
        application != nullptr && !application->Name().empty() ? application->Name() : "Azelo";
    return name + " output";
}

std::string TextWindowText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (c == '\0') c = ' ';
    return shown;
}

namespace {

void Write(std::string_view text) {
    if (!text.empty()) backend::WriteToTextWindow(TextWindowText(text));
}

class TextWindowBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        Write(std::string_view(&character, 1));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (count > 0) Write(std::string_view(text, static_cast<std::size_t>(count)));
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
