// Modal dialogs: a window of controls, laid out from a template in dialog
// units or by hand (message boxes), with the keyboard of a dialog: Tab between
// controls, Enter for the default button, Escape for Cancel, access letters.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/fltk/element.hpp"

namespace azelo::win::fltk {

// A list of lines; reports a changed selection and a chosen line (double
// click or Enter). Lines are shown as written, without FLTK's format codes.
class ListControl final : public Fl_Hold_Browser {
  public:
    ListControl(int x, int y, int width, int height);
    int handle(int event) override;
    // Selected line, 1-based; 0 when none.
    int Selected() const { return value(); }

    std::function<void(int line)> onSelect;
    std::function<void(int line)> onChoose;

  private:
    static void SelectionChanged(Fl_Widget* widget, void*);
};

class DialogWindow final : public WindowElement {
  public:
    DialogWindow(int width, int height, std::string_view caption);
    // The dialog of a template, sizes converted from dialog units.
    static std::unique_ptr<DialogWindow> FromTemplate(const DialogTemplate& dialog);

    // Controls in tab order; positions and sizes in pixels.
    Fl_Input* AddEdit(int id, int x, int y, int width, int height, unsigned style);
    Fl_Widget* AddLabel(int id, std::string_view text, int x, int y, int width, int height,
                        unsigned style);
    Fl_Button* AddButton(int id, std::string_view text, int x, int y, int width, int height,
                         bool isDefault, unsigned style = WS_TABSTOP);
    ListControl* AddList(int id, int x, int y, int width, int height);
    // A radio button (kind RadioButton; its group from the template) or a check box.
    Fl_Button* AddCheckable(int id, ControlKind kind, std::string_view text, int x, int y,
                            int width, int height, unsigned style);
    // Any other widget (an icon); it takes no part in the dialog's keyboard.
    void AddWidget(Fl_Widget* widget);

    Fl_Widget* Control(int id) const;
    void SetText(int id, std::string_view text);
    std::string Text(int id) const;
    bool Checked(int id) const;
    void SetChecked(int id, bool checked);

    // Commands sent by Enter and by Escape and the close box (none when 0).
    void SetEnterCommand(int id) { enterCommand_ = id; }
    void SetEscapeCommand(int id) { escapeCommand_ = id; }

    // Places the dialog at x, y dialog units from the parent's client area
    // (or centred on the screen without parent).
    void PlaceAt(HWND parent, int x, int y);
    // Centres the dialog over owner, or on the screen without owner.
    void CentreOver(HWND owner);

    // Shows the dialog modally over owner until End; returns End's result.
    int Run(HWND owner, bool focusFirstTabStop);
    void End(int result);
    bool Ended() const { return ended_; }

    // Buttons, Enter, Escape and the close box come here as command numbers.
    std::function<void(int id)> onCommand;

    int handle(int event) override;

  private:
    struct ControlEntry {
        int id;
        ControlKind kind;
        Fl_Widget* widget;
        unsigned style;
        char accessLetter;
        std::string text;  // as set, for labels and buttons
    };
    static void ButtonPressed(Fl_Widget* widget, long id);
    static void CheckableClicked(Fl_Widget* widget, long id);
    // A click on a radio button or check box: the common rules say what it is now.
    void Click(int id, bool wasChecked);
    // The radio button or check box with this number; nullptr for none.
    Fl_Button* Checkable(int id) const;
    static void CloseRequested(Fl_Widget* widget, void*);
    void Command(int id);
    void Add(int id, ControlKind kind, Fl_Widget* widget, unsigned style, std::string_view label);
    bool AccessLetterPressed();
    bool FocusNextAfter(std::size_t index);

    std::vector<ControlEntry> controls_;
    const DialogTemplate* template_ = nullptr;  // the radio groups' source
    int enterCommand_ = 0;
    int escapeCommand_ = IDCANCEL;
    bool ended_ = false;
    int result_ = 0;
};

// Pixels of x and y dialog units in the default font.
int DialogUnitsX(int units);
int DialogUnitsY(int units);

}  // namespace azelo::win::fltk
