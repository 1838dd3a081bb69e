// The program's folders, found from the environment the way the XDG base
// directory rules say.
#include "files/paths.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "files/system_calls.hpp"

namespace azelo::files {
namespace {

// An XDG variable when it holds an absolute path, else home + fallback.
std::optional<std::string> XdgFolder(const char* variable, const char* fallback) {
    // A relative value is ignored, and so is an empty one, whose first character is the
    // terminating null.
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/')
        return std::string(value) + "/azelo";
    const std::optional<std::string> home = HomeFolder();
    if (!home) return std::nullopt;
    return *home + "/" + fallback + "/azelo";
}

}  // namespace

std::optional<std::string> HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // getpwuid returns storage that a later call may overwrite, so the folder name is copied into
    // the returned string.
    if (const passwd* entry = getpwuid(getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] != '\0')
        return entry->pw_dir;
    return std::nullopt;
}

std::optional<std::string> SettingsFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::optional<std::string> StateFolder() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

bool MakeFolders(const std::string& path) {
    // Starting at 1 keeps the root slash from being a part of its own: "/a/b" makes "/a", then
    // "/a/b". EEXIST also covers a last part that is a plain file, so true does not prove that
    // path is a folder; WritePrivateProfileValues learns that when it opens it with O_DIRECTORY.
    // Folders already there keep their mode.
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (sys::MkdirAt(AT_FDCWD, part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed) {
    const std::string home = HomeFolder().value_or("/");
    std::filesystem::path path;
    if (typed == "~")
        path = home;
    else if (typed.starts_with("~/"))
        path = std::filesystem::path(home) / typed.substr(2);
    else if (typed.starts_with("/"))
        path = typed;
    else
        path = std::filesystem::path(folder) / typed;

    // Works on the text alone, without following links: "../v/" typed in "/home/u" gives
    // "/home/v". The size check in the loop keeps "/" itself.
    std::string normal = path.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal.empty() ? "." : normal;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // Without this case "/x" would give an empty folder name.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A path that ends in a slash has an empty last part: "/a/" gives "".
std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace azelo::files
