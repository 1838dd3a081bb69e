// Private profile files, read and written line by line so that a write touches
// nothing but the one value it sets.
#include "windowed/platform/profile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "windowed/platform/files.hpp"
#include "windowed/platform/names.hpp"

namespace azelo::win {
namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr auto SameName = SameNameIgnoringCase;

// [begin, end) of text without blanks at either end.
void Trim(const std::string& text, std::size_t& begin, std::size_t& end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
}

// The whole file; an empty text when it does not exist; nullopt when it exists
// but cannot be read.
std::optional<std::string> ReadProfile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        if (errno == ENOENT) return std::string();
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// Where a key stands in a profile text.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    std::size_t valueBegin = 0, valueEnd = 0;  // the value, without blanks around it
    std::size_t sectionEnd = 0;                // just after the section's line or its last key line
    bool sectionEndHasNewline = true;
};

// The first section of that name and the first key of that name in it.
Location Find(const std::string& text, std::string_view section, std::string_view key) {
    Location where;
    bool inSection = false;
    for (std::size_t lineStart = 0; lineStart < text.size();) {
        std::size_t newline = text.find('\n', lineStart);
        const bool hasNewline = newline != npos;
        if (!hasNewline) newline = text.size();
        const std::size_t next = hasNewline ? newline + 1 : newline;
        std::size_t begin = lineStart, end = newline;
        if (end > begin && text[end - 1] == '\r') --end;
        Trim(text, begin, end);

        if (begin < end && text[begin] == '[') {
            if (inSection) return where;
            std::size_t nameEnd = text.find(']', begin);
            if (nameEnd == npos || nameEnd > end) nameEnd = end;
            std::size_t nameBegin = begin + 1;
            Trim(text, nameBegin, nameEnd);
            if (SameName(std::string_view(text).substr(nameBegin, nameEnd - nameBegin), section)) {
                inSection = true;
                where.sectionFound = true;
                where.sectionEnd = next;
                where.sectionEndHasNewline = hasNewline;
            }
        } else if (inSection && begin < end && text[begin] != ';') {
            // A new key goes after the last key, before blank lines and
            // comments that may belong to the next section.
            where.sectionEnd = next;
            where.sectionEndHasNewline = hasNewline;
            const std::size_t equals = text.find('=', begin);
            if (equals < end) {
                std::size_t keyBegin = begin, keyEnd = equals;
                Trim(text, keyBegin, keyEnd);
                if (SameName(std::string_view(text).substr(keyBegin, keyEnd - keyBegin), key)) {
                    where.keyFound = true;
                    where.valueBegin = equals + 1;
                    where.valueEnd = end;
                    Trim(text, where.valueBegin, where.valueEnd);
                    return where;
                }
            }
        }
        lineStart = next;
    }
    return where;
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
    if (buffer == nullptr || size <= 0) return 0;
    std::string_view result = defaultText;
    const std::optional<std::string> text = ReadProfile(ProfilePath(fileName));
    Location where;
    if (text) where = Find(*text, section, key);
    if (where.keyFound)
        result =
            std::string_view(*text).substr(where.valueBegin, where.valueEnd - where.valueBegin);
    const std::size_t count = std::min(result.size(), static_cast<std::size_t>(size - 1));
    if (count > 0) std::memcpy(buffer, result.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int WritePrivateProfileString(std::string_view section, std::string_view key,
                              std::string_view value, std::string_view fileName) {
    if (!Writable(section, key, value)) return 0;
    const std::string path = ProfilePath(fileName);
    std::optional<std::string> text = ReadProfile(path);
    if (!text) return 0;

    // New lines end the way the file's first line does.
    const std::size_t firstNewline = text->find('\n');
    const std::string eol =
        firstNewline != npos && firstNewline > 0 && (*text)[firstNewline - 1] == '\r' ? "\r\n"
                                                                                      : "\n";
    const Location where = Find(*text, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value) + eol;
    if (where.keyFound) {
        text->replace(where.valueBegin, where.valueEnd - where.valueBegin, value);
    } else if (where.sectionFound) {
        text->insert(where.sectionEnd, (where.sectionEndHasNewline ? "" : eol) + keyLine);
    } else {
        if (!text->empty() && text->back() != '\n') *text += eol;
        *text += "[" + std::string(section) + "]" + eol + keyLine;
    }

    if (fileName.find('/') == std::string_view::npos) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (error) return 0;
    }
    return WriteFileAtomically(path, *text).empty() ? 1 : 0;
}

}  // namespace azelo::win
