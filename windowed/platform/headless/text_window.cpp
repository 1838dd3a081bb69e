// The text window without a display: what is written is kept whole and goes
// into the transcript line by line.
#include <ostream>
#include <streambuf>

#include "windowed/platform/headless/state.hpp"

namespace azelo::win {
namespace {

class TextWindowBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char character = traits_type::to_char_type(c);
        Put(&character, 1);
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        Put(text, static_cast<std::size_t>(count));
        return count;
    }

  private:
    static void Put(const char* text, std::size_t count) {
        headless::State& state = headless::Current();
        if (count == 0) return;
        if (!state.textWindowOpen) {
            state.textWindowOpen = true;
            headless::Record("text window opened");
        }
        state.textWindow.append(text, count);
        for (std::size_t i = 0; i < count; ++i) {
            if (text[i] == '\n') {
                state.transcript.push_back("text window: " + state.pendingText);
                state.pendingText.clear();
            } else {
                state.pendingText += text[i];
            }
        }
    }
};

}  // namespace

std::ostream& TextWindowStream() {
    static TextWindowBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

}  // namespace azelo::win
