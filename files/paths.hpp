// Where the program's files live: the home folder, the settings and state
// folders, and names as typed into the file-save dialog.
#pragma once

#include <optional>
#include <string>

namespace azelo::files {

// $HOME when set, else the user's passwd entry; none when neither is known.
std::optional<std::string> HomeFolder();

// $XDG_CONFIG_HOME/azelo when absolute, else ~/.config/azelo; none without a home.
std::optional<std::string> SettingsFolder();
// $XDG_STATE_HOME/azelo when absolute, else ~/.local/state/azelo; none without a home.
std::optional<std::string> StateFolder();

// Creates the folder path and every missing folder above it, private to the
// user (0700); false, with errno, when one cannot be made.
bool MakeFolders(const std::string& path);

// A name typed into the file-save dialog, resolved against the folder it shows:
// "~" and "~/..." are the home folder ("/" when none is known), a relative
// name lies in folder.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

// Folder part of path, "." when it names none; the last part of path.
std::string FolderOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

}  // namespace azelo::files
