// The headless back end's test interface: a scripted user who answers message
// boxes, dialogs and file dialogs in order, a record of everything shown, and
// painting captured as draw operations. Anything nobody scripted throws
// UnexpectedInteraction, saying what appeared.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "windowed/platform/platform.hpp"

namespace azelo::win::headless {

class UnexpectedInteraction : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the scripted user does, in order. Dialog steps act on the dialog that
// is open at that moment; top-level steps drive the main window when the
// message loop (Application::Run) runs.
class Script {
  public:
    Script& Answer(int id);  // next message box: IDOK, IDYES, IDNO, IDCANCEL
    Script& Enter();   // next message box or open dialog: Enter (a dialog without OK: refused)
    Script& Escape();  // next message box (Yes/No: ignored) or open dialog: Escape
    Script& Type(int control, std::string text);  // replace a field's text in the open dialog
    Script& Press(int command);                   // a button of the open dialog (IDOK, IDCANCEL)
    Script& Check(int control);                   // click a radio button, or turn a check box on
    Script& Uncheck(int control);                 // turn a check box off
    Script& Select(int control, int line);        // select a list box's line (0-based)
    Script& Choose(int control, int line);        // double-click a list box's line
    Script& SaveAs(std::string path);             // file-save dialog: this name typed, then OK
    Script& CancelSave();                         // file-save dialog: Cancel
    Script& Command(int id);                      // top level: a menu command to the main window
    Script& Key(std::uint16_t virtualKey);        // top level: a key-down to the main window
    Script& Close();  // top level: Close from the main window's system menu

    bool Empty() const;
    std::size_t Remaining() const;
    void Clear();

    struct Step {
        enum class Kind {
            Answer,
            Enter,
            Escape,
            Type,
            Press,
            Check,
            Uncheck,
            Select,
            Choose,
            SaveAs,
            CancelSave,
            Command,
            Key,
            Close
        } kind;
        int number = 0;  // answer, control, command or key
        std::string text;
        int line = 0;  // Select and Choose: the list's line
    };
    std::vector<Step> steps;  // front is next
};

// The one scripted user of the process.
Script& User();

// One line per thing the user saw or did, in order:
//   window "* Azelo 1.01 *" opened     window "AZELO Graphs" closed
//   command 401 to main     key 0x22 to main     close to main
//   messagebox owner=main caption="* Oops !*" text="Scroll Window Full!" buttons=OK icon=none -> OK
//   messagebox caption="Data have changed!" escape ignored   (the box stays for the next step)
//     (buttons OK, YES/NO or YES/NO/CANCEL; icon none, question or exclamation;
//      owner as DescribeOwner gives it)
//   dialog "WHERE" caption="Observer Position" opened
//   dialog "WHERE" shows 105="32" 106="19" ...  (numbered edits and labels, once opened)
//   dialog field 102 = "106"                  (typed by the user)
//   dialog field 611 shows " 436"             (set by the program after opening)
//   dialog check 302     dialog uncheck 305   (the user clicks a radio button or check box)
//   dialog list 1203 shows 2 lines: "Berlin, ..." | "Bernau, ..."   (set by the program)
//   dialog select 1203 line 1    dialog choose 1203 line 0   (the user's click, double click)
//   dialog "MODEL" shows 301=(o) 302=( ) 305=[x]  (radio buttons and check boxes)
//   dialog press 1    dialog enter -> press 1    dialog escape -> press 2
//   dialog "WHERE" closed -> 1
//   file-save dialog -> "/tmp/x/table.txt"    file-save dialog -> cancelled
//   file-save dialog shows folder "/tmp/x"    (on opening, and each folder entered)
//   text window "Azelo output" opened      text window: <one line written>
// Texts are quoted with \" \\ \n \r \t and \xNN escapes.
const std::vector<std::string>& Transcript();
void ClearTranscript();

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string ownerName;  // the owner as DescribeOwner named it while the box was shown
    std::string text;
    std::string caption;
    unsigned flags = 0;
    int answer = 0;
};
const std::vector<MessageBoxRecord>& MessageBoxes();

struct DialogRecord {
    std::string name;
    std::string caption;
    HWND parent = nullptr;
    std::string parentName;             // the parent as DescribeOwner named it while the dialog ran
    std::map<int, std::string> fields;  // texts of the numbered controls when it ended
    std::map<int, bool> checked;        // its radio buttons and check boxes when it ended
    int result = 0;
};
const std::vector<DialogRecord>& Dialogs();

// One window element the program made (dialogs not included).
struct WindowRecord {
    std::string title;
    std::string className;
    std::string icon;             // icon resource named by the class; empty for the default
    WindowAttributes attributes;  // style, position, size and menu name as created
    bool visible = false;
    bool destroyed = false;
};
// Every window element made since the last Reset, in order of creation.
const std::vector<WindowRecord>& Windows();
// The next window element to be made fails (CreateElement gives nullptr).
void FailNextWindowCreation();

// Clears the transcript, message box, dialog and window records, the script and
// the text window, and sets the text metrics back to their defaults.
void Reset();

// Painting.
struct DrawOp {
    enum class Kind { Text, MoveTo, LineTo, SelectPen, Picture } kind;
    int x = 0, y = 0;          // Picture: its area's top left
    std::string text;          // Text only
    unsigned align = TA_LEFT;  // Text only
    Pen pen;                   // SelectPen only
    Rect area;                 // Picture only: the logical rectangle it covers
    win::Picture picture;      // Picture only: its pixels
};
// Metrics every device context and ScreenTextMetrics report (default 16/0/8/0).
inline constexpr TextMetrics kDefaultTextMetrics{16, 0, 8, 0};
void SetTextMetrics(const TextMetrics& metrics);
// A new window's client area is what ClientSizeOf leaves of its size (or the
// default window size), with a menu bar as high as the metrics' text and
// kMenuBarPadding, as on the screen.
// Client-area size in pixels of a window; updates its scroller's page sizes.
void SetClientSize(Window& window, int width, int height);
// Paints the window now, told PaintAreaOf's update rectangle, and returns the
// draw operations in logical coordinates.
std::vector<DrawOp> PaintNow(Window& window);
// Whether the radio item of the window's menu that sends command shows its mark.
bool MenuItemChecked(const Window& window, int command);
// How many times the window was invalidated since it was created.
int InvalidateCount(const Window& window);

// Input to windows; each processes windows waiting for destruction afterwards.
void SendCommand(Window& window, int id);
// The command of the window's menu item at path, as a click on it sends it
// ("Control Data/Observer Position Data"; see FindMenuPath). Throws
// UnexpectedInteraction when the window's menu has no such command.
void ChooseMenuItem(Window& window, std::string_view path);
// The command that access letters reach on the window's menu bar, Alt with
// the first, then the others (see FindAccessLetters); throws when they reach none.
void PressAccessLetters(Window& window, std::string_view letters);
void PressKey(Window& window, std::uint16_t virtualKey);
void RequestClose(Window& window);

// Everything written to the text window so far.
std::string TextWindowContents();

// Name of a window for transcripts: none (no window), main (the application's
// main window), a window's title or a dialog's name in double quotes, or
// destroyed (a handle whose window no longer exists).
std::string DescribeOwner(HWND owner);

}  // namespace azelo::win::headless
