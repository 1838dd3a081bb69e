#include "console/terminal.hpp"

#include <cctype>

namespace azelo::console {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

Terminal::Terminal(std::istream& in, std::ostream& out, bool clearsScreen)
    : in_(in), out_(out), clearsScreen_(clearsScreen) {}

void Terminal::Line(std::string_view text) {
    out_ << text << '\n';
    atLineStart_ = true;
}

void Terminal::Text(std::string_view text) {
    out_ << text;
    if (!text.empty()) atLineStart_ = text.back() == '\n';
}

void Terminal::ClearScreen() {
    if (clearsScreen_) out_ << "\x1b[H\x1b[2J";
}

void Terminal::FinishLine() {
    if (!atLineStart_) Line();
}

std::optional<std::string> Terminal::ReadLine() {
    DropRestOfLine();
    out_.flush();
    std::string line;
    if (!std::getline(in_, line)) return std::nullopt;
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
