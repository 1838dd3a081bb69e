// The entry of azelo-chart.so: cairo's drawing of the diagram.
#include "chart/chart_module.hpp"

#include "azelo_version.hpp"

extern "C" __attribute__((visibility("default"))) const azelo::chart::ChartDrawing*
azelo_chart_drawing() {
    static const azelo::chart::ChartDrawing drawing{AZELO_VERSION, sizeof(azelo::chart::SunPath),
                                                    azelo::chart::ChartBytes};
    return &drawing;
}
