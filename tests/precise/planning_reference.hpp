// Reference values recorded from PyEphem 4.1.4 (python3-ephem) by
// record_planning.py beside this file, which writes this file anew.
#pragma once

#include <array>

#include "tests/precise/reference_values.hpp"

namespace azelo::precise::reference {

// The position in this list is the key: row i of PlanningCase::angles belongs to entry i, and the
// photo hours test reads entries 0 and 1 as the edges of the golden hours. Changing the order or a
// value calls for recording the table again.
inline constexpr std::array<double, 6> kPlanningAngles = {-4, 6, -2.5, 10.5, 45, 60};
// 0 and 359.5 lie on either side of the wrap at north. In the Sydney row the sun moves from east
// through north to west, so it passes 0 first and 359.5 about 59 s later; in Tromso at midsummer
// 359.5 comes first, by about 131 s.
inline constexpr std::array<double, 6> kPlanningAzimuths = {0, 95, 135, 180, 270, 359.5};

// The date is a civil date in the named zone, while the times are absolute. The rows are filled by
// position, so the order of the members is part of the format. Where an azimuth is not reached,
// time and elevation are both NaN; test that with std::isnan, since NaN compares unequal even to
// itself.
struct PlanningCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // For each of kPlanningAngles: the first rise and set (POSIX seconds; NaN: none).
    std::array<std::array<double, 2>, 6> angles;
    // For each of kPlanningAzimuths: the first passage and the true elevation then.
    std::array<std::array<double, 2>, 6> azimuths;
};

// The days are chosen so that events go missing for different reasons. Tromso at midsummer has no
// crossing of -4 because the sun is still 3.085 degrees up at north, and in November none of 6
// because it stands at -0.6313 when due south. In Quito it passes so near the zenith that azimuths
// 0 and 359.5 are only 0.46 s apart.
inline constexpr PlanningCase kPlanningDays[] = {
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     6,
     21,
     {{{1782008010.37, 1782072172.01},
       {1782013155.74, 1782067026.77},
       {1782008874.90, 1782071307.52},
       {1782015170.52, 1782065012.03},
       {1782029175.90, 1782051006.74},
       {1782037776.66, 1782042406.00}}},
     {{{NaN, NaN},
       {1782024629.45, 33.8286},
       {1782033728.21, 54.6086},
       {1782040091.36, 60.9167},
       {1782057034.30, 30.0786},
       {NaN, NaN}}}},  // Berlin, midsummer
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     12,
     21,
     {{{1797835732.41, 1797866398.27},
       {1797841179.17, 1797860951.53},
       {1797836459.53, 1797865671.16},
       {1797844608.82, 1797857521.88},
       {NaN, NaN},
       {NaN, NaN}}},
     {{{NaN, NaN},
       {NaN, NaN},
       {1797838975.36, 2.3216},
       {1797851065.57, 14.0408},
       {NaN, NaN},
       {NaN, NaN}}}},  // Berlin, midwinter
    {-33.87,
     151.21,
     58,
     "Australia/Sydney",
     2026,
     10,
     4,
     {{{1791054805.31, 1791101709.56},
       {1791057703.29, 1791098806.42},
       {1791055241.98, 1791101272.00},
       {1791059002.99, 1791097504.88},
       {1791069485.80, 1791087013.70},
       {1791076948.59, 1791079549.34}}},
     {{{1791078240.17, 60.4269},
       {1791055992.45, 0.0850},
       {NaN, NaN},
       {NaN, NaN},
       {1791098260.59, 7.8873},
       {1791078299.54, 60.4263}}}},  // Sydney, DST begins (23 h)
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     6,
     21,
     {{{NaN, NaN},
       {1782003411.68, 1782074103.43},
       {NaN, NaN},
       {1782008346.88, 1782069168.58},
       {NaN, NaN},
       {NaN, NaN}}},
     {{{1781995551.40, 3.0850},
       {1782020645.70, 26.9375},
       {1782029914.82, 38.9212},
       {1782038757.96, 43.7862},
       {1782058140.18, 25.0996},
       {1781995420.78, 3.0858}}}},  // Tromso, polar day
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     11,
     26,
     {{{1795680659.15, 1795697465.44},
       {NaN, NaN},
       {1795682846.50, 1795695278.93},
       {NaN, NaN},
       {NaN, NaN},
       {NaN, NaN}}},
     {{{NaN, NaN},
       {NaN, NaN},
       {NaN, NaN},
       {1795689085.29, -0.6313},
       {NaN, NaN},
       {NaN, NaN}}}},  // Tromso, before the polar night
    {10,
     -84,
     1100,
     "America/Costa_Rica",
     2026,
     6,
     21,
     {{{1782039747.98, 1782087196.12},
       {1782042409.33, 1782084534.82},
       {1782040149.74, 1782086794.37},
       {1782043596.50, 1782083347.66},
       {1782052652.17, 1782074292.06},
       {1782056724.40, 1782070219.84}}},
     {{{1782063472.10, 76.5620},
       {NaN, NaN},
       {NaN, NaN},
       {NaN, NaN},
       {NaN, NaN},
       {1782063502.50, 76.5615}}}},  // Costa Rica, the azimuth turns
    {-0.18,
     -78.47,
     2850,
     "America/Guayaquil",
     2026,
     3,
     20,
     {{{1774004720.21, 1774049829.74},
       {1774007119.74, 1774047430.23},
       {1774005080.14, 1774049469.81},
       {1774008199.52, 1774046350.45},
       {1774016477.74, 1774038072.24},
       {1774020076.96, 1774034473.03}}},
     {{{1774027275.06, 89.7772},
       {NaN, NaN},
       {NaN, NaN},
       {NaN, NaN},
       {NaN, NaN},
       {1774027275.52, 89.7772}}}},  // Quito, through the zenith
};

}  // namespace azelo::precise::reference
