// The "File Save As" dialog's rules: what it lists, what entering a folder and
// confirming a name do, and what it refuses.
#include "windowed/platform/save_as.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "files/paths.hpp"
#include "files/save_file.hpp"
#include "windowed/platform/backend.hpp"

namespace azelo::win {

// Describes the save dialog and runs its folder browsing, with folder_ and entries_ as the state
// between calls. Open must come first, since it stores the dialog and the show callback that the
// other steps use. Choices and typed names then lead either to Enter, which swaps in another
// folder's listing, or to Confirm, which gives back a full path; an empty optional means the
// dialog stays open. FileToBeReplaced stands apart and uses none of that state.
const DialogTemplate& SaveAsTemplate() {
    static const DialogTemplate dialog{
        "FILESAVEAS",
        "File Save As",
        20,
        20,
        200,
        152,
        {
            {-1, ControlKind::Label, "File &Name:", 6, 6, 128, 8, 0},
            {kSaveAsName, ControlKind::Edit, "", 6, 16, 128, 12, WS_BORDER | WS_TABSTOP},
            {-1, ControlKind::Label, "Folder:", 6, 33, 30, 8, 0},
            {kSaveAsFolder, ControlKind::Label, "", 36, 33, 158, 8, SS_NOPREFIX},
            {-1, ControlKind::Label, "&Folders and files:", 6, 45, 128, 8, 0},
            {kSaveAsEntries, ControlKind::ListBox, "", 6, 55, 128, 90, WS_TABSTOP},
            {IDOK, ControlKind::DefaultButton, "OK", 142, 16, 50, 14, WS_TABSTOP},
            {IDCANCEL, ControlKind::Button, "Cancel", 142, 34, 50, 14, WS_TABSTOP},
        },
    };
    return dialog;
}

std::optional<std::string> FileToBeReplaced(const std::string& name) {
    if (std::optional<std::string> found = files::ExistingFileAt(name)) return found;
    const char* searchPath = std::getenv("PATH");
    if (searchPath == nullptr) return std::nullopt;
    std::string_view rest(searchPath);
    // Takes PATH apart one folder a round. Empty parts are skipped: "/usr/bin::/bin" tests
    // /usr/bin and /bin only. Without a further colon, substr takes all that is left and the loop
    // ends after that part.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && files::ExistingFileAt(std::string(folder) + "/" + name)) return name;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

void SaveAsBrowser::Open(HWND dialog, std::function<void()> show) {
    dialog_ = dialog;
    show_ = std::move(show);
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    const std::string home = files::ResolveTypedPath("/", "~");
    // Enter changes nothing when it fails, so the attempts can be chained. Only the last one, "/",
    // reports its failure to the user.
    if (!Enter(error ? home : current.string(), false) && !Enter(home, false)) Enter("/", true);
}

void SaveAsBrowser::Select(std::size_t entry) {
    if (entry < entries_.size() && !entries_[entry].folder)
        SetDlgItemText(dialog_, kSaveAsName, entries_[entry].name);
}

std::optional<std::string> SaveAsBrowser::Choose(std::size_t entry) {
    if (entry >= entries_.size()) return std::nullopt;
    const FolderEntry chosen = entries_[entry];  // entering a folder replaces the list
    if (chosen.folder) {
        Enter(files::ResolveTypedPath(folder_, chosen.name), true);
        return std::nullopt;
    }
    SetDlgItemText(dialog_, kSaveAsName, chosen.name);
    // Goes through Confirm so that the disk is asked again: an entry listed as a file that has
    // since become a folder is entered, not returned.
    return Confirm(chosen.name, std::nullopt);
}

std::optional<std::string> SaveAsBrowser::Confirm(const std::string& typed,
                                                  std::optional<std::size_t> selected) {
    if (typed.empty()) {
        if (selected && *selected < entries_.size() && entries_[*selected].folder)
            return Choose(*selected);
        return std::nullopt;
    }
    const std::string path = files::ResolveTypedPath(folder_, typed);
    std::error_code error;
    // An error here counts as "not a folder", so a name that does not exist yet goes on to the
    // checks below.
    if (std::filesystem::is_directory(path, error)) {
        if (Enter(path, true)) SetDlgItemText(dialog_, kSaveAsName, "");
        return std::nullopt;
    }
    // A trailing slash asks for a folder, and the test above found none, so "new/" must not be
    // taken as a file name.
    if (typed.back() == '/') {
        Tell("The folder " + path + " does not exist.");
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!std::filesystem::is_directory(folder.empty() ? "/" : folder, error)) {
        Tell("The folder " + folder + " does not exist.");
        return std::nullopt;
    }
    return path;
}

bool SaveAsBrowser::Enter(const std::string& folder, bool tell) {
    std::error_code error;
    std::vector<FolderEntry> entries;
    std::filesystem::directory_iterator it(folder, error);
    // Fills a local list, so an error part way through drops it and leaves the folder shown before
    // untouched.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kindError;
        // is_directory follows links, so a link to a folder lists as a folder; an entry whose kind
        // cannot be read lists as a file.
        entries.push_back({std::move(name), it->is_directory(kindError)});
    }
    if (error) {
        if (tell) Tell("Cannot open the folder " + folder + ":\n" + error.message());
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder) return a.folder;
        return a.name < b.name;
    });
    // Added after sorting because names such as "!a" or "-b" would otherwise sort above it. The
    // root has no parent to offer.
    if (folder != "/") entries.insert(entries.begin(), FolderEntry{"..", true});

    folder_ = folder;
    entries_ = std::move(entries);
    // Called last, once folder_ and entries_ agree, because the callback reads both.
    if (show_) show_();
    return true;
}

void SaveAsBrowser::Tell(const std::string& text) {
    MessageBox(dialog_, text, "File Save As", MB_OK | MB_ICONEXCLAMATION);
}

std::optional<std::string> GetSaveFileName(HWND parent) {
    SaveAsBrowser browser;
    return backend::RunSaveAsDialog(parent, browser);
}

}  // namespace azelo::win
