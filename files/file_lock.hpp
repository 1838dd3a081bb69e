// Advisory whole-file locks (flock) taken with a bounded wait.
#pragma once

#include <chrono>

namespace azelo::files {

// Takes the flock operation (LOCK_SH or LOCK_EX) on fd, trying again every
// millisecond until wait has passed; false with errno when it could not be
// had (EWOULDBLOCK: someone held it all the while).
bool LockWithin(int fd, int operation, std::chrono::milliseconds wait);

}  // namespace azelo::files
