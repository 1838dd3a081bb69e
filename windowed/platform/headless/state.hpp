// Inside the headless back end: its window elements and the state that its
// test interface reports. Nothing outside headless/ includes this.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "windowed/platform/headless/headless.hpp"

namespace azelo::win {

// A window element: a window of the program or an open dialog.
struct WindowElement {
    enum class Kind { Window, Dialog } kind = Kind::Window;
    // Window kind.
    Window* window = nullptr;
    std::string title;
    bool visible = false;
    int invalidations = 0;
    int clientWidth = 0, clientHeight = 0;
    std::set<int> checkedMenuItems;  // commands of the menu's radio items that show a mark
    int record = -1;  // index into State::windows; -1 once a Reset dropped the records
    // Dialog kind.
    const DialogTemplate* dialog = nullptr;
    HWND parent = nullptr;
    std::map<int, std::string> fields;  // control texts by control number
    std::map<int, bool> checked;        // radio buttons and check boxes by control number
    std::map<int, std::vector<std::string>> lists;  // list boxes' lines by control number
    std::map<int, int> selected;                    // their selected lines, 0-based
    bool initialised = false;                       // WM_INITDIALOG has returned
    bool ended = false;
    int result = 0;
};

namespace headless {

struct State {
    Script user;
    std::vector<std::string> transcript;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<DialogRecord> dialogs;
    std::vector<WindowRecord> windows;
    std::set<HWND> live;  // elements that exist now, so that stale handles are never followed
    TextMetrics metrics = kDefaultTextMetrics;
    int failCreations = 0;
    std::string textWindow;   // everything written to the text window
    std::string pendingText;  // its last line, not yet in the transcript
    bool textWindowOpen = false;
};

State& Current();

// Adds a transcript line, after any unfinished text window line.
void Record(std::string line);
// Moves the text window's unfinished line into the transcript.
void FlushTextWindow();
// text in double quotes, with quotes, backslashes and control characters escaped.
std::string Quoted(std::string_view text);
bool IsLive(HWND element);
// A step for messages: for example Answer 6 or Type 102 "106".
std::string DescribeStep(const Script::Step& step);
// The open dialog's controls that show text, for messages: 102="106" 108="W".
std::string DescribeFields(const WindowElement& dialog);

}  // namespace headless
}  // namespace azelo::win
