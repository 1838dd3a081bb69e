/*
 * Looks up place texts by running the helper program once for the whole batch and parsing what it
 * prints. FindPlaces drives the work: it splits each text into name and qualifier, writes one
 * request line per text, hands them to RunHelper, and reads the answer back in the same order.
 * Nothing is kept between calls, so each lookup starts a process and blocks until it has ended.
 * The result is whole or nothing: one malformed line or a missing answer fails the batch and drops
 * its matches.
 */
#include "places/place_search.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace azelo::places {
namespace {

// The helper: the one AZELO_PLACES_HELPER names (a test names its build
// tree's), else the one installed beside the program (bin/../libexec, so an
// installed tree may move), else where the package puts it.
std::string HelperPath() {
    if (const char* path = std::getenv("AZELO_PLACES_HELPER"); path && *path) return path;
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // counts as cut and the packaged path is used.
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size());
    if (n > 0 && static_cast<std::size_t>(n) < self.size()) {
        self.resize(static_cast<std::size_t>(n));
        const std::string beside =
            self.substr(0, self.rfind('/') + 1) + AZELO_PLACES_HELPER_BESIDE;
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
    return AZELO_PLACES_HELPER_PATH;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A query goes to the helper as one line of two tab-separated fields, so a
// control character of the text becomes a blank.
std::string OnOneLine(std::string_view text) {
    std::string line(text);
    // The cast keeps UTF-8 intact: where char is signed, bytes from 0x80 up would be negative and
    // pass the test for being below 0x20.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return line;
}

// Empty fields are kept, so a match without a state still has its later columns in place: "a\t\tb"
// gives "a", "" and "b". The views point into line's text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos;) {
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

template <class Number>
bool Read(std::string_view text, Number& value) {
    // The end check refuses trailing text, so "12x" fails instead of reading as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// On false, place may be partly filled; the caller then discards it.
bool ParseMatch(std::string_view line, Place& place) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 8) return false;
    place.name = fields[0];
    place.state = fields[1];
    place.country = fields[2];
    place.countryCode = fields[3];
    place.zone = fields[4];
    return Read(fields[5], place.latitude) && Read(fields[6], place.longitude) &&
           Read(fields[7], place.population);
}

// The helper's whole answer to `input`, or the reason it gave none. Input
// and output go through one socket, written with MSG_NOSIGNAL, so a helper
// that dies early is a failure to report, not a SIGPIPE.
struct HelperRun {
    SearchStatus status = SearchStatus::Ok;
    std::string reason;
    std::string output;
};

HelperRun RunHelper(const std::string& path, const std::string& limit, const std::string& input) {
    HelperRun run;
    if (access(path.c_str(), X_OK) != 0) {
        run.status = errno == ENOENT ? SearchStatus::NotInstalled : SearchStatus::Failed;
        run.reason = path + ": " + std::strerror(errno);
        return run;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        run.status = SearchStatus::Failed;
        run.reason = std::string("cannot start the place search: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const char* argv[] = {path.c_str(), limit.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, path.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the helper's end stays open, reading from the other end would never reach
    // end of file.
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        run.status = SearchStatus::Failed;
        // posix_spawn returns its error number, so errno is not used here.
        run.reason = path + ": " + std::strerror(spawned);
        return run;
    }
    const int fd = ends[0];
    // The helper may answer while requests are still being sent. With blocking calls, both sides
    // could wait on full buffers forever.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    bool writing = true;
    if (input.empty()) {
        shutdown(fd, SHUT_WR);
        writing = false;
    }
    char buffer[65536];
    while (true) {
        // POLLOUT is asked for only while input remains; an idle socket is nearly always writable,
        // and the loop would spin.
        pollfd waiting{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
        if (poll(&waiting, 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (writing && (waiting.revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = send(fd, input.data() + sent, input.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            // A hard send error gives up the rest of the input but keeps reading; the exit status
            // and the answer's shape then decide the outcome.
            if (n < 0 && errno != EAGAIN && errno != EINTR) sent = input.size();
            if (sent == input.size()) {
                // Closing only the writing half tells the helper that the queries are over, while
                // its answers can still arrive.
                shutdown(fd, SHUT_WR);
                writing = false;
            }
        }
        if (waiting.revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
            // Zero means the helper closed its end; EAGAIN and EINTR just go back to poll.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;
        }
    }
    close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.status = SearchStatus::Failed;
        run.reason =
            WIFSIGNALED(status) ? "the place search ended by a signal" : "the place search failed";
    }
    return run;
}

}  // namespace

// Later commas stay in the qualifier: "A, B, C" gives "A" and "B, C".
PlaceQuery ParsePlaceQuery(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {std::string(Trimmed(text)), ""};
    return {std::string(Trimmed(text.substr(0, comma))),
            std::string(Trimmed(text.substr(comma + 1)))};
}

PlaceAnswers FindPlaces(const std::vector<std::string>& texts, std::size_t limit) {
    PlaceAnswers answers;
    std::string input;
    for (const std::string& text : texts) {
        const PlaceQuery query = ParsePlaceQuery(text);
        // Even an empty text sends a line, which keeps answers and texts paired by position.
        input += OnOneLine(query.name) + '\t' + OnOneLine(query.qualifier) + '\n';
    }
    const HelperRun run = RunHelper(HelperPath(), std::to_string(limit), input);
    if (run.status != SearchStatus::Ok) {
        answers.status = run.status;
        answers.reason = run.reason;
        return answers;
    }
    // The greeting, then for each query its match lines and an empty line.
    std::string_view output = run.output;
    // A last piece without a line end is refused, so output cut short counts as a failure.
    const auto nextLine = [&output](std::string_view& line) {
        const std::size_t end = output.find('\n');
        if (end == std::string_view::npos) return false;
        line = output.substr(0, end);
        output.remove_prefix(end + 1);
        return true;
    };
    std::string_view line;
    bool ok = nextLine(line) && line == kHelperGreeting;
    while (ok && answers.matches.size() < texts.size()) {
        std::vector<Place> matches;
        // An empty line ends one query's matches with ok still true; running out of output or a
        // bad line leaves it false, which also stops the outer loop.
        while ((ok = nextLine(line)) && !line.empty()) {
            Place place;
            if (!(ok = ParseMatch(line, place))) break;
            matches.push_back(std::move(place));
        }
        if (ok) answers.matches.push_back(std::move(matches));
    }
    // Output left over after the last expected answer is a failure too, since the pairing with the
    // texts can no longer be relied on.
    if (!ok || !output.empty()) {
        answers.status = SearchStatus::Failed;
        answers.reason = "the place search gave an answer it should not";
        answers.matches.clear();
    }
    return answers;
}

std::string SearchFailureText(const PlaceAnswers& answers) {
    if (answers.status == SearchStatus::NotInstalled)
        return "the place search is not installed; install the package azelo-places "
               "(sudo apt install azelo-places)";
    return answers.reason;
}

}  // namespace azelo::places
