// The observer position kept between runs in the settings file AZELO.INI.
#include <optional>
#include <string>
#include <vector>

#include "files/profile.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/dialogs.hpp"

namespace azelo {
namespace {

constexpr const char* kFile = kSettingsFile;
constexpr const char* kSection = kSettingsSection;
constexpr int kValueBuffer = 5;  // so at most 4 characters of a value arrive
constexpr const char* kProblemCaption = kSettingsProblemCaption;

// How a loaded value is judged.
enum class Accept {
    UpTo,        // 1 to maxCount characters
    Designator,  // 1 or more characters, of which only the first is kept
    Zone,        // missing or empty is the marker that lets Run derive the zone
};

// One key of the settings file, for saving and loading alike: the name
// written, the name asked for when loading (they may differ in case, which
// the profile functions ignore), the text form it holds and how a load judges it.
struct SettingsKey {
    const char* written;
    const char* read;
    std::string ObserverPosition::*text;
    Accept accept;
    int maxCount;
};

// In the order they are written; the first is read first and alone decides
// whether anything has been saved.
constexpr SettingsKey kKeys[] = {
    {"longdeg", "Longdeg", &ObserverPosition::longDegText, Accept::UpTo, 3},
    {"longmin", "Longmin", &ObserverPosition::longMinText, Accept::UpTo, 2},
    {"latdeg", "Latdeg", &ObserverPosition::latDegText, Accept::UpTo, 2},
    {"latmin", "Latmin", &ObserverPosition::latMinText, Accept::UpTo, 3},
    {"longew", "Longew", &ObserverPosition::longEW, Accept::Designator, kValueBuffer},
    {"latns", "Latns", &ObserverPosition::latNS, Accept::Designator, kValueBuffer},
    {"timzon", "timzon", &ObserverPosition::timeZoneText, Accept::Zone, kValueBuffer},
};

struct Value {
    std::string text;
    int count = 0;
    bool missing() const { return !text.empty() && text[0] == '?'; }
};

Value Read(const files::ProfileText& file, const char* key) {
    char buffer[kValueBuffer] = {};
    const int count = file.Get(kSection, key, "?", buffer, kValueBuffer);
    const int kept = count < 0 ? 0 : count < kValueBuffer ? count : kValueBuffer - 1;
    return {std::string(buffer, static_cast<std::size_t>(kept)), count};
}

// The text a key's value gives the position; none when it makes the file bad.
std::optional<std::string> Accepted(const SettingsKey& key, const Value& value) {
    const bool present = value.count > 0 && !value.missing();
    switch (key.accept) {
        case Accept::UpTo:
            if (!present || value.count > key.maxCount) return std::nullopt;
            return value.text;
        case Accept::Designator:
            if (!present) return std::nullopt;
            return value.text.substr(0, 1);
        case Accept::Zone:
            return present ? value.text : "-25";
    }
    return std::nullopt;
}

}  // namespace

bool LoadObserverPosition() {
    return LoadObserverPosition(files::ProfileText::Load(kFile));
}

bool LoadObserverPosition(const files::ProfileText& file) {
    if (!files::ProfilePath(kFile)) {
        // Told once per run, here at start-up; a save then fails as any other.
        win::MessageBox(DialogOwner,
                        "No home folder is known (HOME is not set), so the observer position "
                        "cannot be kept in AZELO.INI.",
                        kProblemCaption, win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }
    if (Read(file, kKeys[0].read).missing()) return false;  // nothing saved yet: a first start

    // Every key is judged even after a bad one; one message covers them all.
    ObserverPosition loaded = gObserver;
    bool allGood = true;
    for (const SettingsKey& key : kKeys) {
        const std::optional<std::string> text = Accepted(key, Read(file, key.read));
        if (text)
            loaded.*key.text = *text;
        else
            allGood = false;
    }
    if (!allGood) {
        win::MessageBox(DialogOwner, "Bad or missing data in AZELO.INI - all data ignored!",
                        kProblemCaption, win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }
    gObserver = loaded;
    return true;
}

// All seven keys change in one replacement of the file, or none does.
files::SaveResult SaveObserverPosition() {
    std::vector<files::ProfileValue> values;
    for (const SettingsKey& key : kKeys) values.push_back({key.written, gObserver.*key.text});
    return files::WritePrivateProfileValues(kSection, values, kFile);
}

std::string SaveFailedText(const files::SaveResult& failed) {
    return "Save Failed.\n" + failed.Text();
}

}  // namespace azelo
