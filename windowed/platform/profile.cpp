// Private profile files, read and written line by line so that a write touches
// nothing but the values it sets.
#include "windowed/platform/profile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "windowed/platform/files.hpp"
#include "windowed/platform/names.hpp"
#include "windowed/platform/text_buffer.hpp"

namespace azelo::win {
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
// or a device never blocks or floods the reader; Unusable when the file
// cannot be read or is larger than kMaxProfileSize.
Read ReadProfile(const std::string& path, std::string& text) {
    text.clear();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Read::Missing : Read::Unusable;
    if (!S_ISREG(status.st_mode)) return Read::Missing;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Unusable;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return Read::Missing;
    }
    if (static_cast<std::size_t>(status.st_size) <= kMaxProfileSize)
        text.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > kMaxProfileSize) {
            close(fd);
            text.clear();
            return Read::Unusable;
        }
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return Read::Text;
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
                    where.valueBegin = begin + equals + 1;
                    where.valueEnd = end;
                    Trim(text, where.valueBegin, where.valueEnd);
                    return where;
                }
            }
        }
        lineStart = line.next;
    }
    return where;
}

// Sets one key in text, in the file's own line-end style.
void SetValue(std::string& text, std::string_view section, std::string_view key,
              std::string_view value) {
    const std::string eol = LineEndOf(text);
    const Location where = Find(text, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value) + eol;
    if (where.keyFound) {
        text.replace(where.valueBegin, where.valueEnd - where.valueBegin, value);
    } else if (where.sectionFound) {
        text.insert(where.sectionEnd, (where.sectionEndHasNewline ? "" : eol) + keyLine);
    } else {
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += eol;
        text += "[" + std::string(section) + "]" + eol + keyLine;
    }
}

// Holds an exclusive lock on a folder while it lives: writers of profiles
// there take turns, so one's read-modify-write never mixes with another's.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            close(fd_);
            fd_ = -1;
            return;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_;
};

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

std::string ProfilePath(std::string_view fileName) {
    if (fileName.find('/') != std::string_view::npos) return std::string(fileName);
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        folder = config;
    else
        folder = ResolveTypedPath(".", "~/.config");
    return folder + "/azelo/" + std::string(fileName);
}

int GetPrivateProfileString(std::string_view section, std::string_view key,
                            std::string_view defaultText, char* buffer, int size,
                            std::string_view fileName) {
    if (buffer == nullptr || size <= 0) return 0;  // nothing to read the file for
    std::string_view result = defaultText;
    std::string text;
    if (ReadProfile(ProfilePath(fileName), text) == Read::Text) {
        const Location where = Find(text, section, key);
        if (where.keyFound)
            result =
                std::string_view(text).substr(where.valueBegin, where.valueEnd - where.valueBegin);
    }
    return CopyToBuffer(result, buffer, size);
}

int WritePrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view value, std::string_view fileName) {
    const ProfileValue one[] = {{key, value}};
    return WritePrivateProfileValues(section, one, fileName);
}

int WritePrivateProfileValues(std::string_view section, std::span<const ProfileValue> values,
                              std::string_view fileName) {
    for (const ProfileValue& v : values)
        if (!Writable(section, v.key, v.value)) return 0;
    const std::string path = ProfilePath(fileName);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (fileName.find('/') == std::string_view::npos) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return 0;
    }
    const FolderLock lock(folder.empty() ? "." : folder);
    if (!lock.Held()) return 0;

    std::string text;
    if (ReadProfile(path, text) == Read::Unusable) return 0;
    for (const ProfileValue& v : values) SetValue(text, section, v.key, v.value);
    if (text.size() > kMaxProfileSize) return 0;  // it could never be read back
    return SaveFile(path, text).Ok() ? 1 : 0;
}

}  // namespace azelo::win
