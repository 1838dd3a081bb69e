#include "console/output_file.hpp"

#include "console/terminal.hpp"

namespace azelo::console {
namespace {

void ReportLostOutput(const std::string& name, Terminal& terminal) {
    terminal.FinishLine();
    terminal.Line("UNABLE TO WRITE TO THE FILE " + name);
    terminal.Line("The table in that file is incomplete.");
}

}  // namespace

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool OutputFile::Open(const std::string& name, OpenMode mode) {
    file_ = std::fopen(name.c_str(), mode == OpenMode::Emptied ? "w" : "a");
    name_ = name;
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

bool CanBeRead(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "r");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

void FlushReporting(OutputFile& file, Terminal& terminal) {
    const std::string name = file.Name();
    if (!file.Flush()) ReportLostOutput(name, terminal);
}

void CloseReporting(OutputFile& file, Terminal& terminal) {
    if (!file.Close()) ReportLostOutput(file.Name(), terminal);
}

}  // namespace azelo::console
