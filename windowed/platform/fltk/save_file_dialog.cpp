// The "File Save As" dialog: a name field, the folder shown, its folders and
// files; folders are entered, a file name (typed or picked) is the answer.
#include <FL/fl_draw.H>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/files.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"

namespace azelo::win {
namespace {

constexpr int kNameField = 1152;
constexpr int kFolderText = 1088;
constexpr int kEntryList = 1120;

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
            {kNameField, ControlKind::Edit, "", 6, 16, 128, 12, WS_BORDER | WS_TABSTOP},
            {-1, ControlKind::Label, "Folder:", 6, 33, 30, 8, 0},
            {kFolderText, ControlKind::Label, "", 36, 33, 158, 8, fltk::kNoPrefix},
            {-1, ControlKind::Label, "&Folders and files:", 6, 45, 128, 8, 0},
            {kEntryList, ControlKind::ListBox, "", 6, 55, 128, 90, WS_TABSTOP},
            {IDOK, ControlKind::DefaultButton, "OK", 142, 16, 50, 14, WS_TABSTOP},
            {IDCANCEL, ControlKind::Button, "Cancel", 142, 34, 50, 14, WS_TABSTOP},
        },
    };
    return dialog;
}

struct Entry {
    std::string name;
    bool folder;
};

class SaveAsDialog {
  public:
    explicit SaveAsDialog(fltk::DialogWindow& window)
        : window_(window), list_(static_cast<fltk::ListControl*>(window.Control(kEntryList))) {
        list_->onSelect = [this](int line) { Selected(line); };
        list_->onChoose = [this](int line) { Chosen(line); };
        window_.onCommand = [this](int id) {
            if (id == IDOK) Confirm();
            if (id == IDCANCEL) window_.End(IDCANCEL);
        };
    }

    // Shows folder; false (and nothing changed) when it cannot be read.
    bool Enter(const std::string& folder, bool tell) {
        std::error_code error;
        std::vector<Entry> entries;
        std::filesystem::directory_iterator it(folder, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            std::error_code kindError;
            entries.push_back({std::move(name), it->is_directory(kindError)});
        }
        if (error) {
            if (tell) Tell("Cannot open the folder " + folder + ":\n" + error.message());
            return false;
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.folder != b.folder) return a.folder;
            return a.name < b.name;
        });
        if (folder != "/") entries.insert(entries.begin(), Entry{"..", true});

        folder_ = folder;
        entries_ = std::move(entries);
        list_->clear();
        for (const Entry& entry : entries_)
            list_->add((entry.name + (entry.folder ? "/" : "")).c_str());
        ShowFolder();
        return true;
    }

    std::optional<std::string> chosen;

  private:
    void ShowFolder() {
        // A long path keeps its end, the part that tells folders apart.
        const Fl_Widget* label = window_.Control(kFolderText);
        fl_font(fltk::kFont, fltk::FontSize());
        std::string shown = folder_;
        while (shown.size() > 4 && fl_width(shown.c_str()) > label->w())
            shown = "..." + shown.substr(4);
        window_.SetText(kFolderText, shown);
    }

    void Selected(int line) {
        const Entry& entry = entries_[static_cast<std::size_t>(line - 1)];
        if (!entry.folder) window_.SetText(kNameField, entry.name);
    }

    void Chosen(int line) {
        const Entry entry = entries_[static_cast<std::size_t>(line - 1)];
        if (entry.folder) {
            Enter(ResolveTypedPath(folder_, entry.name), true);
            return;
        }
        window_.SetText(kNameField, entry.name);
        Confirm();
    }

    void Confirm() {
        const std::string typed = window_.Text(kNameField);
        if (typed.empty()) {
            if (const int line = list_->Selected();
                line > 0 && entries_[static_cast<std::size_t>(line - 1)].folder)
                Chosen(line);
            return;
        }
        const std::string path = ResolveTypedPath(folder_, typed);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            if (Enter(path, true)) window_.SetText(kNameField, "");
            return;
        }
        if (typed.back() == '/') {
            Tell("The folder " + path + " does not exist.");
            return;
        }
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!std::filesystem::is_directory(folder.empty() ? "/" : folder, error)) {
            Tell("The folder " + folder + " does not exist.");
            return;
        }
        chosen = path;
        window_.End(IDOK);
    }

    void Tell(const std::string& text) {
        MessageBox(&window_, text, "File Save As", MB_OK | MB_ICONEXCLAMATION);
    }

    fltk::DialogWindow& window_;
    fltk::ListControl* list_;
    std::string folder_;
    std::vector<Entry> entries_;
};

std::string StartFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? ResolveTypedPath("/", "~") : current.string();
}

}  // namespace

std::optional<std::string> GetSaveFileName(HWND parent) {
    fltk::PrepareTopLevel();
    const DialogTemplate& layout = SaveAsTemplate();
    std::unique_ptr<fltk::DialogWindow> window = fltk::DialogWindow::FromTemplate(layout);
    window->PlaceAt(parent, layout.x, layout.y);
    SaveAsDialog dialog(*window);
    if (!dialog.Enter(StartFolder(), false) && !dialog.Enter(ResolveTypedPath("/", "~"), false))
        dialog.Enter("/", true);
    if (window->Run(parent, true) != IDOK) return std::nullopt;
    return dialog.chosen;
}

}  // namespace azelo::win
