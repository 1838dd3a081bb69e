// The console as the program sees it: lines written to a screen that may be
// cleared, and lines, answers and blank-separated words read from the keyboard.
// Every read flushes the screen first, so a prompt is always visible, and
// reports the end of input instead of waiting for more. When the keyboard is
// standard input on a terminal, lines are typed through a line editor (arrow
// keys, Ctrl+A, Ctrl+E, the session's history); the program's bytes stay the same.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace azelo::console {

class LineEditor;

inline constexpr char Bell = '\a';

// Longer typed lines keep this many characters; the rest is read and dropped.
inline constexpr std::size_t MostLineCharacters = 255;

// Whether a terminal of type term (the TERM variable, null when unset) understands
// the clear sequence: set, not empty and not "dumb".
bool TerminalClears(const char* term);

class Terminal {
  public:
    // outIsTerminal: whether out is a real terminal; it is cleared only when term
    // (the TERM variable by default) names one that understands the clear sequence.
    // Lines are edited when in and out are std::cin and std::cout and both are
    // terminals.
    Terminal(std::istream& in, std::ostream& out, bool outIsTerminal,
             const char* term = std::getenv("TERM"));
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    std::ostream& Out() { return out_; }
    // Whether anything written to out was lost, and the system's reason when known.
    bool OutputLost() const { return outputLost_; }
    int OutputErrno() const { return outputErrno_; }

    // Writes text and a line end.
    void Line(std::string_view text = {});
    // Writes text without a line end.
    void Text(std::string_view text);
    // Clears the screen and homes the cursor; nothing when out is not a terminal.
    void ClearScreen();
    // Ends a line left open by Text, so the next text starts on a fresh line.
    void FinishLine();

    // One typed line without its line end (LF, or CR LF), cut to its first
    // MostLineCharacters; nullopt at the end of input.
    std::optional<std::string> ReadLine();
    // Whether the line ReadLine gave last was longer than it kept.
    bool LastLineCut() const { return lastLineCut_; }
    // A single-letter answer: the line's first character upper-cased, '\0' for an
    // empty line; nullopt at the end of input.
    std::optional<char> ReadAnswer();
    // The next blank-separated word, going on to following lines as needed;
    // nullopt at the end of input.
    std::optional<std::string> ReadWord();
    // Forgets the words still unread on the current line.
    void DropRestOfLine();
    // Flushes out and notes whether its output was lost.
    void Flush();

  private:
    void NoteLoss();
    void NoteWritten(std::string_view text);

    std::istream& in_;
    std::ostream& out_;
    bool clearsScreen_;
    bool outputLost_ = false;
    int outputErrno_ = 0;
    bool atLineStart_ = true;
    bool lastLineCut_ = false;
    std::size_t openColumns_ = 0;  // columns written since the last line end
    std::unique_ptr<LineEditor> editor_;
    std::string pending_;        // the line ReadWord is taking words from
    std::size_t pendingAt_ = 0;  // where its unread words begin
};

}  // namespace azelo::console
