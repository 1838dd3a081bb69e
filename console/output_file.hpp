// The console program's output file: a text file that stays open from run to
// run. It remembers whether a table meant for it was lost (it could not be
// opened, or a write failed), so the program can end with a failure status
// even after it went on.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace azelo::console {

class Terminal;

enum class OpenMode { Emptied, Appended };

// The longest file name the dialogue takes; a longer one is refused, never cut.
inline constexpr std::size_t MostNameCharacters = 255;

// A name as the screen shows it: each control character as '?', so that no
// name can move the cursor or change the terminal.
std::string ShownName(std::string_view name);

class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Name() const { return name_; }
    // Whether an opening, a write or a close has failed since the program started.
    bool LostOutput() const { return lostOutput_; }

    // Opens name for writing, emptied (created when missing) or positioned at its end,
    // without waiting for a FIFO's reader. A name holding a NUL character or longer
    // than MostNameCharacters names no file. The file must not be open already.
    bool Open(const std::string& name, OpenMode mode);
    // Notes that name, which names no file that can be opened, was asked for.
    void NoteFailedOpening(const std::string& name);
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
