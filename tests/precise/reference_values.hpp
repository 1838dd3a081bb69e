// Reference values recorded from PyEphem 4.1.4 (python3-ephem) by
// record_reference.py beside this file, which writes this file anew.
#pragma once

#include <array>
#include <limits>

namespace azelo::precise::reference {

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct PositionCase {
    double latitude, longitude, height;
    double posixSeconds;
    double azimuth, elevation;  // degrees, topocentric, apparent, no refraction
    double tolerance;           // degrees; wider after 2017 by PyEphem's growing Delta T
};

struct EventCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // sunrise, sunset, civil dawn and dusk, nautical, astronomical, noon (POSIX seconds)
    std::array<double, 9> times;
    double noonElevation;  // degrees, true
    char state;            // the sunrise altitude: C crossed, A up all day, B down all day
};

struct HeightCase {
    double latitude, longitude, height;
    const char* zone;
    int year, month, day;
    // sunrise and sunset on a level horizon, then below a sea-level one's dip
    std::array<double, 4> times;
};

// The sun's centre for an observer at one instant.
inline constexpr PositionCase kPositions[] = {
    // lat, lon, height m, POSIX seconds, azimuth, elevation, tolerance (degrees)
    {52.52, 13.405, 34, 1782039600.000, 176.1390357, 60.8747577,
     0.001057},  // 2026/6/21 11:00:00, Berlin, high summer sun
    {52.52, 13.405, 34, 1782009900.000, 48.1069006, -0.6186526,
     0.001057},  // 2026/6/21 02:45:00, Berlin, at sunrise
    {52.52, 13.405, 34, 1782010500.000, 50.0913472, 0.5309512,
     0.001057},  // 2026/6/21 02:55:00, Berlin, just above the horizon
    {-33.87, 151.21, 58, 1797818400.000, 351.2180806, 79.4533708,
     0.001062},  // 2026/12/21 02:00:00, Sydney, summer
    {-33.87, 151.21, 58, 1782025200.000, 297.1450303, -1.9723016,
     0.001057},  // 2026/6/21 07:00:00, Sydney, low winter sun
    {23.44, 0, 0, 1782043305.000, 97.8935770, 89.9843887,
     0.001057},  // 2026/6/21 12:01:45, Tropic of Cancer, near the zenith
    {-23.44, 0, 0, 1797854300.000, 272.8628062, 89.9382986,
     0.001062},  // 2026/12/21 11:58:20, Tropic of Capricorn, near the zenith
    {0, 0, 0, 1774008420.000, 111.7987630, 89.8828033,
     0.001054},  // 2026/3/20 12:07:00, equator at the equinox, near the zenith
    {69.65, 18.96, 10, 1782082800.000, 3.1980000, 3.1180174,
     0.001057},  // 2026/6/21 23:00:00, Tromso, midnight sun
    {69.65, 18.96, 10, 1797850800.000, 184.0873132, -3.1444099,
     0.001062},  // 2026/12/21 11:00:00, Tromso, polar night
    {78.22, 15.65, 0, 1776463800.000, 348.4951028, -0.8153423,
     0.001055},  // 2026/4/17 22:10:00, Svalbard, grazing the horizon
    {-77.85, 166.67, 24, 1797811200.000, 14.3953152, 35.2458969,
     0.001062},  // 2026/12/21 00:00:00, McMurdo, polar day
    {90, 0, 0, 1782000000.000, 359.5730412, 23.4353233,
     0.001057},  // 2026/6/21 00:00:00, north pole
    {-90, 0, 2835, 1767247200.000, 90.8620612, 22.9945166,
     0.001052},  // 2026/1/1 06:00:00, south pole, on the ice
    {89.9, 45, 0, 1774029600.000, 313.1592557, -0.0174400,
     0.001054},  // 2026/3/20 18:00:00, near the north pole at the equinox
    {51.48, 0, 0, -2208988800.000, 358.3418313, -61.5763615,
     0.001000},  // 1900/1/1 00:00:00, Greenwich, the first instant
    {51.48, 0, 0, -2194171200.000, 179.3075604, 61.9683734,
     0.001000},  // 1900/6/21 12:00:00, Greenwich, 1900
    {40, -105, 1600, -457423200.000, 136.7660004, 68.1724118,
     0.001000},  // 1955/7/4 18:00:00, before the leap-second table
    {35.68, 139.69, 40, 78796799.000, 97.9259589, 52.2582179,
     0.001000},  // 1972/6/30 23:59:59, before the first leap second
    {-12.05, -77.04, 150, 1483228799.000, 244.8610250, -6.1487280,
     0.001000},  // 2016/12/31 23:59:59, before the last leap second
    {-12.05, -77.04, 150, 1483228800.000, 244.8599595, -6.1524163,
     0.001000},  // 2017/1/1 00:00:00, after the last leap second
    {0, 180, 0, 946728000.000, 181.9313230, -66.9547120,
     0.001000},  // 2000/1/1 12:00:00, J2000, on the date line
    {0, -180, 0, 946728000.000, 181.9313230, -66.9547120,
     0.001000},  // 2000/1/1 12:00:00, J2000, the date line from the west
    {-18.14, 178.44, 5, 2556140400.000, 109.6567405, 73.0422342,
     0.001465},  // 2050/12/31 23:00:00, Fiji, 2050
    {64.15, -21.94, 20, 4085726400.000, 149.2751503, 46.6788618,
     0.002766},  // 2099/6/21 12:00:00, Reykjavik, 2099
    {-54.8, -68.3, 0, 4133980799.000, 240.1151637, 7.4750632,
     0.002807},  // 2100/12/31 23:59:59, Ushuaia, the last instant
    {-16.5, -68.15, 3640, 1785592800.000, 50.4267095, 37.8918746,
     0.001058},  // 2026/8/1 14:00:00, La Paz, 3640 m
    {27.99, 86.93, 8848, 1780036200.000, 217.0647232, 82.1425187,
     0.001056},  // 2026/5/29 06:30:00, Everest, 8848 m
    {31.5, 35.5, -430, 1768467600.000, 166.2805046, 36.1957747,
     0.001053},  // 2026/1/15 09:00:00, Dead Sea, -430 m
    {-9.508, 72.931, 0, 1926837576.000, 239.9469498, 68.1936742,
     0.001109},  // 2031/1/22 08:39:36, random
    {24.129, -87.921, 2000, 2447064009.000, 70.9112015, 8.8748413,
     0.001390},  // 2047/7/18 12:00:09, random
    {-26.966, 66.324, 0, 307065799.000, 100.2926195, -18.2456705,
     0.001000},  // 1979/9/25 00:03:19, random
    {23.453, 133.493, 300, -206806560.000, 294.9511735, 0.9617041,
     0.001000},  // 1963/6/13 09:44:00, random
    {-32.1, 47.782, 0, 1065643273.000, 194.0055401, -51.0308705,
     0.001000},  // 2003/10/8 20:01:13, random
    {49.069, 59.04, 0, -1162741332.000, 180.2500446, 32.0947755,
     0.001000},  // 1933/2/26 08:17:48, random
    {-10.949, -58.656, 0, -1681210148.000, 76.3766575, 49.5117169,
     0.001000},  // 1916/9/22 13:10:52, random
    {76.013, -42.523, 2000, 1490721789.000, 218.3633881, 14.3445328,
     0.001000},  // 2017/3/28 17:23:09, random
    {-79.781, -146.018, 0, 1855931768.000, 75.3471499, 14.5405216,
     0.001082},  // 2028/10/23 16:36:08, random
    {51.511, 49.47, 0, 101454834.000, 129.1729611, 26.4345345,
     0.001000},  // 1973/3/20 05:53:54, random
    {-66.483, -4.814, 300, 2055013134.000, 231.6348828, -1.2150419,
     0.001165},  // 2035/2/13 20:58:54, random
    {40.281, -101.452, 300, 2854166340.000, 18.5033052, -24.3227493,
     0.001691},  // 2060/6/11 07:59:00, random
};

// The first events after local midnight and before the next.
inline constexpr EventCase kEventDays[] = {
    // lat, lon, height m, zone, date, then POSIX seconds (NaN: none that day) of
    // sunrise, sunset, civil, nautical, astronomical dawn and dusk, noon; noon's
    // elevation (true); the sunrise state: C crosses, A up all day, B down all day
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     6,
     21,
     {1782009785.91, 1782070396.53, 1782006771.66, 1782073410.67, 1782001764.16, 1782078417.68, NaN,
      NaN, 1782040091.36},
     60.91672,
     'C'},  // Berlin, midsummer: no astronomical night
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     12,
     21,
     {1797837294.60, 1797864836.08, 1797834793.07, 1797867337.60, 1797832129.74, 1797870000.92,
      1797829621.73, 1797872508.90, 1797851065.57},
     14.04081,
     'C'},  // Berlin, midwinter
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     3,
     29,
     {1774759684.13, 1774805716.28, 1774757616.50, 1774807792.39, 1774755133.48, 1774810288.91,
      1774752484.25, 1774812959.00, 1774782667.50},
     40.95646,
     'C'},  // Berlin, spring forward (23 h)
    {52.52,
     13.405,
     34,
     "Europe/Berlin",
     2026,
     10,
     25,
     {1792907381.44, 1792943425.70, 1792905262.30, 1792945541.95, 1792902866.70, 1792947933.27,
      1792900495.52, 1792950298.76, 1792925427.77},
     25.29562,
     'C'},  // Berlin, fall back (25 h)
    {-33.87,
     151.21,
     58,
     "Australia/Sydney",
     2026,
     4,
     5,
     {1775333398.75, 1775375124.49, 1775331898.94, 1775376622.70, 1775330163.07, 1775378356.30,
      1775328425.20, 1775380091.33, 1775354276.57},
     50.10399,
     'C'},  // Sydney, DST ends (25 h)
    {-33.87,
     151.21,
     58,
     "Australia/Sydney",
     2026,
     10,
     4,
     {1791055726.11, 1791100786.94, 1791054221.39, 1791102294.75, 1791052454.23, 1791104066.33,
      1791050653.76, 1791105872.47, 1791078240.16},
     60.42688,
     'C'},  // Sydney, DST begins (23 h)
    {-33.45,
     -70.67,
     570,
     "America/Santiago",
     2026,
     9,
     6,
     {1788692032.98, 1788733712.81, 1788690541.45, 1788735205.85, 1788688816.05, 1788736933.38,
      1788687090.03, 1788738662.09, 1788712858.48},
     50.29634,
     'C'},  // Santiago, midnight in the gap
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     6,
     21,
     {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, 1782038757.96},
     43.78617,
     'A'},  // Tromso, polar day
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     12,
     21,
     {NaN, NaN, 1797841875.18, 1797857587.82, 1797835602.31, 1797863860.62, 1797830899.01,
      1797868563.82, 1797849731.91},
     -3.08921,
     'B'},  // Tromso, polar night
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     5,
     17,
     {1778973445.01, 1778968965.51, NaN, NaN, NaN, NaN, NaN, NaN, 1779014432.67},
     39.73106,
     'C'},  // Tromso, sets after midnight, then the polar day
    {69.65,
     18.96,
     10,
     "Europe/Oslo",
     2026,
     11,
     26,
     {1795687034.43, 1795691091.87, 1795678354.97, 1795699768.40, 1795673018.77, 1795705099.93,
      1795668583.39, 1795709528.64, 1795689085.29},
     -0.63131,
     'C'},  // Tromso, the last sunrise before the polar night
    {78.22,
     15.65,
     0,
     "Arctic/Longyearbyen",
     2026,
     4,
     18,
     {1776469175.98, 1776463910.60, NaN, NaN, NaN, NaN, NaN, NaN, 1776509803.60},
     22.69150,
     'C'},  // Svalbard, sets after midnight, rises again
    {-77.85,
     166.67,
     24,
     "Antarctica/McMurdo",
     2026,
     12,
     21,
     {NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN, 1797814269.32},
     35.58271,
     'A'},  // McMurdo, polar day
    {-77.85,
     166.67,
     24,
     "Antarctica/McMurdo",
     2026,
     6,
     21,
     {NaN, NaN, NaN, NaN, 1781998399.59, 1782008203.92, 1781987562.05, 1782019041.32,
      1782003302.17},
     -11.28996,
     'B'},  // McMurdo, polar night
    {-77.85,
     166.67,
     24,
     "Antarctica/McMurdo",
     2026,
     10,
     23,
     {1792674830.87, 1792670373.41, NaN, NaN, NaN, NaN, NaN, NaN, 1792715863.15},
     23.48768,
     'C'},  // McMurdo, the turn to the polar day
    {-0.18,
     -78.47,
     2850,
     "America/Guayaquil",
     2026,
     3,
     20,
     {1774005480.07, 1774049069.89, 1774004240.30, 1774050309.65, 1774002800.57, 1774051749.37,
      1774001360.83, 1774053189.10, 1774027275.06},
     89.77722,
     'C'},  // Quito, the equator at 2850 m
    {28.61,
     77.21,
     216,
     "+05:30",
     2026,
     1,
     15,
     {1768441498.72, 1768479371.10, 1768439972.03, 1768480897.68, 1768438234.22, 1768482635.37,
      1768436525.59, 1768484343.91, 1768460428.80},
     40.28114,
     'C'},  // Delhi on a fixed offset
    {51.48,
     0,
     0,
     "UTC",
     1900,
     1,
     1,
     {-2208959642.84, -2208931105.65, -2208962039.83, -2208928708.37, -2208964614.65,
      -2208926133.13, -2208967052.47, -2208923694.75, -2208945379.76},
     15.49476,
     'C'},  // Greenwich, the first day
    {21.31,
     -157.86,
     5,
     "Pacific/Honolulu",
     2100,
     12,
     31,
     {4133956120.72, 4133995223.41, 4133954669.50, 4133996674.46, 4133953009.51, 4133998334.24,
      4133951371.13, 4133999972.40, 4133975670.11},
     45.65996,
     'C'},  // Honolulu, the last day
    {64.15,
     -21.94,
     20,
     "Atlantic/Reykjavik",
     2026,
     12,
     21,
     {1797852144.45, 1797866957.65, 1797847382.21, 1797871719.87, 1797843233.24, 1797875868.80,
      1797839631.38, 1797879470.62, 1797859551.29},
     2.41047,
     'C'},  // Reykjavik, midwinter
};

// Berlin, 2026-06-21: the azimuths at sunrise and sunset (degrees), the crossings
// of 10 degrees (POSIX seconds).
inline constexpr double kBerlinSunriseAzimuth = 47.7273;
inline constexpr double kBerlinSunsetAzimuth = 312.2715;
inline constexpr double kBerlinTenDegreesUp = 1782014952.23;
inline constexpr double kBerlinTenDegreesDown = 1782065230.31;

// Sunrise and sunset at a height by PyEphem's rule (the upper limb at -0:34,
// pressure 0): on a level horizon, and on a sea-level one below the dip.
inline constexpr HeightCase kHeightDays[] = {
    // lat, lon, height m, zone, date, then POSIX seconds of sunrise and sunset,
    // level; then the same below the dip of a sea-level horizon
    // Quito on its plateau
    {-0.18,
     -78.47,
     2850,
     "America/Guayaquil",
     2027,
     1,
     5,
     {1799147713.86, 1799191397.53, 1799147306.56, 1799191804.65}},
    // Freiburg
    {47.99,
     7.85,
     278,
     "Europe/Berlin",
     2026,
     6,
     21,
     {1782012544.04, 1782070305.24, 1782012321.54, 1782070527.73}},
    // La Paz
    {-16.5,
     -68.15,
     3640,
     "America/La_Paz",
     2026,
     8,
     1,
     {1785581840.53, 1785622842.20, 1785581374.29, 1785623308.31}},
    // Everest
    {27.99,
     86.93,
     8848,
     "Asia/Kathmandu",
     2026,
     5,
     29,
     {1780010216.76, 1780059755.79, 1780009382.94, 1780060590.82}},
    // the Dead Sea, below sea level
    {31.5,
     35.5,
     -430,
     "Asia/Jerusalem",
     2026,
     1,
     15,
     {1768451865.33, 1768489031.59, 1768451865.33, 1768489031.59}},
};

}  // namespace azelo::precise::reference
