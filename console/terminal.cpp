#include "console/terminal.hpp"

#include <histedit.h>
#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "text/shown_text.hpp"

namespace azelo::console {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

const char* NoPrompt(EditLine*) {
    return "";
}

// libedit decodes the typed bytes by LC_CTYPE, which the program otherwise
// leaves at "C": there every byte above 127 would be dropped. For the editor's
// time, the user's character set; plain ASCII is taken as UTF-8, which is what
// terminals send.
class TypedCharacters {
  public:
    TypedCharacters() : saved_(std::setlocale(LC_CTYPE, nullptr)) {
        if (std::setlocale(LC_CTYPE, "") == nullptr ||
            std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
            std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~TypedCharacters() { std::setlocale(LC_CTYPE, saved_.c_str()); }
    TypedCharacters(const TypedCharacters&) = delete;
    TypedCharacters& operator=(const TypedCharacters&) = delete;

  private:
    std::string saved_;
};

// libedit's output on its way to standard output. libedit takes the cursor's
// column for its column 0; behind an open prompt a carriage return of its own
// (it moves to column 0 with a plain one) would go back over the prompt and an
// edit would overwrite it, so there each one also steps over the prompt.
struct EditorOutput {
    std::string cursorRight;        // the terminal's move one column right
    std::size_t promptColumns = 0;  // the open prompt's width
};

ssize_t WriteEditorOutput(void* cookie, const char* data, std::size_t size) {
    const EditorOutput& output = *static_cast<const EditorOutput*>(cookie);
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += data[i];
        if (data[i] == '\r')
            for (std::size_t column = 0; column < output.promptColumns; ++column)
                bytes += output.cursorRight;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return -1;
        done += static_cast<std::size_t>(written);
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

// libedit on standard input and output. It gets an empty prompt: the program
// has written its prompt itself, so that libedit writes only what an echoing
// terminal would, the typed characters and the line end, until the user edits.
class LineEditor {
  public:
    // Null when libedit cannot take the terminal.
    static std::unique_ptr<LineEditor> Open() {
        std::unique_ptr<LineEditor> editor(new LineEditor);
        editor->output_ =
            fopencookie(&editor->state_, "w", {nullptr, WriteEditorOutput, nullptr, nullptr});
        if (editor->output_ == nullptr) return nullptr;
        const TypedCharacters characters;
        editor->editLine_ = el_init_fd("Azelo", stdin, editor->output_, stderr, STDIN_FILENO,
                                       STDOUT_FILENO, STDERR_FILENO);
        if (editor->editLine_ == nullptr) return nullptr;
        editor->SetUp();
        return editor;
    }
    ~LineEditor() {
        if (editLine_ != nullptr) el_end(editLine_);
        if (output_ != nullptr) std::fclose(output_);
        history_end(history_);
    }
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // One typed line without its line end, whole (the caller cuts it); nullopt at
    // the end of input. openColumns: how many columns the program's prompt left
    // before the cursor on its line.
    std::optional<std::string> ReadLine(std::size_t openColumns) {
        const TypedCharacters characters;
        const bool behindPrompt = openColumns > 0 && !state_.cursorRight.empty();
        if (behindPrompt) {
            state_.promptColumns = openColumns;
            // Only relative moves: no jump to an absolute column.
            el_set(editLine_, EL_SETTC, "ch", "", nullptr);
        }
        int count = 0;
        const char* typed = el_gets(editLine_, &count);
        // Stopped (Ctrl+Z) and continued, libedit gives up its read: read again,
        // as a plain read of the terminal would simply go on.
        while (typed == nullptr && count < 0 && errno == EINTR) typed = el_gets(editLine_, &count);
        if (behindPrompt) {
            state_.promptColumns = 0;
            el_set(editLine_, EL_SETTC, "ch", toColumn_.c_str(), nullptr);
        }
        if (typed == nullptr || count <= 0) return std::nullopt;
        std::string line(typed, static_cast<std::size_t>(count));
        if (line.back() == '\n') line.pop_back();
        if (!line.empty()) {
            HistEvent event;
            history(history_, &event, H_ENTER, line.c_str());
        }
        return line;
    }

  private:
    LineEditor() : history_(history_init()) {}
    void SetUp() {
        HistEvent event;
        history(history_, &event, H_SETSIZE, 100);
        history(history_, &event, H_SETUNIQUE, 1);
        el_set(editLine_, EL_EDITOR, "emacs");
        // Ctrl+C and the like while a line is edited give the terminal back first.
        el_set(editLine_, EL_SIGNAL, 1);
        el_set(editLine_, EL_HIST, history, history_);
        el_set(editLine_, EL_PROMPT, NoPrompt);
        toColumn_ = Capability("ch");
        state_.cursorRight = Capability("nd");
    }
    // A terminal capability as libedit holds it. Written by hand below, so
    // without the padding delays ("$<2>") that only tputs would honour and
    // that no terminal of today needs.
    std::string Capability(const char* name) {
        char* value = nullptr;
        if (el_get(editLine_, EL_GETTC, name, &value) != 0 || value == nullptr) return {};
        std::string capability = value;
        for (std::size_t at = capability.find("$<"); at != std::string::npos;
             at = capability.find("$<", at)) {
            const std::size_t end = capability.find('>', at);
            if (end == std::string::npos) break;
            capability.erase(at, end + 1 - at);
        }
        return capability;
    }

    EditorOutput state_;
    std::FILE* output_ = nullptr;
    EditLine* editLine_ = nullptr;
    History* history_;
    std::string toColumn_;  // the terminal's own, as libedit found it
};

bool TerminalClears(const char* term) {
    return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

Terminal::Terminal(std::istream& in, std::ostream& out, bool outIsTerminal, const char* term)
    : in_(in), out_(out), clearsScreen_(outIsTerminal && TerminalClears(term)) {
    // Only the real keyboard and screen: libedit reads and writes the standard
    // streams' descriptors itself, and the terminal's echo must not land in a
    // redirected output.
    if (&in == &std::cin && &out == &std::cout && isatty(STDIN_FILENO) == 1 &&
        isatty(STDOUT_FILENO) == 1)
        editor_ = LineEditor::Open();
}

Terminal::~Terminal() = default;

// Keeps count of the columns on the screen's current line: printed characters,
// not control characters or the continuation bytes of UTF-8.
void Terminal::NoteWritten(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r') {
            openColumns_ = 0;
        } else if (!IsControl(byte) && (byte & 0xc0) != 0x80) {
            ++openColumns_;
        }
    }
}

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
    openColumns_ = 0;
}

void Terminal::Text(std::string_view text) {
    errno = 0;
    out_ << text;
    NoteLoss();
    if (!text.empty()) atLineStart_ = text.back() == '\n';
    NoteWritten(text);
}

void Terminal::ClearScreen() {
    if (!clearsScreen_) return;
    out_ << "\x1b[H\x1b[2J";
    NoteLoss();
    openColumns_ = 0;
}

void Terminal::FinishLine() {
    if (!atLineStart_) Line();
}

std::optional<std::string> Terminal::ReadLine() {
    DropRestOfLine();
    Flush();
    if (editor_) {
        std::optional<std::string> line = editor_->ReadLine(openColumns_);
        if (!line) {
            in_.setstate(std::ios::eofbit | std::ios::failbit);
            return std::nullopt;
        }
        lastLineCut_ = line->size() > MostLineCharacters;
        if (lastLineCut_) line->resize(MostLineCharacters);
        atLineStart_ = true;
        openColumns_ = 0;
        return line;
    }
    // Character by character, so that however long the line, no more than its
    // kept part is ever held.
    std::string line;
    std::streambuf& source = *in_.rdbuf();
    bool readAny = false;
    bool cut = false;
    // One character more than is kept, so that the CR of a CR LF line end is
    // not counted as the line's own.
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        readAny = true;
        if (c == '\n') break;
        if (line.size() <= MostLineCharacters) {
            line.push_back(static_cast<char>(c));
        } else {
            cut = true;
        }
    }
    if (!readAny) {
        in_.setstate(std::ios::eofbit | std::ios::failbit);
        return std::nullopt;
    }
    // A line ended by CR LF reads like one ended by LF.
    if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > MostLineCharacters) {
        line.resize(MostLineCharacters);
        cut = true;
    }
    lastLineCut_ = cut;
    // The user's Enter ended the line on the screen.
    atLineStart_ = true;
    openColumns_ = 0;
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
