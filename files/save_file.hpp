// Saving a file so that only its content changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace azelo::files {

// How a save ended: done, or the step that failed and the system's reason.
class [[nodiscard]] SaveResult {
  public:
    static SaveResult Done() { return SaveResult(); }
    // step: what could not be done, as "cannot replace it"; reason: the
    // system's reason, as "Permission denied".
    static SaveResult Failed(std::string step, std::string reason) {
        SaveResult result;
        result.failed_ = true;
        result.step_ = std::move(step);
        result.reason_ = std::move(reason);
        return result;
    }

    bool Ok() const { return !failed_; }
    const std::string& Step() const { return step_; }
    const std::string& Reason() const { return reason_; }
    // "cannot replace it: Permission denied"; empty when done.
    std::string Text() const { return failed_ ? step_ + ": " + reason_ : ""; }

  private:
    SaveResult() = default;
    bool failed_ = false;
    std::string step_, reason_;
};

// What a save may write to: any file, or only a regular one (the settings
// file, which a device or a pipe can never keep).
enum class SaveTo { AnyFile, RegularFile };

// Saves content as path, changing the file's content and nothing else. Links
// are followed only by the kernel, in the one open that writes (O_CREAT
// without O_EXCL, as a shell's ">"), so its link protection applies at that
// moment; a dangling link creates its target. A name where nothing is gets a
// new file that never replaces what may have come meanwhile. A file that a new one can
// stand in for exactly (one link, owner, group, mode, ACLs and extended
// attributes kept, folder writable) is replaced by rename of a complete,
// flushed file; any other is overwritten in place after a backup of its old
// bytes has been written and flushed (the file's one backup name, ending in
// kBackupSuffix: beside it, or in StateFolder() when its folder is not
// writable; made whole before it replaces an older backup), and put back from
// that backup if the write fails. A file the user may not write is refused as a
// plain write would refuse it. Devices and pipes are written in place. A file
// written in place is locked (flock, exclusive) while its bytes change.
SaveResult SaveFile(const std::string& path, std::string_view content,
                    SaveTo kind = SaveTo::AnyFile);
// The same with all of an open file as the content, read from its start with
// pread (its offset stays) and copied a block at a time, so that a content of
// any length costs no memory.
SaveResult SaveFileFrom(const std::string& path, int source, SaveTo kind = SaveTo::AnyFile);

// The existing file that a save of path would overwrite, found as the save
// finds it: path itself, or the real file's path when path's last part is a
// link the kernel follows. None when nothing but a folder or nothing at all
// is there, or when the kernel refuses to follow the link.
std::optional<std::string> ExistingFileAt(const std::string& path);

// How the names of a save's own files end: a backup of old bytes, kept until
// the new ones are flushed, and a new file waiting to be renamed into place.
inline constexpr std::string_view kBackupSuffix = ".azelo-backup";
inline constexpr std::string_view kNewFileSuffix = ".azelo-new";

}  // namespace azelo::files
