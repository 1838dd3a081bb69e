// The scripted user, the transcript and the records the tests read.
#include <cstdio>

#include "windowed/platform/headless/state.hpp"

namespace azelo::win::headless {

// ---- script ---------------------------------------------------------------

namespace {
// Puts the step at the back of the queue, while the front is the step to run next, so steps happen
// in the order written. Handing the script back lets calls chain: User().Type(102, "106").Press(1)
// queues the typing first, then the button. The line of the new step stays 0.
Script& Add(Script& script, Script::Step::Kind kind, int number, std::string text = {}) {
    script.steps.push_back({kind, number, std::move(text)});
    return script;
}
}  // namespace

using Kind = Script::Step::Kind;

Script& Script::Answer(int id) {
    return Add(*this, Kind::Answer, id);
}
Script& Script::Enter() {
    return Add(*this, Kind::Enter, 0);
}
Script& Script::Escape() {
    return Add(*this, Kind::Escape, 0);
}

Script& Script::Type(int control, std::string text) {
    return Add(*this, Kind::Type, control, std::move(text));
}
Script& Script::Press(int command) {
    return Add(*this, Kind::Press, command);
}
Script& Script::Check(int control) {
    return Add(*this, Kind::Check, control);
}
Script& Script::Uncheck(int control) {
    return Add(*this, Kind::Uncheck, control);
}
Script& Script::Select(int control, int line) {
    Add(*this, Kind::Select, control);
    // Add takes no line, so it is filled in afterwards; the step just appended is the last one.
    steps.back().line = line;
    return *this;
}
Script& Script::Choose(int control, int line) {
    Add(*this, Kind::Choose, control);
    steps.back().line = line;
    return *this;
}
Script& Script::SaveAs(std::string path) {
    return Add(*this, Kind::SaveAs, 0, std::move(path));
}
Script& Script::CancelSave() {
    return Add(*this, Kind::CancelSave, 0);
}
Script& Script::Command(int id) {
    return Add(*this, Kind::Command, id);
}
Script& Script::Key(std::uint16_t virtualKey) {
    return Add(*this, Kind::Key, virtualKey);
}
Script& Script::Close() {
    return Add(*this, Kind::Close, 0);
}

bool Script::Empty() const {
    return steps.empty();
}
std::size_t Script::Remaining() const {
    return steps.size();
}
void Script::Clear() {
    steps.clear();
}

Script& User() {
    return Current().user;
}

// ---- state ----------------------------------------------------------------

State& Current() {
    // Built on the first call, so it can be used however early that call comes, and shared by the
    // whole process until Reset puts it back.
    static State state;
    return state;
}

// Pushes straight into the transcript, because Record calls this function first and would recurse.
// Text written after a flush starts a new entry: "ab", a flush, then "c\n" gives two lines, "ab"
// and "c".
void FlushTextWindow() {
    State& state = Current();
    if (state.pendingText.empty()) return;
    state.transcript.push_back("text window: " + state.pendingText);
    state.pendingText.clear();
}

// Flushing first keeps events in order: a half-written text window line stands before whatever
// happened after it.
void Record(std::string line) {
    FlushTextWindow();
    Current().transcript.push_back(std::move(line));
}

// Works byte by byte, so a transcript entry stays on one line whatever the text holds. Bytes from
// 0x20 up pass unchanged, apart from the quote and the backslash; other control characters become
// two hex digits, such as \x01.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // Where char is signed, a byte such as 0xE4 is negative and would pass for a
                // control character without the cast.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

// Only looks the pointer up and does not follow it, so a handle whose element has been deleted can
// be asked about. Call this before reading through a handle.
bool IsLive(HWND element) {
    return element != nullptr && Current().live.contains(element);
}

std::string DescribeStep(const Script::Step& step) {
    const std::string number = std::to_string(step.number);
    switch (step.kind) {
        case Kind::Answer:
            return "Answer " + number;
        case Kind::Enter:
            return "Enter";
        case Kind::Escape:
            return "Escape";
        case Kind::Type:
            return "Type " + number + " " + Quoted(step.text);
        case Kind::Press:
            return "Press " + number;
        case Kind::Check:
            return "Check " + number;
        case Kind::Uncheck:
            return "Uncheck " + number;
        case Kind::Select:
            return "Select " + number + " line " + std::to_string(step.line);
        case Kind::Choose:
            return "Choose " + number + " line " + std::to_string(step.line);
        case Kind::SaveAs:
            return "SaveAs " + Quoted(step.text);
        case Kind::CancelSave:
            return "CancelSave";
        case Kind::Command:
            return "Command " + number;
        case Kind::Key:
            return "Key " + number;
        case Kind::Close:
            return "Close";
    }
    // Reached only by a kind outside the enumeration; a new kind needs its own case above.
    return "?";
}

// Follows the order of the controls in the template, not that of the maps. The element must be a
// dialog, since its template is read unchecked. Controls with a negative number are left out, as
// are kinds other than radio buttons, check boxes, edits and labels.
std::string DescribeFields(const WindowElement& dialog) {
    std::string fields;
    for (const ControlTemplate& control : dialog.dialog->controls) {
        const bool radio = control.kind == ControlKind::RadioButton;
        if (control.id >= 0 && (radio || control.kind == ControlKind::CheckBox)) {
            // A button nobody has set has no entry and counts as off: 301=( ) for a radio button,
            // 305=[ ] for a check box.
            const auto state = dialog.checked.find(control.id);
            const bool on = state != dialog.checked.end() && state->second;
            if (!fields.empty()) fields += ' ';
            fields += std::to_string(control.id) + "=" +
                      (radio ? (on ? "(o)" : "( )") : (on ? "[x]" : "[ ]"));
            continue;
        }
        if (control.id < 0 ||
            (control.kind != ControlKind::Edit && control.kind != ControlKind::Label))
            continue;
        const auto field = dialog.fields.find(control.id);
        if (!fields.empty()) fields += ' ';
        fields += std::to_string(control.id) + "=" +
                  Quoted(field == dialog.fields.end() ? "" : field->second);
    }
    return fields;
}

std::string DescribeOwner(HWND owner) {
    if (owner == nullptr) return "none";
    // Has to come before the element is read, as the handle may outlive its window.
    if (!IsLive(owner)) return "destroyed";
    if (owner->kind == WindowElement::Kind::Dialog) return Quoted(owner->dialog->name);
    // There may be no application, or one without a main window yet; the owner is then named by
    // its title.
    const Application* application = Application::Current();
    if (application != nullptr && application->MainWindow() != nullptr &&
        application->MainWindow()->Handle() == owner)
        return "main";
    return Quoted(owner->title);
}

// ---- what the tests read --------------------------------------------------

const std::vector<std::string>& Transcript() {
    // The unfinished line is moved in so that the reader sees it too. The result refers to the
    // live list: later events appear in it and ClearTranscript empties it, so copy it to keep a
    // snapshot.
    FlushTextWindow();
    return Current().transcript;
}

void ClearTranscript() {
    // Without this the half line would turn up in the next transcript. What TextWindowContents
    // returns is left alone, and the text window still counts as open.
    Current().pendingText.clear();
    Current().transcript.clear();
}

const std::vector<MessageBoxRecord>& MessageBoxes() {
    return Current().messageBoxes;
}
const std::vector<DialogRecord>& Dialogs() {
    return Current().dialogs;
}
const std::vector<WindowRecord>& Windows() {
    return Current().windows;
}

std::string TextWindowContents() {
    return Current().textWindow;
}

void SetTextMetrics(const TextMetrics& metrics) {
    Current().metrics = metrics;
}

void FailNextWindowCreation() {
    // A count, so two calls make the next two creations fail; CreateElement takes one off for each
    // failure.
    ++Current().failCreations;
}

void Reset() {
    State& state = Current();
    state.user.Clear();
    state.transcript.clear();
    state.messageBoxes.clear();
    state.dialogs.clear();
    state.windows.clear();
    // Windows that still exist outlive their records. Their old index would point past the emptied
    // list or, later, at another window's record; -1 makes RecordOf give nullptr instead.
    for (HWND element : state.live) element->record = -1;
    state.metrics = kDefaultTextMetrics;
    state.failCreations = 0;
    state.textWindow.clear();
    state.pendingText.clear();
    // The next text written is announced with an "opened" line again.
    state.textWindowOpen = false;
}

}  // namespace azelo::win::headless
