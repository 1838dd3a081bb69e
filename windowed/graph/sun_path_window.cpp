/*
 * Shows one computed sun path diagram in a resizable window and turns menu choices into a new
 * drawing or a new computation. A change of projection only redraws path_, while a change of hours
 * or moon edits a copy of the request inside path_, has SunPathFor compute it and hands the result
 * to SetDiagram. Both ways mark the kept picture stale and invalidate the window, so the next
 * Paint makes the pixels anew. Paint also records the client size, from which saving takes the
 * size of the file's drawing.
 */
#include "windowed/graph/sun_path_window.hpp"

#include <cmath>
#include <optional>
#include <utility>

#include "chart/save_chart.hpp"
#include "files/save_file.hpp"
#include "windowed/graph/sun_path_picture.hpp"
#include "windowed/graph/sun_path_request.hpp"
#include "windowed/resources/menu_commands.hpp"
#include "windowed/resources/resource_names.hpp"

namespace azelo {

SunPathWindow::SunPathWindow(win::Window* parent, chart::SunPath path)
    : win::Window(parent, kSunPathTitle), path_(std::move(path)) {
    AutoCreate = false;
    Attr.style = win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE;
    Attr.x = 140;
    Attr.y = 40;
    Attr.width = 640;
    Attr.height = 680;
    Attr.menu = resource_name::kSunPathMenu;
}

// The key is used up here: after CloseWindow the message is not passed to the base class.
void SunPathWindow::HandleDefaultMessage(const win::Message& message) {
    if (message.message == win::WM_KEYDOWN && message.wParam == win::VK_ESCAPE) {
        CloseWindow();
        return;
    }
    win::Window::HandleDefaultMessage(message);
}

void SunPathWindow::SetupWindow() {
    win::Window::SetupWindow();
    // Set here and not in the constructor, where no window has been created yet whose menu could
    // be marked.
    MarkChoices();
}

// Sets or clears each item by comparing it with the state, so no earlier mark has to be
// remembered. Hours and moon are read from the request of the diagram on show, not from what was
// last clicked.
void SunPathWindow::MarkChoices() {
    using chart::Hours;
    using chart::Projection;
    CheckMenuItem(command::SunPathStereographic, projection_ == Projection::Stereographic);
    CheckMenuItem(command::SunPathEquidistant, projection_ == Projection::Equidistant);
    CheckMenuItem(command::SunPathCartesian, projection_ == Projection::Cartesian);
    CheckMenuItem(command::SunPathStandardHours, path_.request.hours == Hours::Standard);
    CheckMenuItem(command::SunPathSolarHours, path_.request.hours == Hours::Solar);
    CheckMenuItem(command::SunPathMoon, path_.request.moon);
}

void SunPathWindow::Paint(win::DC& dc, const win::PaintInfo& info) {
    const win::Rect& area = info.update;
    shownWidth_ = area.right - area.left;
    shownHeight_ = area.bottom - area.top;
    const double scale = dc.DeviceScale();
    // The shown size is in logical units and the picture in device pixels: a width of 640 at scale
    // 1.5 asks for 960 pixels.
    const int width = static_cast<int>(std::lround(shownWidth_ * scale));
    const int height = static_cast<int>(std::lround(shownHeight_ * scale));
    // A repaint with nothing changed reuses the kept pixels. The scale is compared as well as the
    // size, because it also sets how large the diagram's parts are laid out. An empty picture has
    // width 0, which matches no window of some width, so it is asked for again at each paint.
    if (pictureStale_ || picture_.width != width || picture_.height != height ||
        pictureScale_ != scale) {
        picture_ = SunPathPicture(path_, projection_, width, height, scale);
        pictureScale_ = scale;
        pictureStale_ = false;
    }
    if (picture_.width == 0) {
        dc.TextOut(area.left + 8, area.top + 8, "This build of the program draws no pictures.");
        return;
    }
    dc.DrawPicture(area, picture_);
}

bool SunPathWindow::DispatchCommand(const win::Message& message) {
    switch (message.wParam) {
        case command::SunPathStereographic:
            CmProjection(chart::Projection::Stereographic);
            return true;
        case command::SunPathEquidistant:
            CmProjection(chart::Projection::Equidistant);
            return true;
        case command::SunPathCartesian:
            CmProjection(chart::Projection::Cartesian);
            return true;
        case command::SunPathStandardHours:
            CmHours(chart::Hours::Standard);
            return true;
        case command::SunPathSolarHours:
            CmHours(chart::Hours::Solar);
            return true;
        case command::SunPathMoon:
            CmMoon();
            return true;
        case command::SunPathSaveAs:
            CmSaveAs();
            return true;
        default:
            return false;
    }
}

// path_ is replaced before MarkChoices, which reads the new request. The stale flag is needed
// because a new diagram at an unchanged size and scale would otherwise go unnoticed by Paint.
void SunPathWindow::SetDiagram(chart::SunPath path) {
    path_ = std::move(path);
    MarkChoices();
    pictureStale_ = true;
    Invalidate(true);
}

void SunPathWindow::CmProjection(chart::Projection projection) {
    if (projection != projection_) {
        projection_ = projection;
        pictureStale_ = true;
        Invalidate(true);
    }
    MarkChoices();  // also mends a mark the screen's menu moved by itself
}

// The new request is a copy of the one on show, so year, date, place and moon stay as drawn even
// if the program's records have changed since. When SunPathFor refuses, it has already told the
// user, and path_ is untouched.
void SunPathWindow::CmHours(chart::Hours hours) {
    if (hours != path_.request.hours) {
        chart::SunPathRequest request = path_.request;
        request.hours = hours;
        if (std::optional<chart::SunPath> path = SunPathFor(Handle(), request))
            SetDiagram(std::move(*path));
    }
    MarkChoices();  // a refused change keeps the mark where it was
}

void SunPathWindow::CmMoon() {
    chart::SunPathRequest request = path_.request;
    if (request.model != chart::Model::Precise) {
        win::MessageBox(Handle(),
                        "The moon's path is drawn on the precise model: choose it in Control "
                        "Data, Astronomy Model.",
                        kSunPathErrorCaption, win::MB_OK);
    } else {
        // Flipped in the copy only; path_ takes the new value with the recomputed diagram, so a
        // refusal leaves both the moon setting and the drawing as they were.
        request.moon = !request.moon;
        if (std::optional<chart::SunPath> path = SunPathFor(Handle(), request))
            SetDiagram(std::move(*path));
    }
    MarkChoices();  // a refused change keeps the mark where it was
}

void SunPathWindow::CmSaveAs() {
    // What is shown is what is saved; a window not yet painted saves the usual size.
    const int width = shownWidth_ > 0 ? shownWidth_ : chart::kDefaultChartSize;
    const int height = shownHeight_ > 0 ? shownHeight_ : chart::kDefaultChartSize;
    // Another round follows only an unknown file type or a No to overwriting. Cancelling either
    // box ends the command, and so does a save attempt, even a failed one.
    for (;;) {
        const std::optional<std::string> chosen = win::GetSaveFileName(Handle());
        if (!chosen) return;
        // Checked before the file's existence, so that nobody is asked to destroy a file under a
        // name that cannot be saved to anyway.
        if (!chart::ChartFormatOf(*chosen)) {
            win::MessageBox(Handle(),
                            "The diagram is saved as SVG, PDF or PNG: end the name " + *chosen +
                                " in .svg, .pdf or .png.",
                            "* Unknown File Type! *", win::MB_OK | win::MB_ICONEXCLAMATION);
            continue;
        }
        if (const std::optional<std::string> existing = files::ExistingFileAt(*chosen)) {
            const int answer = win::MessageBox(Handle(), "Destroy file: " + *existing + " ?",
                                               "* File Already Exists! *",
                                               win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
            // No means another name, so the file dialog opens again; Cancel gives up the whole
            // command.
            if (answer == win::IDNO) continue;
            if (answer != win::IDYES) return;
        }
        // Drawn afresh from path_ at the logical size, not copied from the pixels in picture_, so
        // the file does not depend on the screen's scale.
        const files::SaveResult saved =
            chart::SaveChart(*chosen, path_, projection_, width, height);
        if (!saved.Ok())
            win::MessageBox(Handle(), "Unable to save " + *chosen + ": " + saved.Text(),
                            "* Save Failed! *", win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
}

}  // namespace azelo
