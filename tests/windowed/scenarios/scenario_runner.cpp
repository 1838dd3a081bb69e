// Plays a scenario of user actions against the desktop program on the headless
// back end and prints what the user would see. With an expected transcript as
// second argument it compares instead and fails on the first difference.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"
#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "windowed/app/azelo_application.hpp"
#include "windowed/app/main_window.hpp"
#include "windowed/graph/graph_window.hpp"
#include "windowed/graph/sun_path_window.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"
#include "windowed/platform/headless/headless.hpp"
#include "windowed/platform/resources.hpp"
#include "windowed/resources/menu_commands.hpp"

namespace azelo {
namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. An empty from matches everywhere and would never end, so it returns the text unchanged.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// For a text of blanks only, find_last_not_of gives npos, npos + 1 is 0, and everything is erased.
// Tabs are kept.
std::string RightTrimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// First word and the rest of a line, the rest without its leading blanks.
std::pair<std::string, std::string> SplitWord(const std::string& line) {
    // Only a blank separates, not a tab. "size  80 24" gives "size" and "80 24", and blanks at the
    // end of the rest are kept.
    const std::size_t end = line.find(' ');
    if (end == std::string::npos) return {line, ""};
    const std::size_t rest = line.find_first_not_of(' ', end);
    return {line.substr(0, end), rest == std::string::npos ? "" : line.substr(rest)};
}

// text without the double quotes around it, if it has them.
std::string Unquoted(const std::string& text) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Accepts digits only, so a sign or an empty word is refused. The length is not limited: a number
// too large for int makes std::stoi throw later, which ends the run with code 2.
bool IsNumber(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The names that "answer" and "press" accept, in capitals exactly as here.
const std::map<std::string, int> kAnswers = {
    {"OK", win::IDOK}, {"CANCEL", win::IDCANCEL}, {"YES", win::IDYES}, {"NO", win::IDNO}};

// The key names a "key" action accepts. Case matters, and any other name ends the run.
const std::map<std::string, std::uint16_t> kKeys = {
    {"PageUp", win::VK_PRIOR}, {"PageDown", win::VK_NEXT}, {"End", win::VK_END},
    {"Home", win::VK_HOME},    {"Left", win::VK_LEFT},     {"Up", win::VK_UP},
    {"Right", win::VK_RIGHT},  {"Down", win::VK_DOWN}};

// An action with the input it will need. The steps are queued before the action runs, because a
// dialog or message box takes its input while the action is still in progress.
struct Action {
    std::string line;                // as written, for the transcript
    std::vector<std::string> steps;  // the lines answering what it brings up
};

// Runs one scenario against one instance of the program. Play echoes each action, Perform carries
// it out, and EmitTranscript copies what the headless back end recorded since the last time.
// Everything is gathered in output_ and not printed, so that Main can either print or compare it.
class Runner {
  public:
    // folder: the scenario's $TMP, holding its settings folder.
    explicit Runner(fs::path folder) : folder_(std::move(folder)) { headless::Reset(); }

    ~Runner() {
        // Leftover steps are cleared first, so none of them can answer something that comes up
        // while the application is being destroyed.
        headless::User().Clear();
        app_.reset();
    }

    void Play(const std::vector<Action>& actions) {
        for (const Action& action : actions) {
            Emit("> " + action.line);
            // Input that the script did not foresee becomes part of the transcript, and playing
            // goes on. Any other exception, such as a misspelt action, leaves Play and ends the
            // run.
            try {
                Perform(action);
            } catch (const headless::UnexpectedInteraction& unexpected) {
                // What was recorded up to the failure is written first, so the "unexpected" line
                // stands after the events that led to it.
                EmitTranscript();
                Emit("!! unexpected: " + std::string(unexpected.what()));
            }
            EmitTranscript();
            // Unused steps are reported and dropped here, otherwise they would answer the dialogs
            // of the next action.
            if (!headless::User().Empty()) {
                Emit("!! " + std::to_string(headless::User().Remaining()) +
                     " scripted steps left unused");
                headless::User().Clear();
            }
            // A missing main window after the start means the program has ended. ended_ keeps the
            // line from being repeated after each later action.
            if (app_ != nullptr && app_->MainWindow() == nullptr && !ended_) {
                ended_ = true;
                Emit("program ended");
            }
        }
    }

    const std::vector<std::string>& Output() const { return output_; }

  private:
    // Puts the real folder in place of $TMP in paths read from the scenario. Emit does the reverse
    // for all output.
    std::string Expand(const std::string& text) const {
        return ReplaceAll(text, "$TMP", folder_.string());
    }

    void Emit(const std::string& line) {
        // The folder's real path is turned back into $TMP, so a transcript does not depend on
        // where the scenario ran and can be compared with a stored one.
        output_.push_back(ReplaceAll(line, folder_.string(), "$TMP"));
    }
    void Note(const std::string& line) { Emit("  " + line); }

    void EmitTranscript() {
        const std::vector<std::string>& transcript = headless::Transcript();
        // seen_ marks how far the transcript has been copied, so this can be called several times
        // within one action without repeating lines.
        for (; seen_ < transcript.size(); ++seen_) {
            Note(transcript[seen_]);
            ShowLabels(transcript[seen_]);
        }
    }

    // The fixed texts of a dialog that just opened, in reading order, and its buttons.
    void ShowLabels(const std::string& line) {
        // Only lines of the form: dialog "NAME" opened. The prefix has 8 characters, so the name
        // starts at index 8. For SUNUP the closing quote is at 13, and the 5 characters between
        // are the resource name.
        if (!line.starts_with("dialog \"") || !line.ends_with(" opened")) return;
        const std::size_t end = line.find('"', 8);
        if (end == std::string::npos) return;
        const win::DialogTemplate* dialog = win::LoadDialogResource(line.substr(8, end - 8));
        if (dialog == nullptr) return;
        // Kinds not handled below, such as edit fields, are left out: they have no fixed text to
        // show.
        for (const win::ControlTemplate& control : dialog->controls) {
            if (control.kind == win::ControlKind::Label)
                Note("  text \"" + control.text + "\"");
            else if (win::IsButton(control.kind))
                Note("  button " + std::to_string(control.id) + " \"" + control.text + "\"" +
                     (control.kind == win::ControlKind::DefaultButton ? " (default)" : ""));
            else if (control.kind == win::ControlKind::RadioButton)
                Note("  radio " + std::to_string(control.id) + " \"" + control.text + "\"");
            else if (control.kind == win::ControlKind::CheckBox)
                Note("  check box " + std::to_string(control.id) + " \"" + control.text + "\"");
        }
    }

    // Null before the program starts and again once its window is gone, so callers must check it
    // for every action. The cast relies on the application's main window being a MainWindow.
    MainWindow* Main() {
        if (app_ == nullptr) return nullptr;
        return static_cast<MainWindow*>(app_->MainWindow());
    }

    win::Window* NewestGraph() {
        if (Main() == nullptr) return nullptr;
        win::Window* newest = nullptr;
        // The last match wins, which is the newest graph as long as Children() lists the windows
        // in the order they were created.
        for (win::Window* child : Main()->Children())
            if (child->Title() == "AZELO Graphs") newest = child;
        return newest;
    }

    // Finds the window by its type and not by its title, and again takes the last match among the
    // children.
    SunPathWindow* NewestSunPath() {
        if (Main() == nullptr) return nullptr;
        SunPathWindow* newest = nullptr;
        for (win::Window* child : Main()->Children())
            if (auto* sunPath = dynamic_cast<SunPathWindow*>(child)) newest = sunPath;
        return newest;
    }

    // The actions on the newest Sun Path window: "sunpath paint", "sunpath
    // size W H", "sunpath escape", "sunpath close", and "sunpath PATH" for an
    // item of its menu.
    void PerformOnSunPath(const std::string& rest) {
        SunPathWindow* window = NewestSunPath();
        // A missing window is noted in the transcript instead of ending the run, so a scenario can
        // show that a window has gone.
        if (window == nullptr) {
            Note("(no sun path window)");
            return;
        }
        // The words below count as actions only when unquoted. For "paint" in quotes the word
        // still carries its quotes, matches none of them, and reaches the menu branch, where they
        // are removed.
        const auto [what, more] = SplitWord(rest);
        if (what == "paint" && more.empty()) {
            PaintSunPath(*window);
        } else if (what == "escape" && more.empty()) {
            headless::PressKey(*window, win::VK_ESCAPE);
        } else if (what == "close" && more.empty()) {
            headless::RequestClose(*window);
        } else if (what == "size") {
            // A number that is missing or unreadable leaves 0 for that side.
            std::istringstream in(more);
            int width = 0, height = 0;
            in >> width >> height;
            headless::SetClientSize(*window, width, height);
        } else {
            headless::ChooseMenuItem(*window, Unquoted(rest));
        }
    }

    // Turns one step line into scripted input. A line that fits no form throws and so ends the
    // run, because skipping it would leave a dialog without its input.
    void Queue(const std::string& step) {
        const auto [word, rest] = SplitWord(step);
        headless::Script& user = headless::User();
        if (word == "answer" && kAnswers.contains(rest)) {
            user.Answer(kAnswers.at(rest));
        } else if (word == "press" && kAnswers.contains(rest)) {
            user.Press(kAnswers.at(rest));
        } else if (word == "press" && IsNumber(rest)) {
            user.Press(std::stoi(rest));
        } else if (word == "type") {
            const auto [control, text] = SplitWord(rest);
            if (!IsNumber(control))
                throw std::invalid_argument("type needs a control number: " + step);
            // The text is everything after the control number and one blank, blanks kept.
            const std::size_t at = step.find(control, 4) + control.size();
            // The text is cut from the step itself, since SplitWord would drop its leading blanks.
            // The search starts at 4, behind the word "type". In "type 105  30" the number ends at
            // 8, so the text from 9 on is " 30". With nothing after the number the text is empty.
            user.Type(std::stoi(control), at < step.size() ? step.substr(at + 1) : "");
        } else if ((word == "check" || word == "uncheck") && IsNumber(rest)) {
            if (word == "check")
                user.Check(std::stoi(rest));
            else
                user.Uncheck(std::stoi(rest));
        } else if (word == "select" || word == "choose") {
            std::istringstream numbers(rest);
            int control = 0, line = 0;
            // Both numbers are needed, and a missing or unreadable one throws instead of being
            // taken as 0.
            if (!(numbers >> control >> line))
                throw std::invalid_argument(word + " needs a control number and a line: " + step);
            if (word == "select")
                user.Select(control, line);
            else
                user.Choose(control, line);
        } else if (word == "save") {
            user.SaveAs(Expand(rest));
        } else if (word == "cancel-save") {
            user.CancelSave();
        } else if (word == "escape" && rest.empty()) {
            user.Escape();
        } else if (word == "enter" && rest.empty()) {
            user.Enter();
        } else {
            throw std::invalid_argument(
                "not an answer, enter, escape, press, type, check, uncheck, select, choose, "
                "save or cancel-save: " +
                step);
        }
    }

    void Start() {
        // Starting twice does nothing, so Perform can call this before every action that needs the
        // program, even after the program has ended.
        if (app_ != nullptr) return;
        app_ = std::make_unique<AzeloApplication>("Azelo");
        // Loading the parameters may bring up the settings message, so any answers for it must
        // already be queued.
        InitializeParameters();
    }

    // Actions that come after the program has ended are noted and skipped, not treated as errors.
    bool NeedMain() {
        if (Main() != nullptr) return true;
        Note("(the program has ended)");
        return false;
    }

    void Perform(const Action& action) {
        const auto [word, rest] = SplitWord(action.line);
        const bool setUp = word == "settings" || word == "metrics";
        // The settings are read at the start, so a later change would have no effect on the
        // running program. It is refused instead of being ignored.
        if (setUp && app_ != nullptr)
            throw std::invalid_argument(word + " must come before the program starts");
        if (!setUp) {
            if (word == "start") {
                // The steps go in before Start, because the start-up itself may show a message
                // that needs an answer.
                for (const std::string& step : action.steps) Queue(step);
                Start();
                return;
            }
            // Starts the program before this action's steps are queued, so a start-up message
            // cannot use them up. Looking at a file needs no program and does not start one.
            if (word != "file") Start();
        }
        for (const std::string& step : action.steps) Queue(step);

        if (word == "settings") {
            const fs::path file = files::ProfilePath("AZELO.INI").value();
            fs::create_directories(file.parent_path());
            // Lines are appended, so several "settings" actions build the file from top to bottom,
            // for example "settings [azelo]" and then "settings longdeg=5".
            std::ofstream(file, std::ios::app) << rest << '\n';
        } else if (word == "metrics") {
            std::istringstream in(rest);
            int height = 0, leading = 0, average = 0, pitch = 0;
            in >> height >> leading >> average >> pitch;
            headless::SetTextMetrics({height, leading, average, static_cast<std::uint8_t>(pitch)});
        } else if (word == "sunpath" && !rest.empty()) {
            PerformOnSunPath(rest);
        } else if (IsNumber(word)) {
            // A bare number is sent to the main window as a command.
            if (NeedMain()) headless::SendCommand(*Main(), std::stoi(word));
        } else if (word == "menu" && !rest.empty()) {
            if (NeedMain()) headless::ChooseMenuItem(*Main(), Unquoted(rest));
        } else if (word == "key") {
            // The name is checked before the window, so a misspelt key ends the run even when the
            // program is already gone.
            if (!kKeys.contains(rest)) throw std::invalid_argument("no such key: " + rest);
            if (!NeedMain()) return;
            headless::PressKey(*Main(), kKeys.at(rest));
            // Written now and not only at the end of the action, so that what the key caused comes
            // before the line about the view.
            EmitTranscript();
            const win::Scroller& scroller = *Main()->GetScroller();
            // YPos counts from 0 while rows are shown from 1, so an unscrolled view reads "top row
            // 1". The column stays counted from 0.
            Note("view: top row " + std::to_string(scroller.YPos + 1) + ", column " +
                 std::to_string(scroller.XPos));
        } else if (word == "size") {
            if (!NeedMain()) return;
            std::istringstream in(rest);
            int width = 0, height = 0;
            in >> width >> height;
            headless::SetClientSize(*Main(), width, height);
            const win::Scroller& scroller = *Main()->GetScroller();
            Note("view: " + std::to_string(scroller.YPage) + " rows of " +
                 std::to_string(scroller.XPage) + " columns");
        } else if (word == "close" && rest.empty()) {
            if (NeedMain()) headless::RequestClose(*Main());
        } else if (word == "close" && rest == "graph") {
            if (win::Window* graph = NewestGraph())
                headless::RequestClose(*graph);
            else
                Note("(no graph window)");
        } else if (word == "paint" && rest.empty()) {
            if (NeedMain()) PaintWorksheet();
        } else if (word == "paint" && rest == "graph") {
            if (win::Window* graph = NewestGraph())
                PaintGraph(*graph);
            else
                Note("(no graph window)");
        } else if (word == "file") {
            ShowFile(Expand(rest));
        } else if (word == "chart-file") {
            ShowChartFile(Expand(rest));
        } else {
            throw std::invalid_argument("unknown action: " + action.line);
        }
    }

    // Rebuilds each painted row as characters from its right-aligned fields.
    void PaintWorksheet() {
        MainWindow& main = *Main();
        const win::Scroller& scroller = *main.GetScroller();
        // This and the row height are at least 1, because both are used as divisors below.
        const int glyph = std::max(1, win::ScreenTextMetrics().averageCharWidth);
        const int rowHeight = std::max(1, static_cast<int>(LineHeight));
        std::map<int, std::string> rows;
        for (const headless::DrawOp& op : headless::PaintNow(main)) {
            if (op.kind != headless::DrawOp::Kind::Text) continue;
            // Takes off the horizontal scroll position and turns pixels into character columns.
            // The row number below is worked out without such a shift.
            const int x = (op.x - scroller.XPos * scroller.XUnit) / glyph;
            // Right-aligned text ends just before its column: "123" at column 10 starts at 7 and
            // fills 7 to 9.
            int start = op.align == win::TA_RIGHT ? x - static_cast<int>(op.text.size()) : x;
            // Fields with the same row number are joined into one line, and the map lists the rows
            // in order whatever the order of painting.
            std::string& row = rows[op.y / rowHeight + 1];
            for (const char c : op.text) {
                // Characters left of column 0 are dropped, but start still advances, so a field
                // that is partly scrolled out keeps the rest in place.
                if (start >= 0) {
                    // Gaps between fields are filled with blanks, and a later field overwrites an
                    // earlier one in the same columns.
                    if (row.size() <= static_cast<std::size_t>(start)) row.resize(start + 1, ' ');
                    row[static_cast<std::size_t>(start)] = c;
                }
                ++start;
            }
        }
        Note("view from row " + std::to_string(scroller.YPos + 1) + ", column " +
             std::to_string(scroller.XPos) + ": " +
             (rows.empty() ? "nothing painted" : std::to_string(rows.size()) + " rows painted"));
        for (const auto& [number, text] : rows) {
            std::string label = std::to_string(number);
            // Pads the number to three places. The test matters because the sizes are unsigned: 3
            // minus a longer length would wrap to a huge count.
            label.insert(0, label.size() < 3 ? 3 - label.size() : 0, ' ');
            Note(label + " |" + RightTrimmed(text));
        }
    }

    void PaintGraph(win::Window& graph) {
        const std::vector<headless::DrawOp> ops = headless::PaintNow(graph);
        Note("graph \"" + graph.Title() + "\" painted:");
        auto at = [](const headless::DrawOp& op) {
            return std::to_string(op.x) + "," + std::to_string(op.y);
        };
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const headless::DrawOp& op = ops[i];
            switch (op.kind) {
                case headless::DrawOp::Kind::SelectPen:
                    Note("  pen width " + std::to_string(op.pen.width) + " colour " +
                         std::to_string(op.pen.color));
                    break;
                case headless::DrawOp::Kind::Text:
                    Note("  text " + at(op) + " \"" + op.text + "\"");
                    break;
                case headless::DrawOp::Kind::MoveTo:
                    // A move directly followed by a line is written as one segment, and the extra
                    // step of i skips that line. Further lines of the same stroke appear as "line
                    // on to", each starting where the last one ended.
                    if (i + 1 < ops.size() && ops[i + 1].kind == headless::DrawOp::Kind::LineTo) {
                        Note("  line " + at(op) + " to " + at(ops[i + 1]));
                        ++i;
                    } else {
                        Note("  move " + at(op));
                    }
                    break;
                case headless::DrawOp::Kind::LineTo:
                    Note("  line on to " + at(op));
                    break;
                case headless::DrawOp::Kind::Picture:
                    Note("  picture " + at(op) + " " + std::to_string(op.picture.width) + "x" +
                         std::to_string(op.picture.height));
                    break;
            }
        }
    }

    // What the Sun Path window shows: its picture, and the facts of its
    // diagram to a tenth of a degree and the minute.
    void PaintSunPath(SunPathWindow& window) {
        Note("sun path \"" + window.Title() + "\" painted:");
        // Only pictures and texts are listed. The curves are described below from the diagram's
        // data.
        for (const headless::DrawOp& op : headless::PaintNow(window)) {
            if (op.kind == headless::DrawOp::Kind::Picture)
                Note("  picture " + std::to_string(op.area.left) + "," +
                     std::to_string(op.area.top) + " to " + std::to_string(op.area.right) + "," +
                     std::to_string(op.area.bottom) + ": " + std::to_string(op.picture.width) +
                     "x" + std::to_string(op.picture.height) + " pixels");
            else if (op.kind == headless::DrawOp::Kind::Text)
                Note("  text \"" + op.text + "\"");
        }
        const chart::SunPath& path = window.Diagram();
        const chart::SunPathRequest& request = path.request;
        const auto tenth = [](double degrees) { return Fixed(degrees, 0, 1); };
        Note("  " + std::string(request.model == chart::Model::Classic ? "classic" : "precise") +
             " model, latitude " + tenth(request.observer.latitude) + ", longitude " +
             tenth(request.observer.longitude) + ", zone " + path.zoneName + ", year " +
             std::to_string(request.year) + ", " +
             (request.hours == chart::Hours::Standard ? "standard" : "solar") + " hours, " +
             std::string(chart::ProjectionName(window.ShownProjection())));
        // Points into the diagram at the highest point of the chosen day's path, the first one if
        // several are equally high. It stays null when the path has no points, and then the height
        // is left out.
        const chart::SkyPoint* top = nullptr;
        for (const auto& piece : path.chosenPath.pieces)
            for (const chart::SkyPoint& point : piece)
                if (top == nullptr || point.elevation > top->elevation) top = &point;
        std::string chosen = "  chosen " + IsoDate(request.chosen);
        if (top != nullptr)
            chosen += ": highest " + tenth(top->elevation) + " at azimuth " + tenth(top->azimuth);
        const auto event = [&](const char* name, const std::optional<chart::HorizonEvent>& e) {
            if (!e) return std::string(", no ") + name;
            // Shifts the event to local time and cuts it to the full minute, so 04:36:59 is shown
            // as 04:36.
            const auto local = std::chrono::floor<std::chrono::minutes>(e->utc + e->offset);
            // The remainder of a negative count is negative, as for times before 1970. Adding a
            // day and taking the remainder again puts it in 0 to 1439: -30 becomes 1410, which is
            // 23:30.
            const auto minutes = (local.time_since_epoch().count() % 1440 + 1440) % 1440;
            char clock[8];
            std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minutes / 60),
                          static_cast<int>(minutes % 60));
            return std::string(", ") + name + " " + clock + " at " + tenth(e->azimuth);
        };
        // On polar days and nights the sun does not cross the horizon, so one sentence takes the
        // place of both events.
        if (path.chosenDay == chart::ChosenDay::PolarNight)
            Note(chosen + ", polar night: below the horizon all day");
        else if (path.chosenDay == chart::ChosenDay::PolarDay)
            Note(chosen + ", polar day: above the horizon all day");
        else
            Note(chosen + event("sunrise", path.sunrise) + event("sunset", path.sunset));
        int heavy = 0;
        for (const chart::Curve& curve : path.datePaths)
            if (curve.weight == chart::Weight::Heavy) ++heavy;
        std::string hours;
        for (const chart::Curve& line : path.hourLines)
            hours += (hours.empty() ? "" : " ") + std::to_string(line.hour);
        Note("  " + std::to_string(path.datePaths.size()) + " date paths (" +
             std::to_string(heavy) + " heavy), hour lines " + hours);
        // Without moon data in the diagram the transcript has no moon line at all. With it, the
        // line also tells whether the window's Moon menu item is ticked.
        if (path.moon) {
            std::size_t points = 0;
            for (const auto& piece : path.moon->path.pieces) points += piece.size();
            Note("  moon" + event("moonrise", path.moon->moonrise) +
                 event("moonset", path.moon->moonset) + ", " +
                 std::to_string(path.moon->path.pieces.size()) + " pieces of " +
                 std::to_string(points) + " points, " + path.moon->phase + ", " +
                 Fixed(100 * path.moon->illumination, 0, 1) + "% lit" +
                 (headless::MenuItemChecked(window, command::SunPathMoon) ? ", Moon marked"
                                                                          : ", Moon not marked"));
        }
    }

    // A chart file's type and size as its header gives them.
    void ShowChartFile(const std::string& path) {
        // A missing file and an empty one both give empty bytes and are both reported as "not
        // there".
        const std::string bytes = testing::ReadFile(path).value_or("");
        const auto big32 = [&](std::size_t at) {
            std::uint32_t value = 0;
            // PNG stores numbers with the highest byte first: 00 00 03 20 gives 800. The cast
            // keeps bytes above 127 from turning negative, and the bound stops at the end of a
            // short file.
            for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
                value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
            return std::to_string(value);
        };
        std::string kind = bytes.empty() ? "not there" : "not a chart";
        // An 8-byte signature, the chunk's length and its type come first, so the width is at 16
        // and the height at 20. Both are there only from 24 bytes on.
        if (bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.size() >= 24)
            kind = "PNG, " + big32(16) + "x" + big32(20) + " pixels";
        else if (bytes.starts_with("<?xml") && bytes.find("<svg") != std::string::npos)
            kind = "SVG";
        else if (bytes.starts_with("%PDF-"))
            kind = "PDF";
        Note("chart file " + path + ": " + kind);
    }

    void ShowFile(const std::string& path) {
        const std::optional<std::string> read = testing::ReadFile(path);
        if (!read) {
            Note("file " + path + ": not there");
            return;
        }
        const std::string& content = *read;
        std::vector<std::string> lines;
        std::vector<std::string> endings;
        std::size_t begin = 0;
        // A line end at the very end of the file adds no empty last line, because begin has then
        // reached the size. "a\r\nb" gives "a" with CR LF and "b" with no line end.
        while (begin < content.size()) {
            const std::size_t lf = content.find('\n', begin);
            std::string line =
                content.substr(begin, lf == std::string::npos ? std::string::npos : lf - begin);
            std::string ending = lf == std::string::npos ? "no line end" : "LF";
            // A CR counts as part of the line end only directly before an LF. Elsewhere it stays
            // in the text.
            if (lf != std::string::npos && !line.empty() && line.back() == '\r') {
                line.pop_back();
                ending = "CR LF";
            }
            lines.push_back(line);
            endings.push_back(ending);
            begin = lf == std::string::npos ? content.size() : lf + 1;
        }
        const bool allCrLf = std::all_of(endings.begin(), endings.end(),
                                         [](const std::string& e) { return e == "CR LF"; });
        // all_of is true for an empty list, so the lines are checked too before the common ending
        // is claimed.
        Note("file " + path + ": " + std::to_string(content.size()) + " bytes, " +
             std::to_string(lines.size()) + " lines" +
             (allCrLf && !lines.empty() ? ", each ended by CR LF" : ""));
        // The bars make blanks at the end of a line visible. The ending is given line by line only
        // when not all of them are CR LF.
        for (std::size_t i = 0; i < lines.size(); ++i)
            Note("|" + lines[i] + "|" + (allCrLf ? "" : " " + endings[i]));
    }

    fs::path folder_;
    std::unique_ptr<AzeloApplication> app_;
    std::vector<std::string> output_;
    std::size_t seen_ = 0;
    bool ended_ = false;
};

// Groups the lines into actions, each with the steps that follow it, and adds a "start" where the
// scenario leaves it out. "settings [azelo]", "answer OK", "menu X" become the settings action, a
// start holding the answer, and the menu action.
std::vector<Action> ReadScenario(std::istream& in) {
    std::vector<Action> actions;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // Indentation is dropped, but blanks at the end stay, since they may belong to a typed
        // text.
        line = line.substr(first);
        const std::string word = SplitWord(line).first;
        const bool step = word == "answer" || word == "enter" || word == "escape" ||
                          word == "press" || word == "type" || word == "check" ||
                          word == "uncheck" || word == "select" || word == "choose" ||
                          word == "save" || word == "cancel-save";
        // The program starts before the first action or answer that needs it.
        const bool started = std::any_of(actions.begin(), actions.end(),
                                         [](const Action& a) { return a.line == "start"; });
        const bool beforeStart = word == "settings" || word == "metrics" || word == "file";
        // This also keeps actions.back() below valid: a step is never one of the words allowed
        // before the start, so at least the "start" action is there to take it.
        if (!started && !beforeStart && line != "start") actions.push_back({"start", {}});
        if (step)
            actions.back().steps.push_back(line);
        else
            actions.push_back({line, {}});
    }
    return actions;
}

// Keeps each line as it is, including a CR at its end, so the comparison in Main is exact.
std::vector<std::string> ReadLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The exit code is 0 when the transcript was printed or matches, 1 when it differs, and 2 when the
// arguments, a file or the scenario itself stopped the run.
int Main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: scenario_runner SCENARIO [EXPECTED-TRANSCRIPT]\n";
        return 2;
    }
    // Opened before the working folder changes, so a relative path means what the caller meant.
    std::ifstream scenario(argv[1]);
    if (!scenario) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 2;
    }
    const std::vector<Action> actions = ReadScenario(scenario);

    // Declared outside the block, because the lines must outlive the runner and its folder.
    std::vector<std::string> output;
    try {
        const testing::SandboxFolder folder;
        const testing::ScopedWorkingFolder here(folder.Path());  // a typed relative name lies here
        // Declared last and so destroyed first: the program is gone before the working folder and
        // the sandbox it uses are given up.
        Runner runner(folder.Path());
        runner.Play(actions);
        output = runner.Output();
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 2;
    }

    if (argc == 2) {
        for (const std::string& line : output) std::cout << line << "\n";
        return 0;
    }
    // Opened after the block, when the scoped working folder is no longer in force.
    std::ifstream expectedFile(argv[2]);
    if (!expectedFile) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 2;
    }
    const std::vector<std::string> expected = ReadLines(expectedFile);
    const std::size_t common = std::min(expected.size(), output.size());
    std::size_t differs = 0;
    while (differs < common && expected[differs] == output[differs]) ++differs;
    // An equal beginning is not enough. The lengths must match too, or a transcript that stops
    // early would pass.
    if (differs == common && expected.size() == output.size()) return 0;
    // Lines are counted from 1 here, and "(end)" stands for the side that ran out first.
    std::cout << "transcript differs at line " << differs + 1 << "\n"
              << "expected: " << (differs < expected.size() ? expected[differs] : "(end)") << "\n"
              << "actual:   " << (differs < output.size() ? output[differs] : "(end)") << "\n\n"
              << "whole transcript:\n";
    for (const std::string& line : output) std::cout << line << "\n";
    return 1;
}

}  // namespace
}  // namespace azelo

int main(int argc, char** argv) {
    return azelo::Main(argc, argv);
}
