/*
 * Builds the worksheet window and carries out its menu commands. DispatchCommand finds a command
 * number in kCommands and calls the member function named there. The commands that edit the
 * parameters open a dialog through RunParameterDialog, which asks for a repaint afterwards. Graph
 * and Sun Path open child windows that this window owns, one of each kind at a time: the graph is
 * guarded by the GraphOpen flag, the sun path by a search through Children(). The constructor
 * measures the font and derives the scrolling units from it.
 */
#include "windowed/app/main_window.hpp"

#include <memory>

#include "windowed/graph/graph_window.hpp"
#include "windowed/graph/sun_path_request.hpp"
#include "windowed/graph/sun_path_window.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/resources.hpp"
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_names.hpp"

namespace azelo {
namespace {

using win::Message;

// Every menu command with its handler; a help command also names its box.
struct CommandRow {
    int command;
    void (MainWindow::*handler)(const Message&);
    // Stays null for a command without a help box; CmHelp then does nothing.
    const char* helpBox = nullptr;
};
// FindCommand returns the first match, so a second row with the same command number would never be
// reached.
constexpr CommandRow kCommands[] = {
    {command::New, &MainWindow::CmNew},
    {command::SaveAs, &MainWindow::CmSaveAs},
    {command::Exit, &MainWindow::CmExit},
    {command::ObserverPosition, &MainWindow::CmObserverPosition},
    {command::TimeOfDay, &MainWindow::CmTimeOfDay},
    {command::AstronomyModel, &MainWindow::CmAstronomyModel},
    {command::FindPlace, &MainWindow::CmFindPlace},
    {command::Run, &MainWindow::CmRun},
    {command::Sunrise, &MainWindow::CmSunrise},
    {command::Reset, &MainWindow::CmReset},
    {command::Graph, &MainWindow::CmGraph},
    {command::SunPath, &MainWindow::CmSunPath},
    {command::StartupInfo, &MainWindow::CmHelp, resource_name::kStartupInfo},
    {command::FileInfo, &MainWindow::CmHelp, resource_name::kFileInfo},
    {command::ResetInfo, &MainWindow::CmHelp, resource_name::kResetInfo},
    {command::About, &MainWindow::CmHelp, resource_name::kAbout},
    {command::TimeZoneInfo, &MainWindow::CmHelp, resource_name::kTimeZoneInfo},
    {command::SunriseInfo, &MainWindow::CmHelp, resource_name::kSunriseInfo},
    {command::GraphInfo, &MainWindow::CmHelp, resource_name::kGraphInfo},
    {command::LinuxInfo, &MainWindow::CmHelp, resource_name::kLinuxInfo},
};

// Returns a pointer into the constant table, which stays valid, or null for a number that no row
// has; both callers test for null.
const CommandRow* FindCommand(int command) {
    for (const CommandRow& row : kCommands)
        if (row.command == command) return &row;
    return nullptr;
}

// A help box has nothing to do but close on its button (or Escape and Close).
bool HelpBoxProcedure(win::HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
    if (message == win::WM_INITDIALOG) return true;
    if (message == win::WM_COMMAND && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        // The button's number becomes the dialog's result, which CmHelp ignores.
        win::EndDialog(dialog, wParam);
        return true;
    }
    return false;
}

}  // namespace

// Runs before the window's element exists, so it only fills in attributes, the scroller and the
// run state. The font sizes are whole numbers, and the scroller's units depend on them, so they
// are measured first and handed over last.
MainWindow::MainWindow(win::Window* parent, std::string title)
    : win::Window(parent, std::move(title)) {
    Attr.style = win::WS_OVERLAPPEDWINDOW | win::WS_VSCROLL | win::WS_HSCROLL;
    // The vertical unit becomes the row height once the font is measured below.
    SetScroller(std::make_unique<win::Scroller>(*this, 8, 1, 80, LineLimit));
    Attr.menu = resource_name::kMainMenu;
    // No element exists yet, so this records no window: the settings loader's
    // message at start-up has no owner.
    DialogOwner = Handle();
    ResetRunState(worksheet_);
    DataChanged = false;

    const win::TextMetrics metrics = win::ScreenTextMetrics();
    CharWidth = static_cast<std::int16_t>(metrics.averageCharWidth);
    // Here the average width is widened by half in integer arithmetic: an average of 7 gives 21 /
    // 2 = 10.
    if (metrics.pitchAndFamily == 1)
        CharWidth = static_cast<std::int16_t>(3 * metrics.averageCharWidth / 2);
    LineHeight = static_cast<std::int16_t>(metrics.height + metrics.externalLeading);
    // Uses CharWidth after the adjustment above, so a width of 10 gives a column unit of 15.
    ColumnUnit = static_cast<std::int16_t>(3 * CharWidth / 2);
    // Replaces the provisional vertical unit of 1, so that one scrolling step is one worksheet
    // row; the horizontal unit stays 8.
    GetScroller()->SetUnits(8, LineHeight);
}

MainWindow::~MainWindow() {
    worksheet_.Clear();
}

// The base class fills in its attributes first, so that it cannot overwrite the icon set here.
void MainWindow::SetWindowClassAttributes(win::WindowClass& windowClass) {
    win::Window::SetWindowClassAttributes(windowClass);
    windowClass.icon = resource_name::kIcon;
}

void MainWindow::Paint(win::DC& dc, const win::PaintInfo& info) {
    PaintWorksheet(dc, info);
}

// False means that the number is not in the table and nothing was called. True means only that the
// handler ran, even if it then refused or the user cancelled.
bool MainWindow::DispatchCommand(const Message& message) {
    const CommandRow* row = FindCommand(message.wParam);
    if (row == nullptr) return false;
    (this->*row->handler)(message);
    return true;
}

// QueryClose comes first because it may offer to save unsaved lines; when it returns false the
// window stays open.
void MainWindow::CmExit(const Message&) {
    if (QueryClose()) ShutDownWindow();
}

void MainWindow::RunParameterDialog(const char* resource, win::DialogProc procedure) {
    if (const win::DialogTemplate* dialog = win::LoadDialogResource(resource))
        win::DialogBox(*dialog, Handle(), procedure);
    // Repaints whichever way the dialog ended, and even when its resource was not found.
    Invalidate(true);
}

void MainWindow::CmObserverPosition(const Message&) {
    // The constructor recorded a handle with no window behind it, so the owner is recorded again
    // now, before the dialog procedure runs.
    DialogOwner = Handle();
    RunParameterDialog(resource_name::kWhereDialog, ObserverPositionDialog);
}

void MainWindow::CmTimeOfDay(const Message&) {
    DialogOwner = Handle();
    RunParameterDialog(resource_name::kWhenDialog, TimeOfDayDialog);
}

void MainWindow::CmAstronomyModel(const Message&) {
    DialogOwner = Handle();
    RunParameterDialog(resource_name::kModelDialog, AstronomyModelDialog);
}

void MainWindow::CmFindPlace(const Message&) {
    DialogOwner = Handle();
    RunParameterDialog(resource_name::kPlaceDialog, FindPlaceDialog);
}

void MainWindow::CmSunrise(const Message&) {
    if (!CheckPositionOnGlobe(Handle())) return;  // a settings file's position off the globe
    // The model chosen at this moment decides which dialog opens; switching models takes effect at
    // the next call.
    if (gModel.precise)
        RunParameterDialog(resource_name::kEventsDialog, EventsDialog);
    else
        RunParameterDialog(resource_name::kSunupDialog, SunriseDialog);
}

// One handler serves all the help commands, so it looks the row up again by the message's number
// to learn which box to load.
void MainWindow::CmHelp(const Message& message) {
    const CommandRow* row = FindCommand(message.wParam);
    if (row == nullptr || row->helpBox == nullptr) return;
    if (const win::DialogTemplate* box = win::LoadDialogResource(row->helpBox))
        win::DialogBox(*box, Handle(), HelpBoxProcedure);
}

void MainWindow::CmGraph(const Message&) {
    if (GraphOpen) return;
    auto* graph = new GraphWindow(this, "AZELO Graphs", worksheet_);  // owned by this window
    win::Application* application = win::Application::Current();
    // On failure the new object is deleted and GraphOpen stays false, so the command can be tried
    // again; the flag is set only once the window has been made.
    if (application == nullptr || !application->MakeWindow(*graph)) {
        delete graph;
        return;
    }
    GraphOpen = true;
}

void MainWindow::CmSunPath(const Message&) {
    // One Sun Path window: choosing it again draws it afresh for the records as they are now.
    SunPathWindow* open = nullptr;
    // The cast gives null for children of other kinds, so a graph window among them is passed
    // over.
    for (win::Window* child : Children())
        if (auto* sunPath = dynamic_cast<SunPathWindow*>(child)) open = sunPath;
    if (!CheckPositionOnGlobe(Handle())) return;
    // An open window keeps the hours chosen in it; a new one starts with the standard hours.
    const chart::Hours hours =
        open != nullptr ? open->Diagram().request.hours : chart::Hours::Standard;
    std::optional<chart::SunPathRequest> request = SunPathRequestNow(Handle(), hours);
    // Leaving here or after the next step keeps an open window's diagram as it was, since
    // SetDiagram is called only when both the request and the path have succeeded.
    if (!request) return;
    // The open window's moon stays as it was chosen, on the precise model.
    request->moon =
        open != nullptr && open->Diagram().request.moon && request->model == chart::Model::Precise;
    std::optional<chart::SunPath> path = SunPathFor(Handle(), *request);
    if (!path) return;
    if (open != nullptr) {
        // The existing window takes over the new diagram and is shown again, so no second window
        // is made.
        open->SetDiagram(std::move(*path));
        open->Show();
        return;
    }
    auto* window = new SunPathWindow(this, std::move(*path));  // owned by this window
    win::Application* application = win::Application::Current();
    if (application == nullptr || !application->MakeWindow(*window)) delete window;
}

}  // namespace azelo
