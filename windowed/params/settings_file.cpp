// The observer position kept between runs in the settings file AZELO.INI.
#include "windowed/params/parameters.hpp"
#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/profile.hpp"

namespace azelo {
namespace {

constexpr const char* kFile = "AZELO.INI";
constexpr const char* kSection = "azelo";
constexpr int kValueBuffer = 5;  // so at most 4 characters of a value arrive

struct Value {
    std::string text;
    int count = 0;
    bool missing() const { return !text.empty() && text[0] == '?'; }
};

Value Read(const char* key) {
    char buffer[kValueBuffer] = {};
    const int count = win::GetPrivateProfileString(kSection, key, "?", buffer, kValueBuffer, kFile);
    const int kept = count < 0 ? 0 : count < kValueBuffer ? count : kValueBuffer - 1;
    return {std::string(buffer, static_cast<std::size_t>(kept)), count};
}

// A value of 1..maxCount characters that is not missing.
bool Acceptable(const Value& value, int maxCount) {
    return value.count > 0 && value.count <= maxCount && !value.missing();
}

}  // namespace

bool LoadObserverPosition() {
    const Value longDeg = Read("Longdeg");
    if (longDeg.missing()) return false;  // nothing saved yet: the ordinary first start

    // Every key is read even after a bad one; one message covers them all.
    const Value longMin = Read("Longmin");
    const Value latDeg = Read("Latdeg");
    const Value latMin = Read("Latmin");
    const Value longEW = Read("Longew");
    const Value latNS = Read("Latns");
    const Value timeZone = Read("timzon");

    const bool allGood = Acceptable(longDeg, 3) && Acceptable(longMin, 2) &&
                         Acceptable(latDeg, 2) && Acceptable(latMin, 3) &&
                         Acceptable(longEW, kValueBuffer) && Acceptable(latNS, kValueBuffer);
    if (!allGood) {
        win::MessageBox(DialogOwner, "Bad or missing data in AZELO.INI - all data ignored!",
                        "* AZELO.INI PROBLEM ENCOUNTERED ! *",
                        win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }

    gObserver.longDegText = longDeg.text;
    gObserver.longMinText = longMin.text;
    gObserver.longEW = longEW.text.substr(0, 1);
    gObserver.latDegText = latDeg.text;
    gObserver.latMinText = latMin.text;
    gObserver.latNS = latNS.text.substr(0, 1);
    // A missing zone is the marker that lets Run derive one from the longitude.
    gObserver.timeZoneText = timeZone.count == 0 || timeZone.missing() ? "-25" : timeZone.text;
    return true;
}

// All seven keys change in one replacement of the file, or none does.
bool SaveObserverPosition() {
    const win::ProfileValue values[] = {
        {"longdeg", gObserver.longDegText}, {"longmin", gObserver.longMinText},
        {"latdeg", gObserver.latDegText},   {"latmin", gObserver.latMinText},
        {"longew", gObserver.longEW},       {"latns", gObserver.latNS},
        {"timzon", gObserver.timeZoneText},
    };
    return win::WritePrivateProfileValues(kSection, values, kFile) != 0;
}

}  // namespace azelo
