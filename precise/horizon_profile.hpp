// The real horizon around a site: mountains and buildings as a profile of
// elevations by compass azimuth, read from a text file and interpolated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "precise/position.hpp"

namespace azelo::precise {

// One point of a profile, degrees.
struct HorizonPoint {
    double azimuth = 0;    // compass degrees, 0 <= azimuth < 360 (360 is read as 0)
    double elevation = 0;  // the horizon's elevation there, kLowestHorizon..kHighestHorizon
};
inline constexpr double kLowestHorizon = -5;   // degrees
inline constexpr double kHighestHorizon = 90;  // degrees
inline constexpr std::size_t kMostHorizonFileBytes = 1024 * 1024;

// At least two points, by increasing azimuth, each azimuth once. Between
// points the elevation is linear in azimuth, around the circle (through north).
class HorizonProfile {
  public:
    HorizonProfile() = default;
    // The profile through the points in any order; they must be two or more,
    // in range, and not two elevations at one azimuth (ReadHorizonProfile checks).
    explicit HorizonProfile(std::vector<HorizonPoint> points);

    // The horizon's elevation at a compass azimuth (degrees, any value; taken
    // modulo 360), degrees. A binary search: about 20 ns for 360 points.
    double ElevationAt(double azimuth) const;
    double Lowest() const { return lowest_; }    // the least elevation of the profile, degrees
    double Highest() const { return highest_; }  // the greatest, degrees
    const std::vector<HorizonPoint>& points() const { return points_; }

  private:
    std::vector<HorizonPoint> points_;
    double lowest_ = 0;
    double highest_ = 0;
};

// Whether the sun's centre stands above the profile at its azimuth: `sun` as
// the caller shows it (apparent when refraction is on).
bool AboveHorizon(const HorizonProfile& profile, const Horizontal& sun);

// What is wrong with a horizon file: the line (from 1; 0 for the file as a
// whole) and one phrase without a final full stop, such as
// "'ten' is not a number" or "is a folder".
struct HorizonError {
    int line = 0;
    std::string what;
};

// A profile, or the first thing wrong with the file.
struct HorizonRead {
    bool ok = false;
    HorizonProfile profile;  // when ok
    HorizonError error;      // when not ok
};

// Reads a horizon file: one point per line, an azimuth (compass degrees, 0 to
// 360) and the horizon's elevation there (-5 to 90), separated by blanks, a
// comma or a tab; '#' starts a comment; blank lines are passed over; at least
// two points in any order. A PVGIS horizon export reads as it is: the lines
// above its column line "A H_hor ..." and the notes below its table are passed
// over, the columns after the first two are ignored, and its azimuths (0
// south, 90 west, -180 to 180) are turned into compass ones. Refused: a file
// that is missing, unreadable, a folder or larger than kMostHorizonFileBytes.
// A named pipe is read as a shell reads it, once its writer has opened it.
HorizonRead ReadHorizonProfile(const std::string& path);

// The same for the file's text, as read.
HorizonRead ParseHorizonProfile(std::string_view text);

}  // namespace azelo::precise
