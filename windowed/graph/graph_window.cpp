#include "windowed/graph/graph_window.hpp"

#include <algorithm>
#include <cmath>

#include "text/number_text.hpp"

namespace azelo {

namespace {

void Line(win::DC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

const char* const kHourLabels[] = {" 6", "12", "18", "24"};

// A heading or blank line of a Run table, known by its first field.
bool IsHeadingLine(const WorksheetLine& line) {
    for (const LineTexts& heading : HeadingLines)
        if (line.LocalTime == heading.localTime) return true;
    return false;
}

}  // namespace

GraphWindow::GraphWindow(win::Window* parent, std::string title, const Worksheet& worksheet)
    : win::Window(parent, std::move(title)), worksheet_(worksheet) {
    AutoCreate = false;
    Attr.style = win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU;
    Attr.x = 100;
    Attr.y = 100;
    Attr.width = 300;
    Attr.height = 400;
    GraphPenWidth = 1;
    GraphPen = win::CreatePen(win::PS_SOLID, GraphPenWidth, win::RGB(0, 0, 0));
}

GraphWindow::~GraphWindow() {
    win::DeleteObject(GraphPen);
    GraphOpen = false;
}

void GraphWindow::HandleDefaultMessage(const win::Message& message) {
    win::Window::HandleDefaultMessage(message);
    if (message.message == win::WM_CLOSE) GraphOpen = false;
}

void GraphWindow::SetupWindow() {
    win::Window::SetupWindow();
}

void GraphWindow::Paint(win::DC& dc, const win::PaintInfo&) {
    DrawGraph(dc);
}

void GraphWindow::DrawGraph(win::DC& dc) {
    Plot plot{LineLimit, 0.0, true, 0, 0, 0, 0.0};
    dc.SelectObject(GraphPen);

    dc.TextOut(10, ElevationBase - 112, "Elevation Angle (deg)");
    dc.TextOut(GraphLeft + 60, AzimuthBase + 90, "Local Time (hours)");
    Line(dc, GraphLeft, ElevationBase, GraphLeft + GraphSpan, ElevationBase);
    Line(dc, GraphLeft, ElevationBase, GraphLeft, ElevationBase - 90);
    Line(dc, 30, 22, 34, 22);
    dc.TextOut(8, 16, "90");
    Line(dc, 30, 52, 34, 52);
    dc.TextOut(8, 46, "60");
    Line(dc, 30, 82, 34, 82);
    dc.TextOut(8, 76, "30");
    dc.TextOut(8, 106, " 0");
    dc.TextOut(GraphLeft - 5, ElevationBase + 8, " 0");
    for (int i = 0; i < 4; ++i) {
        const int x = GraphLeft + 10 * 6 * (i + 1);
        Line(dc, x, ElevationBase - 2, x, ElevationBase + 2);
        dc.TextOut(x - 5, ElevationBase + 8, kHourLabels[i]);
    }

    dc.TextOut(10, AzimuthBase - 116, "Azimuth Angle (deg)");
    Line(dc, GraphLeft, AzimuthBase, GraphLeft + GraphSpan, AzimuthBase);
    Line(dc, GraphLeft, AzimuthBase + 90, GraphLeft, AzimuthBase - 90);
    for (int k = 1; k <= 7; ++k) {
        const int v = 120 - 30 * k;
        const int y = AzimuthBase - v;
        Line(dc, 30, y, 34, y);
        dc.TextOut(0, y - 8, WholeText(2 * v, 4));
    }
    for (int i = 0; i < 4; ++i) {
        const int x = GraphLeft + 10 * 6 * (i + 1);
        Line(dc, x, AzimuthBase - 2, x, AzimuthBase + 2);
        dc.TextOut(x - 5, AzimuthBase + 8, kHourLabels[i]);
    }

    worksheet_.ForEach([&](const WorksheetLine& line) { PlotLine(dc, line, plot); });
}

namespace {

// Whole degrees of an Elevation text: the whole number a classic table writes,
// or the degrees of a precise table's two decimals ("     11.75" is 11);
// anything else is 0.
int ElevationDegrees(std::string_view text) {
    const std::size_t point = text.find('.');
    const bool twoDecimals = point != std::string_view::npos && point + 3 == text.size() &&
                             point > 0 && text[point - 1] >= '0' && text[point - 1] <= '9';
    if (!twoDecimals) return Whole16Value(text);
    const auto value = ParseReal(text);
    return value ? static_cast<int>(std::clamp(std::trunc(*value), -32000.0, 32000.0)) : 0;
}

}  // namespace

void GraphWindow::PlotLine(win::DC& dc, const WorksheetLine& line, Plot& plot) {
    if (line.Number > plot.limit) return;
    if (IsHeadingLine(line)) return;
    const double t = RealValue(line.LocalTime);
    if (t < plot.previousTime) {
        plot.limit = line.Number;
        return;
    }
    plot.previousTime = t;

    const int x = GraphLeft + Whole16Value(line.LocalTime) / 10;
    const int elevation = std::max<int>(ElevationDegrees(line.Elevation), 0);
    const int elevationY = ElevationBase - elevation;
    double a = RealValue(line.Azimuth);
    a = a >= 180 ? (a - 360) / 2 : a / 2;
    // Held well inside 16 bits, so that no text, however large its number, overflows.
    const int azimuthY =
        AzimuthBase - static_cast<int>(std::clamp(std::trunc(a), -32000.0, 32000.0));

    if (plot.firstPoint) {
        plot.previousX = x;
        plot.previousElevationY = elevationY;
        plot.previousAzimuthY = azimuthY;
        plot.previousAzimuth = a;
        plot.firstPoint = false;
    }
    Line(dc, plot.previousX, plot.previousElevationY, x, elevationY);
    DrawAzimuthStep(dc, plot, x, a, azimuthY);
    plot.previousX = x;
    plot.previousElevationY = elevationY;
    plot.previousAzimuthY = azimuthY;
    plot.previousAzimuth = a;
}

void GraphWindow::DrawAzimuthStep(win::DC& dc, const Plot& plot, int x, double a, int azimuthY) {
    // The sun takes the shorter way round: a step of more than 180 degrees
    // between two azimuths of a table passed through south, where the scale
    // jumps from +180 to -180. The curve runs to that edge where it crosses
    // and goes on from the other, rather than striking across the panel.
    const double previous = plot.previousAzimuth;
    const bool onScale = std::abs(previous) <= 90 && std::abs(a) <= 90;
    if (!onScale || std::abs(a - previous) <= 90) {
        Line(dc, plot.previousX, plot.previousAzimuthY, x, azimuthY);
        return;
    }
    const int top = AzimuthBase - 90, bottom = AzimuthBase + 90;
    const bool upward = previous > 0;  // leaves at +180, comes back at -180
    const double before = 90 - std::abs(previous), after = 90 - std::abs(a);
    const double share = before + after > 0 ? before / (before + after) : 0.5;
    const int crossX = plot.previousX + static_cast<int>(std::lround(share * (x - plot.previousX)));
    Line(dc, plot.previousX, plot.previousAzimuthY, crossX, upward ? top : bottom);
    Line(dc, crossX, upward ? bottom : top, x, azimuthY);
}

}  // namespace azelo
