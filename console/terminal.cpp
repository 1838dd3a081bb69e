#include "console/terminal.hpp"

#include <cctype>
#include <cerrno>
#include <streambuf>

namespace azelo::console {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool TerminalClears(const char* term) {
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

Terminal::Terminal(std::istream& in, std::ostream& out, bool outIsTerminal, const char* term)
    : in_(in), out_(out), clearsScreen_(outIsTerminal && TerminalClears(term)) {}

void Terminal::Flush() {
    errno = 0;
    out_.flush();
    NoteLoss();
}

// Right after the write that failed, errno still holds its reason.
void Terminal::NoteLoss() {
    if (!out_ && !outputLost_) {
        outputLost_ = true;
        outputErrno_ = errno;
    }
}

void Terminal::Line(std::string_view text) {
    errno = 0;
    out_ << text << '\n';
    NoteLoss();
    atLineStart_ = true;
}

void Terminal::Text(std::string_view text) {
    errno = 0;
    out_ << text;
    NoteLoss();
    if (!text.empty()) atLineStart_ = text.back() == '\n';
}

void Terminal::ClearScreen() {
    if (!clearsScreen_) return;
    out_ << "\x1b[H\x1b[2J";
    NoteLoss();
}

void Terminal::FinishLine() {
    if (!atLineStart_) Line();
}

std::optional<std::string> Terminal::ReadLine() {
    DropRestOfLine();
    Flush();
    // Character by character, so that however long the line, no more than its
    // kept part is ever held.
    std::string line;
    std::streambuf& source = *in_.rdbuf();
    bool readAny = false;
    bool cut = false;
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        readAny = true;
        if (c == '\n') break;
        if (line.size() < MostLineCharacters) {
            line.push_back(static_cast<char>(c));
        } else {
            cut = true;
        }
    }
    if (!readAny) {
        in_.setstate(std::ios::eofbit | std::ios::failbit);
        return std::nullopt;
    }
    lastLineCut_ = cut;
    // A line ended by CR LF reads like one ended by LF.
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    // The user's Enter ended the line on the screen.
    atLineStart_ = true;
    return line;
}

std::optional<char> Terminal::ReadAnswer() {
    const std::optional<std::string> line = ReadLine();
    if (!line) return std::nullopt;
    if (line->empty()) return '\0';
    return static_cast<char>(std::toupper(static_cast<unsigned char>(line->front())));
}

std::optional<std::string> Terminal::ReadWord() {
    while (true) {
        while (pendingAt_ < pending_.size() && IsBlank(pending_[pendingAt_])) ++pendingAt_;
        if (pendingAt_ < pending_.size()) break;
        std::optional<std::string> line = ReadLine();
        if (!line) return std::nullopt;
        pending_ = std::move(*line);
    }
    const std::size_t begin = pendingAt_;
    while (pendingAt_ < pending_.size() && !IsBlank(pending_[pendingAt_])) ++pendingAt_;
    return pending_.substr(begin, pendingAt_ - begin);
}

void Terminal::DropRestOfLine() {
    pending_.clear();
    pendingAt_ = 0;
}

}  // namespace azelo::console
