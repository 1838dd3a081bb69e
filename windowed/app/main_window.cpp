#include "windowed/app/main_window.hpp"

#include <array>
#include <iterator>
#include <memory>

#include "windowed/graph/graph_window.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/resources.hpp"

namespace azelo {
namespace {

using win::Message;

const win::CommandBinding<MainWindow> kCommands[] = {
    {101, &MainWindow::CmNew},       {104, &MainWindow::CmSaveAs},
    {105, &MainWindow::CmExit},      {201, &MainWindow::CmObserverPosition},
    {202, &MainWindow::CmTimeOfDay}, {401, &MainWindow::CmRun},
    {610, &MainWindow::CmSunrise},   {701, &MainWindow::CmReset},
    {901, &MainWindow::CmGraph},     {501, &MainWindow::CmHelp},
    {502, &MainWindow::CmHelp},      {503, &MainWindow::CmHelp},
    {504, &MainWindow::CmHelp},      {505, &MainWindow::CmHelp},
    {506, &MainWindow::CmHelp},      {507, &MainWindow::CmHelp},
};

struct HelpCommand {
    int command;
    const char* box;
};
constexpr HelpCommand kHelpBoxes[] = {
    {501, "STARTUP"},  {502, "FILEINFO"}, {503, "RESET"},    {504, "ABOUTBOX"},
    {505, "TIMEZONE"}, {506, "SUNHLP1"},  {507, "GRAFINFO"},
};

// A help box has nothing to do but close on its button (or Escape and Close).
bool HelpBoxProcedure(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
    if (message == win::WM_INITDIALOG) return true;
    if (message == win::WM_COMMAND && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        win::EndDialog(dialog, wParam);
        return true;
    }
    return false;
}

}  // namespace

MainWindow::MainWindow(win::Window* parent, std::string title)
    : win::Window(parent, std::move(title)) {
    Attr.style = win::WS_OVERLAPPEDWINDOW | win::WS_VSCROLL | win::WS_HSCROLL;
    // The vertical unit becomes the row height once the font is measured below.
    SetScroller(std::make_unique<win::Scroller>(*this, 8, 1, 80, LineLimit));
    Attr.menu = "AZELO";
    // No element exists yet, so this records no window: the settings loader's
    // message at start-up has no owner.
    DialogOwner = Handle();
    DataChanged = false;
    worksheet_.Clear();
    BlockRow = 0;

    const win::TextMetrics metrics = win::ScreenTextMetrics();
    CharWidth = static_cast<std::int16_t>(metrics.averageCharWidth);
    if (metrics.pitchAndFamily == 1)
        CharWidth = static_cast<std::int16_t>(3 * metrics.averageCharWidth / 2);
    LineHeight = static_cast<std::int16_t>(metrics.height + metrics.externalLeading);
    ColumnUnit = static_cast<std::int16_t>(3 * CharWidth / 2);
    GetScroller()->SetUnits(8, LineHeight);
    LineCount = 0;
}

MainWindow::~MainWindow() {
    worksheet_.Clear();
}

void MainWindow::SetWindowClassAttributes(win::WindowClass& windowClass) {
    win::Window::SetWindowClassAttributes(windowClass);
    windowClass.icon = "AZELO";
}

void MainWindow::Paint(win::DC& dc, const win::PaintInfo& info) {
    PaintWorksheet(dc, info);
}

bool MainWindow::DispatchCommand(const Message& message) {
    return DispatchFromTable<MainWindow>(*this, kCommands, message);
}

void MainWindow::CmExit(const Message&) {
    if (QueryClose()) ShutDownWindow();
}

void MainWindow::RunParameterDialog(const char* resource, win::DialogProc procedure) {
    if (const win::DialogTemplate* dialog = win::LoadDialogResource(resource))
        win::DialogBox(*dialog, Handle(), procedure);
    Invalidate(true);
}

void MainWindow::CmObserverPosition(const Message&) {
    DialogOwner = Handle();
    RunParameterDialog("Where", ObserverPositionDialog);
}

void MainWindow::CmTimeOfDay(const Message&) {
    DialogOwner = Handle();
    RunParameterDialog("When", TimeOfDayDialog);
}

void MainWindow::CmSunrise(const Message&) {
    RunParameterDialog("sunup", SunriseDialog);
}

void MainWindow::CmHelp(const Message& message) {
    for (const HelpCommand& help : kHelpBoxes) {
        if (help.command != message.wParam) continue;
        if (const win::DialogTemplate* box = win::LoadDialogResource(help.box))
            win::DialogBox(*box, Handle(), HelpBoxProcedure);
        return;
    }
}

void MainWindow::CmGraph(const Message&) {
    if (GraphOpen) return;
    auto* graph = new GraphWindow(this, "AZELO Graphs", worksheet_);  // owned by this window
    win::Application* application = win::Application::Current();
    if (application == nullptr || !application->MakeWindow(*graph)) {
        delete graph;
        return;
    }
    GraphOpen = true;
}

}  // namespace azelo
