// Reference values recorded by record_surfaces.py beside this file, which
// writes this file anew: the sun's position from PyEphem 4.1.4 (python3-ephem)
// and the angles of a surface and a tracker worked out from it.
#pragma once

#include <limits>

namespace azelo::precise::reference {

struct SurfaceCase {
    double latitude, longitude, height;
    double posixSeconds;
    double azimuth, elevation;          // degrees, PyEphem, apparent, no refraction
    double tilt, facing;                // the fixed surface, degrees
    double axis, limit, groundCover;    // the tracker; groundCover 0: no backtracking
    double incidence;                   // degrees, the fixed surface
    double rotation, trackerIncidence;  // degrees; NaN below the horizon
};

inline constexpr SurfaceCase kSurfaces[] = {
    {52.52, 13.405, 34, 1466506800.000, 176.1145426, 60.8700243, 35, 180, 180, 90, 0, 6.219213,
     -2.162594, 29.056612},  // 2016/6/21 11:00:00, Berlin, summer noon, a roof to the south
    {52.52, 13.405, 34, 1466483400.000, 68.1541889, 12.8839412, 35, 180, 180, 60, 0.4, 91.455935,
     -22.896313, 56.120903},  // 2016/6/21 04:30:00, Berlin, early morning: the tracker backtracks
    {52.52, 13.405, 34, 1466490600.000, 90.8264076, 30.7057165, 90, 90, 180, 45, 0, 30.715750,
     -45.000000,
     14.308951},  // 2016/6/21 06:30:00, Berlin, morning: an east wall, the tracker at its limit
    {39.74, -105.18, 1830, 1445110230.000, 194.3318729, 39.8408554, 90, 270, 0, 90, 0, 79.043344,
     -16.524251,
     48.067338},  // 2015/10/17 19:30:30, Golden, afternoon: a west wall, the axis to the north
    {39.74, -105.18, 1830, 1445122800.000, 245.2409201, 13.5423783, 20, 200, 0, 55, 0.35, 62.988284,
     -32.241830,
     48.006874},  // 2015/10/17 23:00:00, Golden, late afternoon: backtracking toward the west
    {-33.87, 151.21, 58, 1482285600.000, 351.4927089, 79.4592653, 30, 0, 0, 60, 0.5, 19.631623,
     -1.576782,
     10.423451},  // 2016/12/21 02:00:00, Sydney, summer noon: a panel to the north, sun high
    {-33.87, 151.21, 58, 1466487000.000, 310.8656782, 13.5360860, 30, 0, 90, 90, 0, 58.616975,
     -69.798928, 47.327422},  // 2016/6/21 05:30:00, Sydney, winter afternoon: the axis east-west
    {23.44, 0, 0, 1466510520.000, 257.7656019, 89.9695330, 180, 0, 180, 90, 0, 179.969533, 0.029775,
     0.006456},  // 2016/6/21 12:02:00, Tropic of Cancer near the zenith: a face turned to the
                 // ground
    {0, 30, 0, 1458457200.000, 89.9438652, 43.1473568, 10, 90, 180, 90, 1, 36.852649, 0.000000,
     46.852643},  // 2016/3/20 07:00:00, the equator, morning: a ground cover of one keeps the panel
                  // flat
    {69.65, 18.96, 10, 1466546400.000, 349.4129163, 3.4484573, 60, 0, 180, 90, 0, 28.379732,
     71.841537, 78.871545},  // 2016/6/21 22:00:00, Tromso, midnight sun to the north
    {52.52, 13.405, 34, 1482361200.000, 357.6911056, -60.8996947, 35, 180, 180, 90, 0.4, 173.975385,
     std::numeric_limits<double>::quiet_NaN(),
     std::numeric_limits<double>::quiet_NaN()},  // 2016/12/21 23:00:00, Berlin, night: incidence
                                                 // only
    {-16.5, -68.15, 3640, 1470060000.000, 50.5171446, 37.9726928, 45, 315, 45, 50, 0.3, 67.574558,
     7.022272, 51.688527},  // 2016/8/1 14:00:00, La Paz at 3640 m, a skewed axis
};

}  // namespace azelo::precise::reference
