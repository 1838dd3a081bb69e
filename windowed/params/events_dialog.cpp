// The Events dialog ("EVENTS"): the day's sun events on the precise model, its
// golden and blue hours, and the moon's rising, transit, setting and light,
// for the current position and date in the model's year, in the zone's civil
// time.
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "text/clock_text.hpp"
#include "text/number_text.hpp"
#include "windowed/params/astronomy_model.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/params/precise_model.hpp"
#include "windowed/platform/dialogs.hpp"
#include "windowed/resources/dialog_controls.hpp"

namespace azelo {
namespace {

constexpr const char* kNoEvent = "\u2014";  // an em dash: the event does not happen
constexpr const char* kDegrees = "\u00b0";

// Seconds as HH:MM:SS, rounded to the nearest second as every shown time is.
std::string Duration(double seconds) {
    return SpanText(NearestWhole(seconds));
}

// The day the dialog shows: its zone and local date.
struct ShownDay {
    const precise::Zone& zone;
    precise::CivilDate date;
};

// The instant on the zone's clock, HH:MM:SS to the nearest second as the
// console program shows it (an event of the date's last half second stays on
// the date), with the zone's name at that moment ("05:51:12 MDT"). Whole
// seconds throughout, so that no rounding of a fraction can show 60 seconds.
std::string ZoneClockText(const ShownDay& day, precise::Instant t) {
    const precise::LocalTime local = precise::ToLocal(day.zone, t);
    const auto offset = static_cast<int>(local.offset.count());
    const std::int64_t utc = EventSecond(t.time_since_epoch().count(), offset, day.date);
    return ClockText(utc + offset, true) + " " + local.abbreviation;
}

std::string DegreesText(double degrees) {
    return FixedWithPlainZero(degrees, 0, 2) + kDegrees;
}

std::string AzimuthDegreesText(double azimuth) {
    return CompassFixed(azimuth, 0, 2) + kDegrees;
}

void ShowTime(win::HWND dialog, int control, const ShownDay& day,
              const std::optional<precise::Instant>& t) {
    win::SetDlgItemText(dialog, control, t ? ZoneClockText(day, *t) : kNoEvent);
}

template <class Event>
std::optional<precise::Instant> TimeOf(const std::optional<Event>& event) {
    if (!event) return std::nullopt;
    return event->time;
}

// The crossings' dawn and dusk.
void ShowTwilight(win::HWND dialog, int dawn, int dusk, const ShownDay& day,
                  const precise::Crossings& crossings) {
    ShowTime(dialog, dawn, day, TimeOf(crossings.rise));
    ShowTime(dialog, dusk, day, TimeOf(crossings.set));
}

// The golden and blue hours, each start and end.
void ShowHours(win::HWND dialog, const ShownDay& day, const precise::PhotoHours& hours) {
    const struct {
        const precise::Period& period;
        int start, end;
    } rows[] = {
        {hours.morningBlue, events::MorningBlueStart, events::MorningBlueEnd},
        {hours.morningGolden, events::MorningGoldenStart, events::MorningGoldenEnd},
        {hours.eveningGolden, events::EveningGoldenStart, events::EveningGoldenEnd},
        {hours.eveningBlue, events::EveningBlueStart, events::EveningBlueEnd},
    };
    for (const auto& row : rows) {
        ShowTime(dialog, row.start, day, row.period.start);
        ShowTime(dialog, row.end, day, row.period.end);
    }
}

// The moon's rows; its rising and setting are its upper limb's, with the
// standard 34' of refraction.
void ShowMoon(win::HWND dialog, const ShownDay& day, const precise::MoonDay& moon) {
    const precise::Crossings& limb = moon.riseSet;
    ShowTwilight(dialog, events::Moonrise, events::Moonset, day, limb);
    win::SetDlgItemText(dialog, events::MoonriseAzimuth,
                        limb.rise ? AzimuthDegreesText(limb.rise->azimuth) : kNoEvent);
    win::SetDlgItemText(dialog, events::MoonsetAzimuth,
                        limb.set ? AzimuthDegreesText(limb.set->azimuth) : kNoEvent);
    ShowTime(dialog, events::MoonTransit, day, TimeOf(moon.transit));
    win::SetDlgItemText(dialog, events::MoonTransitElevation,
                        moon.transit ? DegreesText(moon.transit->elevation) : kNoEvent);
    win::SetDlgItemText(dialog, events::MoonIlluminated,
                        Fixed(100 * moon.noonLight.illumination, 0, 1) + "%");
    win::SetDlgItemText(dialog, events::MoonPhase, std::string(moon.phase));
}

std::string Heading(const precise::Zone& zone, const precise::CivilDate& date) {
    const ObserverPosition& p = gObserver;
    return IsoDate(date) + "   " + Fixed(p.latitude, 0, 2) + " " + p.latNS + "   " +
           Fixed(std::fabs(p.longitude), 0, 2) + " " + p.longEW + "   " + zone.name();
}

// Shows the events; false, with the reason told, when they cannot be found.
bool Show(win::HWND dialog) {
    const precise::Result<precise::Zone> zone = ModelZone();
    if (!zone) {
        win::MessageBox(DialogOwner, PreciseMessage(zone.status, gModel.zone),
                        kTimeZoneErrorCaption, win::MB_OK);
        return false;
    }
    const precise::CivilDate date{gModel.year, gTimeOfDay.month, gTimeOfDay.day};
    precise::EventOptions options;
    options.refraction = ModelRefraction();
    options.dip = ModelDip();
    const precise::Result<precise::DayEvents> day =
        precise::SunEvents(ModelObserver(), *zone, date, options);
    precise::MoonTrack moonTrack =
        precise::MoonTrack::Make(ModelObserver(), ModelRefraction()).value;
    const precise::Result<precise::MoonDay> moon =
        day ? precise::MoonEvents(moonTrack, *zone, date, {ModelRefraction(), ModelDip()})
            : precise::Result<precise::MoonDay>{day.status, {}};
    if (!day || !moon) {
        win::MessageBox(DialogOwner, PreciseMessage(day ? moon.status : day.status),
                        kPreciseModelErrorCaption, win::MB_OK);
        return false;
    }

    win::SetDlgItemText(dialog, events::Heading, Heading(*zone, date));
    const ShownDay shown{*zone, date};
    ShowTwilight(dialog, events::AstronomicalDawn, events::AstronomicalDusk, shown,
                 day->astronomical);
    ShowTwilight(dialog, events::NauticalDawn, events::NauticalDusk, shown, day->nautical);
    ShowTwilight(dialog, events::CivilDawn, events::CivilDusk, shown, day->civil);
    const precise::Crossings& sun = day->sunrise;
    ShowTwilight(dialog, events::Sunrise, events::Sunset, shown, sun);
    win::SetDlgItemText(dialog, events::SunriseAzimuth,
                        sun.rise ? AzimuthDegreesText(sun.rise->azimuth) : kNoEvent);
    win::SetDlgItemText(dialog, events::SunsetAzimuth,
                        sun.set ? AzimuthDegreesText(sun.set->azimuth) : kNoEvent);
    ShowTime(dialog, events::Noon, shown, TimeOf(day->noon));
    win::SetDlgItemText(dialog, events::NoonElevation,
                        day->noon ? DegreesText(day->noon->elevation) : kNoEvent);
    win::SetDlgItemText(dialog, events::DayLength, Duration(sun.above.count()));
    const char* polar = sun.state == precise::DayState::AboveAllDay   ? "The sun is up all day"
                        : sun.state == precise::DayState::BelowAllDay ? "The sun is down all day"
                                                                      : "";
    win::SetDlgItemText(dialog, events::Polar, polar);
    ShowHours(dialog, shown, precise::PhotoHoursOf(*day));
    ShowMoon(dialog, shown, *moon);
    return true;
}

}  // namespace

bool EventsDialog(win::HWND dialog, unsigned message, std::uint16_t wParam,
                  std::int32_t /*lParam*/) {
    if (message == win::WM_INITDIALOG) {
        if (Show(dialog)) return true;
        win::EndDialog(dialog, 1);
        return false;
    }
    if (message == win::WM_COMMAND && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        win::EndDialog(dialog, 1);
        return true;
    }
    return false;
}

}  // namespace azelo
