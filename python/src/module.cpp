// The extension azelo._core: numpy arrays in and out of the precise model.
// The package's Python code (azelo/__init__.py) turns what users pass (pandas,
// datetime, sequences) into arrays and calls these; here every array is read
// in place, through broadcasting strides, and only the outputs are allocated.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "azelo_version.hpp"
#include "python/src/events.hpp"
#include "python/src/moon.hpp"
#include "python/src/places.hpp"
#include "python/src/positions.hpp"
#include "text/number_text.hpp"

namespace py = pybind11;

namespace azelo::python {
namespace {

Shape OwnShape(const py::array& a) {
    return Shape(a.shape(), a.shape() + a.ndim());
}

// Points into the array's memory without holding a reference, so the array must outlive the
// operand. The strides are numpy's, in bytes.
Operand Own(const py::array& a) {
    return {static_cast<const char*>(a.data()), Shape(a.strides(), a.strides() + a.ndim())};
}

// An argument as the checks read it: an array's elements in place over its
// own shape, or one plain number of the caller's (shape ()), which needs no
// array at all.
struct Given {
    Shape shape;
    Operand operand;
};
Given GivenOf(const py::array& a) {
    return {OwnShape(a), Own(a)};
}
template <class T>
Given GivenOf(const T& number) {
    return {{}, {reinterpret_cast<const char*>(&number), {}}};
}

// Scans and walks shorter than this keep the GIL: letting it go and taking it
// back would cost a small call more than its work.
constexpr std::ptrdiff_t kLongWork = 4096;
std::optional<py::gil_scoped_release> ReleasedFor(const Shape& shape) {
    std::optional<py::gil_scoped_release> release;
    if (ElementCount(shape) >= kLongWork) release.emplace();
    return release;
}

// The inputs seen through numpy's own broadcasting: views of one shape that
// share the inputs' data, with zero strides where an input is stretched. The
// caller has checked that the shapes broadcast.
std::vector<py::array> Broadcast(const std::vector<py::array>& inputs) {
    // Inputs of one shape (a lone instant and a site, say) are their own
    // views: numpy's broadcast_arrays would cost a small call several times
    // its position.
    const auto sameShape = [&](const py::array& a) {
        return a.ndim() == inputs.front().ndim() &&
               std::equal(a.shape(), a.shape() + a.ndim(), inputs.front().shape());
    };
    if (!inputs.empty() && std::all_of(inputs.begin(), inputs.end(), sameShape)) return inputs;
    py::tuple args(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) args[k] = inputs[k];
    const py::object views = py::module_::import("numpy").attr("broadcast_arrays")(*args);
    std::vector<py::array> out;
    for (const py::handle view : views) out.push_back(py::reinterpret_borrow<py::array>(view));
    return out;
}

// The element at a flat C-order index of the argument's own shape.
const char* ElementAt(const Given& a, std::ptrdiff_t flat) {
    std::ptrdiff_t offset = 0;
    for (std::size_t d = a.shape.size(); d-- > 0;) {
        offset += flat % a.shape[d] * a.operand.strides[d];
        flat /= a.shape[d];
    }
    return a.operand.data + offset;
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

// The numpy type of an answer's column.
py::dtype DtypeOf(const answers::DayColumn& column) {
    switch (column.answer->kind) {
        case answers::Kind::Time:
            return py::dtype("datetime64[ns]");
        case answers::Kind::Span:
            return py::dtype("timedelta64[ns]");
        case answers::Kind::Flag:
            return py::dtype::of<bool>();
        case answers::Kind::Text:
            return py::dtype("<U" + std::to_string(WordWidth(column)));
        default:
            return py::dtype::of<double>();
    }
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

// An input that must lie within [low, high] (NaN let through), and what a
// value outside says: the model's message for `status`, or "<value> is not
// <what> from <low> to <high> <unit>" for the ranges it has no status for.
struct Range {
    const Given* given;
    const char* name;
    double low, high;
    precise::Status status = precise::Status::Ok;
    const char* what = "";
    const char* unit = "";

    std::string Message(const std::string& value) const {
        if (status != precise::Status::Ok) return precise::Message(status, value);
        return value + " is not " + what + " from " + RangeText(low, high) + (*unit ? " " : "") +
               unit;
    }
};

// Raises ValueError naming the argument, the index and the value of the
// first element out of its range.
void CheckRanges(const std::vector<Range>& ranges) {
    for (const Range& range : ranges) {
        if (range.given == nullptr) continue;
        const Shape& shape = range.given->shape;
        std::ptrdiff_t bad;
        {
            const auto release = ReleasedFor(shape);
            bad = FirstBad<double>(shape, range.given->operand, [&](double x) {
                return !std::isnan(x) && !(x >= range.low && x <= range.high);
            });
        }
        if (bad >= 0) {
            const double x = *reinterpret_cast<const double*>(ElementAt(*range.given, bad));
            throw py::value_error(Where(range.name, shape, bad) + ": " +
                                  range.Message(NumberText(x)));
        }
    }
}

void CheckSites(const Given& latitude, const Given& longitude, const Given& height) {
    using precise::Status;
    CheckRanges({
        {&latitude, "latitude", -precise::kMostLatitude, precise::kMostLatitude,
         Status::LatitudeOutOfRange},
        {&longitude, "longitude", -precise::kMostLongitude, precise::kMostLongitude,
         Status::LongitudeOutOfRange},
        {&height, "height", precise::kLowestHeight, precise::kHighestHeight,
         Status::HeightOutOfRange},
    });
}

TimeUnit UnitOf(const std::string& unit, std::int64_t count, const char* name) {
    TimeUnit parsed;
    if (!parsed.Parse(unit, count))
        throw py::type_error(std::string(name) + ": datetime64 values without a unit of time");
    return parsed;
}

std::string TimeText(const Given& times, std::ptrdiff_t flat, const std::string& unit,
                     std::int64_t count) {
    const auto value = *reinterpret_cast<const std::int64_t*>(ElementAt(times, flat));
    const py::object numpy = py::module_::import("numpy");
    return py::str(numpy.attr("datetime64")(value, std::to_string(count) + unit))
        .cast<std::string>();
}

// The instants of `time` checked; their span, for the nodes.
TimeSpan CheckedSpan(const Given& time, const TimeUnit& unit, const std::string& unitName,
                     std::int64_t unitCount, int threads) {
    TimeScan scan;
    {
        const auto release = ReleasedFor(time.shape);
        scan = ScanTimes(time.shape, time.operand, unit, threads);
    }
    if (scan.firstBad >= 0)
        Refuse(Where("time", time.shape, scan.firstBad), precise::Status::InstantOutOfRange,
               TimeText(time, scan.firstBad, unitName, unitCount));
    return scan.span;
}

// A kind's parameters in their order, with their ranges.
std::vector<Range> ParameterRanges(Kind kind, const std::vector<Given>& p) {
    const precise::Status own = precise::Status::Ok;
    switch (kind) {
        case Kind::Surface:
            return {{&p[0], "tilt", 0, precise::kMostTilt, own, "a tilt", "degrees"},
                    {&p[1], "surface_azimuth", 0, precise::kFullCircle, own, "a surface azimuth",
                     "degrees"}};
        case Kind::Tracker: {
            std::vector<Range> ranges{
                {&p[0], "axis_azimuth", 0, precise::kFullCircle, own, "an axis azimuth", "degrees"},
                {&p[1], "max_angle", 0, precise::kMostTrackerAngle, own, "a largest angle",
                 "degrees"}};
            if (p.size() > 2)
                ranges.push_back({&p[2], "gcr", 0, precise::kMostGroundCoverage, own,
                                  "a ground coverage ratio"});
            return ranges;
        }
        case Kind::Shadow:
            return {
                {&p[0], "pole_height", 0, precise::kTallestPole, own, "a pole height", "metres"}};
        default:
            return {};
    }
}

Kind KindOf(const std::string& name) {
    static const std::pair<const char*, Kind> kKinds[] = {
        {"position", Kind::Position}, {"geometry", Kind::Geometry}, {"surface", Kind::Surface},
        {"tracker", Kind::Tracker},   {"shadow", Kind::Shadow},     {"horizon", Kind::Horizon},
        {"moon", Kind::Moon}};
    for (const auto& [text, kind] : kKinds)
        if (name == text) return kind;
    throw py::value_error("no such kind of position: " + name);
}

// The horizon profile of `horizon`: a file's path, or points (azimuth,
// elevation) that the package has checked.
precise::HorizonProfile ProfileOf(const py::object& horizon) {
    if (py::isinstance<py::str>(horizon)) {
        const std::string path = horizon.cast<std::string>();
        precise::HorizonRead read = precise::ReadHorizonProfile(path);
        if (!read.ok)
            throw py::value_error(
                "horizon: " + path +
                (read.error.line ? ", line " + std::to_string(read.error.line) : std::string()) +
                ": " + read.error.what);
        return std::move(read.profile);
    }
    std::vector<precise::HorizonPoint> points;
    for (const auto& [azimuth, elevation] : horizon.cast<std::vector<std::pair<double, double>>>())
        points.push_back({azimuth, elevation});
    return precise::HorizonProfile(std::move(points));
}

// A position call's arguments as given, each over its own shape; the air's
// only when given, and the kind's parameters in their order.
struct PositionInputs {
    Given time, latitude, longitude, height, dut1;
    std::optional<Given> pressure, temperature;
    std::vector<Given> parameters;
};

// The job of a position call, all but its shape and operands, once every
// input is checked; raises for the first that is wrong, in the order the
// messages have always come.
PositionJob CheckedJob(Kind kind, const PositionInputs& in, const std::string& unit,
                       std::int64_t unitCount, bool refraction, int threads) {
    PositionJob job;
    job.kind = kind;
    job.unit = UnitOf(unit, unitCount, "time");
    job.air = {refraction, in.pressure.has_value(), in.temperature.has_value()};
    job.groundCoverage = kind == Kind::Tracker && in.parameters.size() > 2;
    using precise::Status;
    CheckRanges({
        {&in.dut1, "dut1", -precise::kMostDut1, precise::kMostDut1, Status::Dut1OutOfRange},
        {in.pressure ? &*in.pressure : nullptr, "pressure", precise::kLowestPressure,
         precise::kHighestPressure, Status::PressureOutOfRange},
        {in.temperature ? &*in.temperature : nullptr, "temperature", precise::kLowestTemperature,
         precise::kHighestTemperature, Status::TemperatureOutOfRange},
    });
    job.span = CheckedSpan(in.time, job.unit, unit, unitCount, threads);
    CheckSites(in.latitude, in.longitude, in.height);
    CheckRanges(ParameterRanges(kind, in.parameters));
    return job;
}

// The job's operands by Slot, from inputs walked over the job's shape; the
// air's slots stay empty when not given.
void PlaceOperands(PositionJob& job, const PositionInputs& walked) {
    job.operands[kTime] = walked.time.operand;
    job.operands[kLatitude] = walked.latitude.operand;
    job.operands[kLongitude] = walked.longitude.operand;
    job.operands[kHeight] = walked.height.operand;
    job.operands[kDut1] = walked.dut1.operand;
    if (walked.pressure) job.operands[kPressure] = walked.pressure->operand;
    if (walked.temperature) job.operands[kTemperature] = walked.temperature->operand;
    for (std::size_t k = 0; k < walked.parameters.size(); ++k)
        job.operands[kParameter + k] = walked.parameters[k].operand;
}

// Computes a checked job with its operands placed: (azimuth, elevation,
// columns..., visible or None), arrays of the job's shape.
py::tuple Computed(PositionJob& job, const py::object& horizon, int threads) {
    precise::HorizonProfile profile;
    if (job.kind == Kind::Horizon) {
        profile = ProfileOf(horizon);
        job.horizon = &profile;
    }
    py::array_t<double> azimuth(job.shape), elevation(job.shape);
    PositionOut out;
    out.azimuth = azimuth.mutable_data();
    out.elevation = elevation.mutable_data();
    std::vector<py::array_t<double>> columns;
    for (std::size_t c = 0; c < ColumnCount(job.kind); ++c) {
        columns.emplace_back(job.shape);
        out.columns[c] = columns.back().mutable_data();
    }
    py::object visible = py::none();
    if (job.kind == Kind::Horizon) {
        py::array_t<bool> flags(job.shape);
        out.visible = flags.mutable_data();
        visible = flags;
    }
    {
        const auto release = ReleasedFor(job.shape);
        ComputePositions(job, out, threads);
    }
    py::tuple result(2 + columns.size() + 1);
    result[0] = azimuth;
    result[1] = elevation;
    for (std::size_t c = 0; c < columns.size(); ++c) result[2 + c] = columns[c];
    result[2 + columns.size()] = visible;
    return result;
}

// Positions and what the kind adds, for inputs the package has made arrays
// of one dtype each (int64 ticks for the time, float64 else) whose shapes
// broadcast. Returns (azimuth, elevation, columns..., visible or None).
py::tuple Positions(const std::string& kindName, const py::array& time, const std::string& unit,
                    std::int64_t unitCount, const py::array& latitude, const py::array& longitude,
                    const py::array& height, const py::array& dut1,
                    const std::optional<py::array>& pressure,
                    const std::optional<py::array>& temperature,
                    const std::vector<py::array>& parameters, bool refraction,
                    const py::object& horizon, int threads) {
    const Kind kind = KindOf(kindName);
    Require<std::int64_t>(time, "time");
    Require<double>(latitude, "latitude");
    Require<double>(longitude, "longitude");
    Require<double>(height, "height");
    Require<double>(dut1, "dut1");
    if (pressure) Require<double>(*pressure, "pressure");
    if (temperature) Require<double>(*temperature, "temperature");
    for (const py::array& parameter : parameters) Require<double>(parameter, "parameter");
    // The arguments, then their views of the broadcast shape, in the same order.
    std::vector<py::array> inputs{time, latitude, longitude, height, dut1};
    if (pressure) inputs.push_back(*pressure);
    if (temperature) inputs.push_back(*temperature);
    inputs.insert(inputs.end(), parameters.begin(), parameters.end());
    const auto inputsOf = [&](const std::vector<py::array>& arrays) {
        PositionInputs in{GivenOf(arrays[0]), GivenOf(arrays[1]), GivenOf(arrays[2]),
                          GivenOf(arrays[3]), GivenOf(arrays[4]), {}, {}, {}};
        std::size_t next = 5;
        if (pressure) in.pressure = GivenOf(arrays[next++]);
        if (temperature) in.temperature = GivenOf(arrays[next++]);
        while (next < arrays.size()) in.parameters.push_back(GivenOf(arrays[next++]));
        return in;
    };
    PositionJob job = CheckedJob(kind, inputsOf(inputs), unit, unitCount, refraction, threads);
    const std::vector<py::array> views = Broadcast(inputs);
    job.shape = OwnShape(views[0]);
    PlaceOperands(job, inputsOf(views));
    return Computed(job, horizon, threads);
}

// The ticks of one plain time: an int, or a datetime64 scalar's own value,
// read in place (numpy would take longer to make an int of it than the
// position takes).
std::int64_t TicksOf(const py::object& time) {
    if (py::isinstance<py::int_>(time)) return time.cast<std::int64_t>();
    const py::buffer_info bytes = py::reinterpret_borrow<py::buffer>(time).request();
    std::int64_t ticks;
    if (bytes.size * bytes.itemsize != sizeof ticks)
        throw py::type_error("time: expected one datetime64 value");
    std::memcpy(&ticks, bytes.ptr, sizeof ticks);
    return ticks;
}

// Positions' answer for plain numbers, one instant (ticks, as TicksOf) and one
// site: the same checks, messages and bits, without an array made of any
// argument, which would cost a lone instant several times its position.
py::tuple Position(const std::string& kindName, const py::object& time, const std::string& unit,
                   std::int64_t unitCount, double latitude, double longitude, double height,
                   double dut1, const std::optional<double>& pressure,
                   const std::optional<double>& temperature,
                   const std::vector<double>& parameters, bool refraction,
                   const py::object& horizon, int threads) {
    const Kind kind = KindOf(kindName);
    const std::int64_t ticks = TicksOf(time);
    PositionInputs in{GivenOf(ticks), GivenOf(latitude), GivenOf(longitude), GivenOf(height),
                      GivenOf(dut1), {}, {}, {}};
    if (pressure) in.pressure = GivenOf(*pressure);
    if (temperature) in.temperature = GivenOf(*temperature);
    for (const double& parameter : parameters) in.parameters.push_back(GivenOf(parameter));
    PositionJob job = CheckedJob(kind, in, unit, unitCount, refraction, threads);
    PlaceOperands(job, in);
    return Computed(job, horizon, threads);
}

// The checked job of a call on a day's events (the sun's or the moon's), but
// for its horizon; raises for the first input that is wrong.
// The table's words for a column that cannot be chosen, with the module's
// names for what the console calls its options.
std::string InPythonWords(std::string text) {
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"see Azelo --help", "see help(azelo.sun_events)"},
        {"--horizon", "horizon="},
        {"--angle", "value in angles"},
        {"--azimuth", "value in azimuths"},
    };
    for (const auto& [console, python] : kNames)
        for (std::size_t at; (at = text.find(console)) != std::string::npos;)
            text.replace(at, console.size(), python);
    return text;
}

// Altitudes or azimuths of events' columns: each in range and each once
// (`around`: an azimuth of 360 is north, as 0 is); raises otherwise.
void CheckDegrees(const std::vector<double>& values, const char* name, double low, double high,
                  precise::Status outOfRange, bool around) {
    const auto where = [&](std::size_t k) { return name + ("[" + std::to_string(k) + "]"); };
    const auto direction = [&](double value) {
        return answers::DegreesName(around && value == high ? low : value);
    };
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!(values[k] >= low && values[k] <= high))
            Refuse(where(k), outOfRange, NumberText(values[k]));
        for (std::size_t j = 0; j < k; ++j)
            if (direction(values[j]) == direction(values[k]))
                throw py::value_error(where(k) + ": " + NumberText(values[k]) +
                                      (answers::DegreesName(values[j]) ==
                                               answers::DegreesName(values[k])
                                           ? " is given twice"
                                           : " is the same direction as " +
                                                 NumberText(values[j]) + ", given before"));
    }
}

EventsJob EventsJobOf(const py::array& date, const std::string& unit, std::int64_t unitCount,
                      const py::array& latitude, const py::array& longitude,
                      const py::array& height, const std::string& zone,
                      double dip, bool dipFromHeight, const std::vector<double>& angles,
                      bool refraction, const std::vector<double>& azimuths = {}) {
    if (!(dip >= 0 && dip <= precise::kMostDip))
        Refuse("dip", precise::Status::DipOutOfRange, NumberText(dip));
    Require<std::int64_t>(date, "date");
    Require<double>(latitude, "latitude");
    Require<double>(longitude, "longitude");
    Require<double>(height, "height");
    EventsJob job;
    job.dip = dip;
    job.dipFromHeight = dipFromHeight;
    job.unit = UnitOf(unit, unitCount, "date");
    const precise::Result<precise::Zone> parsed = precise::ZoneFromName(zone);
    if (!parsed) Refuse("zone", parsed.status, zone);
    job.zone = *parsed;
    job.refraction = refraction;
    CheckDegrees(angles, "angles", -precise::kMostAltitude, precise::kMostAltitude,
                 precise::Status::AltitudeOutOfRange, false);
    CheckDegrees(azimuths, "azimuths", 0, precise::kFullCircle,
                 precise::Status::AzimuthOutOfRange, true);
    job.angles = angles;
    job.azimuths = azimuths;
    DateScan scan;
    {
        py::gil_scoped_release release;
        scan = ScanDates(OwnShape(date), Own(date), job.unit, job.zone);
    }
    if (scan.firstBad >= 0)
        Refuse(Where("date", OwnShape(date), scan.firstBad), precise::Status::DayOutOfRange,
               TimeText(GivenOf(date), scan.firstBad, unit, unitCount));
    CheckSites(GivenOf(latitude), GivenOf(longitude), GivenOf(height));
    job.firstDay = scan.firstDay;
    job.lastDay = scan.lastDay;
    const std::vector<py::array> views = Broadcast({date, latitude, longitude, height});
    job.shape = OwnShape(views[0]);
    for (std::size_t k = 0; k < views.size(); ++k) job.operands[k] = Own(views[k]);
    return job;
}

// The columns' arrays as a dict in their order, filled by `compute` with
// the GIL released.
py::dict EventsDict(const EventsJob& job, const std::vector<answers::DayColumn>& columns,
                    int threads, void (*compute)(const EventsJob&, const EventsOut&, int)) {
    py::dict result;
    EventsOut out;
    for (const answers::DayColumn& column : columns) {
        py::array values(DtypeOf(column), job.shape);
        out.columns.push_back({&column, values.mutable_data()});
        result[py::str(column.name)] = values;
    }
    {
        py::gil_scoped_release release;
        compute(job, out, threads);
    }
    return result;
}

py::dict Events(const py::array& date, const std::string& unit, std::int64_t unitCount,
                const py::array& latitude, const py::array& longitude, const py::array& height,
                const std::string& zone, const std::vector<double>& angles, bool refraction,
                const py::object& horizon, int threads, double dip, bool dipFromHeight,
                const std::vector<double>& azimuths, const std::optional<std::string>& select) {
    EventsJob job = EventsJobOf(date, unit, unitCount, latitude, longitude, height, zone, dip,
                                dipFromHeight, angles, refraction, azimuths);
    precise::HorizonProfile profile;
    if (!horizon.is_none()) {
        profile = ProfileOf(horizon);
        job.horizon = &profile;
    }

    // The console program's columns of events for these angles, azimuths and
    // horizon, in its order or as `select` names them, each an array of its kind.
    answers::Sources sources;
    sources.angles = angles;
    sources.azimuths = azimuths;
    sources.horizon = job.horizon != nullptr;
    std::vector<answers::DayColumn> columns;
    if (select) {
        answers::Chosen<answers::Day> chosen =
            answers::ChooseColumns<answers::Day>(*select, sources, "date");
        if (chosen.error) throw py::value_error("select: " + InPythonWords(*chosen.error));
        columns = std::move(chosen.columns);
    } else {
        columns = answers::DefaultColumns<answers::Day>(sources);
    }
    return EventsDict(job, columns, threads, ComputeEvents);
}

py::dict MoonEvents(const py::array& date, const std::string& unit, std::int64_t unitCount,
                    const py::array& latitude, const py::array& longitude, const py::array& height,
                    const std::string& zone, bool refraction, int threads, double dip,
                    bool dipFromHeight) {
    const EventsJob job = EventsJobOf(date, unit, unitCount, latitude, longitude, height, zone,
                                      dip, dipFromHeight, {}, refraction);
    // The moon's columns of the console program's events, in its order.
    answers::Sources sources;
    sources.moon = true;
    std::vector<answers::DayColumn> columns = answers::DefaultColumns<answers::Day>(sources);
    std::erase_if(columns, [](const answers::DayColumn& c) {
        return c.answer->source != answers::Source::Moon;
    });
    return EventsDict(job, columns, threads, ComputeMoonEvents);
}

// The principal phases from `start` up to `end` (datetime64[ns] values): their
// names and instants.
py::tuple MoonPhases(std::int64_t start, std::int64_t end) {
    TimeUnit ns;
    ns.Parse("ns", 1);
    const auto instant = [&](std::int64_t value, const char* name) {
        const precise::Instant t = ns.InstantOf(value);
        using namespace std::chrono;
        const precise::Instant last{sys_days{year{precise::kLastYear + 1} / 1 / 1}};
        if (value == kNat || !(precise::CheckInstant(t) == precise::Status::Ok || t == last))
            Refuse(name, precise::Status::InstantOutOfRange,
                   py::str(py::module_::import("numpy").attr("datetime64")(value, "ns"))
                       .cast<std::string>());
        return t;
    };
    const precise::Instant from = instant(start, "start"), to = instant(end, "end");
    precise::Result<std::vector<precise::PhaseInstant>> phases;
    {
        py::gil_scoped_release release;
        phases = precise::MoonPhases(from, to);
    }
    constexpr std::size_t kLongest = 13;  // "first quarter"
    const Shape shape{static_cast<std::ptrdiff_t>(phases->size())};
    py::array names(py::dtype("<U" + std::to_string(kLongest)), shape);
    py::array times(py::dtype("datetime64[ns]"), shape);
    auto* name = static_cast<char32_t*>(names.mutable_data());
    auto* time = static_cast<std::int64_t*>(times.mutable_data());
    for (const precise::PhaseInstant& phase : *phases) {
        const std::string_view text = precise::PhaseName(phase.phase);
        for (std::size_t i = 0; i < kLongest; ++i)
            *name++ = i < text.size() ? static_cast<char32_t>(text[i]) : U'\0';
        *time++ = NanosecondsOf(phase.time);
    }
    return py::make_tuple(names, times);
}

}  // namespace

// A zone's fixed offset from UTC in seconds, or None for a zone with rules;
// raises for a name the model does not take.
std::optional<long> ZoneOffset(const std::string& name) {
    const azelo::precise::Result<azelo::precise::Zone> zone = azelo::precise::ZoneFromName(name);
    if (!zone) throw py::value_error("zone: " + azelo::precise::Message(zone.status, name));
    if (!zone->fixed()) return std::nullopt;
    return static_cast<long>(zone->fixedOffset().count());
}

// The names sun_events' select= takes, in the table's order: a family's as
// its prefix and DEG ("rise_DEG").
py::list EventNames() {
    py::list names;
    for (const answers::DayAnswer& answer : answers::DayAnswers()) {
        const bool family =
            answer.source == answers::Source::Angle || answer.source == answers::Source::Azimuth;
        names.append(std::string(answer.name) + (family ? "DEG" : ""));
    }
    return names;
}

// Each input's range as the model has it, by the argument's name: what the
// package's documentation and its own checks quote.
py::dict Limits() {
    namespace p = azelo::precise;
    py::dict limits;
    limits["latitude"] = py::make_tuple(-p::kMostLatitude, p::kMostLatitude);
    limits["longitude"] = py::make_tuple(-p::kMostLongitude, p::kMostLongitude);
    limits["height"] = py::make_tuple(p::kLowestHeight, p::kHighestHeight);
    limits["dip"] = py::make_tuple(0.0, p::kMostDip);
    limits["pressure"] = py::make_tuple(p::kLowestPressure, p::kHighestPressure);
    limits["temperature"] = py::make_tuple(p::kLowestTemperature, p::kHighestTemperature);
    limits["dut1"] = py::make_tuple(-p::kMostDut1, p::kMostDut1);
    limits["angles"] = py::make_tuple(-p::kMostAltitude, p::kMostAltitude);
    limits["year"] = py::make_tuple(p::kFirstYear, p::kLastYear);
    limits["tilt"] = py::make_tuple(0.0, p::kMostTilt);
    limits["azimuth"] = py::make_tuple(0.0, p::kFullCircle);
    limits["max_angle"] = py::make_tuple(0.0, p::kMostTrackerAngle);
    limits["gcr"] = py::make_tuple(0.0, p::kMostGroundCoverage);
    limits["pole_height"] = py::make_tuple(0.0, p::kTallestPole);
    limits["horizon"] = py::make_tuple(p::kLowestHorizon, p::kHighestHorizon);
    limits["standard_pressure"] = p::kStandardAtmosphere.pressure;
    limits["standard_temperature"] = p::kStandardAtmosphere.temperature;
    return limits;
}

}  // namespace azelo::python

PYBIND11_MODULE(_core, m) {
    m.doc() = "The compiled core of azelo; use the functions of the package azelo.";
    m.attr("__version__") = AZELO_VERSION;
    m.def("positions", &azelo::python::Positions,
          "sun_position's work and its kin's on arrays prepared by them; call azelo.sun_position.");
    m.def("position", &azelo::python::Position,
          "positions' work for one instant and plain numbers; call azelo.sun_position.");
    m.attr("limits") = azelo::python::Limits();
    m.attr("event_names") = azelo::python::EventNames();
    m.def("zone_offset", &azelo::python::ZoneOffset,
          "A zone's fixed offset from UTC in seconds, or None for a zone with rules.");
    m.def("events", &azelo::python::Events,
          "sun_events' work on arrays prepared by it; call azelo.sun_events.");
    m.def("moon_events", &azelo::python::MoonEvents,
          "moon_events' work on arrays prepared by it; call azelo.moon_events.");
    m.def("moon_phases", &azelo::python::MoonPhases,
          "moon_phases' work on the instants prepared by it; call azelo.moon_phases.");
    azelo::python::DefinePlaceSearch(m);
}
