// The Sun Path window: the year's sun path diagram for the program's records,
// drawn on cairo at the window's size, in the projection and with the hour
// lines chosen from its menu. Save As writes it as SVG, PDF or PNG.
#pragma once

#include <string>

#include "chart/projection.hpp"
#include "chart/sun_path.hpp"
#include "windowed/platform/platform.hpp"

namespace azelo {

inline constexpr const char* kSunPathTitle = "AZELO Sun Path";

class SunPathWindow : public win::Window {
  public:
    // A resizable window titled kSunPathTitle with the menu "SUNPATH", owned
    // by parent and created by the caller (not with its parent), showing path
    // in the stereographic projection.
    SunPathWindow(win::Window* parent, chart::SunPath path);

    void HandleDefaultMessage(const win::Message& message) override;  // Escape closes
    void SetupWindow() override;  // marks the projection and hours shown in its menu
    void Paint(win::DC& dc, const win::PaintInfo& info) override;
    bool DispatchCommand(const win::Message& message) override;

    // Shows another diagram (the records changed), in the same projection.
    void SetDiagram(chart::SunPath path);
    const chart::SunPath& Diagram() const { return path_; }
    chart::Projection ShownProjection() const { return projection_; }

  private:
    void CmProjection(chart::Projection projection);
    void CmHours(chart::Hours hours);
    void CmMoon();  // the moon's path on the chosen date, on or off (precise model)
    void CmSaveAs();
    // Marks the menu's items of the projection, the hours and the moon shown, and no others.
    void MarkChoices();

    chart::SunPath path_;
    chart::Projection projection_ = chart::Projection::Stereographic;
    // The last picture drawn, kept until the diagram, projection or size changes.
    win::Picture picture_;
    bool pictureStale_ = true;
    double pictureScale_ = 1;
    // The client area's size as last painted, logical units; Save As draws at it.
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace azelo
