// Standard output for the option run: text gathered in a fixed buffer and
// written with write(2) as it fills, so a table of any length runs in the same
// memory. The first failed write is remembered and everything after it is
// dropped, so the run can stop and say so.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace azelo::console {

class OutputSink {
  public:
    explicit OutputSink(int fd, std::size_t bufferSize = 1 << 16);
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    void Append(std::string_view text);
    // Writes out what is buffered; false when any output has been lost.
    bool Flush();
    bool Lost() const { return errno_ != 0; }
    int Errno() const { return errno_; }

  private:
    void WriteOut(const char* data, std::size_t size);

    int fd_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    int errno_ = 0;
};

}  // namespace azelo::console
