// Zone files read by hand: date-tz reads only the zones of its own folder by
// name, never a file elsewhere (a copy at /etc/localtime, a path in TZ), and
// passes over the rule that closes each file.
#include "precise/detail/zone_rules.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace azelo::precise {
namespace {

// Turns a compiled time-zone file (TZif) into rules and finds the stretch of constant offset
// around a moment. ReadZoneFileBytes loads the file, ReadZoneRules checks and decodes it, and
// SpanAt searches the result. The decoder rejects bad type indices and unordered changes, and
// SpanAt relies on that, indexing without checks of its own. Past the last listed change the
// closing rule, if there is one, takes over.
constexpr std::size_t kMostFileBytes = 1 << 20;
constexpr std::size_t kHeaderBytes = 44;
// RFC 8536's bounds of an offset, seconds.
constexpr std::int64_t kLeastOffset = -89999, kMostOffset = 93599;

// The caller must have checked that at + size lies within bytes. The unsigned char cast keeps
// bytes above 127 from sign-extending into the higher bits.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::int64_t Signed(std::string_view bytes, std::size_t at, std::size_t size) {
    const std::uint64_t value = BigEndian(bytes, at, size);
    if (size == 8) return static_cast<std::int64_t>(value);
    // Narrowing to 32 bits first makes the top bit the sign: FF FF F1 F0 becomes -3600, not
    // 4294963696.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

struct Counts {
    std::size_t isUt, isStd, leap, time, type, chars;
};

std::optional<Counts> HeaderAt(std::string_view bytes, std::size_t at) {
    if (bytes.size() < at + kHeaderBytes || bytes.compare(at, 4, "TZif") != 0) return std::nullopt;
    // Six four-byte counts fill header bytes 20 to 43, in the order of the fields of Counts.
    auto count = [&](int i) {
        return static_cast<std::size_t>(BigEndian(bytes, at + 20 + 4 * i, 4));
    };
    return Counts{count(0), count(1), count(2), count(3), count(4), count(5)};
}

// The data block's length for times of `timeSize` bytes.
std::size_t BlockBytes(const Counts& c, std::size_t timeSize) {
    // Each change takes a time and a one-byte type index; each type takes six bytes: offset 4,
    // daylight flag 1, abbreviation index 1.
    return c.time * timeSize + c.time + c.type * 6 + c.chars + c.leap * (timeSize + 4) + c.isStd +
           c.isUt;
}

}  // namespace

ZoneSpan SpanAt(const ZoneRules& rules, std::int64_t posixSeconds) {
    const std::vector<std::int64_t>& changes = rules.changes;
    if (changes.empty() || posixSeconds >= changes.back()) {
        if (rules.closingRule) {
            ZoneSpan span = RuleSpanAt(*rules.closingRule, posixSeconds);
            // The rule's own span may begin before the last listed change, where the list still
            // decides.
            if (!changes.empty()) span.begin = std::max(span.begin, changes.back());
            return span;
        }
        if (changes.empty()) return {kNoBegin, kNoEnd, rules.types.front()};
    }
    // upper_bound puts a change's own second in the new span: with changes 100 and 200, both 100
    // and 150 fall in 100..200, while 99 precedes the list and gets the first type.
    const auto next = std::upper_bound(changes.begin(), changes.end(), posixSeconds);
    if (next == changes.begin()) return {kNoBegin, changes.front(), rules.types.front()};
    const std::size_t i = static_cast<std::size_t>(next - changes.begin()) - 1;
    return {changes[i], next == changes.end() ? kNoEnd : *next, rules.types[rules.typeAfter[i]]};
}

Result<ZoneRules> ReadZoneRules(std::string_view bytes) {
    const Result<ZoneRules> kNoZoneFile{Status::UnknownZone, {}};
    const Result<ZoneRules> kDamaged{Status::DamagedZoneRule, {}};
    std::optional<Counts> counts = HeaderAt(bytes, 0);
    if (!counts) return kNoZoneFile;
    // The versions RFC 8536 knows. The C library takes any other byte but NUL
    // for version 2 or later and reads on, guessing what a file of a later
    // format means; such a file is refused rather than guessed at.
    const char version = bytes[4];
    if (version != '\0' && version != '2' && version != '3' && version != '4')
        return {Status::UnknownZoneVersion, {}};
    std::size_t at = kHeaderBytes;
    std::size_t timeSize = 4;
    const bool withFooter = version != '\0';
    if (withFooter) {
        // Version 2 and later repeat the data with 64-bit times after the first block.
        at += BlockBytes(*counts, 4);
        counts = HeaderAt(bytes, at);
        if (!counts) return kNoZoneFile;
        at += kHeaderBytes;
        timeSize = 8;
    }
    const Counts& c = *counts;
    if (c.type == 0 || c.type > 256 || c.chars == 0 || (c.isUt != 0 && c.isUt != c.type) ||
        (c.isStd != 0 && c.isStd != c.type) || c.time > kMostFileBytes ||
        c.chars > kMostFileBytes || c.leap > kMostFileBytes ||
        bytes.size() < at + BlockBytes(c, timeSize))
        return kNoZoneFile;

    ZoneRules rules;
    const std::size_t typeIndices = at + c.time * timeSize;
    const std::size_t types = typeIndices + c.time;
    const std::size_t chars = types + c.type * 6;
    for (std::size_t i = 0; i < c.time; ++i) {
        const std::int64_t change = Signed(bytes, at + i * timeSize, timeSize);
        const auto type = static_cast<std::uint8_t>(bytes[typeIndices + i]);
        if (type >= c.type || (!rules.changes.empty() && change <= rules.changes.back()))
            return kNoZoneFile;
        rules.changes.push_back(change);
        rules.typeAfter.push_back(type);
    }
    const std::string_view abbreviations = bytes.substr(chars, c.chars);
    for (std::size_t i = 0; i < c.type; ++i) {
        const std::int64_t offset = Signed(bytes, types + i * 6, 4);
        const std::size_t abbreviation = static_cast<unsigned char>(bytes[types + i * 6 + 5]);
        if (offset < kLeastOffset || offset > kMostOffset || abbreviation >= c.chars)
            return kNoZoneFile;
        const std::size_t length = abbreviations.find('\0', abbreviation);
        if (length == std::string_view::npos) return kNoZoneFile;
        rules.types.push_back(
            {std::chrono::seconds{offset}, bytes[types + i * 6 + 4] != 0,
             std::string(abbreviations.substr(abbreviation, length - abbreviation))});
    }
    // Seconds are counted as POSIX counts them; leap-second records (the
    // "right/" zones) are passed over.
    at += BlockBytes(c, timeSize);
    if (!withFooter) return {Status::Ok, std::move(rules)};
    // The closing rule stands between two newlines at the very end. The C
    // library takes what follows the first newline up to the file's last
    // byte, whatever that byte is, so a rule without its final newline loses
    // its last character there and means another rule, or none: a footer of
    // any other shape is refused, as is a rule that cannot be read.
    const std::string_view footer = bytes.substr(at);
    if (footer.size() < 2 || footer.front() != '\n' || footer.back() != '\n' ||
        footer.find('\n', 1) != footer.size() - 1)
        return kDamaged;
    if (footer.size() > 2) {
        rules.closingRule = ReadPosixRule(footer.substr(1, footer.size() - 2));
        if (!rules.closingRule) return kDamaged;
    }
    return {Status::Ok, std::move(rules)};
}

std::optional<std::string> ReadZoneFileBytes(const std::string& path) {
    // Non-blocking, so that a FIFO given as a zone never stalls the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kMostFileBytes) {
        // One byte more than its size, to see a file that grows while it is read.
        std::string data(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                if (got == 0) {
                    data.resize(filled);
                    bytes = std::move(data);
                }
                break;
            }
            filled += static_cast<std::size_t>(got);
            // A full buffer means the file outgrew its fstat size, so the result stays empty. A
            // steady file of 100 bytes gets a buffer of 101 and ends at 100 with got == 0.
            if (filled == data.size()) break;
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace azelo::precise
