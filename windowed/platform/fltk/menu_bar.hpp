// The menu bar of a window, built from a menu resource.
#pragma once

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <functional>
#include <memory>
#include <vector>

#include "windowed/platform/resources.hpp"

namespace azelo::win::fltk {

class MenuBar final : public Fl_Menu_Bar {
  public:
    // onCommand receives the command number of every item chosen.
    MenuBar(int x, int y, int width, int height, const MenuTemplate& items,
            std::function<void(int)> onCommand);
    int handle(int event) override;
    void draw() override;

    // The keyboard's way into the menus, as F10 or a lone Alt press gives it: the
    // first title is highlighted; Left and Right move, Enter, Up or Down opens, an
    // access letter chooses, and Escape, F10 or Alt leaves. Toggles.
    void ToggleHighlight();
    bool Highlighted() const { return highlighted_ >= 0; }
    // Marks the radio item that sends command, or takes the mark away.
    void Check(int command, bool checked);

    // Height of a menu bar in the default font.
    static int PreferredHeight();

  private:
    static void ItemChosen(Fl_Widget* widget, void* command);
    void Add(const MenuTemplate& items);
    int TitleCount() const;
    const Fl_Menu_Item* Title(int index) const;
    void Leave();
    void Open(const Fl_Menu_Item* title);
    int HighlightedKey(int key);

    int highlighted_ = -1;  // index of the highlighted title; -1 outside the keyboard mode
    Fl_Widget* focusBefore_ = nullptr;

    std::function<void(int)> onCommand_;
    std::vector<Fl_Menu_Item> items_;
    std::vector<std::unique_ptr<char[]>> labels_;
};

}  // namespace azelo::win::fltk
