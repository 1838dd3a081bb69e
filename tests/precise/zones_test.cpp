#include "precise/zones.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "precise/detail/zone_rules.hpp"
#include "tests/support/test_support.hpp"

namespace azelo::precise {
namespace {

double PosixOf(Instant t) {
    return t.time_since_epoch().count();
}

// Fixed offsets in every accepted form, and what is refused.
TEST(Zone, ParsesNamesAndOffsets) {
    struct Case {
        const char* text;
        Status status;
        const char* name;  // of the zone made
        long offset;       // seconds, for a fixed offset
    };
    const Case cases[] = {
        {"+05:30", Status::Ok, "+05:30", 19800},
        {"-03:30", Status::Ok, "-03:30", -12600},
        {"+5", Status::Ok, "+05:00", 18000},
        {"-10", Status::Ok, "-10:00", -36000},
        {"+0545", Status::Ok, "+05:45", 20700},
        {"UTC+5:30", Status::Ok, "+05:30", 19800},
        {"GMT-3", Status::UnknownZone, "", 0},  // west or east? IANA's GMT signs count west
        {"GMT+0", Status::Ok, "GMT+0", 0},
        {"+18:00", Status::Ok, "+18:00", 64800},
        {"-00:00", Status::Ok, "UTC", 0},
        {"Z", Status::Ok, "UTC", 0},
        {"UTC", Status::Ok, "UTC", 0},
        {"Europe/Berlin", Status::Ok, "Europe/Berlin", 0},
        {"Etc/GMT+3", Status::Ok, "Etc/GMT+3", 0},
        {"+18:01", Status::BadOffset, "", 0},
        {"+24", Status::BadOffset, "", 0},
        {"+05:60", Status::BadOffset, "", 0},
        {"+5:3", Status::BadOffset, "", 0},
        {"+05:", Status::BadOffset, "", 0},
        {"+053", Status::BadOffset, "", 0},
        {"+", Status::BadOffset, "", 0},
        {"UTC+", Status::BadOffset, "", 0},
        {"+05:30 ", Status::BadOffset, "", 0},
        {"Mars/Olympus", Status::UnknownZone, "", 0},
        {"europe/berlin", Status::UnknownZone, "", 0},
        {"05:30", Status::UnknownZone, "", 0},
        {"../../../etc/passwd", Status::UnknownZone, "", 0},
        {"", Status::UnknownZone, "", 0},
    };
    for (const Case& c : cases) {
        const Result<Zone> zone = ZoneFromName(c.text);
        EXPECT_EQ(zone.status, c.status) << '"' << c.text << '"';
        if (!zone.ok() || c.status != Status::Ok) continue;
        EXPECT_EQ(zone->name(), c.name) << c.text;
        EXPECT_EQ(zone->fixedOffset().count(), c.offset) << c.text;
    }
}

TEST(Zone, UnknownNameSaysWhereNamesComeFrom) {
    EXPECT_EQ(Message(ZoneFromName("Mars/Olympus").status, "Mars/Olympus"),
              "Mars/Olympus is not a known time zone (names as listed by timedatectl "
              "list-timezones)");
}

// Clock times to UTC and back: unique times, the gap moved forward, the
// earlier of two, in a northern and a southern zone and on a fixed offset.
TEST(Zone, LocalTimesFollowTheRules) {
    struct Case {
        const char* zone;
        CivilTime local;
        double posixSeconds;  // FromLocal
        const char* shownAs;  // ToLocal of that instant: hh:mm abbreviation
        long offset;          // of the instant, seconds
    };
    const Case cases[] = {
        {"Europe/Berlin", {{2026, 1, 15}, 12, 0, 0}, 1768474800, "12:00 CET", 3600},
        {"Europe/Berlin", {{2026, 7, 15}, 12, 0, 0}, 1784109600, "12:00 CEST", 7200},
        {"Europe/Berlin", {{2026, 3, 29}, 2, 30, 0}, 1774747800, "03:30 CEST", 7200},  // gap
        {"Europe/Berlin", {{2026, 3, 29}, 3, 0, 0}, 1774746000, "03:00 CEST", 7200},
        {"Europe/Berlin", {{2026, 10, 25}, 2, 30, 0}, 1792888200, "02:30 CEST", 7200},  // twice
        {"Europe/Berlin", {{2026, 10, 25}, 3, 0, 0}, 1792893600, "03:00 CET", 3600},
        {"Australia/Sydney", {{2026, 4, 5}, 2, 30, 0}, 1775316600, "02:30 AEDT", 39600},   // twice
        {"Australia/Sydney", {{2026, 10, 4}, 2, 30, 0}, 1791045000, "03:30 AEDT", 39600},  // gap
        {"America/Santiago", {{2026, 9, 6}, 0, 0, 0}, 1788667200, "01:00 -03", -10800},    // gap
        // After 2037, from the rule that closes the zone file.
        {"Australia/Sydney", {{2050, 1, 15}, 12, 0, 0}, 2525821200, "12:00 AEDT", 39600},
        {"Europe/Berlin", {{2099, 7, 1}, 12, 0, 0}, 4086583200, "12:00 CEST", 7200},
        {"America/New_York", {{2100, 3, 14}, 2, 30, 0}, 4108692600, "03:30 EDT", -14400},  // gap
        {"America/New_York", {{2100, 11, 7}, 1, 30, 0}, 4129248600, "01:30 EDT", -14400},  // twice
        {"+05:30", {{2026, 3, 29}, 2, 30, 0}, 1774731600, "02:30 +05:30", 19800},
        {"UTC", {{1900, 1, 1}, 0, 0, 0}, -2208988800, "00:00 UTC", 0},
    };
    for (const Case& c : cases) {
        const Result<Zone> zone = ZoneFromName(c.zone);
        ASSERT_TRUE(zone.ok()) << c.zone;
        const Result<Instant> t = FromLocal(*zone, c.local);
        ASSERT_TRUE(t.ok()) << c.zone;
        EXPECT_EQ(PosixOf(*t), c.posixSeconds)
            << c.zone << " " << c.local.hour << ":" << c.local.minute << " off by "
            << PosixOf(*t) - c.posixSeconds << " s";
        const LocalTime local = ToLocal(*zone, *t);
        char shown[64];
        std::snprintf(shown, sizeof shown, "%02d:%02d %s", local.civil.hour, local.civil.minute,
                      local.abbreviation.c_str());
        EXPECT_EQ(std::string(shown), c.shownAs) << c.zone;
        EXPECT_EQ(local.offset.count(), c.offset) << c.zone;
        EXPECT_EQ(local.civil.date.day, c.local.date.day) << c.zone;
    }
}

TEST(Zone, InstantsBeyondTheCalendarAreClamped) {
    const Zone berlin = *ZoneFromName("Europe/Berlin");
    EXPECT_EQ(ToLocal(berlin, Instant{Seconds{1e300}}).civil.date.year, 9999);
    EXPECT_EQ(ToLocal(berlin, Instant{Seconds{-1e300}}).civil.date.year, 1);
    EXPECT_EQ(ToLocal(berlin, Instant{Seconds{std::nan("")}}).civil.date.year, 1);
}

TEST(Zone, DaysLastFrom23To25Hours) {
    struct Case {
        const char* zone;
        CivilDate date;
        double hours;
    };
    const Case cases[] = {
        {"Europe/Berlin", {2026, 3, 29}, 23},
        {"Europe/Berlin", {2026, 10, 25}, 25},
        {"Europe/Berlin", {2026, 6, 1}, 24},
        {"Australia/Sydney", {2026, 4, 5}, 25},
        {"Australia/Sydney", {2026, 10, 4}, 23},
        {"America/Santiago", {2026, 9, 6}, 23},
        {"America/Santiago", {2026, 4, 4}, 25},
        {"+05:30", {2026, 3, 29}, 24},
        {"UTC", {2024, 2, 28}, 24},
    };
    for (const Case& c : cases) {
        const Zone zone = *ZoneFromName(c.zone);
        const Result<Instant> start = LocalMidnight(zone, c.date);
        const Result<Instant> end = NextLocalMidnight(zone, c.date);
        ASSERT_TRUE(start.ok() && end.ok());
        EXPECT_EQ((*end - *start).count(), c.hours * 3600) << c.zone << " " << c.date.month;
    }
    EXPECT_EQ(NextDay({2024, 2, 28}).day, 29);
    EXPECT_EQ(NextDay({2100, 2, 28}).month, 3);  // 2100 is no leap year
    EXPECT_EQ(NextDay({2026, 12, 31}).year, 2027);
}

TEST(Zone, RefusesClockTimesThatDoNotExist) {
    const Zone utc;
    for (const CivilTime& time :
         {CivilTime{{2026, 2, 29}, 0, 0, 0}, CivilTime{{2026, 4, 31}, 0, 0, 0},
          CivilTime{{2026, 0, 1}, 0, 0, 0}, CivilTime{{2026, 1, 1}, 24, 0, 0},
          CivilTime{{2026, 1, 1}, 0, 60, 0}, CivilTime{{2026, 1, 1}, 0, 0, 60},
          CivilTime{{2026, 1, 1}, 0, 0, -1}}) {
        EXPECT_EQ(FromLocal(utc, time).status, Status::NoSuchCivilTime)
            << time.date.year << "-" << time.date.month << "-" << time.date.day << " " << time.hour
            << ":" << time.minute << ":" << time.second;
    }
    EXPECT_TRUE(FromUtc({{2024, 2, 29}, 23, 59, 59.999}).ok());
}

// The offset a zone has at an instant, hours.
double OffsetHours(const Zone& zone, double posixSeconds) {
    return static_cast<double>(ToLocal(zone, Instant{Seconds{posixSeconds}}).offset.count()) / 3600;
}

constexpr double kSummer2026 = 1784109600;  // 2026-07-15T10:00:00Z
constexpr double kWinter2026 = 1768474800;  // 2026-01-15T11:00:00Z

// TZ in every form the C library takes: a zone file by name or path, then a
// POSIX rule; empty or ":" is UTC. What it would not understand (and would
// quietly take as UTC) is a status, never a crash.
TEST(SystemZone, ReadsTzAsTheCLibraryDoes) {
    struct Case {
        const char* tz;
        Status status;
        const char* name;
        double summer, winter;  // offsets in 2026, hours
    };
    const Case cases[] = {
        {"Europe/Berlin", Status::Ok, "Europe/Berlin", 2, 1},
        {":Europe/Berlin", Status::Ok, "Europe/Berlin", 2, 1},
        {":Asia/Tokyo", Status::Ok, "Asia/Tokyo", 9, 9},
        {"/usr/share/zoneinfo/Asia/Tokyo", Status::Ok, "Asia/Tokyo", 9, 9},
        {"/usr/share/zoneinfo/America/Santiago", Status::Ok, "America/Santiago", -4, -3},
        {"EST5EDT", Status::Ok, "EST5EDT", -4, -5},  // a zone file of that name
        {"UTC0", Status::Ok, "UTC0", 0, 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", Status::Ok, "CET-1CEST,M3.5.0,M10.5.0/3", 2, 1},
        {"<+0330>-3:30", Status::Ok, "<+0330>-3:30", 3.5, 3.5},
        {"UTC+3", Status::Ok, "UTC+3", -3, -3},  // POSIX counts west
        {"CET-1CEST", Status::Ok, "CET-1CEST", 2, 1},
        {"", Status::Ok, "UTC", 0, 0},
        {":", Status::Ok, "UTC", 0, 0},
        {"Mars/Olympus", Status::UnknownSystemZone, "", 0, 0},
        {":Mars/Olympus", Status::UnknownSystemZone, "", 0, 0},
        {"Europe/Berlin ", Status::UnknownSystemZone, "", 0, 0},
        {"/etc/passwd", Status::UnknownSystemZone, "", 0, 0},
        {"/dev/zero", Status::UnknownSystemZone, "", 0, 0},
        {"CET-1CEST,M3.5.0", Status::UnknownSystemZone, "", 0, 0},
        {"CET-25", Status::UnknownSystemZone, "", 0, 0},
    };
    for (const Case& c : cases) {
        const testing::ScopedEnv tz("TZ", c.tz);
        const Result<Zone> zone = SystemZone();
        EXPECT_EQ(zone.status, c.status) << "TZ=" << c.tz;
        if (!zone.ok()) continue;
        EXPECT_EQ(zone->name(), c.name) << "TZ=" << c.tz;
        EXPECT_EQ(OffsetHours(*zone, kSummer2026), c.summer) << "TZ=" << c.tz;
        EXPECT_EQ(OffsetHours(*zone, kWinter2026), c.winter) << "TZ=" << c.tz;
    }
}

// Without TZ, /etc/localtime is the zone file it is: a link names its zone,
// a copy is read as it stands whatever a stale /etc/timezone beside it says,
// and none at all is UTC.
TEST(SystemZone, ReadsLocaltimeAsALinkOrACopy) {
    const testing::TempFolder folder;
    const std::string link = folder.Path() + "/link", copy = folder.Path() + "/copy",
                      chain = folder.Path() + "/chain", text = folder.Path() + "/text";
    ASSERT_EQ(::symlink("/usr/share/zoneinfo/Europe/Berlin", link.c_str()), 0);
    ASSERT_EQ(::symlink("link", chain.c_str()), 0);
    std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Berlin", copy);
    std::ofstream(folder.Path() + "/timezone") << "Etc/UTC\n";
    std::ofstream(text) << "Europe/Berlin\n";
    struct Case {
        std::string path;
        Status status;
        std::string name;
    };
    const Case cases[] = {
        {link, Status::Ok, "Europe/Berlin"},
        {chain, Status::Ok, "Europe/Berlin"},
        {copy, Status::Ok, copy},
        {folder.Path() + "/none", Status::Ok, "UTC"},
        {text, Status::UnknownSystemZone, ""},
    };
    for (const Case& c : cases) {
        const Result<Zone> zone = SystemZoneFor(nullptr, c.path);
        EXPECT_EQ(zone.status, c.status) << c.path;
        if (!zone.ok()) continue;
        EXPECT_EQ(zone->name(), c.name) << c.path;
        if (c.name != "UTC") {
            EXPECT_EQ(OffsetHours(*zone, kSummer2026), 2) << c.path;
            EXPECT_EQ(OffsetHours(*zone, kWinter2026), 1) << c.path;
        }
    }
    // TZ naming that file by its path reads it the same way.
    const Result<Zone> named = SystemZoneFor((":" + copy).c_str(), copy);
    EXPECT_EQ(named->name(), copy);
    EXPECT_EQ(OffsetHours(*named, kSummer2026), 2);
}

// Closing rules with hours of change outside 0..24 (RFC 8536): Greenland's
// "M3.5.0/-1,M10.5.0/0" keeps daylight saving time after 2037. The offsets are
// zoneinfo's.
TEST(Zone, ClosingRulesWithHoursOutsideTheDay) {
    struct Case {
        const char* zone;
        double posixSeconds;
        double hours;
    };
    const Case cases[] = {
        {"America/Nuuk", 2225592000, -1},          // 2040-07-11T04:00:00Z
        {"America/Scoresbysund", 2225592000, -1},  // the same rule since 2024
        {"America/Nuuk", 2211883200, -2},          // 2040-02-03T12:00:00Z
        // The change at -1:00 of the last Sunday of March: 2040-03-24 23:00 local, 01:00 UTC
        {"America/Nuuk", 2216249999, -2},
        {"America/Nuuk", 2216250000, -1},
    };
    for (const Case& c : cases) {
        const Zone zone = *ZoneFromName(c.zone);
        EXPECT_EQ(OffsetHours(zone, c.posixSeconds), c.hours) << c.zone << " " << c.posixSeconds;
    }
}

// A date the zone skipped has no time; the day before it and a day whose
// midnight was skipped last what the clock gives them.
TEST(Zone, SkippedDatesAndMidnights) {
    struct Case {
        const char* zone;
        CivilDate date;
        bool exists;
        double hours;  // from the date's first instant to the next date's
    };
    const Case cases[] = {
        {"Pacific/Kiritimati", {1994, 12, 30}, true, 24},
        {"Pacific/Kiritimati", {1994, 12, 31}, false, 0},
        {"Pacific/Kiritimati", {1995, 1, 1}, true, 24},
        {"Pacific/Apia", {2011, 12, 29}, true, 24},
        {"Pacific/Apia", {2011, 12, 30}, false, 0},
        {"Pacific/Fakaofo", {2011, 12, 30}, false, 0},
        {"Pacific/Kwajalein", {1993, 8, 21}, false, 0},
        {"Antarctica/DumontDUrville", {1956, 10, 31}, true, 24},
        {"Antarctica/DumontDUrville", {1956, 11, 1}, true, 14},
        {"Europe/Berlin", {2026, 3, 29}, true, 23},
    };
    for (const Case& c : cases) {
        const Zone zone = *ZoneFromName(c.zone);
        EXPECT_EQ(DateExists(zone, c.date), c.exists) << c.zone << " " << c.date.day;
        const Result<Instant> start = LocalMidnight(zone, c.date);
        const Result<Instant> end = NextLocalMidnight(zone, c.date);
        ASSERT_TRUE(start.ok() && end.ok());
        EXPECT_EQ((*end - *start).count(), c.hours * 3600) << c.zone << " " << c.date.day;
    }
}

// A damaged zone file is refused, never read past its end: every cut of a
// real one, and bytes of it turned, give rules or nothing (the sanitizers
// watch the reads).
TEST(ZoneFile, DamagedFilesAreRefusedNotOverread) {
    const std::optional<std::string> berlin =
        ReadZoneFileBytes("/usr/share/zoneinfo/Europe/Berlin");
    ASSERT_TRUE(berlin && ReadZoneRules(*berlin));
    for (std::size_t size = 0; size < berlin->size(); ++size)
        EXPECT_FALSE(ReadZoneRules(std::string_view(*berlin).substr(0, size))) << size;
    for (std::size_t at = 0; at < berlin->size(); ++at) {
        std::string turned = *berlin;
        turned[at] = static_cast<char>(~turned[at]);
        if (const Result<ZoneRules> rules = ReadZoneRules(turned)) (void)SpanAt(*rules, 1784109600);
    }
    EXPECT_FALSE(ReadZoneFileBytes("/dev/zero"));
    EXPECT_FALSE(ReadZoneFileBytes("/usr/share/zoneinfo"));
}

// The offset the C library gives at a POSIX instant with TZ set to `tz`, seconds.
long CLibraryOffset(const std::string& tz, std::time_t t) {
    const testing::ScopedEnv variable("TZ", tz.c_str());
    ::tzset();
    std::tm local{};
    ::localtime_r(&t, &local);
    const long offset = local.tm_gmtoff;
    return offset;
}

// Copies of a real zone file with their ends and version byte changed, read
// by the C library (the reference) and by the model: a file the two would
// read alike is read, with the C library's offsets; one the C library
// misreads (a rule cut short, an unknown version it takes for a later one,
// a footer of another shape) is refused with a status that says why.
TEST(ZoneFile, IsReadAsTheCLibraryReadsItOrRefused) {
    const std::string berlin = ReadZoneFileBytes("/usr/share/zoneinfo/Europe/Berlin").value();
    const std::size_t footer = berlin.rfind("\nCET");
    ASSERT_NE(footer, std::string::npos);
    const std::string data = berlin.substr(0, footer);
    const auto version = [&](char v) { return berlin.substr(0, 4) + v + berlin.substr(5); };
    // 2045-07-01T12:00Z, and 2045-10-28T23:30Z: 01:30 on the day summer time ends
    const std::time_t instants[] = {2382523200, 2392846200};
    struct Case {
        const char* what;
        std::string bytes;
        Status status;
        long cLibrary[2];  // what the C library gives at those instants, seconds
    };
    const Case cases[] = {
        {"as installed", berlin, Status::Ok, {7200, 7200}},
        {"version 1 alone: its last type holds", version('\0'), Status::Ok, {3600, 3600}},
        {"no closing rule", data + "\n\n", Status::Ok, {3600, 3600}},
        {"the rule without its final newline",
         berlin.substr(0, berlin.size() - 1),
         Status::DamagedZoneRule,
         {7200, 3600}},
        {"no footer", data, Status::DamagedZoneRule, {0, 0}},
        {"the rule without its first newline",
         data + berlin.substr(footer + 1),
         Status::DamagedZoneRule,
         {3600, 3600}},
        {"a rule it cannot read",
         data + "\nCET-1CEST,M3.5.0,M13.5.0/3\n",
         Status::DamagedZoneRule,
         {7200, 7200}},
        {"more after the rule", berlin + "CET-1\n", Status::DamagedZoneRule, {7200, 7200}},
        {"version Z", version('Z'), Status::UnknownZoneVersion, {7200, 7200}},
        {"version 1", version('1'), Status::UnknownZoneVersion, {7200, 7200}},
        {"version 5", version('5'), Status::UnknownZoneVersion, {7200, 7200}},
    };
    const testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own: the C library keeps a zone file it has read.
        const std::string path = folder.Path() + "/zone" + std::to_string(&c - cases);
        testing::WriteFile(path, c.bytes);
        for (std::size_t i = 0; i < std::size(instants); ++i)
            EXPECT_EQ(CLibraryOffset(path, instants[i]), c.cLibrary[i]) << "the C library, " << i;
        const testing::ScopedEnv tz("TZ", path.c_str());
        const Result<Zone> zone = SystemZone();
        EXPECT_EQ(zone.status, c.status);
        if (!zone) continue;
        for (std::size_t i = 0; i < std::size(instants); ++i)
            EXPECT_EQ(
                ToLocal(*zone, Instant{Seconds{static_cast<double>(instants[i])}}).offset.count(),
                c.cLibrary[i])
                << i;
    }
    ::tzset();
    EXPECT_EQ(Message(Status::DamagedZoneRule, "/tmp/zone"),
              "/tmp/zone is a zone file whose closing rule is missing or damaged");
}

// --zone's names are the zone folder's files, as the C library finds them:
// in $TZDIR when it is set, every one the database holds ("Factory" too),
// and never a path that leads out of the folder.
TEST(Zone, NamesAreTheFilesOfTheZoneFolder) {
    const testing::TempFolder folder;
    std::filesystem::create_directory(folder.Path() + "/Mars");
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", folder.Path() + "/Mars/Olympus");
    testing::WriteFile(folder.Path() + "/zone.tab", "# not a zone\n");
    const std::string own = folder.Path();
    struct Case {
        const char* tzdir;  // nullptr: unset
        const char* name;
        Status status;
    };
    const Case cases[] = {
        {nullptr, "Factory", Status::Ok},
        {nullptr, "Etc/GMT+3", Status::Ok},
        {nullptr, "Mars/Olympus", Status::UnknownZone},
        {"", "Europe/Berlin", Status::Ok},  // empty is unset, as for the C library
        {own.c_str(), "Mars/Olympus", Status::Ok},
        {own.c_str(), "Europe/Berlin", Status::UnknownZone},
        {own.c_str(), "zone.tab", Status::UnknownZone},
        {own.c_str(), "Mars", Status::UnknownZone},
        {own.c_str(), "Mars//Olympus", Status::UnknownZone},
        {own.c_str(), "./Mars/Olympus", Status::UnknownZone},
        {own.c_str(), "Mars/../Mars/Olympus", Status::UnknownZone},
        {"/usr/share/zoneinfo/Europe", "../Asia/Tokyo", Status::UnknownZone},
        {nullptr, "/usr/share/zoneinfo/Asia/Tokyo", Status::UnknownZone},
    };
    for (const Case& c : cases) {
        const testing::ScopedEnv tzdir("TZDIR", c.tzdir);
        const Result<Zone> zone = ZoneFromName(c.name);
        EXPECT_EQ(zone.status, c.status) << c.name << " in " << (c.tzdir ? c.tzdir : "(unset)");
        if (zone && std::string_view(c.name) == "Mars/Olympus") {
            EXPECT_EQ(zone->name(), "Mars/Olympus");
            EXPECT_EQ(ToLocal(*zone, Instant{Seconds{1784109600}}).offset.count(), 9 * 3600);
        }
    }
}

// POSIX rules: what the C library and RFC 8536 take, and what they refuse.
TEST(ZoneFile, PosixRules) {
    for (const char* good : {"UTC0", "<+0330>-3:30", "EST5EDT", "EST5EDT4,M3.2.0/2,M11.1.0/2",
                             "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "XXX3YYY,J1/0,J365/25",
                             "AAA-14BBB,0/167,365/-167", "AAA24:59:59"}) {
        EXPECT_TRUE(ReadPosixRule(good)) << good;
    }
    for (const char* bad :
         {"", "UT0", "UTC", "<+03", "<>3", "UTC25", "UTC1:60", "CET-1CEST,M3.5.0",
          "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0", "CET-1CEST,M3.5.7,M10.5.0",
          "CET-1CEST,J0,J365", "CET-1CEST,366,0", "CET-1CEST,M3.5.0/168,M10.5.0",
          "CET-1CEST,M3.5.0,M10.5.0 ", "Europe/Berlin"}) {
        EXPECT_FALSE(ReadPosixRule(bad)) << bad;
    }
}

}  // namespace
}  // namespace azelo::precise
