// New, Reset, Save As and the prompt that protects unsaved lines at closing.
#include "windowed/app/file_commands.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "windowed/app/main_window.hpp"
#include "windowed/graph/graph_window.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/resources/menu_commands.hpp"

namespace azelo {
namespace {

// An existing entry that is not a folder.
bool IsExistingFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

bool FoundOnSearchPath(const std::string& name) {
    if (IsExistingFile(name)) return true;
    const char* searchPath = std::getenv("PATH");
    if (searchPath == nullptr) return false;
    std::string_view rest(searchPath);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && IsExistingFile(std::filesystem::path(folder) / name)) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

std::string WorksheetFileText(const Worksheet& worksheet) {
    std::string text;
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

void MainWindow::CmReset(const win::Message&) {
    ResetRunState(worksheet_);  // an open graph window stays; Graph may open another
    DataChanged = false;
    GetScroller()->ScrollTo(0, 0);
    ResetParameterFlags();
    Invalidate(true);
}

void MainWindow::CmNew(const win::Message&) {
    Deliver(win::Message{win::WM_COMMAND, command::Reset, 0});
}

MainWindow::SaveVerdict MainWindow::ExistenceTest() {
    if (!FoundOnSearchPath(FileName)) return SaveVerdict::Write;
    const int answer =
        win::MessageBox(Handle(), "Destroy file: " + FileName + " ?", "* File Already Exists! *",
                        win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
    if (answer == win::IDYES) return SaveVerdict::Write;
    if (answer == win::IDNO) return SaveVerdict::Refused;
    return SaveVerdict::Cancelled;
}

bool MainWindow::WriteWorksheet() {
    const std::string text = WorksheetFileText(worksheet_);
    const win::SaveResult saved = win::SaveFile(FileName, text);
    if (!saved.Ok()) {
        win::MessageBox(Handle(), "Unable to save " + FileName + ": " + saved.Text(),
                        "* Save Failed! *", win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }
    DataChanged = false;
    return true;
}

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
