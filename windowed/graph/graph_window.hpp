// The graph window: rough curves of the sun's elevation and azimuth against
// local time, drawn afresh from the worksheet's lines at every paint.
#pragma once

#include <cstdint>
#include <string>

#include "windowed/platform/platform.hpp"
#include "windowed/worksheet/run_state.hpp"

namespace azelo {

// Layout in client-area pixels.
inline constexpr std::int16_t GraphLeft = 32;       // x of both vertical axes and of 0:00
inline constexpr std::int16_t GraphSpan = 240;      // 24 hours at 10 pixels per hour
inline constexpr std::int16_t ElevationBase = 112;  // y of elevation 0
inline constexpr std::int16_t AzimuthBase = 260;    // y of azimuth 0 (north)

class GraphWindow : public win::Window {
  public:
    // A captioned pop-up at 100, 100, 300 x 400 pixels, created by the caller
    // (not with its parent); reads the lines of worksheet, which must outlive it.
    GraphWindow(win::Window* parent, std::string title, const Worksheet& worksheet);
    ~GraphWindow() override;

    void HandleDefaultMessage(const win::Message& message) override;
    void SetupWindow() override;
    void Paint(win::DC& dc, const win::PaintInfo& info) override;

    // Axes, ticks and labels, then both curves.
    virtual void DrawGraph(win::DC& dc);

  private:
    struct Plot {
        std::int16_t limit;   // lines numbered above it are not plotted
        double previousTime;  // local time of the last plotted line, HHMM
        bool firstPoint;
        int previousX, previousElevationY, previousAzimuthY;
        double previousAzimuth;  // of the last plotted line, halved, -90..90 on the scale
    };
    void PlotLine(win::DC& dc, const WorksheetLine& line, Plot& plot);
    // The azimuth curve from the last plotted point to (x, azimuthY), a being
    // its halved azimuth; broken at the scale's edges where it passes south.
    void DrawAzimuthStep(win::DC& dc, const Plot& plot, int x, double a, int azimuthY);

    win::HPEN GraphPen;
    std::int16_t GraphPenWidth;
    const Worksheet& worksheet_;
};

}  // namespace azelo
