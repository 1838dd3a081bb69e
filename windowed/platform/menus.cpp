// Menus by their labels: access letters, shown texts and paths.
#include "windowed/platform/menus.hpp"

#include <cctype>
#include <vector>

namespace azelo::win {
namespace {

char Lower(char c) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool NamesItem(const MenuItem& item, std::string_view name) {
    if (item.separator) return false;
    const std::string shown = ShownText(item.label);
    if (shown == name) return true;
    const std::string_view ellipsis = "...";
    // The size test allows nothing but the ellipsis to be missing: "Open" names "Open...", but
    // "Op" does not.
    return shown.size() == name.size() + ellipsis.size() && shown.starts_with(name) &&
           shown.ends_with(ellipsis);
}

const MenuItem* WithLetter(const std::vector<MenuItem>& items, char letter) {
    for (const MenuItem& item : items)
        if (!item.separator && AccessLetter(item.label) == letter) return &item;
    return nullptr;
}

}  // namespace

char AccessLetter(std::string_view label) {
    // Stops one short of the end, so a trailing '&' marks nothing. In "R&&D &Plan" the pair is
    // skipped and the result is 'p'.
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return Lower(label[i + 1]);
    }
    return 0;
}

std::string ShownText(std::string_view label) {
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Skips the mark and keeps the character after it: "R&&D" shows "R&D". A lone '&' at the
        // end is shown.
        if (label[i] == '&' && i + 1 < label.size()) ++i;
        shown += label[i];
    }
    return shown;
}

const MenuItem* FindMenuPath(const MenuTemplate& menu, std::string_view path) {
    const std::vector<MenuItem>* items = &menu;
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const MenuItem* found = nullptr;
        for (const MenuItem& item : *items)
            if (NamesItem(item, name)) {
                found = &item;
                break;
            }
        if (found == nullptr) return nullptr;
        // On the last name only a command will do; before it, only a popup.
        if (slash == std::string_view::npos) return found->popup.empty() ? found : nullptr;
        if (found->popup.empty()) return nullptr;
        items = &found->popup;
        path.remove_prefix(slash + 1);
    }
}

const MenuItem* FindAccessLetters(const MenuTemplate& menu, std::string_view letters) {
    std::vector<const std::vector<MenuItem>*> open = {&menu};  // the bar, then each popup
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char letter = Lower(letters[i]);
        const MenuItem* found = nullptr;
        std::size_t level = open.size();
        while (found == nullptr && level-- > 0) found = WithLetter(*open[level], letter);
        if (found == nullptr) return nullptr;
        if (found->popup.empty()) return i + 1 == letters.size() ? found : nullptr;
        // Level is now the menu that held the letter. With bar, File and Recent open, a popup
        // found on the bar has level 0: the list shrinks to the bar, then gains that popup.
        open.resize(level + 1);
        open.push_back(&found->popup);
    }
    // Reached when the letters are empty or end on a popup.
    return nullptr;
}

}  // namespace azelo::win
