/*
 * Turns a menu template into the flat item array FLTK expects, reports chosen commands to a
 * callback, and adds a keyboard mode in which one title is highlighted. The constructor fills
 * items_ through the recursive Add and hands the array to FLTK only when it is complete; the
 * items' texts point into buffers owned by labels_. highlighted_ steers the events: from 0 up,
 * handle sends keys to HighlightedKey and draw paints over the base bar, while at -1 FLTK's own
 * handling applies. Opening a title first goes through Leave, so the focus is handed back before a
 * menu drops or a command runs.
 */
#include "windowed/platform/fltk/menu_bar.hpp"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <cstring>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/element.hpp"
#include "windowed/platform/menus.hpp"

namespace azelo::win::fltk {
namespace {

// FLTK matches access letters case-sensitively first, across every open menu:
// with File open, 'n' would pick "Su&nrise" on the bar before "&New". So the
// letters FLTK matches are lower-cased, and a label type of our own draws the
// label as written. Each label is stored as "matched\0as written\0".
constexpr Fl_Labeltype kMenuLabel = FL_FREE_LABELTYPE;

// Steps over the first string and its terminator: in "&new\0&New\0" the second text starts at 4 +
// 1 = 5. Pass only pointers made by StoredLabel; an ordinary string would be read past its end.
const char* AsWritten(const char* matched) {
    return matched + std::strlen(matched) + 1;
}

// The closing 0 switches off FLTK's @ symbols, so an @ in a label is drawn as a character.
// MeasureMenuLabel passes the same, or the space reserved would not fit the text drawn.
void DrawMenuLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    fl_draw(AsWritten(label->value), x, y, w, h, align, label->image, 0);
}

void MeasureMenuLabel(const Fl_Label* label, int& w, int& h) {
    fl_font(label->font, label->size);
    fl_measure(AsWritten(label->value), w, h, 0);
}

std::unique_ptr<char[]> StoredLabel(const std::string& label) {
    std::string matched = label;
    // Stopping one short of the end leaves a trailing '&' alone, and i + 1 keeps an empty label
    // from underflowing.
    for (std::size_t i = 0; i + 1 < matched.size(); ++i) {
        if (matched[i] != '&') continue;
        if (matched[i + 1] != '&')
            matched[i + 1] =
                static_cast<char>(std::tolower(static_cast<unsigned char>(matched[i + 1])));
        // Skips the character just handled. In "A&&B" the pair is a literal ampersand; without the
        // skip its second '&' would make B an access letter and lower-case it.
        ++i;
    }
    // Room for both texts and both terminators: "&New" takes 4 + 4 + 2 = 10 bytes.
    auto stored = std::make_unique<char[]>(matched.size() + label.size() + 2);
    std::memcpy(stored.get(), matched.c_str(), matched.size() + 1);
    std::memcpy(stored.get() + matched.size() + 1, label.c_str(), label.size() + 1);
    return stored;
}

}  // namespace

MenuBar::MenuBar(int x, int y, int width, int height, const MenuTemplate& items,
                 std::function<void(int)> onCommand)
    : Fl_Menu_Bar(x, y, width, height), onCommand_(std::move(onCommand)) {
    // FLTK's table of label types is global, so one registration serves every bar; the static runs
    // it for the first bar only.
    static const bool registered = [] {
        Fl::set_labeltype(kMenuLabel, DrawMenuLabel, MeasureMenuLabel);
        return true;
    }();
    (void)registered;
    textfont(kFont);
    textsize(FontSize());
    Add(items);
    items_.push_back(Fl_Menu_Item{});
    // FLTK keeps this pointer and does not copy the array. Growing items_ afterwards could move it
    // and leave the bar reading freed memory, so this comes last, after the terminator.
    menu(items_.data());
}

// A popup is stored as its title, its items and an entry without text that closes the level. File
// with New, a separator and Exit becomes File, New with a divider, Exit, end.
void MenuBar::Add(const MenuTemplate& items) {
    // An index rather than a pointer, as push_back may move the items. While it equals the size
    // there is nothing to underline, so a leading separator is dropped; after a popup it still
    // names the popup's title, not its last child.
    std::size_t previous = items_.size();  // none yet at this level
    for (const MenuItem& item : items) {
        if (item.separator) {
            // FLTK draws a divider under an item, not as an item of its own.
            if (previous < items_.size()) items_[previous].flags |= FL_MENU_DIVIDER;
            continue;
        }
        previous = items_.size();
        labels_.push_back(StoredLabel(item.label));
        Fl_Menu_Item entry{};
        // The characters sit in their own heap block, so this pointer holds when labels_ grows.
        entry.text = labels_.back().get();
        entry.labeltype_ = kMenuLabel;
        if (!item.popup.empty()) {
            entry.flags = FL_SUBMENU;
            items_.push_back(entry);
            Add(item.popup);
            items_.push_back(Fl_Menu_Item{});
        } else {
            if (item.radio) entry.flags = FL_MENU_RADIO;
            if (item.check) entry.flags = FL_MENU_TOGGLE;
            entry.callback_ = ItemChosen;
            entry.user_data_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(item.command));
            items_.push_back(entry);
        }
    }
}

void MenuBar::ItemChosen(Fl_Widget* widget, void* command) {
    auto* bar = static_cast<MenuBar*>(widget);
    if (bar->onCommand_)
        bar->onCommand_(static_cast<int>(reinterpret_cast<std::intptr_t>(command)));
}

void MenuBar::Check(int command, bool checked) {
    for (Fl_Menu_Item& item : items_) {
        // The callback test passes over popup titles and terminators. Other radio items keep their
        // marks, so the caller must take away the old one.
        if (item.callback_ != ItemChosen || !(item.flags & (FL_MENU_RADIO | FL_MENU_TOGGLE)) ||
            item.user_data_ != reinterpret_cast<void*>(static_cast<std::intptr_t>(command)))
            continue;
        if (checked)
            item.flags |= FL_MENU_VALUE;
        else
            item.flags &= ~FL_MENU_VALUE;
    }
    redraw();
}

int MenuBar::TitleCount() const {
    int count = 0;
    if (menu() != nullptr)
        for (const Fl_Menu_Item* title = menu()->first(); title->text; title = title->next())
            ++count;
    return count;
}

// next() steps over a popup's contents, so indexes count titles only. An index past the end gives
// nullptr.
const Fl_Menu_Item* MenuBar::Title(int index) const {
    const Fl_Menu_Item* title = menu()->first();
    for (int i = 0; i < index && title->text; ++i) title = title->next();
    return title->text ? title : nullptr;
}

void MenuBar::ToggleHighlight() {
    if (highlighted_ >= 0) {
        Leave();
        return;
    }
    if (TitleCount() == 0 || !visible_r()) return;
    highlighted_ = 0;
    // The bar takes the keyboard until it is left.
    focusBefore_ = Fl::focus();
    Fl::focus(this);
    redraw();
}

void MenuBar::Leave() {
    if (highlighted_ < 0) return;
    // Cleared before the focus moves, so that the FL_UNFOCUS this causes no longer meets the
    // highlighted branch of handle.
    highlighted_ = -1;
    if (Fl::focus() == this) Fl::focus(focusBefore_ != nullptr ? focusBefore_ : window());
    focusBefore_ = nullptr;
    redraw();
}

void MenuBar::Open(const Fl_Menu_Item* title) {
    Leave();
    if (title == nullptr) return;
    if (!title->submenu()) {
        picked(title);
        return;
    }
    // As Fl_Menu_Bar opens a menu for its Alt+letter shortcut.
    picked(menu()->pulldown(x(), y(), w(), h(), title, this, nullptr, 1));
}

// A key while a title is highlighted; every key stays with the bar.
int MenuBar::HighlightedKey(int key) {
    const int count = TitleCount();
    switch (key) {
        case FL_Left:
            // Adding count keeps the sum from going negative: from title 0 of 3, (0 + 3 - 1) % 3 =
            // 2, the last. ToggleHighlight refuses a bar without titles, so count is not 0 here.
            highlighted_ = (highlighted_ + count - 1) % count;
            redraw();
            return 1;
        case FL_Right:
            highlighted_ = (highlighted_ + 1) % count;
            redraw();
            return 1;
        case FL_Enter:
        case FL_KP_Enter:
        case FL_Up:
        case FL_Down:
            Open(Title(highlighted_));
            return 1;
        case FL_Escape:
        case FL_F + 10:
        case FL_Alt_L:
        case FL_Alt_R:
            Leave();
            return 1;
        default:
            break;
    }
    if (key < 0x80 && std::isalnum(key)) {
        for (int i = 0; i < count; ++i) {
            const Fl_Menu_Item* title = Title(i);
            if (AccessLetter(AsWritten(title->text)) == static_cast<char>(std::tolower(key))) {
                Open(title);
                return 1;
            }
        }
    }
    return 1;
}

void MenuBar::draw() {
    Fl_Menu_Bar::draw();
    if (highlighted_ < 0) return;
    // The titles' places as Fl_Menu_Bar lays them out.
    int left = x() + 6;
    for (const Fl_Menu_Item* title = menu()->first(); title->text; title = title->next()) {
        const int width = title->measure(nullptr, this) + 16;
        if (title == Title(highlighted_)) {
            title->draw(left, y(), width, h(), this, 2);
            break;
        }
        left += width;
    }
}

int MenuBar::handle(int event) {
    if (highlighted_ >= 0) {
        switch (event) {
            case FL_KEYBOARD:
            case FL_SHORTCUT:
                return HighlightedKey(Fl::event_key());
            // The focus has already gone elsewhere, so the mode ends without Leave, which is there
            // to give the focus back.
            case FL_UNFOCUS:
                highlighted_ = -1;
                focusBefore_ = nullptr;
                redraw();
                return 1;
            case FL_PUSH:
                Leave();
                break;
            default:
                break;
        }
    }
    if (event == FL_FOCUS) return highlighted_ >= 0 ? 1 : 0;
    // Fl_Menu_Bar opens submenus on Alt+letter but passes over top-level commands.
    if (event == FL_SHORTCUT && visible_r() && Fl::event_alt() && menu() != nullptr) {
        // The access letter is looked up among the top-level entries; popup titles fall through to
        // Fl_Menu_Bar, which pulls them down.
        const Fl_Menu_Item* item = menu()->find_shortcut(nullptr, true);
        if (item != nullptr && !item->submenu()) {
            picked(item);
            return 1;
        }
    }
    return Fl_Menu_Bar::handle(event);
}

int MenuBar::PreferredHeight() {
    return DefaultMetrics().height + Scaled(kMenuBarPadding);
}

}  // namespace azelo::win::fltk
