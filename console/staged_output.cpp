#include "console/staged_output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/save_file.hpp"

namespace azelo::console {
namespace {

// An unnamed file in folder where the file system allows, so nobody else can
// reach it; else a fresh name of our own, removed at once. -1 with errno.
int OpenIn(const std::string& folder) {
    const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = folder + "/.azelo-output-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) unlink(name.c_str());
    return named;
}

}  // namespace

StagedOutput::~StagedOutput() {
    if (fd_ >= 0) close(fd_);
}

std::string StagedOutput::Open() {
    // $TMPDIR when it is set and usable, else /tmp.
    const char* folder = std::getenv("TMPDIR");
    if (folder != nullptr && *folder == '/') fd_ = OpenIn(folder);
    if (fd_ < 0) fd_ = OpenIn("/tmp");
    return fd_ < 0 ? std::strerror(errno) : "";
}

std::string StagedOutput::SaveAs(const std::string& path) {
    return files::SaveFileFrom(path, fd_).Text();
}

}  // namespace azelo::console
