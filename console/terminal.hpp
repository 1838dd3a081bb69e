// The console as the program sees it: lines written to a screen that may be
// cleared, and lines, answers and blank-separated words read from the keyboard.
// Every read flushes the screen first, so a prompt is always visible, and
// reports the end of input instead of waiting for more.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace azelo::console {

inline constexpr char Bell = '\a';

class Terminal {
  public:
    // clearsScreen: whether out is a real terminal that understands the clear sequence.
    Terminal(std::istream& in, std::ostream& out, bool clearsScreen);

    std::ostream& Out() { return out_; }

    // Writes text and a line end.
    void Line(std::string_view text = {});
    // Writes text without a line end.
    void Text(std::string_view text);
    // Clears the screen and homes the cursor; nothing when out is not a terminal.
    void ClearScreen();
    // Ends a line left open by Text, so the next text starts on a fresh line.
    void FinishLine();

    // One typed line without its line end; nullopt at the end of input.
    std::optional<std::string> ReadLine();
    // A single-letter answer: the line's first character upper-cased, '\0' for an
    // empty line; nullopt at the end of input.
    std::optional<char> ReadAnswer();
    // The next blank-separated word, going on to following lines as needed;
    // nullopt at the end of input.
    std::optional<std::string> ReadWord();
    // Forgets the words still unread on the current line.
    void DropRestOfLine();

  private:
    std::istream& in_;
    std::ostream& out_;
    bool clearsScreen_;
    bool atLineStart_ = true;
    std::string pending_;        // the line ReadWord is taking words from
    std::size_t pendingAt_ = 0;  // where its unread words begin
};

}  // namespace azelo::console
