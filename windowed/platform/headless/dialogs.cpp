// Modal dialogs, message boxes and the file-save dialog, answered by the
// scripted user. Whatever the script did not foresee throws, saying what
// was on the screen.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "windowed/platform/headless/state.hpp"

namespace azelo::win {

namespace {

using headless::Current;
using headless::DescribeFields;
using headless::DescribeStep;
using headless::Quoted;
using headless::Record;
using headless::UnexpectedInteraction;
using Kind = headless::Script::Step::Kind;

WindowElement* OpenDialog(HWND dialog) {
    return headless::IsLive(dialog) && dialog->kind == WindowElement::Kind::Dialog ? dialog
                                                                                   : nullptr;
}

std::string NextStepText() {
    const headless::Script& user = Current().user;
    return user.Empty() ? "the script is empty"
                        : "the script's next step is " + DescribeStep(user.steps.front());
}

std::string Waiting(const WindowElement& dialog) {
    return "dialog " + Quoted(dialog.dialog->name) + " (caption " + Quoted(dialog.dialog->caption) +
           ") is waiting with fields " + DescribeFields(dialog) + ", but " + NextStepText();
}

// Ids a scripted Press may send: the dialog's buttons, and OK and Cancel,
// which Enter, Escape and Close send to every dialog.
bool CanPress(const DialogTemplate& dialog, int id) {
    if (id == IDOK || id == IDCANCEL) return true;
    return std::any_of(
        dialog.controls.begin(), dialog.controls.end(), [id](const ControlTemplate& c) {
            return c.id == id &&
                   (c.kind == ControlKind::Button || c.kind == ControlKind::DefaultButton);
        });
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
    ~LiveDialog() { Current().live.erase(element.get()); }
    LiveDialog(const LiveDialog&) = delete;
    LiveDialog& operator=(const LiveDialog&) = delete;
    std::unique_ptr<WindowElement> element;
};

struct Buttons {
    const char* names;         // for the transcript, as YES/NO
    std::vector<int> answers;  // what the user may answer
};

std::optional<Buttons> ButtonsOf(unsigned flags) {
    switch (flags & MB_BUTTONMASK) {
        case MB_OK:
            return Buttons{"OK", {IDOK}};
        case MB_YESNO:
            return Buttons{"YES/NO", {IDYES, IDNO}};
        case MB_YESNOCANCEL:
            return Buttons{"YES/NO/CANCEL", {IDYES, IDNO, IDCANCEL}};
        default:
            return std::nullopt;
    }
}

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

}  // namespace

// ---- dialogs --------------------------------------------------------------

int DialogBox(const DialogTemplate& dialog, HWND parent, DialogProc procedure) {
    auto made = std::make_unique<WindowElement>();
    made->kind = WindowElement::Kind::Dialog;
    made->dialog = &dialog;
    made->title = dialog.caption;
    made->parent = parent;
    for (const ControlTemplate& control : dialog.controls)
        if (control.id >= 0) made->fields[control.id] = control.text;
    LiveDialog live(std::move(made));
    WindowElement& element = *live.element;

    Record("dialog " + Quoted(dialog.name) + " caption=" + Quoted(dialog.caption) + " opened");
    procedure(&element, WM_INITDIALOG, 0, 0);
    element.initialised = true;
    if (const std::string fields = DescribeFields(element); !fields.empty())
        Record("dialog " + Quoted(dialog.name) + " shows " + fields);

    headless::Script& user = Current().user;
    while (!element.ended) {
        if (user.Empty()) throw UnexpectedInteraction(Waiting(element));
        const headless::Script::Step step = user.steps.front();
        if (step.kind == Kind::Type && HasEdit(dialog, step.number)) {
            user.steps.erase(user.steps.begin());
            element.fields[step.number] = step.text;
            Record("dialog field " + std::to_string(step.number) + " = " + Quoted(step.text));
        } else if (step.kind == Kind::Press && CanPress(dialog, step.number)) {
            user.steps.erase(user.steps.begin());
            Record("dialog press " + std::to_string(step.number));
            procedure(&element, WM_COMMAND, static_cast<std::uint16_t>(step.number), 0);
        } else {
            throw UnexpectedInteraction(Waiting(element));
        }
    }

    Record("dialog " + Quoted(dialog.name) + " closed -> " + std::to_string(element.result));
    Current().dialogs.push_back(
        {dialog.name, dialog.caption, parent, element.fields, element.result});
    return element.result;
}

void SetDlgItemText(HWND dialog, int control, std::string_view text) {
    WindowElement* element = OpenDialog(dialog);
    if (element == nullptr) return;
    element->fields[control] = std::string(text);
    // What the dialog shows on opening is recorded once, after WM_INITDIALOG.
    if (element->initialised)
        Record("dialog field " + std::to_string(control) + " shows " + Quoted(text));
}

int GetDlgItemText(HWND dialog, int control, char* buffer, int maxCount) {
    if (buffer == nullptr || maxCount <= 0) return 0;
    std::string_view text;
    if (WindowElement* element = OpenDialog(dialog)) {
        if (const auto field = element->fields.find(control); field != element->fields.end())
            text = field->second;
    }
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(maxCount - 1));
    if (count > 0) std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

void EndDialog(HWND dialog, int result) {
    if (WindowElement* element = OpenDialog(dialog)) {
        element->ended = true;
        element->result = result;
    }
}

// ---- message boxes --------------------------------------------------------

int MessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags) {
    const std::string box = "message box owner=" + headless::DescribeOwner(owner) +
                            " caption=" + Quoted(caption) + " text=" + Quoted(text);
    const std::optional<Buttons> buttons = ButtonsOf(flags);
    if (!buttons) throw UnexpectedInteraction(box + " has no button set the layer knows");
    const std::string shown = box + " buttons=" + buttons->names;

    headless::Script& user = Current().user;
    // Escape answers what the real box's Escape answers; on a Yes/No box nothing,
    // and the box waits for the next step.
    int answer = 0;
    while (answer == 0 && !user.Empty() && user.steps.front().kind == Kind::Escape) {
        user.steps.erase(user.steps.begin());
        answer = MessageBoxEscapeAnswer(flags);
        if (answer == 0) Record("messagebox caption=" + Quoted(caption) + " escape ignored");
    }
    if (answer == 0) {
        if (user.Empty() || user.steps.front().kind != Kind::Answer)
            throw UnexpectedInteraction(shown + " appeared, but " + NextStepText());
        answer = user.steps.front().number;
        if (std::find(buttons->answers.begin(), buttons->answers.end(), answer) ==
            buttons->answers.end())
            throw UnexpectedInteraction(shown + " cannot be answered " + AnswerName(answer));
        user.steps.erase(user.steps.begin());
    }

    Record("messagebox owner=" + headless::DescribeOwner(owner) + " caption=" + Quoted(caption) +
           " text=" + Quoted(text) + " buttons=" + buttons->names + " icon=" + IconName(flags) +
           " -> " + AnswerName(answer));
    Current().messageBoxes.push_back(
        {owner, std::string(text), std::string(caption), flags, answer});
    return answer;
}

// ---- the file-save dialog -------------------------------------------------

std::optional<std::string> GetSaveFileName(HWND parent) {
    headless::Script& user = Current().user;
    if (user.Empty() ||
        (user.steps.front().kind != Kind::SaveAs && user.steps.front().kind != Kind::CancelSave))
        throw UnexpectedInteraction("file-save dialog over " + headless::DescribeOwner(parent) +
                                    " appeared, but " + NextStepText());
    const headless::Script::Step step = user.steps.front();
    user.steps.erase(user.steps.begin());
    if (step.kind == Kind::CancelSave) {
        Record("file-save dialog -> cancelled");
        return std::nullopt;
    }
    // Like the real dialog, a relative name lies in the folder it shows: here the working folder.
    std::string folder = ".";
    if (char* here = getcwd(nullptr, 0)) {
        folder = here;
        std::free(here);
    }
    const std::string path = ResolveTypedPath(folder, step.text);
    Record("file-save dialog -> " + Quoted(path));
    return path;
}

}  // namespace azelo::win
