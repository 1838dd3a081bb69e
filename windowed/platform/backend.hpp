// The seam between the layer's common code and a back end. Only the common code
// (window.cpp) and the back ends include this; the program never does.
#pragma once

#include "windowed/platform/window.hpp"

namespace azelo::win::backend {

// Makes the element of window (its class already filled in); shows it when its
// style has WS_VISIBLE. nullptr when it cannot be made.
HWND CreateElement(Window& window, const WindowClass& windowClass);
void DestroyElement(HWND element);
void ShowElement(HWND element);
void InvalidateElement(HWND element, bool erase);
// The window's scroller moved or changed its range: move the bars, repaint.
void ScrollerChanged(Window& window);
// Runs until the application has no main window left; returns the exit code.
int RunMessageLoop(Application& application);

}  // namespace azelo::win::backend
