// The text window without a display: what is written is kept whole and goes
// into the transcript line by line.
#include "windowed/platform/backend.hpp"
#include "windowed/platform/headless/state.hpp"

namespace azelo::win::backend {

void WriteToTextWindow(std::string_view text) {
    headless::State& state = headless::Current();
    if (text.empty()) return;
    if (!state.textWindowOpen) {
        state.textWindowOpen = true;
        headless::Record("text window " + headless::Quoted(TextWindowTitle()) + " opened");
    }
    state.textWindow.append(text);
    for (const char c : text) {
        if (c == '\n') {
            state.transcript.push_back("text window: " + state.pendingText);
            state.pendingText.clear();
        } else {
            state.pendingText += c;
        }
    }
}

}  // namespace azelo::win::backend
