// The main window: the worksheet with its scroll bars, the menu and every
// command behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "windowed/platform/platform.hpp"
#include "windowed/worksheet/run_state.hpp"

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
    void CmFindPlace(const win::Message&);
    void CmRun(const win::Message&);
    void CmSunrise(const win::Message&);
    void CmReset(const win::Message&);
    void CmGraph(const win::Message&);
    void CmSunPath(const win::Message&);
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

    // The texts of one data line but its side column.
    struct DataTexts {
        std::string localTime, globalTime, azimuth, elevation;
    };
    // A data line's side column by its row in the heading block (4..20) and its step.
    using SideText = std::function<std::string(std::int16_t blockRow, std::int16_t step)>;
    // A step's texts; nullopt ends the table (the function has told the user why).
    using DataRow = std::function<std::optional<DataTexts>(std::int16_t step)>;
    // Appends a Run table of at least three steps: headings every 17 data lines,
    // the row limit, the closing blank line; then shows its end.
    void AppendTable(std::int16_t stepCount, const SideText& side, const DataRow& row);
    // Run on the precise model.
    void RunPrecise();
    void RunParameterDialog(const char* resource, win::DialogProc procedure);

    Worksheet worksheet_;
};

}  // namespace azelo
