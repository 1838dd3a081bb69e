// Small file-system seams shared by the program's commands.
#pragma once

#include <string>
#include <string_view>

namespace azelo::win {

// Replaces (or creates) path with content: written to a temporary file in the
// same folder, flushed and renamed over it, so a failure never leaves a
// half-written file or destroys the old one. Empty on success, else the reason.
std::string WriteFileAtomically(const std::string& path, std::string_view content);

// A name typed into the file-save dialog, resolved against the folder it shows:
// "~" and "~/..." are the home folder, a relative name lies in folder.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

}  // namespace azelo::win
