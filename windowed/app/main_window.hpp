// The main window: the worksheet with its scroll bars, the menu and every
// command behind it.
#pragma once

#include <string>

#include "windowed/app/worksheet.hpp"
#include "windowed/platform/platform.hpp"

namespace azelo {

class MainWindow : public win::Window {
  public:
    MainWindow(win::Window* parent, std::string title);
    ~MainWindow() override;

    void HandleDefaultMessage(const win::Message& message) override;        // keyboard scrolling
    void SetWindowClassAttributes(win::WindowClass& windowClass) override;  // icon "AZELO"
    bool QueryClose() override;                                    // offers to save unsaved lines
    void Paint(win::DC& dc, const win::PaintInfo& info) override;  // PaintWorksheet
    bool DispatchCommand(const win::Message& message) override;

    // Appends the three heading lines of a Run table.
    virtual void AppendHeader();

    // Menu commands; none reads the message but CmHelp, which picks its box by number.
    void CmNew(const win::Message&);
    void CmSaveAs(const win::Message&);
    void CmExit(const win::Message&);
    void CmObserverPosition(const win::Message&);
    void CmTimeOfDay(const win::Message&);
    void CmAstronomyModel(const win::Message&);
    void CmRun(const win::Message&);
    void CmSunrise(const win::Message&);
    void CmReset(const win::Message&);
    void CmGraph(const win::Message&);
    void CmHelp(const win::Message& message);

    // Draws the rows of the worksheet that are in or next to the view.
    void PaintWorksheet(win::DC& dc, const win::PaintInfo& info);

    const Worksheet& Lines() const { return worksheet_; }

    std::string FileName;      // path chosen in the last file-save dialog
    bool DataChanged = false;  // the worksheet holds lines not yet saved

  private:
    enum class SaveVerdict { Write, Refused, Cancelled };
    // Asks before a file that exists (under its name or on PATH) is overwritten.
    SaveVerdict ExistenceTest();
    // Writes every line to FileName; on failure tells the user and changes nothing.
    bool WriteWorksheet();
    void AppendLine(const LineTexts& line);  // numbered by NextLineNumber
    void RunParameterDialog(const char* resource, win::DialogProc procedure);

    Worksheet worksheet_;
};

}  // namespace azelo
