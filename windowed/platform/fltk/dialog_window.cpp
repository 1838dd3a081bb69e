/*
 * Builds modal dialogs out of FLTK widgets and runs them until a result is set. Each numbered
 * control goes through Add, which puts its widget in the window and an entry in controls_;
 * lookups, texts, marks, focus and access letters work from that list, in the order of adding.
 * Push buttons, Enter, Escape and the close box end up in Command and so in onCommand, whose
 * receiver calls End to finish. End only records the result, which the nested loop in Run watches
 * for. Controls and onCommand belong in place before Run.
 */
#include "windowed/platform/fltk/dialog_window.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/menus.hpp"

namespace azelo::win::fltk {
namespace {

// Static text; with an access letter it is drawn underlined.
class LabelControl final : public Fl_Box {
  public:
    LabelControl(int x, int y, int width, int height, bool prefix) : Fl_Box(x, y, width, height) {
        box(FL_NO_BOX);
        labelfont(kFont);
        labelsize(FontSize());
        if (prefix) set_flag(SHORTCUT_LABEL);
    }
};

bool IsEnter(int key) {
    return key == FL_Enter || key == FL_KP_Enter;
}

}  // namespace

int DialogUnitsX(int units) {
    // A horizontal unit is a quarter of the average character width: at a width of 7 pixels, 10
    // units are 17.5 pixels, rounded to 18.
    return static_cast<int>(std::lround(units * DefaultMetrics().averageCharWidth / 4.0));
}

int DialogUnitsY(int units) {
    // A vertical unit is an eighth of the font height: at a height of 17 pixels, 14 units are
    // 29.75 pixels, rounded to 30.
    return static_cast<int>(std::lround(units * DefaultMetrics().height / 8.0));
}

// ---- list -----------------------------------------------------------------------

ListControl::ListControl(int x, int y, int width, int height)
    : Fl_Hold_Browser(x, y, width, height) {
    format_char(0);
    column_char(0);
    textfont(kFont);
    textsize(FontSize());
    // The callback follows changes the user makes; selecting a line from code does not run it.
    when(FL_WHEN_CHANGED);
    callback(SelectionChanged);
}

// Lines count from 1, so a value of 0 means that nothing is selected, and that is not reported.
void ListControl::SelectionChanged(Fl_Widget* widget, void*) {
    auto* list = static_cast<ListControl*>(widget);
    if (list->onSelect && list->value() > 0) list->onSelect(list->value());
}

// Enter on a selected line chooses it when onChoose is set, and is then used up. A double click
// chooses at its release.
int ListControl::handle(int event) {
    if (event == FL_KEYBOARD && IsEnter(Fl::event_key())) {
        if (value() > 0 && onChoose) {
            onChoose(value());
            return 1;
        }
        return 0;  // the dialog's default button
    }
    // The browser goes first, so that value() is up to date when the line is chosen below; its
    // answer is kept because onChoose may change the list.
    const int handled = Fl_Hold_Browser::handle(event);
    // The second click's release: the list may be refilled now that FLTK is done with it.
    if (event == FL_RELEASE && Fl::event_clicks() > 0 && value() > 0 && onChoose) {
        // With the count at zero, code that onChoose runs does not take the same event for a
        // double click again.
        Fl::event_clicks(0);
        onChoose(value());
    }
    return handled;
}

// ---- dialog window ----------------------------------------------------------------

DialogWindow::DialogWindow(int width, int height, std::string_view caption)
    : WindowElement(std::max(width, 40), std::max(height, 20)) {
    // FLTK keeps its own copy of the caption, so the temporary string may go.
    copy_label(std::string(caption).c_str());
    callback(CloseRequested);
    // A new FLTK window becomes the current group, into which new widgets put themselves. Closing
    // it keeps widgets made later out until Add or AddWidget inserts them.
    end();
}

// The window keeps a pointer to the template, which Click needs to find radio groups, so the
// template has to live as long as the window.
std::unique_ptr<DialogWindow> DialogWindow::FromTemplate(const DialogTemplate& dialog) {
    int width = DialogUnitsX(dialog.width), height = DialogUnitsY(dialog.height);
    if (dialog.width <= 0 || dialog.height <= 0) {
        // No size given: wide and high enough for every control and a margin.
        for (const ControlTemplate& control : dialog.controls) {
            // The size only grows from what the template gave, so a width given without a height
            // still counts as a minimum. A control at x 10 that is 50 wide asks for 10 + 50 + 6 =
            // 66 units.
            width = std::max(width, DialogUnitsX(control.x + control.width + 6));
            height = std::max(height, DialogUnitsY(control.y + control.height + 6));
        }
    }
    PrepareTopLevel();
    auto window = std::make_unique<DialogWindow>(width, height, dialog.caption);
    window->template_ = &dialog;
    // The template's order is kept because it is also the order of Tab, and because the access
    // letter of a label leads to the control after it.
    for (const ControlTemplate& c : dialog.controls) {
        const int x = DialogUnitsX(c.x), y = DialogUnitsY(c.y);
        const int w = DialogUnitsX(c.width), h = DialogUnitsY(c.height);
        switch (c.kind) {
            case ControlKind::Edit:
                window->AddEdit(c.id, x, y, w, h, c.style)->value(c.text.c_str());
                break;
            case ControlKind::Label:
                window->AddLabel(c.id, c.text, x, y, w, h, c.style);
                break;
            case ControlKind::Button:
            case ControlKind::DefaultButton:
                window->AddButton(c.id, c.text, x, y, w, h, c.kind == ControlKind::DefaultButton,
                                  c.style);
                break;
            case ControlKind::ListBox:
                window->AddList(c.id, x, y, w, h);
                break;
            case ControlKind::RadioButton:
            case ControlKind::CheckBox:
                window->AddCheckable(c.id, c.kind, c.text, x, y, w, h, c.style);
                break;
        }
    }
    // This replaces the IDCANCEL that Escape sends by default; a command of 0 leaves the key
    // without effect.
    const DialogKeys keys = DialogKeysOf(dialog);
    window->SetEnterCommand(keys.enter);
    window->SetEscapeCommand(keys.escape);
    return window;
}

void DialogWindow::Add(int id, ControlKind kind, Fl_Widget* widget, unsigned style,
                       std::string_view label) {
    // From here on the window owns the widget and deletes it with its other children, so the
    // pointer in the entry is good for the window's life.
    add(widget);
    // Fields and lists have no label to take a letter from. Their '\0' never matches a key, since
    // AccessLetterPressed looks up letters and digits only.
    const bool prefix =
        kind != ControlKind::Edit && kind != ControlKind::ListBox && !(style & SS_NOPREFIX);
    controls_.push_back(
        {id, kind, widget, style, prefix ? AccessLetter(label) : '\0', std::string(label)});
}

namespace {

// FLTK's fields cannot right-align their text, so a right-aligned field draws
// itself while it is not being edited; while it has the focus it edits as usual.
class RightAlignedInput : public Fl_Input {
  public:
    using Fl_Input::Fl_Input;

    void draw() override {
        // The focused field needs FLTK's own drawing for its cursor and selection.
        if (Fl::focus() == this) {
            Fl_Input::draw();
            return;
        }
        draw_box();
        const int inset = Fl::box_dx(box()) + 2;
        fl_font(textfont(), textsize());
        fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
        fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
                     h() - Fl::box_dh(box()));
        // The last argument turns off FLTK's symbols, so an '@' in the field shows as itself.
        fl_draw(value(), x() + inset, y(), w() - 2 * inset, h(), FL_ALIGN_RIGHT | FL_ALIGN_CLIP,
                nullptr, 0);
        fl_pop_clip();
    }

    int handle(int event) override {
        const int used = Fl_Input::handle(event);
        // A change of focus switches between the two ways of drawing, so the whole field has to be
        // drawn anew; a partial update could leave text behind at the other edge.
        if (event == FL_FOCUS || event == FL_UNFOCUS) redraw();
        return used;
    }
};

}  // namespace

Fl_Input* DialogWindow::AddEdit(int id, int x, int y, int width, int height, unsigned style) {
    Fl_Input* input = (style & ES_RIGHT) ? new RightAlignedInput(x, y, width, height)
                                         : new Fl_Input(x, y, width, height);
    input->textfont(kFont);
    input->textsize(FontSize());
    input->box((style & WS_BORDER) ? FL_DOWN_BOX : FL_FLAT_BOX);
    input->color(FL_WHITE);
    // The text is read when Text asks for it, so no callback is needed. Without FL_WHEN_ENTER_KEY
    // a single-line field also leaves Enter alone, and the dialog gets it.
    input->when(FL_WHEN_NEVER);
    // Tab passes over a field that is no tab stop; a click still reaches it.
    if (!(style & WS_TABSTOP)) input->clear_visible_focus();
    Add(id, ControlKind::Edit, input, style, {});
    return input;
}

Fl_Widget* DialogWindow::AddLabel(int id, std::string_view text, int x, int y, int width,
                                  int height, unsigned style) {
    const bool prefix = !(style & SS_NOPREFIX);
    auto* label = new LabelControl(x, y, width, height, prefix);
    label->copy_label(LabelText(text, !prefix).c_str());
    // Leaving out FL_ALIGN_LEFT is what centres the text across the width.
    Fl_Align align = FL_ALIGN_INSIDE | FL_ALIGN_TOP | ((style & SS_CENTER) ? 0 : FL_ALIGN_LEFT);
    // A label with room for two lines wraps: at a font height of 16 that is from 32 pixels on.
    if (height >= 2 * DefaultMetrics().height) align |= FL_ALIGN_WRAP;
    label->align(align);
    Add(id, ControlKind::Label, label, style, text);
    return label;
}

namespace {

// A button's label, font, callback with its control number, and tab stop.
void SetUpButton(Fl_Button& button, std::string_view text, Fl_Callback1* callback, int id,
                 unsigned style) {
    button.copy_label(LabelText(text).c_str());
    button.labelfont(kFont);
    button.labelsize(FontSize());
    // The number travels as the callback's argument, so one static function serves all the buttons
    // of a kind.
    button.callback(callback, static_cast<long>(id));
    // Enter and the access letters are the dialog's to give out (see handle),
    // not the button's own shortcuts.
    button.shortcut(0);
    if (!(style & WS_TABSTOP)) button.clear_visible_focus();
}

}  // namespace

// The flag isDefault does not set the command of Enter; that is done separately, through
// SetEnterCommand.
Fl_Button* DialogWindow::AddButton(int id, std::string_view text, int x, int y, int width,
                                   int height, bool isDefault, unsigned style) {
    Fl_Button* button =
        isDefault ? new Fl_Return_Button(x, y, width, height) : new Fl_Button(x, y, width, height);
    SetUpButton(*button, text, ButtonPressed, id, style);
    Add(id, isDefault ? ControlKind::DefaultButton : ControlKind::Button, button, style, text);
    return button;
}

ListControl* DialogWindow::AddList(int id, int x, int y, int width, int height) {
    auto* list = new ListControl(x, y, width, height);
    // A list counts as a tab stop in every case, so Run may pick it for the first focus.
    Add(id, ControlKind::ListBox, list, WS_TABSTOP, {});
    return list;
}

// Clicks on these controls send no command. CheckableClicked and Click only change the marks,
// which the handler reads later through Checked.
Fl_Button* DialogWindow::AddCheckable(int id, ControlKind kind, std::string_view text, int x, int y,
                                      int width, int height, unsigned style) {
    Fl_Button* button = kind == ControlKind::RadioButton
                            ? static_cast<Fl_Button*>(new Fl_Round_Button(x, y, width, height))
                            : new Fl_Check_Button(x, y, width, height);
    // FLTK turns the button over itself; Click then applies the common rules.
    button->type(FL_TOGGLE_BUTTON);
    SetUpButton(*button, text, CheckableClicked, id, style);
    Add(id, kind, button, style, text);
    return button;
}

// A box that was clear has the value 1 by the time this runs, so Click is told false.
void DialogWindow::CheckableClicked(Fl_Widget* widget, long id) {
    auto* dialog = dynamic_cast<DialogWindow*>(widget->window());
    // FLTK has already turned it over: what it was is the opposite.
    if (dialog != nullptr)
        dialog->Click(static_cast<int>(id), static_cast<Fl_Button*>(widget)->value() == 0);
}

// The mouse comes here through CheckableClicked, an access letter through AccessLetterPressed.
// Both pass the state before the click, so the outcome is the same either way.
void DialogWindow::Click(int id, bool wasChecked) {
    for (const ControlEntry& control : controls_) {
        // The number -1 never matches, here or in the other lookups, so a control with it cannot
        // be addressed.
        if (control.id != id || id == -1) continue;
        const bool now = CheckedAfterClick(control.kind, wasChecked);
        // The rest of the group is cleared first and the clicked button set last, so it ends up on
        // even if the group lists it too. Without a template there is no group to clear.
        if (now && control.kind == ControlKind::RadioButton && template_ != nullptr)
            for (const int other : RadioGroup(*template_, id)) SetChecked(other, false);
        SetChecked(id, now);
        return;
    }
}

// The test of the kind is what makes the cast valid. For other controls and unknown numbers the
// result is null, which Checked takes as not checked and SetChecked ignores.
Fl_Button* DialogWindow::Checkable(int id) const {
    for (const ControlEntry& control : controls_)
        if (control.id == id && id != -1 &&
            (control.kind == ControlKind::RadioButton || control.kind == ControlKind::CheckBox))
            return static_cast<Fl_Button*>(control.widget);
    return nullptr;
}

bool DialogWindow::Checked(int id) const {
    const Fl_Button* button = Checkable(id);
    return button != nullptr && button->value() != 0;
}

void DialogWindow::SetChecked(int id, bool checked) {
    // Setting the value from code does not run the callback, so no second Click follows.
    if (Fl_Button* button = Checkable(id)) button->value(checked ? 1 : 0);
}

// The window owns and draws the widget, but it gets no entry in controls_, so Control, SetText and
// Text cannot find it.
void DialogWindow::AddWidget(Fl_Widget* widget) {
    add(widget);
}

Fl_Widget* DialogWindow::Control(int id) const {
    for (const ControlEntry& control : controls_)
        if (control.id == id && id != -1) return control.widget;
    return nullptr;
}

// Changes the first control with this number and keeps its access letter in step with the new
// label; an unknown number is ignored.
void DialogWindow::SetText(int id, std::string_view text) {
    for (ControlEntry& control : controls_) {
        if (control.id != id || id == -1) continue;
        switch (control.kind) {
            case ControlKind::Edit:
                // The string supplies the terminating zero that a string_view may lack, and the
                // field copies it.
                static_cast<Fl_Input*>(control.widget)->value(std::string(text).c_str());
                break;
            case ControlKind::ListBox:
                break;  // a list has lines, not one text
            case ControlKind::Label: {
                const bool prefix = !(control.style & SS_NOPREFIX);
                control.widget->copy_label(LabelText(text, !prefix).c_str());
                control.accessLetter = prefix ? AccessLetter(text) : '\0';
                control.text = text;
                // A label has no box of its own, so the old text goes only when the background
                // behind it is drawn again, which redraw_label sees to.
                control.widget->redraw_label();
                break;
            }
            case ControlKind::Button:
            case ControlKind::DefaultButton:
            case ControlKind::RadioButton:
            case ControlKind::CheckBox:
                control.widget->copy_label(LabelText(text).c_str());
                control.accessLetter = AccessLetter(text);
                control.text = text;
                control.widget->redraw();
                break;
        }
        return;
    }
}

// Labels and buttons give back the text as it was set, '&' included, not the form LabelText made
// for FLTK. An unknown number gives an empty string.
std::string DialogWindow::Text(int id) const {
    for (const ControlEntry& control : controls_) {
        if (control.id != id || id == -1) continue;
        switch (control.kind) {
            case ControlKind::Edit:
                return static_cast<const Fl_Input*>(control.widget)->value();
            case ControlKind::ListBox: {
                const auto* list = static_cast<const ListControl*>(control.widget);
                // With no line selected the answer is an empty string.
                const char* line = list->Selected() > 0 ? list->text(list->Selected()) : nullptr;
                return line != nullptr ? line : "";
            }
            default:
                return control.text;
        }
    }
    return "";
}

void DialogWindow::PlaceAt(HWND parent, int x, int y) {
    if (parent == nullptr) {
        CentreOver(nullptr);
        return;
    }
    int originX = 0, originY = 0;
    // The origin is virtual: a frame window with a menu bar puts it below the bar.
    parent->ClientOrigin(originX, originY);
    int left = originX + DialogUnitsX(x), top = originY + DialogUnitsY(y);
    KeepOnScreen(left, top, w(), h());
    position(left, top);
}

void DialogWindow::CentreOver(HWND owner) {
    int left = 0, top = 0;
    if (owner != nullptr && owner->shown()) {
        // An owner at x 100 and 800 wide with a dialog 300 wide gives 100 + 250 = 350. For a
        // dialog wider than its owner the offset is negative, and KeepOnScreen corrects what
        // leaves the screen.
        left = owner->x() + (owner->w() - w()) / 2;
        top = owner->y() + (owner->h() - h()) / 2;
    } else {
        int sx = 0, sy = 0, sw = 0, sh = 0;
        Fl::screen_work_area(sx, sy, sw, sh);
        left = sx + (sw - w()) / 2;
        top = sy + (sh - h()) / 2;
    }
    KeepOnScreen(left, top, w(), h());
    position(left, top);
}

// A dialog runs once: nothing sets ended_ back, so another call returns the old result at once.
int DialogWindow::Run(HWND owner, bool focusFirstTabStop) {
    if (ended_) return result_;  // ended while it was being set up
    // FLTK wants the modal flag set before show, while the owner is set on the window that show
    // has created.
    set_modal();
    show();
    SetOwner(*this, owner);
    if (focusFirstTabStop) {
        // Labels are left out whatever their style says, since they cannot take the keyboard.
        auto first = std::find_if(controls_.begin(), controls_.end(), [](const ControlEntry& c) {
            return c.kind != ControlKind::Label && (c.style & WS_TABSTOP);
        });
        if (first == controls_.end())
            first = std::find_if(controls_.begin(), controls_.end(), [](const ControlEntry& c) {
                return c.kind != ControlKind::Label;
            });
        if (first != controls_.end()) {
            first->widget->take_focus();
            // As on entering a field with Tab: its text is selected, so typing replaces it.
            if (first->kind == ControlKind::Edit) {
                auto* input = static_cast<Fl_Input*>(first->widget);
                input->position(input->size(), 0);
            }
        }
    }
    // The flag ended_ is passed by reference, so the loop sees an End called from a callback that
    // it runs itself.
    RunModal(*this, ended_);
    hide();
    HandFocusBack(owner);
    return result_;
}

// Called again before the loop looks at the flag, End lets the last result count.
void DialogWindow::End(int result) {
    // The dialog stays on the screen until its procedure returns: a message
    // the procedure shows after ending it still appears over it.
    result_ = result;
    ended_ = true;
}

void DialogWindow::Command(int id) {
    if (onCommand) onCommand(id);
}

void DialogWindow::ButtonPressed(Fl_Widget* widget, long id) {
    if (auto* dialog = dynamic_cast<DialogWindow*>(widget->window()))
        dialog->Command(static_cast<int>(id));
}

// This takes the place of FLTK's own callback, which hides the window. The close box acts like
// Escape, and without an Escape command the dialog stays open.
void DialogWindow::CloseRequested(Fl_Widget* widget, void*) {
    auto* dialog = static_cast<DialogWindow*>(widget);
    if (dialog->escapeCommand_ != 0) dialog->Command(dialog->escapeCommand_);
}

// A control that refuses the focus, being hidden, inactive or no tab stop, is passed over. The
// search stops at the last control and does not wrap round.
bool DialogWindow::FocusNextAfter(std::size_t index) {
    for (std::size_t i = index + 1; i < controls_.size(); ++i) {
        if (controls_[i].kind == ControlKind::Label) continue;
        if (!controls_[i].widget->take_focus()) continue;
        if (controls_[i].kind == ControlKind::Edit) {
            auto* input = static_cast<Fl_Input*>(controls_[i].widget);
            input->position(input->size(), 0);
        }
        return true;
    }
    return false;
}

bool DialogWindow::AccessLetterPressed() {
    const int key = Fl::event_key();
    // FLTK reports letter keys in lower case whatever Shift says, so capitals need no case of
    // their own.
    if (!((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9'))) return false;
    // Alt is let through, so a letter works with or without it; with Ctrl or Meta it is no access
    // letter.
    if (Fl::event_state(FL_CTRL | FL_META)) return false;
    const char letter = static_cast<char>(key);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlEntry& control = controls_[i];
        if (control.accessLetter != letter || !control.widget->active_r()) continue;
        // A label cannot take the focus and hands it to a control after it. The answer is final:
        // no second control with the same letter is tried.
        if (control.kind == ControlKind::Label) return FocusNextAfter(i);
        if (IsButton(control.kind)) {
            control.widget->take_focus();
            Command(control.id);
            return true;
        }
        if (control.kind == ControlKind::RadioButton || control.kind == ControlKind::CheckBox) {
            control.widget->take_focus();
            // Unlike with the mouse, nothing has turned the button over yet, so its present mark
            // is the one before the click.
            Click(control.id, Checked(control.id));
            return true;
        }
    }
    return false;
}

// The widget with the focus is offered a key before the dialog is. Access letters wait for
// FL_SHORTCUT, which FLTK sends when nobody took the key, so a letter typed into a field stays
// text.
int DialogWindow::handle(int event) {
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
        const int key = Fl::event_key();
        if (IsEnter(key)) {
            // A push button with the focus is the one Enter presses.
            for (const ControlEntry& control : controls_) {
                if (control.widget == Fl::focus() && IsButton(control.kind)) {
                    Command(control.id);
                    return 1;
                }
            }
            if (enterCommand_ != 0) {
                Command(enterCommand_);
                return 1;
            }
        } else if (key == FL_Escape) {
            if (escapeCommand_ != 0) Command(escapeCommand_);
            // Escape is used up even without a command, or FLTK would go on to its own way of
            // closing a window.
            return 1;
        } else if (event == FL_SHORTCUT && AccessLetterPressed()) {
            return 1;
        }
    }
    return WindowElement::handle(event);
}

}  // namespace azelo::win::fltk
