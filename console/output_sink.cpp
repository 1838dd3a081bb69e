/*
 * Text is copied into the buffer until a piece does not fit; the buffer then goes out first, so
 * bytes keep their order, and a piece as large as the whole buffer is written directly, without a
 * copy.
 */
#include "console/output_sink.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace azelo::console {

OutputSink::OutputSink(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) {}

void OutputSink::Append(std::string_view text) {
    if (Lost()) return;
    if (used_ + text.size() > buffer_.size()) {
        Flush();
        if (text.size() >= buffer_.size()) {
            WriteOut(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
}

bool OutputSink::Flush() {
    WriteOut(buffer_.data(), used_);
    used_ = 0;
    return !Lost();
}

void OutputSink::WriteOut(const char* data, std::size_t size) {
    while (size > 0 && !Lost()) {
        const ssize_t written = write(fd_, data, size);
        if (written < 0) {
            if (errno != EINTR) errno_ = errno;
            continue;
        }
        // A zero return sets no errno, so EIO stands in; without it the loop would never end.
        if (written == 0) {
            errno_ = EIO;
            continue;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

}  // namespace azelo::console
