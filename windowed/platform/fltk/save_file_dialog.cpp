// The "File Save As" dialog on the screen: the browser decides, this shows
// its folder and list and brings it the user's clicks and keys.
#include <FL/fl_draw.H>

#include <optional>
#include <string>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"
#include "windowed/platform/save_as.hpp"

namespace azelo::win {
namespace {

// Connects the dialog's controls to the browser. The callbacks capture this object's address, so
// it must stay in place while the dialog runs.
class SaveAsWindow {
  public:
    SaveAsWindow(fltk::DialogWindow& window, SaveAsBrowser& browser)
        : window_(window),
          browser_(browser),
          list_(static_cast<fltk::ListControl*>(window.Control(kSaveAsEntries))) {
        list_->onSelect = [this](int line) { browser_.Select(Entry(line)); };
        list_->onChoose = [this](int line) { Finish(browser_.Choose(Entry(line))); };
        window_.onCommand = [this](int id) {
            if (id == IDOK) {
                std::optional<std::size_t> selected;
                // List lines count from 1 and entries from 0. Without a selected line the optional
                // stays empty, as Entry(0) would wrap round to a huge index.
                if (list_->Selected() > 0) selected = Entry(list_->Selected());
                Finish(browser_.Confirm(window_.Text(kSaveAsName), selected));
            }
            if (id == IDCANCEL) window_.End(IDCANCEL);
        };
        // Comes last, when list_ and the callbacks are set, so Show can run even from inside Open.
        browser_.Open(&window_, [this] { Show(); });
    }

    std::optional<std::string> chosen;

  private:
    static std::size_t Entry(int line) { return static_cast<std::size_t>(line - 1); }

    // Lines are added in the order of Entries(), which is what lets Entry turn line n into index n
    // - 1.
    void Show() {
        list_->clear();
        for (const FolderEntry& entry : browser_.Entries())
            list_->add((entry.name + (entry.folder ? "/" : "")).c_str());
        // A long path keeps its end, the part that tells folders apart.
        const Fl_Widget* label = window_.Control(kSaveAsFolder);
        fl_font(fltk::kFont, fltk::FontSize());
        std::string shown = browser_.Folder();
        // The first pass swaps four characters for "...", each later one drops one more:
        // "/home/ann" becomes "...e/ann", then ".../ann". The size test ends the loop however
        // narrow the label is.
        while (shown.size() > 4 && fl_width(shown.c_str()) > label->w())
            shown = "..." + shown.substr(4);
        window_.SetText(kSaveAsFolder, shown);
    }

    // Without a path the dialog stays open. With one, chosen is set before End, so an IDOK result
    // comes with its path.
    void Finish(std::optional<std::string> path) {
        if (!path) return;
        chosen = std::move(path);
        window_.End(IDOK);
    }

    fltk::DialogWindow& window_;
    SaveAsBrowser& browser_;
    fltk::ListControl* list_;
};

}  // namespace

namespace backend {

std::optional<std::string> RunSaveAsDialog(HWND parent, SaveAsBrowser& browser) {
    fltk::PrepareTopLevel();
    const DialogTemplate& layout = SaveAsTemplate();
    std::unique_ptr<fltk::DialogWindow> window = fltk::DialogWindow::FromTemplate(layout);
    window->PlaceAt(parent, layout.x, layout.y);
    // Declared after the window it refers to, and so destroyed before it.
    SaveAsWindow dialog(*window, browser);
    if (window->Run(parent, true) != IDOK) return std::nullopt;
    return dialog.chosen;
}

}  // namespace backend
}  // namespace azelo::win
