// The three file formats from the one drawing: cairo's SVG, PDF and image
// surfaces, written into memory.
#include "chart/save_chart.hpp"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "chart/draw_chart.hpp"

namespace azelo::chart {
namespace {

// Cairo hands over the output in pieces, so each is appended to the string that closure points to.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Draws on the surface and finishes it; false when cairo failed.
bool DrawAndFinish(cairo_surface_t* surface, const SunPath& path, Projection projection, int width,
                   int height) {
    cairo_t* cr = cairo_create(surface);
    DrawSunPath(cr, path, projection, width, height);
    // Cairo keeps the first error on the context, so one check after all the drawing is enough; it
    // has to come before the context is destroyed.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return drawn;
}

}  // namespace

bool CanDrawCharts() {
    return true;
}

std::string NoChartsReason() {
    return "";
}

std::optional<std::string> ChartBytes(const SunPath& path, Projection projection,
                                      ChartFormat format, int width, int height) {
    // Both sides must lie in 1..kLargestChartSize, checked before any surface is created: 5000
    // passes, 0 and 5001 do not.
    if (width < 1 || height < 1 || width > kLargestChartSize || height > kLargestChartSize) {
        return std::nullopt;
    }
    // Declared outside the switch because the SVG and PDF surfaces keep its address and write to
    // it until they are finished.
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    switch (format) {
        case ChartFormat::Svg:
            surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
            break;
        case ChartFormat::Pdf:
            surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Sun path");
            cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Azelo");
            break;
        case ChartFormat::Png:
            // An image surface has no stream: its pixels stay in memory until they are encoded
            // below.
            surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
            break;
    }
    bool ok = DrawAndFinish(surface, path, projection, width, height);
    if (ok && format == ChartFormat::Png) {
        ok =
            cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
    }
    // Finishing makes the SVG and PDF surfaces write out what remains, so bytes is complete only
    // after it, and a failure there shows only in the status read next, before the surface is
    // released.
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace azelo::chart
