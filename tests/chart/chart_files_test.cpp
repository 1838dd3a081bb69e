// The drawn files, checked with the tools their users open them with: an XML
// parser for SVG, pdfinfo for PDF, and cairo's PNG reader for the pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "chart/projection.hpp"
#include "chart/save_chart.hpp"
#include "tests/support/test_support.hpp"

namespace azelo::chart {
namespace {

// Place, year and date are fixed, so the tests that look up points by UTC hour find them. The
// returned path keeps its request, which the skyline test takes back and changes.
SunPath Berlin() {
    SunPathRequest request;
    request.observer = {52.52, 13.405, 34};
    request.zone = precise::ZoneFromName("Europe/Berlin").value;
    request.year = 2026;
    request.chosen = {2026, 6, 21};
    return MakeSunPath(request).value;
}

// Standard output of a command.
std::string Output(const std::string& command) {
    std::string out;
    // The exit status is dropped, and a pipe that does not open leaves the string empty. Callers
    // add 2>&1, so a failing tool's message lands in the text they compare and shows up in the
    // test's output.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

TEST(ChartFiles, FormatIsTheExtension) {
    EXPECT_EQ(ChartFormatOf("a.svg"), ChartFormat::Svg);
    EXPECT_EQ(ChartFormatOf("dir.x/A.PDF"), ChartFormat::Pdf);
    EXPECT_EQ(ChartFormatOf("sun.Png"), ChartFormat::Png);
    // Only the ending of the last path component counts: a bare "png" has no dot, "dir.png/sun"
    // has one only in its folder, and "sun.png.txt" ends in something else.
    for (const char* name : {"sun.jpg", "sun", "png", "dir.png/sun", "sun.png.txt"}) {
        EXPECT_FALSE(ChartFormatOf(name).has_value()) << name;
    }
}

TEST(ChartFiles, SvgParsesAsXmlWithTheRequestedSize) {
    testing::TempFolder folder;
    const std::string file = folder / "sun.svg";
    ASSERT_TRUE(SaveChart(file, Berlin(), Projection::Stereographic, 800, 600).Ok());
    // ElementTree prints a tag with its namespace in braces, so this one comparison covers
    // well-formed XML, the SVG namespace, the root element and both sizes with their unit.
    EXPECT_EQ(Output("python3 -c \"import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1])"
                     ".getroot(); print(r.tag, r.get('width'), r.get('height'))\" " +
                     file + " 2>&1"),
              "{http://www.w3.org/2000/svg}svg 800pt 600pt\n");
}

TEST(ChartFiles, PdfHasOnePageOfTheRequestedSize) {
    testing::TempFolder folder;
    const std::string file = folder / "sun.pdf";
    ASSERT_TRUE(SaveChart(file, Berlin(), Projection::Equidistant, 700, 500).Ok());
    const std::string info = Output("pdfinfo " + file + " 2>&1");
    // The leading newline ties each pattern to the start of a line of pdfinfo's report, so a title
    // or another field containing the same words cannot match.
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPage size: +700 x 500 pts"))) << info;
}

struct Pixel {
    int r, g, b;
};

// Owns the cairo surface read back from a file and releases it in the destructor. When reading
// fails, cairo hands back a surface in an error state rather than null, so Ok tells whether there
// are pixels to look at.
class Png {
  public:
    explicit Png(const std::string& file)
        : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    Pixel At(int x, int y) const {
        cairo_surface_flush(surface_);
        // Rows are addressed by the stride in bytes, which cairo may make larger than four times
        // the width. A pixel is one 32-bit word in the machine's byte order with red in bits 16 to
        // 23, green in 8 to 15 and blue in 0 to 7, hence the shifts. Neither x nor y is checked
        // against the image, so callers must stay inside it.
        const unsigned char* row =
            cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const auto v = *reinterpret_cast<const std::uint32_t*>(row + 4 * x);
        return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
    }
    // The nearest pixel to (x, y), within 2 pixels, that is of the colour.
    bool Near(double x, double y, bool (*colour)(Pixel)) const {
        // Looks at the 25 pixels around the rounded point, so a blended edge or a shift by a pixel
        // does not fail the test. Since At checks no bounds, the point must lie at least two
        // pixels inside the image.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (colour(At(int(std::lround(x)) + dx, int(std::lround(y)) + dy))) return true;
        return false;
    }

  private:
    cairo_surface_t* surface_;
};

// The colour tests use wide bounds because a thin line's pixels blend with what lies beneath.
// White still fails both: its green is above 140 for Orange and its red above 100 for Blue.
bool Orange(Pixel p) {
    return p.r > 180 && p.g < 140 && p.b < 90;
}
bool Blue(Pixel p) {
    return p.b > 130 && p.r < 100;
}
// Exact on purpose: a pixel with the faintest tint of a line or fill does not count as empty.
bool White(Pixel p) {
    return p.r == 255 && p.g == 255 && p.b == 255;
}

TEST(ChartFiles, PngHasTheRequestedSizeAndShowsThePaths) {
    const SunPath path = Berlin();
    for (const Projection projection :
         {Projection::Stereographic, Projection::Equidistant, Projection::Cartesian}) {
        SCOPED_TRACE(std::string(ProjectionName(projection)));
        testing::TempFolder folder;
        const std::string file = folder / "sun.png";
        ASSERT_TRUE(SaveChart(file, path, projection, 900, 1000).Ok());
        const Png png(file);
        ASSERT_TRUE(png.Ok());
        EXPECT_EQ(png.Width(), 900);
        EXPECT_EQ(png.Height(), 1000);
        const Frame frame = FrameFor(projection, 900, 1000);
        // The chosen date (21 June) at 08:00 and 16:00 UTC; 21 December at noon.
        const auto pointAt = [](const Curve& curve, double hourUtc) {
            // The time of day is compared exactly, so the hour asked for must be one at which the
            // curve holds a point. Otherwise the lookup falls through to a default SkyPoint, and
            // the pixel checked would be that of an unrelated place.
            for (const auto& piece : curve.pieces)
                for (const SkyPoint& p : piece)
                    if (std::fmod(p.utc.time_since_epoch().count(), 86400) == hourUtc * 3600)
                        return p;
            return SkyPoint{};
        };
        for (double hour : {8.0, 16.0}) {
            const SkyPoint p = pointAt(path.chosenPath, hour);
            const PlotPoint at = Project(frame, p.azimuth, p.elevation);
            EXPECT_TRUE(png.Near(at.x, at.y, Orange)) << hour;
        }
        // datePaths runs from January, so index 11 is December. 11.2 hours is 40320 seconds, or
        // 11:12 UTC, which Berlin's winter clocks show as 12:12.
        const SkyPoint winter = pointAt(path.datePaths[11], 11.2);
        const PlotPoint w = Project(frame, winter.azimuth, winter.elevation);
        EXPECT_TRUE(png.Near(w.x, w.y, Blue));
        // The northern sky at 45 degrees holds no path.
        const PlotPoint empty = Project(frame, 0, 45);
        EXPECT_TRUE(White(png.At(int(empty.x) + 3, int(empty.y) + 3)));
    }
}

TEST(ChartFiles, PngShowsTheSkylineFilled) {
    SunPathRequest request = Berlin().request;
    // The ground rises to 20 degrees in the north and stands at 2 degrees in the east, south and
    // west.
    request.horizon = precise::HorizonProfile({{0, 20}, {90, 2}, {180, 2}, {270, 2}});
    const SunPath path = MakeSunPath(request).value;
    testing::TempFolder folder;
    const std::string file = folder / "sun.png";
    ASSERT_TRUE(SaveChart(file, path, Projection::Stereographic, 800, 800).Ok());
    const Png png(file);
    const Frame frame = FrameFor(Projection::Stereographic, 800, 800);
    // Below the profile in the north the ground; above it the sky.
    const auto ground = [](Pixel p) {
        // A brownish tone: red over green over blue with a clear gap between red and blue. The
        // upper limit on red keeps out pale tints and the white sky.
        return p.r > p.g && p.g > p.b && p.r > p.b + 15 && p.r < 200;
    };
    // Azimuth 355 lies between the last profile point at 270 and the first at 0, so the fill must
    // close across north. On a straight line between them the ground there is 2 + 18 * 85 / 90 =
    // 19 degrees high: 15 is under it and 35 above.
    const PlotPoint below = Project(frame, 355, 15), above = Project(frame, 355, 35);
    EXPECT_TRUE(ground(png.At(int(below.x), int(below.y))));
    EXPECT_TRUE(White(png.At(int(above.x), int(above.y))));
}

TEST(ChartFiles, RefusesUnknownExtensionsAndSizesWithoutWriting) {
    testing::TempFolder folder;
    const SunPath path = Berlin();
    EXPECT_FALSE(SaveChart(folder / "sun.gif", path, Projection::Cartesian, 100, 100).Ok());
    // Each call breaks one thing only: the first has a good size with an unknown extension, this
    // one a known extension with a width of 0.
    EXPECT_FALSE(SaveChart(folder / "big.png", path, Projection::Cartesian, 0, 100).Ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "sun.gif"));
    EXPECT_FALSE(std::filesystem::exists(folder / "big.png"));
    // Extension and size are both acceptable here, so the refusal can only come from the folder
    // that does not exist.
    const files::SaveResult missing =
        SaveChart(folder / "no/such/folder.svg", path, Projection::Stereographic, 100, 100);
    EXPECT_FALSE(missing.Ok());
}

}  // namespace
}  // namespace azelo::chart
