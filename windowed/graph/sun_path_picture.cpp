/*
 * Draws a sun path diagram into an off-screen cairo image and copies it out as packed RGB bytes.
 * The chart module draws in layout units, which cairo scales to pixels. A bad size or a failed
 * surface gives an empty picture, which the caller must check for.
 */
#include "windowed/graph/sun_path_picture.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "chart/draw_chart.hpp"

namespace azelo {

win::Picture SunPathPicture(const chart::SunPath& path, chart::Projection projection, int width,
                            int height, double scale) {
    if (width <= 0 || height <= 0 || !(scale > 0)) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // The chart is given its size in units: 1280 pixels at scale 2 are laid out as 640.
    chart::DrawSunPath(cr, path, projection, width / scale, height / scale);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo keeps a pixel as one native 32-bit word, xRGB; the layer takes R, G, B bytes.
    win::Picture picture{width, height, {}};
    picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* out = picture.rgb.data();
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which may be larger than 4 * width.
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, sizeof pixel);
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace azelo
