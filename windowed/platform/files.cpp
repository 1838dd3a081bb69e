// Atomic file replacement and the file-save dialog's name resolution.
#include "windowed/platform/files.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace azelo::win {
namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

// Folder part of path, "." when it names none.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Permission bits a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Renaming a new file over a device or a pipe would destroy the device itself,
// so those are written in place. Without O_NONBLOCK on opening, a pipe that
// nobody reads would hang the program.
std::string WriteInPlace(const std::string& path, std::string_view content) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    if (const int flags = fcntl(fd, F_GETFL); flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!WriteAll(fd, content)) {
        const int error = errno;
        close(fd);
        return std::strerror(error);
    }
    if (close(fd) != 0) return std::strerror(errno);
    return "";
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::string_view content) {
    if (path.empty()) return "no file name given";

    // Replace what a symbolic link points to, not the link itself.
    std::string target = path;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        std::error_code error;
        const auto resolved = std::filesystem::canonical(path, error);
        if (!error) target = resolved.string();
    }
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (exists && !S_ISREG(status.st_mode)) return WriteInPlace(target, content);
    const mode_t mode = exists ? (status.st_mode & 07777) : NewFileMode();

    std::string tempName = FolderOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
    std::vector<char> nameBuffer(tempName.begin(), tempName.end());
    nameBuffer.push_back('\0');
    const int fd = mkstemp(nameBuffer.data());
    if (fd < 0) return std::strerror(errno);
    tempName = nameBuffer.data();

    auto fail = [&](int error, bool open) {
        if (open) close(fd);
        unlink(tempName.c_str());
        return std::string(std::strerror(error));
    };
    if (fchmod(fd, mode) != 0) return fail(errno, true);
    if (!WriteAll(fd, content)) return fail(errno, true);
    if (fsync(fd) != 0) return fail(errno, true);
    if (close(fd) != 0) return fail(errno, false);
    if (rename(tempName.c_str(), target.c_str()) != 0) return fail(errno, false);

    // Make the rename itself durable; the new file is in place whatever this gives.
    if (const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return "";
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed) {
    std::filesystem::path path;
    if (typed == "~")
        path = HomeFolder();
    else if (typed.starts_with("~/"))
        path = std::filesystem::path(HomeFolder()) / typed.substr(2);
    else if (typed.starts_with("/"))
        path = typed;
    else
        path = std::filesystem::path(folder) / typed;

    std::string normal = path.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal.empty() ? "." : normal;
}

}  // namespace azelo::win
