#include "console/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/terminal.hpp"
#include "text/shown_text.hpp"

namespace azelo::console {
namespace {

void ReportLostOutput(const std::string& name, Terminal& terminal, const char* consequence) {
    terminal.FinishLine();
    terminal.Line("UNABLE TO WRITE TO THE FILE " + ShownName(name));
    terminal.Line(consequence);
}

constexpr const char* kTableIncomplete = "The table in that file is incomplete.";

}  // namespace

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string ShownName(std::string_view name) {
    return WithoutControls(name);
}

void OutputFile::NoteFailedOpening(const std::string& name) {
    name_ = name;
    lostOutput_ = true;
}

bool OutputFile::Open(const std::string& name, OpenMode mode) {
    if (name.find('\0') != std::string::npos || name.size() > MostNameCharacters) {
        NoteFailedOpening(name);
        return false;
    }
    name_ = name;
    const int how = mode == OpenMode::Emptied ? O_TRUNC : O_APPEND;
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | how, 0666);
    if (fd < 0) {
        NoteFailedOpening(name);
        return false;
    }
    // From here on writes wait as a plain file's would, so nothing is lost to EAGAIN.
    const int flags = fcntl(fd, F_GETFL);
    bool usable = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    // Appending needs a file that has an end to go to; pipes and terminals have none
    // and simply take what follows.
    if (usable && mode == OpenMode::Appended)
        usable = lseek(fd, 0, SEEK_END) >= 0 || errno == ESPIPE;
    if (usable) file_ = fdopen(fd, mode == OpenMode::Emptied ? "w" : "a");
    if (file_ == nullptr) {
        close(fd);
        NoteFailedOpening(name);
    }
    return file_ != nullptr;
}

void OutputFile::Write(std::string_view text) {
    if (file_ != nullptr) std::fwrite(text.data(), 1, text.size(), file_);
}

bool OutputFile::Flush() {
    if (file_ == nullptr) return true;
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    if (!flushed) {
        lostOutput_ = true;
        Close();
    }
    return flushed;
}

bool OutputFile::Close() {
    if (file_ == nullptr) return true;
    const bool written = std::ferror(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!(written && closed)) lostOutput_ = true;
    return written && closed;
}

Existence ExistenceOf(const std::string& name) {
    struct stat status {};
    if (name.find('\0') != std::string::npos || stat(name.c_str(), &status) != 0)
        return Existence::Missing;
    return S_ISDIR(status.st_mode) ? Existence::Folder : Existence::Present;
}

void FlushReporting(OutputFile& file, Terminal& terminal) {
    if (!file.Flush()) ReportLostOutput(file.Name(), terminal, kTableIncomplete);
}

void CloseReporting(OutputFile& file, Terminal& terminal) {
    if (!file.Close()) ReportLostOutput(file.Name(), terminal, kTableIncomplete);
}

void FinishReporting(OutputFile& file, Terminal& terminal) {
    // Every table was flushed when its run ended: only the closing line is at stake.
    file.Write(" \n");
    if (!file.Close())
        ReportLostOutput(file.Name(), terminal, "The closing line of that file is missing.");
}

}  // namespace azelo::console
