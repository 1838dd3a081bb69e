// Modal dialogs, message boxes and the file-save dialog, answered by the
// scripted user. Whatever the script did not foresee throws, saying what
// was on the screen.
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/headless/state.hpp"
#include "windowed/platform/save_as.hpp"

namespace azelo::win {

namespace {

using headless::Current;
using headless::DescribeFields;
using headless::DescribeStep;
using headless::Quoted;
using headless::Record;
using headless::UnexpectedInteraction;
using Kind = headless::Script::Step::Kind;

// Turns a handle into its element, or nullptr when it is not an open dialog. IsLive has to come
// before the look at kind, since the handle of a closed dialog points at a destroyed element. The
// functions below that take a dialog handle start here, so on a closed dialog the setters do
// nothing and the getters return their default.
WindowElement* OpenDialog(HWND dialog) {
    return headless::IsLive(dialog) && dialog->kind == WindowElement::Kind::Dialog ? dialog
                                                                                   : nullptr;
}

// Looks at the front step without taking it, so an error can name the step that did not fit. The
// empty test guards front(), which must not be called on an empty sequence.
std::string NextStepText() {
    const headless::Script& user = Current().user;
    return user.Empty() ? "the script is empty"
                        : "the script's next step is " + DescribeStep(user.steps.front());
}

std::string Waiting(const WindowElement& dialog) {
    return "dialog " + Quoted(dialog.dialog->name) + " (caption " + Quoted(dialog.dialog->caption) +
           ") is waiting with fields " + DescribeFields(dialog) + ", but " + NextStepText();
}

// Ids a scripted Press may send: the dialog's buttons, and what its Enter and
// Escape press, as nothing else can be pressed on the screen.
bool CanPress(const DialogTemplate& dialog, DialogKeys keys, int id) {
    // 0 stands for no key command, so it must not match a dialog whose Enter or Escape is also 0.
    // An id that Enter or Escape sends is accepted even when no button carries it.
    if (id != 0 && (id == keys.enter || id == keys.escape)) return true;
    return std::any_of(dialog.controls.begin(), dialog.controls.end(),
                       [id](const ControlTemplate& c) { return c.id == id && IsButton(c.kind); });
}

// The kind of a numbered control of a template; nullptr for none.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id) {
    // Negative ids mark controls that cannot be addressed, so asking for -1 finds nothing even if
    // the template has controls numbered -1. The pointer returned leads into the template and
    // lasts as long as its controls do.
    const auto found =
        std::find_if(dialog.controls.begin(), dialog.controls.end(),
                     [id](const ControlTemplate& c) { return c.id == id && id >= 0; });
    return found == dialog.controls.end() ? nullptr : &*found;
}

// Check: a radio button or check box; Uncheck: a check box (a radio button is
// turned off only by checking another).
bool CanClick(const DialogTemplate& dialog, const headless::Script::Step& step) {
    const ControlTemplate* control = FindControl(dialog, step.number);
    if (control == nullptr) return false;
    if (control->kind == ControlKind::CheckBox) return true;
    // Uncheck on a radio button ends up false here, and RunDialog then throws as for any step that
    // does not fit.
    return step.kind == Kind::Check && control->kind == ControlKind::RadioButton;
}

// The user's click, as the screen's: the group's other radio buttons go off.
void Click(WindowElement& element, const headless::Script::Step& step) {
    const bool on = step.kind == Kind::Check;
    // The clicked button is written after its group is cleared, so it ends up with the right state
    // even if the group's list contains it. With 10 checked in a group of 10, 11 and 12, checking
    // 11 leaves only 11 on. The dialog's handler is not told of the click; it can ask
    // ButtonChecked later.
    for (const int other : RadioGroup(*element.dialog, step.number)) element.checked[other] = false;
    element.checked[step.number] = on;
    Record(std::string("dialog ") + (on ? "check " : "uncheck ") + std::to_string(step.number));
}

// A line the list box shows, as only those can be clicked.
bool HasLine(const WindowElement& element, int control, int line) {
    // A list that SetListLines has not filled has no entry, so none of its lines can be clicked.
    // With three lines, 0 to 2 are accepted.
    const auto list = element.lists.find(control);
    return list != element.lists.end() && line >= 0 &&
           static_cast<std::size_t>(line) < list->second.size();
}

bool HasEdit(const DialogTemplate& dialog, int id) {
    return std::any_of(
        dialog.controls.begin(), dialog.controls.end(),
        [id](const ControlTemplate& c) { return c.id == id && c.kind == ControlKind::Edit; });
}

// Keeps the live set right however the dialog ends, thrown out of included.
struct LiveDialog {
    explicit LiveDialog(std::unique_ptr<WindowElement> made) : element(std::move(made)) {
        Current().live.insert(element.get());
    }
    // The destructor's body runs before its members are destroyed, so the pointer leaves the live
    // set while the element still exists.
    ~LiveDialog() { Current().live.erase(element.get()); }
    LiveDialog(const LiveDialog&) = delete;
    LiveDialog& operator=(const LiveDialog&) = delete;
    std::unique_ptr<WindowElement> element;
};

const char* IconName(unsigned flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONQUESTION:
            return "question";
        case MB_ICONEXCLAMATION:
            return "exclamation";
        default:
            return "none";
    }
}

// Ids other than these four appear in the transcript as plain numbers.
std::string AnswerName(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "CANCEL";
        case IDYES:
            return "YES";
        case IDNO:
            return "NO";
        default:
            return std::to_string(id);
    }
}

// GCC 12 at -O3 warns falsely of overlapping copies in std::string's inlined
// code here (its bug 105329); the copies are between distinct strings.
#if defined(__GNUC__) && !defined(__clang__)  // GCC's -Wrestrict; clang has no such warning
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// The buttons for the transcript, as YES/NO.
std::string ButtonNames(std::span<const MessageBoxButton> buttons) {
    std::string names;
    // The slash goes in front of each name but the first: YES, then YES/NO, then YES/NO/CANCEL.
    for (const MessageBoxButton& button : buttons)
        names += (names.empty() ? "" : "/") + AnswerName(button.id);
    return names;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
// The element of a dialog over parent, its controls showing their texts.
std::unique_ptr<WindowElement> MakeDialog(const DialogTemplate& dialog, HWND parent) {
    auto made = std::make_unique<WindowElement>();
    made->kind = WindowElement::Kind::Dialog;
    // Only the address is kept, so the template has to outlive the element.
    made->dialog = &dialog;
    made->title = dialog.caption;
    made->parent = parent;
    // Controls with a negative id get no field, as nothing could address them. Should two controls
    // share an id, the later text stays.
    for (const ControlTemplate& control : dialog.controls)
        if (control.id >= 0) made->fields[control.id] = control.text;
    return made;
}

bool SaveStepIsNext() {
    const headless::Script& user = Current().user;
    return !user.Empty() &&
           (user.steps.front().kind == Kind::SaveAs || user.steps.front().kind == Kind::CancelSave);
}

// The next step, when it is one for the file-save dialog.
std::optional<headless::Script::Step> NextSaveStep() {
    // A step of another kind stays in the script, so that the caller's error can still name it.
    if (!SaveStepIsNext()) return std::nullopt;
    headless::Script& user = Current().user;
    // Copied, because erasing the front would leave a reference to it dangling.
    headless::Script::Step step = user.steps.front();
    user.steps.erase(user.steps.begin());
    return step;
}

}  // namespace

namespace backend {

// ---- dialogs --------------------------------------------------------------

int RunDialog(const DialogTemplate& dialog, HWND parent, const DialogHandler& handler) {
    // Runs the dialog to its end on scripted steps and returns the result given to EndDialog. The
    // element is in the live set before the handler first runs, as the handler's calls back into
    // this layer look it up there; leaving by return or by exception takes it out again.
    LiveDialog live(MakeDialog(dialog, parent));
    WindowElement& element = *live.element;

    const std::string parentName = headless::DescribeOwner(parent);
    Record("dialog " + Quoted(dialog.name) + " caption=" + Quoted(dialog.caption) + " opened");
    // Texts the handler sets now are not recorded one by one, because initialised is still false;
    // the line after it records them together. A handler that calls EndDialog here closes the
    // dialog before any step is taken.
    handler(&element, WM_INITDIALOG, 0);
    element.initialised = true;
    if (const std::string fields = DescribeFields(element); !fields.empty())
        Record("dialog " + Quoted(dialog.name) + " shows " + fields);

    const DialogKeys keys = DialogKeysOf(dialog);
    headless::Script& user = Current().user;
    while (!element.ended) {
        if (user.Empty()) throw UnexpectedInteraction(Waiting(element));
        const headless::Script::Step step = user.steps.front();
        // Enter and Escape press what they press on the screen.
        const int pressed = step.kind == Kind::Press    ? step.number
                            : step.kind == Kind::Enter  ? keys.enter
                            : step.kind == Kind::Escape ? keys.escape
                                                        : 0;
        // Typing replaces the whole text of the field and does not call the handler.
        if (step.kind == Kind::Type && HasEdit(dialog, step.number)) {
            user.steps.erase(user.steps.begin());
            element.fields[step.number] = step.text;
            Record("dialog field " + std::to_string(step.number) + " = " + Quoted(step.text));
        } else if ((step.kind == Kind::Check || step.kind == Kind::Uncheck) &&
                   CanClick(dialog, step)) {
            user.steps.erase(user.steps.begin());
            Click(element, step);
        } else if ((step.kind == Kind::Select || step.kind == Kind::Choose) &&
                   HasLine(element, step.number, step.line)) {
            user.steps.erase(user.steps.begin());
            // Stored before the handler is called, so that it can read the chosen line with
            // ListSelection. Select stops at marking the line; Choose also sends the list's number
            // as a command.
            element.selected[step.number] = step.line;
            const bool choose = step.kind == Kind::Choose;
            Record(std::string("dialog ") + (choose ? "choose " : "select ") +
                   std::to_string(step.number) + " line " + std::to_string(step.line));
            if (choose) handler(&element, WM_COMMAND, static_cast<std::uint16_t>(step.number));
        } else if (pressed != 0 && CanPress(dialog, keys, pressed)) {
            // The step has to be gone before the handler runs: a handler may open a message box or
            // another dialog, which reads the same script and must find the step after this one at
            // the front.
            user.steps.erase(user.steps.begin());
            const char* key = step.kind == Kind::Enter    ? "enter -> "
                              : step.kind == Kind::Escape ? "escape -> "
                                                          : "";
            Record("dialog " + std::string(key) + "press " + std::to_string(pressed));
            handler(&element, WM_COMMAND, static_cast<std::uint16_t>(pressed));
        } else {
            // The step is still in the script, so the message can say what was tried. The
            // exception also covers a press of a button the dialog lacks, or a line its list does
            // not show.
            throw UnexpectedInteraction(Waiting(element));
        }
    }

    Record("dialog " + Quoted(dialog.name) + " closed -> " + std::to_string(element.result));
    // Fields and check marks are copied into the record because the element is destroyed when this
    // function returns.
    Current().dialogs.push_back({dialog.name, dialog.caption, parent, parentName, element.fields,
                                 element.checked, element.result});
    return element.result;
}

// The number is not checked against the template, so an unknown control simply gains a field that
// ControlText can read back.
void SetControlText(HWND dialog, int control, std::string_view text) {
    WindowElement* element = OpenDialog(dialog);
    if (element == nullptr) return;
    element->fields[control] = std::string(text);
    // What the dialog shows on opening is recorded once, after WM_INITDIALOG.
    if (element->initialised)
        Record("dialog field " + std::to_string(control) + " shows " + Quoted(text));
}

void SetListLines(HWND dialog, int control, std::span<const std::string> lines) {
    WindowElement* element = OpenDialog(dialog);
    if (element == nullptr) return;
    const ControlTemplate* c = FindControl(*element->dialog, control);
    if (c == nullptr || c->kind != ControlKind::ListBox) return;
    element->lists[control].assign(lines.begin(), lines.end());
    // The old selection was an index into the lines just replaced, so ListSelection gives -1 until
    // the user selects again.
    element->selected.erase(control);
    std::string shown;
    // Two lines A and B are recorded as "2 lines:" followed by both, quoted, with a bar between
    // them; an empty list gives "0 lines" and no colon. Unlike field texts, lists are recorded
    // even while the dialog is still being set up.
    for (const std::string& line : lines) shown += (shown.empty() ? " " : " | ") + Quoted(line);
    Record("dialog list " + std::to_string(control) + " shows " + std::to_string(lines.size()) +
           (lines.size() == 1 ? " line" : " lines") + (lines.empty() ? "" : ":") + shown);
}

int ListSelection(HWND dialog, int control) {
    if (WindowElement* element = OpenDialog(dialog)) {
        if (const auto line = element->selected.find(control); line != element->selected.end())
            return line->second;
    }
    return -1;
}

bool ButtonChecked(HWND dialog, int control) {
    if (WindowElement* element = OpenDialog(dialog)) {
        if (const auto state = element->checked.find(control); state != element->checked.end())
            return state->second;
    }
    return false;
}

void SetButtonChecked(HWND dialog, int control, bool checked) {
    WindowElement* element = OpenDialog(dialog);
    if (element == nullptr) return;
    const ControlTemplate* c = FindControl(*element->dialog, control);
    if (c == nullptr || (c->kind != ControlKind::RadioButton && c->kind != ControlKind::CheckBox))
        return;
    // A button not set before counts as unchecked, so unchecking it is no change and leaves no
    // record. The rest of a radio group is left as it is; only Click clears it.
    const bool changed = element->checked[control] != checked;
    element->checked[control] = checked;
    if (element->initialised && changed)
        Record("dialog field " + std::to_string(control) + " shows " +
               (checked ? "checked" : "unchecked"));
}

std::string ControlText(HWND dialog, int control) {
    if (WindowElement* element = OpenDialog(dialog)) {
        if (const auto field = element->fields.find(control); field != element->fields.end())
            return field->second;
    }
    return "";
}

// Marks the end but destroys nothing. RunDialog sees the mark once the handler has returned, so
// the handler can still read controls after this call, and a second call before then replaces the
// result.
void EndDialog(HWND dialog, int result) {
    if (WindowElement* element = OpenDialog(dialog)) {
        element->ended = true;
        element->result = result;
    }
}

// ---- message boxes --------------------------------------------------------

int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags,
                   std::span<const MessageBoxButton> buttons, DialogKeys keys) {
    // Built once and used in both the errors and the record, so they describe the box in the same
    // words.
    const std::string box = "owner=" + headless::DescribeOwner(owner) +
                            " caption=" + Quoted(caption) + " text=" + Quoted(text) +
                            " buttons=" + ButtonNames(buttons) + " icon=" + IconName(flags);

    headless::Script& user = Current().user;
    // Enter and Escape answer what the real box's keys answer; where Escape
    // answers nothing, the box waits for the next step.
    int answer = 0;
    // A key that answers nothing is used up and the next step is tried. With keys.escape at 0, the
    // steps Escape, Escape, Answer IDYES record two ignored presses and then answer YES.
    while (answer == 0 && !user.Empty() &&
           (user.steps.front().kind == Kind::Escape || user.steps.front().kind == Kind::Enter)) {
        answer = user.steps.front().kind == Kind::Enter ? keys.enter : keys.escape;
        user.steps.erase(user.steps.begin());
        if (answer == 0) Record("messagebox caption=" + Quoted(caption) + " escape ignored");
    }
    if (answer == 0) {
        if (user.Empty() || user.steps.front().kind != Kind::Answer)
            throw UnexpectedInteraction("message box " + box + " appeared, but " + NextStepText());
        answer = user.steps.front().number;
        // A scripted answer must be one of the buttons shown; answering YES to a box with only OK
        // throws. Answers that came from Enter or Escape are taken from keys as given and skip
        // this test.
        if (std::none_of(buttons.begin(), buttons.end(),
                         [answer](const MessageBoxButton& b) { return b.id == answer; }))
            throw UnexpectedInteraction("message box " + box + " cannot be answered " +
                                        AnswerName(answer));
        user.steps.erase(user.steps.begin());
    }

    Record("messagebox " + box + " -> " + AnswerName(answer));
    Current().messageBoxes.push_back({owner, headless::DescribeOwner(owner), std::string(text),
                                      std::string(caption), flags, answer});
    return answer;
}

// ---- the file-save dialog -------------------------------------------------

// The scripted user types each SaveAs step's name and presses OK, until the
// browser takes a name; a refusal's message box takes its answer as any other.
std::optional<std::string> RunSaveAsDialog(HWND parent, SaveAsBrowser& browser) {
    // Checked before the dialog is made, so a script that did not expect it fails without opening
    // one.
    if (!SaveStepIsNext())
        throw UnexpectedInteraction("file-save dialog over " + headless::DescribeOwner(parent) +
                                    " appeared, but " + NextStepText());
    LiveDialog live(MakeDialog(SaveAsTemplate(), parent));
    WindowElement& element = *live.element;

    // What the user sees change while the dialog is open: each folder shown.
    browser.Open(&element, [&browser] {
        Record("file-save dialog shows folder " + Quoted(browser.Folder()));
    });
    for (;;) {
        // Each round uses one save step. If browser refuses a name, the script needs another:
        // SaveAs "a", an Answer to the refusal's box, then SaveAs "b". When the next step is of
        // another kind, the dialog would wait forever, so it throws.
        const std::optional<headless::Script::Step> step = NextSaveStep();
        if (!step)
            throw UnexpectedInteraction("file-save dialog showing " + Quoted(browser.Folder()) +
                                        " is waiting, but " + NextStepText());
        if (step->kind == Kind::CancelSave) {
            // Cancelling leaves without asking browser to confirm anything, and the caller gets no
            // path.
            Record("file-save dialog -> cancelled");
            return std::nullopt;
        }
        element.fields[kSaveAsName] = step->text;
        // An empty result means the name was not accepted as a file, so the dialog stays open and
        // the loop goes on.
        if (std::optional<std::string> path = browser.Confirm(step->text, std::nullopt)) {
            Record("file-save dialog -> " + Quoted(*path));
            return path;
        }
    }
}

}  // namespace backend
}  // namespace azelo::win
