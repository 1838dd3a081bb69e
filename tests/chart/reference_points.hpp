// Reference positions recorded from PyEphem 4.1.4 (python3-ephem) by
// record_reference.py beside this file, which writes this file anew.
#pragma once

namespace azelo::chart::reference {

// One recorded position. The strings are lookup keys: site must be a name in the test's site
// table, and curve must equal what CurveName builds, such as "hour:09". The moment must be one the
// diagram samples, to within a millisecond, because the test does not interpolate.
struct PointCase {
    const char* site;
    const char* curve;
    double posixSeconds;
    double azimuth, elevation;  // degrees, topocentric, apparent, no refraction
    double tolerance;           // degrees; wider after 2017 by PyEphem's Delta T
};

// Dates are the site's local ones: Tromso's 1781996400 is 23:00 UTC on 20 June, already 01:00 on
// 21 June there. Hours are standard time all year: Berlin's 1785571200 is 08:00 UTC on 1 August,
// filed under hour 09.
inline constexpr PointCase kPoints[] = {
    {"Berlin", "date:2026-06-21", 1782014400.000, 62.5716294, 8.7479458, 0.001057},
    {"Berlin", "date:2026-06-21", 1782036000.000, 149.3635057, 58.1454755, 0.001057},
    {"Berlin", "date:2026-06-21", 1782063360.000, 289.9153843, 14.3687526, 0.001057},
    {"Berlin", "date:2026-12-21", 1797840000.000, 138.4936421, 4.1009805, 0.001062},
    {"Berlin", "date:2026-12-21", 1797851040.000, 179.8992734, 14.0407576, 0.001062},
    {"Berlin", "date:2026-03-21", 1774072800.000, 99.1009222, 7.2268977, 0.001054},
    {"Berlin", "hour:09", 1767254400.000, 137.1589958, 3.9387016, 0.001052},
    {"Berlin", "hour:09", 1776240000.000, 121.1928959, 33.1695843, 0.001055},
    {"Berlin", "hour:09", 1785571200.000, 113.9861447, 39.1073204, 0.001058},
    {"Berlin", "hour:15", 1793368800.000, 227.0261443, 12.0283379, 0.001060},
    {"Sydney", "date:2026-12-21", 1797811200.000, 74.5205262, 63.2203881, 0.001062},
    {"Sydney", "date:2026-06-21", 1782010800.000, 343.1250441, 30.7570761, 0.001057},
    {"Sydney", "hour:12", 1782871200.000, 359.7183330, 33.0144912, 0.001057},
    {"Sydney", "hour:12", 1768010400.000, 2.8082184, 78.0910554, 0.001053},
    {"Tromso", "date:2026-06-21", 1781996400.000, 3.2481278, 3.1198624, 0.001057},
    {"Tromso", "date:2026-06-21", 1782039600.000, 184.4565805, 43.7387317, 0.001057},
};

}  // namespace azelo::chart::reference
