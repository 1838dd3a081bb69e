// Window objects, the scroller and the application object. The program derives
// its windows from Window and replaces the virtual operations it needs; the
// back end (real or headless) supplies the window elements behind them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/graphics.hpp"
#include "windowed/platform/messages.hpp"

namespace azelo::win {

// Class attributes a window may adjust before its element is created.
struct WindowClass {
    std::string className = "AzeloWindow";
    std::string icon;  // name of an icon resource; empty for the platform's default
};

// Creation attributes.
struct WindowAttributes {
    std::uint32_t style = WS_OVERLAPPEDWINDOW;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    std::string menu;  // name of a menu resource; empty for none
};

// Scroll position, range and units of one window. Positions are kept within
// 0..range on each axis; every change repaints the window and moves the bars.
class Scroller {
  public:
    Scroller(Window& window, int xUnit, int yUnit, int xRange, int yRange);
    void SetUnits(int xUnit, int yUnit);
    void SetRange(int xRange, int yRange);
    void ScrollTo(int x, int y);  // clamped to 0..range
    void ScrollBy(int dx, int dy);
    // Page sizes in units from the client area in pixels; the back end calls it
    // when the element is made and on every resize.
    void SetPageSize(int clientWidth, int clientHeight);

    int XPos = 0, YPos = 0;
    int XRange = 0, YRange = 0;
    int XUnit = 1, YUnit = 1;
    int XPage = 0, YPage = 0;

  private:
    Window& window_;
};

class Window {
  public:
    Window(Window* parent, std::string title);
    virtual ~Window();  // destroys the element and every child window
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- virtual operations, in slot order -------------------------------
    // Default processing of a message that has no handler of its own. The base
    // closes the window on WM_CLOSE (asking QueryClose) and ignores the rest.
    virtual void HandleDefaultMessage(const Message& message);
    // Fills in the class attributes; called once before the element is created.
    virtual void SetWindowClassAttributes(WindowClass& windowClass);
    // After the element exists.
    virtual void SetupWindow() {}
    // May the window close now? The base always agrees.
    virtual bool QueryClose() { return true; }
    // Paint response: the device context is set up and released by the platform.
    virtual void Paint(DC& dc, const PaintInfo& info);
    // Routes a command to its handler; false when the window has none for it.
    virtual bool DispatchCommand(const Message& message);

    // --- operations ------------------------------------------------------
    void Create();                       // makes the element (and shows it with WS_VISIBLE)
    void Show();                         // shows the element
    void Invalidate(bool erase = true);  // whole client area is painted again
    void CloseWindow();                  // QueryClose, then ShutDownWindow
    void ShutDownWindow();  // destroys element and object once the current message is done
    // Marks the radio item of its menu that sends command, or takes the mark away
    // (once the element exists).
    void CheckMenuItem(int command, bool checked);
    // Delivers a message the way the back end does: commands to the table first.
    void Deliver(const Message& message);

    HWND Handle() const { return element_; }
    Window* Parent() const { return parent_; }
    const std::string& Title() const { return title_; }
    Scroller* GetScroller() const { return scroller_.get(); }
    void SetScroller(std::unique_ptr<Scroller> scroller) { scroller_ = std::move(scroller); }
    const std::vector<Window*>& Children() const { return children_; }

    WindowAttributes Attr;
    bool AutoCreate = true;  // created together with its parent

  private:
    Window* parent_;
    std::string title_;
    std::unique_ptr<Scroller> scroller_;
    std::vector<Window*> children_;  // owned; a child deletes itself from here
    HWND element_ = nullptr;
};

// The application: one per program, owning its main window and message loop.
class Application {
  public:
    explicit Application(std::string name);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the main window object; derived applications construct theirs here.
    virtual void InitMainWindow() {}
    // Creates and shows the main window element (call once InitMainWindow has run).
    void InitInstance();
    // Runs the message loop until the main window is destroyed; returns the exit code.
    int Run();
    // Creates the element of a window made after start-up (a pop-up); false on failure.
    bool MakeWindow(Window& window);

    Window* MainWindow() const { return mainWindow_.get(); }
    void SetMainWindow(std::unique_ptr<Window> window) { mainWindow_ = std::move(window); }
    const std::string& Name() const { return name_; }
    static Application* Current();

    // Windows whose ShutDownWindow ran wait here until the current message is done.
    void DestroyPending();

  private:
    friend class Window;
    std::string name_;
    std::unique_ptr<Window> mainWindow_;
    std::vector<Window*> pending_;
};

}  // namespace azelo::win
