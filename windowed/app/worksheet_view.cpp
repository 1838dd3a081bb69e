// Painting the worksheet and scrolling it from the keyboard.
#include "windowed/app/main_window.hpp"

namespace azelo {

// Visits the whole worksheet at each paint but draws only the lines near the visible page. Line
// numbers start at 1 and rows at 0.
void MainWindow::PaintWorksheet(win::DC& dc, const win::PaintInfo&) {
    const win::Scroller& scroller = *GetScroller();
    const int firstRow = scroller.YPos;
    const int lastRow = firstRow + scroller.YPage;
    worksheet_.ForEach([&](const WorksheetLine& line) {
        const int row = line.Number - 1;
        // One extra row is kept above and below the page: at position 10 with a page of 20, rows 9
        // to 31 are drawn.
        if (row < firstRow - 1 || row > lastRow + 1) return;
        const int y = row * LineHeight;
        // With right alignment each x below is the right edge of its column, so the numbers line
        // up at their last digit.
        dc.SetTextAlign(win::TA_RIGHT);
        dc.TextOut(46 * ColumnUnit, y, line.Parameters);
        dc.TextOut(36 * ColumnUnit, y, line.Elevation);
        dc.TextOut(26 * ColumnUnit, y, line.Azimuth);
        dc.TextOut(14 * ColumnUnit, y, line.GlobalTime);
        dc.TextOut(4 * ColumnUnit, y, line.LocalTime);
        dc.SetTextAlign(win::TA_LEFT);
    });
}

// The base class handles the message first; key presses then scroll as well, in the scroller's
// units.
void MainWindow::HandleDefaultMessage(const win::Message& message) {
    win::Window::HandleDefaultMessage(message);
    if (message.message != win::WM_KEYDOWN) return;
    win::Scroller& scroller = *GetScroller();
    switch (message.wParam & 0xFF) {
        case win::VK_PRIOR:
            scroller.ScrollBy(0, -scroller.YPage);
            break;
        case win::VK_NEXT:
            scroller.ScrollBy(0, scroller.YPage);
            break;
        case win::VK_END:
            scroller.ScrollTo(0, LineCount - scroller.YPage - 2);
            break;
        case win::VK_HOME:
            scroller.ScrollTo(0, 0);
            break;
        case win::VK_LEFT:
            scroller.ScrollBy(-5, 0);
            break;
        case win::VK_UP:
            scroller.ScrollBy(0, -1);
            break;
        case win::VK_RIGHT:
            scroller.ScrollBy(5, 0);
            break;
        case win::VK_DOWN:
            scroller.ScrollBy(0, 1);
            break;
        default:
            break;
    }
}

}  // namespace azelo
