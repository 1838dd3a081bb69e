// The console program's output file: a text file that stays open from run to
// run. It remembers whether anything written to it was lost, so the program can
// end with a failure status even after it went on.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace azelo::console {

class Terminal;

enum class OpenMode { Emptied, Appended };

class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Name() const { return name_; }
    // Whether a write or a close has failed since the program started.
    bool LostOutput() const { return lostOutput_; }

    // Opens name for writing, emptied (created when missing) or positioned at its end,
    // without waiting for a FIFO's reader. A name holding a NUL character names no
    // file. The file must not be open already.
    bool Open(const std::string& name, OpenMode mode);
    // Buffered; a failure shows at the next Flush or Close.
    void Write(std::string_view text);
    // Pushes everything written so far into the file; false when any of it was lost.
    // A failed file is closed, so it no longer counts as open.
    bool Flush();
    // Closes the file; false when any of its output was lost.
    bool Close();

  private:
    std::FILE* file_ = nullptr;
    std::string name_;
    bool lostOutput_ = false;
};

// What stands at a name, found without opening it, so that a FIFO or device
// never blocks and a file nobody may read still counts as there.
enum class Existence { Missing, Folder, Present };
Existence ExistenceOf(const std::string& name);

// Flush or Close, telling the user on the screen when output was lost.
void FlushReporting(OutputFile& file, Terminal& terminal);
void CloseReporting(OutputFile& file, Terminal& terminal);
// Writes the closing line and closes the file; a failure then costs only that line.
void FinishReporting(OutputFile& file, Terminal& terminal);

}  // namespace azelo::console
