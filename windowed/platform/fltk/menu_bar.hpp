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

    // Height of a menu bar in the default font.
    static int PreferredHeight();

  private:
    static void ItemChosen(Fl_Widget* widget, void* command);
    void Add(const MenuTemplate& items);

    std::function<void(int)> onCommand_;
    std::vector<Fl_Menu_Item> items_;
    std::vector<std::unique_ptr<char[]>> labels_;
};

}  // namespace azelo::win::fltk
