// New, Reset, Save As and the prompt that protects unsaved lines at closing.
#include "windowed/app/file_commands.hpp"

#include <optional>
#include <string>

#include "windowed/app/main_window.hpp"
#include "windowed/graph/graph_window.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/save_as.hpp"
#include "windowed/resources/menu_commands.hpp"

namespace azelo {

bool FoundOnSearchPath(const std::string& name) {
    return win::FileToBeReplaced(name).has_value();
}

std::string WorksheetFileText(const Worksheet& worksheet) {
    std::string text;
    // A line takes 54 characters and CR LF, 56 bytes, so a worksheet of 100 lines reserves 5600
    // bytes at once instead of growing as it is appended to.
    text.reserve(worksheet.Size() * 56);
    worksheet.ForEach([&](const WorksheetLine& line) {
        text.append(9, ' ');
        text += line.LocalTime;
        text += line.GlobalTime;
        text += line.Azimuth;
        text += line.Elevation;
        text += ' ';
        text += line.Parameters;
        text += "\r\n";
    });
    return text;
}

// DataChanged is cleared along with the run state, so closing right after a reset asks nothing;
// the view goes back to the top before the repaint.
void MainWindow::CmReset(const win::Message&) {
    ResetRunState(worksheet_);  // an open graph window stays; Graph may open another
    DataChanged = false;
    GetScroller()->ScrollTo(0, 0);
    ResetParameterFlags();
    Invalidate(true);
}

// Delivers Reset's own command number to this window, so New does just what Reset does and has no
// steps of its own to keep in line.
void MainWindow::CmNew(const win::Message&) {
    Deliver(win::Message{win::WM_COMMAND, command::Reset, 0});
}

MainWindow::SaveVerdict MainWindow::ExistenceTest() {
    // A link is named by the file it leads to: that is what would be destroyed.
    const std::optional<std::string> existing = win::FileToBeReplaced(FileName);
    if (!existing) return SaveVerdict::Write;
    const int answer =
        win::MessageBox(Handle(), "Destroy file: " + *existing + " ?", "* File Already Exists! *",
                        win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
    if (answer == win::IDYES) return SaveVerdict::Write;
    if (answer == win::IDNO) return SaveVerdict::Refused;
    // Cancel and a dismissed box both end here, so an existing file is overwritten only after an
    // explicit yes.
    return SaveVerdict::Cancelled;
}

bool MainWindow::WriteWorksheet() {
    const std::string text = WorksheetFileText(worksheet_);
    const files::SaveResult saved = files::SaveFile(FileName, text);
    // DataChanged stays set when the write fails, so QueryClose still offers to save these lines.
    if (!saved.Ok()) {
        win::MessageBox(Handle(), "Unable to save " + FileName + ": " + saved.Text(),
                        "* Save Failed! *", win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }
    DataChanged = false;
    return true;
}

// Only a refused overwrite brings the file dialog back. A failed write has already shown its
// message and ends the command, with the lines still marked as unsaved.
void MainWindow::CmSaveAs(const win::Message&) {
    for (;;) {
        FileName.clear();
        const auto chosen = win::GetSaveFileName(Handle());
        if (!chosen) return;
        FileName = *chosen;
        switch (ExistenceTest()) {
            case SaveVerdict::Write:
                WriteWorksheet();
                return;
            case SaveVerdict::Refused:
                continue;
            case SaveVerdict::Cancelled:
                return;
        }
    }
}

// True lets the window close. After a yes the loop ends only with a finished write or when the
// file dialog is left without a name, which keeps the window open. Unlike in CmSaveAs, Cancelled
// at the overwrite question also leads back to the file dialog.
bool MainWindow::QueryClose() {
    if (!DataChanged) return true;
    const int answer = win::MessageBox(Handle(), "Do you want to save?", "Data have changed!",
                                       win::MB_YESNO | win::MB_ICONQUESTION);
    if (answer == win::IDNO) return true;
    if (answer != win::IDYES) return false;  // the box was dismissed: keep the lines
    for (;;) {
        FileName.clear();
        const auto chosen = win::GetSaveFileName(Handle());
        if (!chosen) return false;
        FileName = *chosen;
        // A refused overwrite or a failed write asks for another name.
        if (ExistenceTest() == SaveVerdict::Write && WriteWorksheet()) return true;
    }
}

}  // namespace azelo
