// The Find Place dialog ("PLACE"): a city by its name from the optional place
// search. Its latitude and longitude become the observer position (to the
// whole minute the position keeps) and its IANA zone the model's zone; the
// classic record's time zone takes the city's standard time where that is a
// whole number of hours it can hold, else it is left to Run to derive.
// A changed position is offered for saving, as the Observer Position dialog does.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "places/place_search.hpp"
#include "precise/zones.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

constexpr int kNameBuffer = 128;
constexpr std::size_t kMostMatches = 50;
constexpr const char* kCaption = " Find Place ";

// The matches the list shows while the dialog is open, in its order.
std::vector<places::Place> shownMatches;

// "Berlin, Germany   52.52 N  13.41 E   Europe/Berlin"
std::string LineOf(const places::Place& place) {
    std::string line = place.name;
    if (!place.state.empty() && place.state != place.name) line += ", " + place.state;
    line += ", " + place.country + "   " + Fixed(std::fabs(place.latitude), 0, 2) +
            (place.latitude < 0 ? " S  " : " N  ") + Fixed(std::fabs(place.longitude), 0, 2) +
            (place.longitude < 0 ? " W   " : " E   ") + place.zone;
    return line;
}

// Searches for the typed name; false, with the user told why, when nothing is listed.
bool Search(win::HWND dialog) {
    const std::string name = ReadFieldText(dialog, place::Name, kNameBuffer);
    if (!shownMatches.empty()) {
        shownMatches.clear();
        win::SetDlgListLines(dialog, place::Matches, {});
    }
    if (name.find_first_not_of(' ') == std::string::npos)
        return Refuse(dialog, "Type the name of a city, such as Berlin or Paris, FR.", kCaption);
    const places::PlaceAnswers answers = places::FindPlaces({name}, kMostMatches);
    if (answers.status != places::SearchStatus::Ok) {
        std::string text = places::SearchFailureText(answers);
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return Refuse(dialog, (text + ".").c_str(), kCaption);
    }
    shownMatches = answers.matches.front();
    if (shownMatches.empty())
        return Refuse(dialog, ("No city matches " + name + ".").c_str(), kCaption);
    std::vector<std::string> lines;
    for (const places::Place& place : shownMatches) lines.push_back(LineOf(place));
    win::SetDlgListLines(dialog, place::Matches, lines);
    return true;
}

// Whole degrees and minutes of one coordinate, the minutes rounded.
void SetAngle(double value, const PositionNumber& degrees, const PositionNumber& minutes,
              std::string& designator, const char* positive, const char* negative) {
    ObserverPosition& p = gObserver;
    long total = std::lround(std::fabs(value) * 60);
    p.*degrees.number = static_cast<double>(total / 60);
    p.*minutes.number = static_cast<double>(total % 60);
    p.*degrees.text = RealColumns(p.*degrees.number, degrees.columns);
    p.*minutes.text = RealColumns(p.*minutes.number, minutes.columns);
    designator = value < 0 ? negative : positive;
}

// The zone's standard time in hours: the smaller of its offsets in January
// and July of this year; none when the zone cannot be read.
std::optional<double> StandardHours(const std::string& zoneName) {
    const precise::Result<precise::Zone> zone = precise::ZoneFromName(zoneName);
    if (!zone) return std::nullopt;
    const int year = gModel.year > 0 ? gModel.year : 2000;
    double hours = 24;
    for (const int month : {1, 7}) {
        const precise::Result<precise::Instant> t = precise::FromUtc({{year, month, 15}, 12, 0, 0});
        if (!t) return std::nullopt;
        hours =
            std::min(hours, static_cast<double>(precise::ToLocal(*zone, *t).offset.count()) / 3600);
    }
    return hours;
}

void Take(win::HWND dialog, const places::Place& place) {
    ObserverPosition& p = gObserver;
    const ObserverPosition before = p;
    SetAngle(place.latitude, kLatDegNumber, kLatMinNumber, p.latNS, "N", "S");
    SetAngle(place.longitude, kLongDegNumber, kLongMinNumber, p.longEW, "E", "W");
    p.latitude = (p.latNS == "S" ? -1 : 1) * (p.latDeg + p.latMin / 60);
    p.longitude = (p.longEW == "W" ? -1 : 1) * (p.longDeg + p.longMin / 60);
    const std::optional<double> hours = StandardHours(place.zone);
    p.timeZone = hours && *hours == std::floor(*hours) && *hours >= -11 && *hours <= 12
                     ? *hours
                     : kMissingTimeZone;
    p.timeZoneText = RealColumns(p.timeZone, kTimeZoneNumber.columns);
    const bool zoneChanged = gModel.zone != place.zone;
    gModel.zone = place.zone;
    positionChanged = zoneChanged || p.latitude != before.latitude ||
                      p.longitude != before.longitude || p.timeZone != before.timeZone;
    win::EndDialog(dialog, 1);
    if (!positionChanged) return;
    sunriseStale = true;
    const int answer = win::MessageBox(dialog, "Save new observer postion in AZELO.INI",
                                       "SAVE CHANGES ?", win::MB_YESNO | win::MB_ICONQUESTION);
    if (answer != win::IDYES) return;
    files::SaveResult saved = SaveObserverPosition();
    if (saved.Ok()) saved = SaveAstronomyModel();
    if (!saved.Ok()) win::MessageBox(dialog, SaveFailedText(saved), "* OOPS ! *", win::MB_OK);
}

// OK: the chosen line, else the best match; with nothing listed yet, a search.
bool Accept(win::HWND dialog) {
    if (shownMatches.empty()) {
        Search(dialog);
        return true;
    }
    const int line = win::GetDlgListSelection(dialog, place::Matches);
    Take(dialog, shownMatches[line >= 0 ? static_cast<std::size_t>(line) : 0]);
    return true;
}

}  // namespace

bool FindPlaceDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                     std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) {
        shownMatches.clear();
        return true;
    }
    if (message != win::WM_COMMAND) return false;
    switch (wParam) {
        case place::Find:
            Search(dialog);
            return true;
        case place::Matches: {
            const int line = win::GetDlgListSelection(dialog, place::Matches);
            if (line >= 0 && static_cast<std::size_t>(line) < shownMatches.size())
                Take(dialog, shownMatches[static_cast<std::size_t>(line)]);
            return true;
        }
        case win::IDOK:
            return Accept(dialog);
        case win::IDCANCEL:
            win::EndDialog(dialog, 1);
            return true;
        default:
            return false;
    }
}

}  // namespace azelo
