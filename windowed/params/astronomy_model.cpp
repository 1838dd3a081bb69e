// The astronomy model's state, its defaults, and its keys in AZELO.INI.
#include "windowed/params/astronomy_model.hpp"

#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "files/profile.hpp"
#include "text/names.hpp"
#include "text/number_text.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"
#include "windowed/platform/dialogs.hpp"

namespace azelo {

// Filled during static initialization, when the clock is read for the year. Initializers in other
// source files cannot count on it being ready.
AstronomyModel gModel = DefaultModel();

namespace {

constexpr const char* kFile = kSettingsFile;
constexpr const char* kSection = kSettingsSection;

// These words are both what is written to the settings file and what is accepted from it. Changing
// one turns settings saved with the old word into a bad value, and that resets the whole model on
// loading.
constexpr const char* kClassic = "classic";
constexpr const char* kPrecise = "precise";
constexpr const char* kStandard = "standard";
constexpr const char* kNone = "none";
constexpr const char* kAutoDip = "auto";  // the dip of a sea-level horizon, as Azelo --dip

int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900, so 124 gives 2024. If the local time cannot be had, 2000 stands
    // in, a year inside the accepted range.
    if (localtime_r(&now, &local) == nullptr) return 2000;
    return local.tm_year + 1900;
}

// One of two words (in any case); nullopt for anything else.
std::optional<bool> Choice(const std::string& text, const char* no, const char* yes) {
    if (SameNameIgnoringCase(text, no)) return false;
    if (SameNameIgnoringCase(text, yes)) return true;
    return std::nullopt;
}

}  // namespace

// ParseWhole applies the limits, so the narrowing to int cannot lose anything: 2100 passes and
// 2101 gives nullopt.
std::optional<int> YearValue(const std::string& text) {
    const auto year = ParseWhole(text, kFirstYear, kLastYear);
    if (!year) return std::nullopt;
    return static_cast<int>(*year);
}

std::optional<double> HeightValue(const std::string& text) {
    const auto height = ParseReal(text);
    // Written as a negated "inside the range" so that a NaN, for which every comparison is false,
    // is refused too. Testing for below or above the limits would let it through.
    if (!height || !(*height >= kLowestHeight && *height <= kHighestHeight)) return std::nullopt;
    return *height;
}

// Only the year has to be worked out; the rest comes from the member initializers. yearText is set
// along with year because the text is what gets saved.
AstronomyModel DefaultModel() {
    AstronomyModel model;
    model.year = ThisYear();
    model.yearText = std::to_string(model.year);
    return model;
}

namespace {

// Each key of the model: the name it is read and written under, what takes its
// value into the record (false for a bad value) and the value written for the
// record. A key that is missing keeps the default.
struct ModelKey {
    const char* name;
    // Changes the record only when the value is good. The lambdas in the table capture nothing,
    // which lets them convert to these plain function pointers.
    bool (*take)(AstronomyModel& model, const std::string& value);
    std::string (*give)(const AstronomyModel& model);
};
// Loading and saving both walk this table, so an entry added here is read and written with no
// further change. Its order is also the order of the names in the error message.
constexpr ModelKey kModelKeys[] = {
    {"model",
     [](AstronomyModel& model, const std::string& value) {
         // The word for false comes first: "Classic" gives false, "PRECISE" gives true, and any
         // other word gives nullopt, reported as a bad value.
         const auto precise = Choice(value, kClassic, kPrecise);
         if (precise) model.precise = *precise;
         return precise.has_value();
     },
     [](const AstronomyModel& model) { return std::string(model.precise ? kPrecise : kClassic); }},
    {"year",
     [](AstronomyModel& model, const std::string& value) {
         const auto year = YearValue(value);
         if (!year) return false;
         model.year = *year;
         // Rebuilt from the number, so the text and the value agree in one plain form.
         model.yearText = std::to_string(*year);
         return true;
     },
     [](const AstronomyModel& model) { return model.yearText; }},
    {"zone",
     [](AstronomyModel& model, const std::string& value) {
         // ZoneProblem answers with a description of what is wrong; an empty one means the zone is
         // accepted.
         if (!ZoneProblem(value).empty()) return false;
         model.zone = value;
         return true;
     },
     [](const AstronomyModel& model) { return model.zone; }},
    {"refraction",
     [](AstronomyModel& model, const std::string& value) {
         const auto refraction = Choice(value, kNone, kStandard);
         if (refraction) model.refraction = *refraction;
         return refraction.has_value();
     },
     [](const AstronomyModel& model) { return std::string(model.refraction ? kStandard : kNone); }},
    {"height",
     [](AstronomyModel& model, const std::string& value) {
         const auto height = HeightValue(value);
         if (!height) return false;
         model.height = *height;
         // Unlike the year, the height keeps its text as found, so "12.50" is saved again as
         // "12.50" and not as a reformatted number.
         model.heightText = value;
         return true;
     },
     [](const AstronomyModel& model) { return model.heightText; }},
    {"dip",
     [](AstronomyModel& model, const std::string& value) {
         const auto sea = Choice(value, kNone, kAutoDip);
         if (sea) model.seaHorizon = *sea;
         return sea.has_value();
     },
     [](const AstronomyModel& model) { return std::string(model.seaHorizon ? kAutoDip : kNone); }},
};

}  // namespace

bool LoadAstronomyModel() {
    return LoadAstronomyModel(files::ProfileText::Load(kFile));
}

bool LoadAstronomyModel(const files::ProfileText& file) {
    // Values are gathered in a local record that starts from the defaults, so gModel is never left
    // half loaded.
    AstronomyModel model = DefaultModel();
    std::string bad;  // the bad keys' names, "zone, height"
    for (const ModelKey& key : kModelKeys) {
        const std::optional<std::string_view> value = file.Value(kSection, key.name);
        // A missing key is not an error, but a key present with an empty value is still put to
        // take. The loop goes on after a bad value so that one message can name them all.
        if (value && !key.take(model, std::string(*value)))
            bad += (bad.empty() ? "" : ", ") + std::string(key.name);
    }

    if (!bad.empty()) {
        win::MessageBox(DialogOwner,
                        "Bad astronomy model data in AZELO.INI (" + bad + ") - classic model used!",
                        kSettingsProblemCaption, win::MB_OK | win::MB_ICONEXCLAMATION);
        // One bad key discards the good ones too: a valid "precise" with a bad height still ends
        // as the classic model.
        gModel = DefaultModel();
        return false;
    }
    gModel = model;
    return true;
}

files::SaveResult SaveAstronomyModel() {
    // All the texts are made before values refers to them, so no later push_back can move the
    // strings, and they live until the write is done.
    std::vector<std::string> texts;
    for (const ModelKey& key : kModelKeys) texts.push_back(key.give(gModel));
    std::vector<files::ProfileValue> values;
    for (std::size_t i = 0; i < texts.size(); ++i) values.push_back({kModelKeys[i].name, texts[i]});
    return files::WritePrivateProfileValues(kSection, values, kFile);
}

}  // namespace azelo
