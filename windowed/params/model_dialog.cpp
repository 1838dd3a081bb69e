// The Astronomy Model dialog ("MODEL"): the model, its year, zone, refraction,
// height and horizon. OK checks every value and keeps the dialog open on the first
// that fails; the record changes only when all pass, so Cancel leaves the
// values the dialog opened with.
#include <string>

#include "precise/position.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameter_dialog.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

constexpr int kNumberBuffer = 20;  // as the other dialogs' number fields
constexpr int kZoneBuffer = 256;

// A field's text without the blanks around it (a zone's name has none inside).
std::string ReadTrimmed(win::HWND dialog, int control, int maxCount) {
    std::string text(static_cast<std::size_t>(maxCount), '\0');
    const int n = win::GetDlgItemText(dialog, control, text.data(), maxCount);
    text.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Show(win::HWND dialog) {
    win::CheckRadioButton(dialog, model::Classic, model::Precise,
                          gModel.precise ? model::Precise : model::Classic);
    win::SetDlgItemText(dialog, model::Year, gModel.yearText);
    win::SetDlgItemText(dialog, model::Zone, gModel.zone);
    win::CheckDlgButton(dialog, model::Refraction, gModel.refraction);
    win::SetDlgItemText(dialog, model::Height, gModel.heightText);
    win::CheckDlgButton(dialog, model::SeaHorizon, gModel.seaHorizon);
}

bool Accept(win::HWND dialog) {
    const std::string yearText = ReadFieldText(dialog, model::Year, kNumberBuffer);
    const std::string zone = ReadTrimmed(dialog, model::Zone, kZoneBuffer);
    const std::string heightText = ReadFieldText(dialog, model::Height, kNumberBuffer);
    if (!(CheckYear(dialog, yearText) && CheckZone(dialog, zone) &&
          CheckHeight(dialog, heightText)))
        return false;  // stays open; the fields keep what was typed

    gModel.precise = win::IsDlgButtonChecked(dialog, model::Precise);
    gModel.year = *YearValue(yearText);
    gModel.yearText = std::to_string(gModel.year);
    gModel.zone = zone;
    gModel.refraction = win::IsDlgButtonChecked(dialog, model::Refraction);
    gModel.height = *HeightValue(heightText);
    gModel.heightText = heightText;
    gModel.seaHorizon = win::IsDlgButtonChecked(dialog, model::SeaHorizon);
    win::EndDialog(dialog, 1);
    // The model takes effect for this run whether or not it could be kept.
    if (const files::SaveResult saved = SaveAstronomyModel(); !saved.Ok())
        Refuse(dialog, SaveFailedText(saved).c_str(), "* OOPS ! *");
    return true;
}

}  // namespace

bool CheckYear(win::HWND dialog, const std::string& text) {
    if (YearValue(text)) return true;
    const std::string refusal = "Year must be a whole number from " + precise::YearsText() + "!";
    return Refuse(dialog, refusal.c_str(), " Year Error ");
}

bool CheckZone(win::HWND dialog, const std::string& text) {
    const std::string problem = ZoneProblem(text);
    if (problem.empty()) return true;
    return Refuse(dialog, problem.c_str(), kTimeZoneErrorCaption);
}

bool CheckHeight(win::HWND dialog, const std::string& text) {
    if (HeightValue(text)) return true;
    const std::string refusal =
        "Height must be between " + precise::HeightsText(" and ") + " metres!";
    return Refuse(dialog, refusal.c_str(), " Height Error ");
}

bool AstronomyModelDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                          std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) {
        Show(dialog);
        return true;
    }
    if (message != win::WM_COMMAND) return false;
    switch (wParam) {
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
