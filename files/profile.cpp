// Private profile files, read and written line by line so that a write touches
// nothing but the values it sets.
#include "files/profile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_lock.hpp"
#include "files/paths.hpp"
#include "files/save_file.hpp"
#include "files/system_calls.hpp"
#include "text/names.hpp"
#include "text/text_buffer.hpp"

namespace azelo::files {
namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// [begin, end) of text without blanks at either end.
void Trim(const std::string& text, std::size_t& begin, std::size_t& end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
}

// What reading a profile file gave.
enum class Read { Text, Missing, Unusable };

// The whole file into text. Anything but a regular file is missing, so a pipe
// or a device never blocks or floods the reader; Unusable, with errno, when the
// file cannot be read or is larger than kMaxProfileSize (EFBIG). A save that
// writes the file in place holds it locked (a replaced file never is), so the
// read waits for that, at most wait, and then reads what is there.
Read ReadProfile(const std::string& path, std::string& text, std::chrono::milliseconds wait) {
    text.clear();
    struct stat status {};
    if (sys::FstatAt(AT_FDCWD, path.c_str(), &status, 0) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Read::Missing : Read::Unusable;
    if (!S_ISREG(status.st_mode)) return Read::Missing;
    const int fd =
        sys::OpenAt(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Unusable;
    if (sys::Fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        sys::Close(fd);
        return Read::Missing;
    }
    LockWithin(fd, LOCK_SH, wait);
    if (static_cast<std::size_t>(status.st_size) <= kMaxProfileSize)
        text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    Read result = Read::Text;
    for (;;) {
        const ssize_t got = sys::Pread(fd, chunk, sizeof chunk, static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got > 0 && text.size() + static_cast<std::size_t>(got) > kMaxProfileSize) errno = EFBIG;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxProfileSize) {
            result = Read::Unusable;
            break;
        }
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    const int error = errno;
    sys::Close(fd);
    errno = error;
    if (result != Read::Text) text.clear();
    return result;
}

// One line of a text: [begin, end) without its line end, which is LF, CR LF
// or a lone CR; the next line starts at next.
struct Line {
    std::size_t begin, end, next;
    bool ended;
};

Line LineAt(const std::string& text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    if (end == text.size()) return {start, end, end, false};
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    return {start, end, next, true};
}

// The line end the file already uses, for the lines a write adds.
std::string LineEndOf(const std::string& text) {
    const Line first = LineAt(text, 0);
    return first.ended ? text.substr(first.end, first.next - first.end) : "\n";
}

// Where a key stands in a profile text.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0, valueEnd = 0;  // the value, without blanks around it
    std::size_t afterEquals = 0, lineEnd = 0;  // all of the line after its '='
    std::size_t sectionEnd = 0;                // just after the section's line or its last key line
    bool sectionEndHasNewline = true;
};

// The first section of that name and the first key of that name in it. Every
// search stays within its line, so the scan is linear in the text's size.
Location Find(const std::string& text, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    const std::string_view all(text);
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        const Line line = LineAt(text, lineStart);
        std::size_t begin = line.begin, end = line.end;
        Trim(text, begin, end);
        const std::string_view content = all.substr(begin, end - begin);

        if (!content.empty() && content.front() == '[') {
            if (inSection) return where;
            std::size_t nameEnd = content.find(']');
            nameEnd = nameEnd == npos ? end : begin + nameEnd;
            std::size_t nameBegin = begin + 1;
            Trim(text, nameBegin, nameEnd);
            if (SameNameIgnoringCase(all.substr(nameBegin, nameEnd - nameBegin), section)) {
                inSection = true;
                where.sectionFound = true;
                where.sectionEnd = line.next;
                where.sectionEndHasNewline = line.ended;
            }
        } else if (inSection && !content.empty() && content.front() != ';') {
            // A new key goes after the last key, before blank lines and
            // comments that may belong to the next section.
            where.sectionEnd = line.next;
            where.sectionEndHasNewline = line.ended;
            const std::size_t equals = content.find('=');
            if (equals != npos) {
                std::size_t keyBegin = begin, keyEnd = begin + equals;
                Trim(text, keyBegin, keyEnd);
                if (SameNameIgnoringCase(all.substr(keyBegin, keyEnd - keyBegin), key)) {
                    where.keyFound = true;
                    where.valueBegin = where.afterEquals = begin + equals + 1;
                    where.valueEnd = end;
                    where.lineEnd = line.end;
                    Trim(text, where.valueBegin, where.valueEnd);
                    return where;
                }
            }
        }
        lineStart = line.next;
    }
    return where;
}

// GCC 12 at -O3 warns falsely of overlapping copies in std::string's inlined
// code here (its bug 105329); the copies are between distinct strings.
#if defined(__GNUC__) && !defined(__clang__)  // GCC's -Wrestrict; clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Sets one key in text, in the file's own line-end style. Whatever stood after
// the key's '=' goes, blanks included, so saving a value again and again gives
// the same line every time.
void SetValue(std::string& text, std::string_view section, std::string_view key,
              std::string_view value) {
    const std::string eol = LineEndOf(text);
    const Location where = Find(text, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value) + eol;
    if (where.keyFound) {
        text.replace(where.afterEquals, where.lineEnd - where.afterEquals, value);
    } else if (where.sectionFound) {
        text.insert(where.sectionEnd, (where.sectionEndHasNewline ? "" : eol) + keyLine);
    } else {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += eol;
        text += "[" + std::string(section) + "]" + eol + keyLine;
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
// Holds the save lock of one profile while it lives, so that one save's
// read-modify-write never mixes with another's. The lock is a file of its own
// beside the profile, mode 0600 and never opened through a link, so no other
// user can open it and hold a save up; a save that cannot have it within its
// wait gives up. Loads never take it: a replaced file is whole to any read,
// and one written in place is locked itself while it is written.
class ProfileLock {
  public:
    SaveResult Take(int folder, const std::string& lockPath, std::chrono::milliseconds wait) {
        const std::string name = BaseNameOf(lockPath);
        fd_ = sys::OpenAt(folder, name.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        struct stat status {};
        if (fd_ < 0) {
            const int error = errno;
            if (sys::FstatAt(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISLNK(status.st_mode)) return Refused(lockPath + " is a link");
                if (status.st_uid != geteuid())
                    return Refused(lockPath + " belongs to another user");
            }
            return Refused(std::strerror(error));
        }
        if (sys::Fstat(fd_, &status) != 0) return Refused(std::strerror(errno));
        if (!S_ISREG(status.st_mode)) return Refused(lockPath + " is not a regular file");
        if (status.st_uid != geteuid()) return Refused(lockPath + " belongs to another user");
        if ((status.st_mode & 077) != 0 && sys::Fchmod(fd_, 0600) != 0)
            return Refused(std::strerror(errno));
        if (!LockWithin(fd_, LOCK_EX, wait))
            return Refused(errno == EWOULDBLOCK ? "another save holds the lock"
                                                : std::strerror(errno));
        return SaveResult::Done();
    }
    ProfileLock() = default;
    ~ProfileLock() {
        if (fd_ >= 0) sys::Close(fd_);
    }
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

  private:
    static SaveResult Refused(std::string reason) {
        return SaveResult::Failed("cannot lock it", std::move(reason));
    }
    int fd_ = -1;
};

// The settings folder is trusted, as ssh trusts ~/.ssh, only when nobody but
// the user could have put anything in it: another user's links there would
// turn the save against the user.
SaveResult CheckOwnFolder(int folder, const std::string& folderPath) {
    struct stat status {};
    if (sys::Fstat(folder, &status) != 0)
        return SaveResult::Failed("cannot open its folder", std::strerror(errno));
    if (status.st_uid != geteuid())
        return SaveResult::Failed("cannot use its folder", folderPath + " belongs to another user");
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return SaveResult::Failed("cannot use its folder",
                                  folderPath + " is writable by group or others");
    return SaveResult::Done();
}

// Names and values that would read back as something else are refused.
bool Writable(std::string_view section, std::string_view key, std::string_view value) {
    auto has = [](std::string_view text, std::string_view chars) {
        return text.find_first_of(chars) != std::string_view::npos;
    };
    auto blankEnds = [](std::string_view text) {
        return text.empty() || IsBlank(text.front()) || IsBlank(text.back());
    };
    return !blankEnds(section) && !has(section, "]\r\n") && !blankEnds(key) && !has(key, "=\r\n") &&
           key.front() != '[' && key.front() != ';' && !has(value, "\r\n");
}

}  // namespace

std::optional<std::string> ProfilePath(std::string_view fileName) {
    if (fileName.find('/') != std::string_view::npos) return std::string(fileName);
    const std::optional<std::string> folder = SettingsFolder();
    if (!folder) return std::nullopt;
    return *folder + "/" + std::string(fileName);
}

ProfileText ProfileText::Load(std::string_view fileName, std::chrono::milliseconds wait) {
    ProfileText loaded;
    const std::optional<std::string> path = ProfilePath(fileName);
    if (path) ReadProfile(*path, loaded.text_, wait);
    return loaded;
}

std::optional<std::string_view> ProfileText::Value(std::string_view section,
                                                   std::string_view key) const {
    const Location where = Find(text_, section, key);
    if (!where.keyFound) return std::nullopt;
    return std::string_view(text_).substr(where.valueBegin, where.valueEnd - where.valueBegin);
}

int ProfileText::Get(std::string_view section, std::string_view key, std::string_view defaultText,
                     char* buffer, int size) const {
    return CopyToBuffer(Value(section, key).value_or(defaultText), buffer, size);
}

int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultText, char* buffer, int size,
                            std::string_view fileName) {
    if (buffer == nullptr || size <= 0) return 0;  // nothing to read the file for
    return ProfileText::Load(fileName).Get(section, key, defaultText, buffer, size);
}

int WritePrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view value, std::string_view fileName) {
    const ProfileValue one[] = {{key, value}};
    return WritePrivateProfileValues(section, one, fileName).Ok() ? 1 : 0;
}

SaveResult WritePrivateProfileValues(std::string_view section, std::span<const ProfileValue> values,
                                     std::string_view fileName, std::chrono::milliseconds wait) {
    for (const ProfileValue& v : values)
        if (!Writable(section, v.key, v.value))
            return SaveResult::Failed("cannot write it", "a name or value would not read back");
    const std::optional<std::string> path = ProfilePath(fileName);
    if (!path) return SaveResult::Failed("cannot keep settings", "no home folder is known");
    const std::string folderPath = FolderOf(*path);
    const bool settingsFolder = fileName.find('/') == std::string_view::npos;
    if (settingsFolder && !MakeFolders(folderPath))
        return SaveResult::Failed("cannot create its folder", std::strerror(errno));
    const int folder = sys::OpenAt(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return SaveResult::Failed("cannot open its folder", std::strerror(errno));
    SaveResult result = settingsFolder ? CheckOwnFolder(folder, folderPath) : SaveResult::Done();
    {
        ProfileLock lock;
        const std::string lockPath = folderPath + "/." + BaseNameOf(*path) + ".lock";
        if (result.Ok()) result = lock.Take(folder, lockPath, wait);
        std::string text;
        if (result.Ok() && ReadProfile(*path, text, wait) == Read::Unusable)
            result = SaveResult::Failed("cannot read it", std::strerror(errno));
        if (result.Ok()) {
            for (const ProfileValue& v : values) SetValue(text, section, v.key, v.value);
            if (text.size() > kMaxProfileSize)  // it could never be read back
                result = SaveResult::Failed("cannot write it", std::strerror(EFBIG));
            else
                result = SaveFile(*path, text, SaveTo::RegularFile);
        }
    }
    sys::Close(folder);
    return result;
}

}  // namespace azelo::files
