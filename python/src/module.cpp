// The extension azelo._core: numpy arrays in and out of the precise model.
// The package's Python code (azelo/__init__.py) turns what users pass (pandas,
// datetime, sequences) into arrays and calls these; here every array is read
// in place, through broadcasting strides, and only the outputs are allocated.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <charconv>
#include <string>

#include "azelo_version.hpp"
#include "python/src/events.hpp"
#include "python/src/positions.hpp"

namespace py = pybind11;

namespace azelo::python {
namespace {

Shape ShapeOf(const py::tuple& shape) {
    Shape out;
    for (const py::handle extent : shape) out.push_back(extent.cast<std::ptrdiff_t>());
    return out;
}

Shape OwnShape(const py::array& a) {
    return Shape(a.shape(), a.shape() + a.ndim());
}

// Points into the array's memory without holding a reference, so the array must outlive the
// operand. The strides are numpy's, in bytes.
Operand Own(const py::array& a) {
    return {static_cast<const char*>(a.data()), Shape(a.strides(), a.strides() + a.ndim())};
}

// The array seen through the output's shape (numpy's rules, checked by the caller).
Operand Broadcast(const py::array& a, const Shape& shape) {
    // Strides start at 0, which repeats the same element along a dimension; only dimensions that
    // really advance get a stride below.
    Operand operand{static_cast<const char*>(a.data()), Shape(shape.size(), 0)};
    // Shapes line up at their last dimensions: an array of shape {3} in an output {2, 3} has
    // offset 1 and gets strides {0, its own}. The array may not have more dimensions than the
    // output.
    const auto offset = static_cast<std::ptrdiff_t>(shape.size()) - a.ndim();
    for (py::ssize_t d = 0; d < a.ndim(); ++d)
        if (a.shape(d) != 1) operand.strides[static_cast<std::size_t>(offset + d)] = a.strides(d);
    return operand;
}

// The element at a flat C-order index of the array's own shape.
const char* ElementAt(const py::array& a, std::ptrdiff_t flat) {
    // The last dimension varies fastest, so it is split off first. For contiguous doubles of shape
    // {2, 3}, strides {24, 8}, flat 4 gives 1 * 8 and then 1 * 24, 32 bytes in. The array must not
    // be empty, as an extent of 0 would divide by zero.
    std::ptrdiff_t offset = 0;
    for (py::ssize_t d = a.ndim(); d-- > 0;) {
        offset += flat % a.shape(d) * a.strides(d);
        flat /= a.shape(d);
    }
    return static_cast<const char*>(a.data()) + offset;
}

// Element type T, in the machine's byte order (a dtype equal to T's, not
// only the same object: arrays that travelled through pickle have their own).
template <class T>
void Require(const py::array& a, const char* name) {
    // Nothing is converted: a float32 array raises TypeError where double is wanted, because the
    // scans and the model read the memory in place as T.
    if (!py::isinstance<py::array_t<T>>(a))
        throw py::type_error(
            std::string(name) + ": expected an array of " +
            py::repr(py::dtype::of<T>().attr("name")).template cast<std::string>());
}

// "latitude[1, 0]" for an element of a 2-d array, "latitude" for a 0-d one.
std::string Where(const char* name, const Shape& shape, std::ptrdiff_t flat) {
    std::string where = name;
    if (shape.empty()) return where;
    Shape index(shape.size());
    // Same split as in ElementAt, filled from the back: flat 5 in shape {2, 3} becomes [1, 2].
    for (std::size_t d = shape.size(); d-- > 0;) {
        index[d] = flat % shape[d];
        flat /= shape[d];
    }
    where += '[';
    for (std::size_t d = 0; d < index.size(); ++d)
        where += (d ? ", " : "") + std::to_string(index[d]);
    return where + ']';
}

// An angle in a column's name, as the console program names it: the
// shortest decimal that reads back as the same number, -0 as 0.
std::string AngleName(double degrees) {
    // -0.0 compares equal to 0, so this drops its sign, which to_chars would otherwise print as
    // "-0".
    if (degrees == 0) degrees = 0;
    // The shortest form of a double takes at most 24 characters, so the buffer can't run out.
    // to_chars writes no terminator, hence the string built from two pointers.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, degrees).ptr;
    return std::string(buffer, end);
}

// Python's own repr, so a message shows the number as Python prints it. It calls the interpreter
// and needs the GIL.
std::string NumberText(double x) {
    return py::repr(py::float_(x)).cast<std::string>();
}

// Raises ValueError in Python. It does not return, so callers need no branch after it.
[[noreturn]] void Refuse(const std::string& where, precise::Status status,
                         const std::string& subject) {
    throw py::value_error(where + ": " + precise::Message(status, subject));
}

// Latitude, longitude and height in range, NaN let through; raises otherwise.
void CheckSites(const py::array& latitude, const py::array& longitude, const py::array& height) {
    struct Row {
        const py::array* array;
        const char* name;
        double low, high;
        precise::Status status;
    };
    // Rows are checked in this order, so a bad latitude is reported before a bad longitude or
    // height.
    const Row rows[] = {
        {&latitude, "latitude", -90, 90, precise::Status::LatitudeOutOfRange},
        {&longitude, "longitude", -180, 180, precise::Status::LongitudeOutOfRange},
        {&height, "height", precise::kLowestHeight, precise::kHighestHeight,
         precise::Status::HeightOutOfRange},
    };
    for (const Row& row : rows) {
        // Scans the array's own shape rather than the output's: a stretched element is tested
        // once, and the index in the message is one the array really has.
        const Shape shape = OwnShape(*row.array);
        std::ptrdiff_t bad;
        {
            // The scan reads plain memory and can run without the GIL. The block ends before the
            // message is built, since that calls Python again.
            py::gil_scoped_release release;
            bad = FirstBad<double>(shape, Own(*row.array), [&](double x) {
                // NaN fails both comparisons and would count as out of range, hence the separate
                // test. Infinities are refused.
                return !std::isnan(x) && !(x >= row.low && x <= row.high);
            });
        }
        if (bad >= 0) {
            const double x = *reinterpret_cast<const double*>(ElementAt(*row.array, bad));
            Refuse(Where(row.name, shape, bad), row.status, NumberText(x));
        }
    }
}

Air AirOf(bool standard, const std::optional<double>& pressure,
          const std::optional<double>& temperature) {
    // Without refraction, pressure and temperature are dropped unchecked, so even an impossible
    // value raises nothing.
    if (!standard) return {false, {}, {}};
    // The standard values fill the gaps for the range check only; the Air returned keeps a value
    // that was not given as not given.
    const precise::Atmosphere given{pressure.value_or(precise::kStandardAtmosphere.pressure),
                                    temperature.value_or(precise::kStandardAtmosphere.temperature)};
    const precise::Status status = precise::CheckRefraction(given);
    if (status == precise::Status::PressureOutOfRange)
        Refuse("pressure", status, NumberText(given.pressure));
    if (status == precise::Status::TemperatureOutOfRange)
        Refuse("temperature", status, NumberText(given.temperature));
    return {true, pressure, temperature};
}

TimeUnit UnitOf(const std::string& unit, std::int64_t count, const char* name) {
    TimeUnit parsed;
    if (!parsed.Parse(unit, count))
        throw py::type_error(std::string(name) + ": datetime64 values without a unit of time");
    return parsed;
}

std::string TimeText(const py::array& times, std::ptrdiff_t flat, const std::string& unit,
                     std::int64_t count) {
    const auto value = *reinterpret_cast<const std::int64_t*>(ElementAt(times, flat));
    const py::object numpy = py::module_::import("numpy");
    // Leaves the calendar to numpy: count 10 and unit "m" make datetime64(value, "10m"), so the
    // message shows the time in the array's own resolution.
    return py::str(numpy.attr("datetime64")(value, std::to_string(count) + unit))
        .cast<std::string>();
}

// Everything that can be refused is refused before the outputs are allocated: element types first,
// then the settings, the times and the sites. Only then are the inputs broadcast and the positions
// computed.
py::tuple Positions(const py::array& time, const std::string& unit, std::int64_t unitCount,
                    const py::array& latitude, const py::array& longitude, const py::array& height,
                    const py::tuple& shape, bool refraction, std::optional<double> pressure,
                    std::optional<double> temperature, double dut1, int threads) {
    // These come first because the scans below reinterpret the raw memory as int64 and double.
    Require<std::int64_t>(time, "time");
    Require<double>(latitude, "latitude");
    Require<double>(longitude, "longitude");
    Require<double>(height, "height");
    PositionJob job;
    job.shape = ShapeOf(shape);
    job.unit = UnitOf(unit, unitCount, "time");
    job.air = AirOf(refraction, pressure, temperature);
    if (const precise::Status status = precise::CheckDut1(dut1); status != precise::Status::Ok)
        Refuse("dut1", status, NumberText(dut1));
    job.dut1 = precise::Seconds{dut1};
    TimeScan scan;
    {
        py::gil_scoped_release release;
        scan = ScanTimes(OwnShape(time), Own(time), job.unit, threads);
    }
    if (scan.firstBad >= 0)
        Refuse(Where("time", OwnShape(time), scan.firstBad), precise::Status::InstantOutOfRange,
               TimeText(time, scan.firstBad, unit, unitCount));
    CheckSites(latitude, longitude, height);
    job.span = scan.span;
    // The order is fixed: the model's loops know the operands only by number, ticks first, then
    // latitude, longitude and height.
    const py::array* inputs[] = {&time, &latitude, &longitude, &height};
    for (std::size_t k = 0; k < 4; ++k) job.operands[k] = Broadcast(*inputs[k], job.shape);
    py::array_t<double> azimuth(job.shape), elevation(job.shape);
    // The pointers are taken while the GIL is held. The arrays are new and not yet visible to
    // Python code, so they can be filled without it.
    double* az = azimuth.mutable_data();
    double* el = elevation.mutable_data();
    {
        py::gil_scoped_release release;
        ComputePositions(job, az, el, threads);
    }
    return py::make_tuple(azimuth, elevation);
}

// Follows the same order as Positions: check, scan, broadcast, allocate, compute. The zone must be
// parsed before the dates are scanned, because whether a date is in range depends on where its
// local midnight falls in UTC.
py::dict Events(const py::array& date, const std::string& unit, std::int64_t unitCount,
                const py::array& latitude, const py::array& longitude, const py::array& height,
                const py::tuple& shape, const std::string& zone, const std::vector<double>& angles,
                bool refraction, int threads) {
    Require<std::int64_t>(date, "date");
    Require<double>(latitude, "latitude");
    Require<double>(longitude, "longitude");
    Require<double>(height, "height");
    EventsJob job;
    job.shape = ShapeOf(shape);
    job.unit = UnitOf(unit, unitCount, "date");
    const precise::Result<precise::Zone> parsed = precise::ZoneFromName(zone);
    if (!parsed) Refuse("zone", parsed.status, zone);
    job.zone = *parsed;
    job.refraction = refraction;
    for (std::size_t k = 0; k < angles.size(); ++k) {
        // Written as a negated range so that NaN is refused too, unlike in the sites, where it
        // passes.
        if (!(angles[k] >= -90 && angles[k] <= 90))
            Refuse("angles[" + std::to_string(k) + "]", precise::Status::AltitudeOutOfRange,
                   NumberText(angles[k]));
        // Compares names, not numbers, because the names become dictionary keys: 0.0 and -0.0 both
        // give "0", and the second pair of columns would replace the first.
        for (std::size_t j = 0; j < k; ++j)
            if (AngleName(angles[j]) == AngleName(angles[k]))
                throw py::value_error("angles[" + std::to_string(k) +
                                      "]: " + NumberText(angles[k]) + " is given twice");
    }
    job.angles = angles;
    DateScan scan;
    {
        py::gil_scoped_release release;
        scan = ScanDates(OwnShape(date), Own(date), job.unit, job.zone);
    }
    if (scan.firstBad >= 0)
        Refuse(Where("date", OwnShape(date), scan.firstBad), precise::Status::DayOutOfRange,
               TimeText(date, scan.firstBad, unit, unitCount));
    CheckSites(latitude, longitude, height);
    // Taken only after firstBad has been ruled out, as the span is incomplete otherwise.
    job.firstDay = scan.firstDay;
    job.lastDay = scan.lastDay;
    const py::array* inputs[] = {&date, &latitude, &longitude, &height};
    for (std::size_t k = 0; k < 4; ++k) job.operands[k] = Broadcast(*inputs[k], job.shape);

    py::dict result;
    // Holds bare pointers only; the arrays behind them are kept alive by result, rises, sets and
    // the local variables until the work is done.
    EventsOut out{};
    const py::dtype times("datetime64[ns]");
    // Four code points of four bytes each, 16 bytes an element, which is what PutSun's steps of 4
    // * i count on.
    const py::dtype sunText("<U4");
    for (int k = 0; k < kEventTimeCount; ++k) {
        py::array column(times, job.shape);
        out.times[k] = static_cast<std::int64_t*>(column.mutable_data());
        result[kEventTimes[k]] = column;
    }
    std::vector<py::array> rises, sets;
    for (std::size_t k = 0; k < angles.size(); ++k) {
        // Growing the vector moves the array handles, not numpy's data, so pointers stored in
        // earlier rounds stay valid.
        rises.emplace_back(times, job.shape);
        sets.emplace_back(times, job.shape);
        out.rises.push_back(static_cast<std::int64_t*>(rises.back().mutable_data()));
        out.sets.push_back(static_cast<std::int64_t*>(sets.back().mutable_data()));
    }
    py::array_t<double> sunriseAzimuth(job.shape), noonElevation(job.shape),
        sunsetAzimuth(job.shape);
    py::array sun(sunText, job.shape);
    out.sunriseAzimuth = sunriseAzimuth.mutable_data();
    out.noonElevation = noonElevation.mutable_data();
    out.sunsetAzimuth = sunsetAzimuth.mutable_data();
    out.sun = static_cast<char32_t*>(sun.mutable_data());
    {
        py::gil_scoped_release release;
        ComputeEvents(job, out, threads);
    }
    py::dict ordered;  // the console program's column order
    for (const char* key : {"astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise"})
        ordered[key] = result[key];
    // result holds the time columns alone; the angles are slotted in beside their events here, and
    // a Python dict keeps the order of insertion.
    ordered["sunrise_azimuth"] = sunriseAzimuth;
    ordered["noon"] = result["noon"];
    ordered["noon_elevation"] = noonElevation;
    ordered["sunset"] = result["sunset"];
    ordered["sunset_azimuth"] = sunsetAzimuth;
    for (const char* key : {"civil_dusk", "nautical_dusk", "astronomical_dusk"})
        ordered[key] = result[key];
    ordered["sun"] = sun;
    for (std::size_t k = 0; k < rises.size(); ++k) {
        // An angle of -4 gives "rise_-4" and "set_-4". The duplicate check above guarantees that
        // no key is written twice.
        ordered[py::str("rise_" + AngleName(angles[k]))] = rises[k];
        ordered[py::str("set_" + AngleName(angles[k]))] = sets[k];
    }
    return ordered;
}

}  // namespace
}  // namespace azelo::python

PYBIND11_MODULE(_core, m) {
    m.doc() = "The compiled core of azelo; use the functions of the package azelo.";
    m.attr("__version__") = AZELO_VERSION;
    // No argument names or defaults are registered, so Python must pass every argument by
    // position, in the order of the C++ parameters; a change there has to be made in the package's
    // calls as well.
    m.def("positions", &azelo::python::Positions,
          "sun_position's work on arrays prepared by it; call azelo.sun_position.");
    m.def("events", &azelo::python::Events,
          "sun_events' work on arrays prepared by it; call azelo.sun_events.");
}
