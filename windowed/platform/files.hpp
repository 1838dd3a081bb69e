// Small file-system seams shared by the program's commands.
#pragma once

#include <string>
#include <string_view>

namespace azelo::win {

// How a save ended: done, or the step that failed and the system's reason.
struct [[nodiscard]] SaveResult {
    std::string step;    // what could not be done, as "cannot replace it"; may be empty
    std::string reason;  // the system's reason, as "Permission denied"; empty when done
    bool Ok() const { return reason.empty(); }
    // "cannot replace it: Permission denied"
    std::string Text() const { return step.empty() ? reason : step + ": " + reason; }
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
