// Small file-system seams shared by the program's commands.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace azelo::win {

// How a save ended: done, or the step that failed and the system's reason.
class [[nodiscard]] SaveResult {
  public:
    static SaveResult Done() { return SaveResult(); }
    // step: what could not be done, as "cannot replace it"; reason: the
    // system's reason, as "Permission denied".
    static SaveResult Failed(std::string step, std::string reason) {
        SaveResult result;
        result.failed_ = true;
        result.step_ = std::move(step);
        result.reason_ = std::move(reason);
        return result;
    }

    bool Ok() const { return !failed_; }
    const std::string& Step() const { return step_; }
    const std::string& Reason() const { return reason_; }
    // "cannot replace it: Permission denied"; empty when done.
    std::string Text() const { return failed_ ? step_ + ": " + reason_ : ""; }

  private:
    SaveResult() = default;
    bool failed_ = false;
    std::string step_, reason_;
};

// Saves content as path, changing the file's content and nothing else. A link
// is followed to the file it names (a dangling one creates it). A file that a
// new one can stand in for exactly (one link, owner, group, mode, ACLs and
// extended attributes kept, folder writable) is replaced by rename of a
// complete, flushed file; any other is overwritten in place, its old bytes put
// back if that fails. A file the user may not write is refused as a plain
// write would refuse it. Devices and pipes are written in place.
SaveResult SaveFile(const std::string& path, std::string_view content);

// The short hidden name in path's folder that a save of path gives its new
// file between writing it and renaming it into place; a later save of path
// removes what a killed one left there.
std::string TemporaryNameFor(const std::string& path);

// A name typed into the file-save dialog, resolved against the folder it shows:
// "~" and "~/..." are the home folder, a relative name lies in folder.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

}  // namespace azelo::win
