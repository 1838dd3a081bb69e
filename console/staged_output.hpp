// The table of --output: written as it is made to an unnamed staging file,
// then saved whole through files::SaveFile, so the named file gets all of it
// or keeps what it had. Staging on disk rather than in memory keeps a table of
// any length within the program's usual memory.
#pragma once

#include <string>

namespace azelo::console {

class StagedOutput {
  public:
    StagedOutput() = default;
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;
    ~StagedOutput();

    // Opens the staging file in $TMPDIR, else in /tmp; empty when done, else the
    // reason, as "No space left on device".
    std::string Open();
    // The staging file's descriptor for the rows, -1 before Open.
    int Fd() const { return fd_; }
    // Saves everything written to the staging file as path. Empty when done,
    // else what failed and why, as "cannot replace it: Permission denied".
    std::string SaveAs(const std::string& path);

  private:
    int fd_ = -1;
};

}  // namespace azelo::console
