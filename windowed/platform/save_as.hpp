// The "File Save As" dialog's rules, the same on every back end: the folder it
// shows and what it lists there, and what the user's choices and OK do with
// them. The back end shows the result and brings the user's input here.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windowed/platform/dialogs.hpp"

namespace azelo::win {

// The dialog's numbered controls.
enum SaveAsControl : int {
    kSaveAsFolder = 1088,   // the folder shown
    kSaveAsEntries = 1120,  // its folders and files
    kSaveAsName = 1152,     // the name typed
};

const DialogTemplate& SaveAsTemplate();

// The existence test of a chosen name: the file a save of name would
// overwrite, found as the save finds it (links followed as open() follows
// them), else name inside one of the ':'-separated folders of PATH; none when
// only folders or nothing are there. What is found is named as the overwrite
// question names it: the real file when name is a link, else name itself.
std::optional<std::string> FileToBeReplaced(const std::string& name);

// A line of the list: folders first, ".." above them, each part in name order.
struct FolderEntry {
    std::string name;
    bool folder = false;
};

class SaveAsBrowser {
  public:
    // Opens on the dialog, which owns the messages the browser shows: show is
    // called at once for the working folder (else the home folder, else "/")
    // and again whenever another folder, or its listing, is to be shown.
    void Open(HWND dialog, std::function<void()> show);
    // An entry was selected: a file's name goes into the name field.
    void Select(std::size_t entry);
    // An entry was chosen (double click, Enter): a folder is entered, a file is the answer.
    std::optional<std::string> Choose(std::size_t entry);
    // OK with typed in the name field. A folder's name enters it (and clears the
    // field); a name in a folder that does not exist is refused, the user told;
    // any other name, taken in the folder shown, is the answer. With nothing
    // typed, a selected folder is entered.
    std::optional<std::string> Confirm(const std::string& typed,
                                       std::optional<std::size_t> selected);

    const std::string& Folder() const { return folder_; }
    const std::vector<FolderEntry>& Entries() const { return entries_; }

  private:
    // Shows folder; false, with nothing changed, when it cannot be read (the
    // user told when tell).
    bool Enter(const std::string& folder, bool tell);
    void Tell(const std::string& text);

    HWND dialog_ = nullptr;
    std::function<void()> show_;
    std::string folder_;
    std::vector<FolderEntry> entries_;
};

}  // namespace azelo::win
