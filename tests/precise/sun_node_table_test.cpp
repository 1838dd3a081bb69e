// The sun's nodes made at build time: a sample is the direct chain to the
// bit, they cover the model's years, and a leap second that ERFA learns after
// they were made (a stand-in table here) sends the nodes after it back to the
// direct chain.
#include <erfa.h>
#include <erfaextra.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "precise/detail/node_window.hpp"
#include "precise/detail/sun_node_data.hpp"
#include "precise/precise.hpp"

namespace azelo::precise {
namespace {

using namespace std::chrono;

std::int64_t Day(year_month_day date) {
    return sys_days{date}.time_since_epoch().count();
}

bool SameBits(const ApparentPlace& a, const ApparentPlace& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SunNodeTable, ASampleIsTheDirectChainToTheBit) {
    const PreparedNodes nodes = SunPreparedNodes();
    std::vector<std::int64_t> sample{nodes.first, nodes.end - 1};
    for (std::int64_t day = nodes.first; day < nodes.end; day += 97) sample.push_back(day);
    // Around leap seconds and the start of the leap-second era.
    for (const year_month_day date :
         {year{1972} / January / 1, year{1972} / July / 1, year{2016} / December / 31,
          year{2017} / January / 1, year{2017} / January / 2})
        sample.push_back(Day(date));
    for (const std::int64_t day : sample) {
        const ApparentPlace* node = nodes.Find(day);
        ASSERT_NE(node, nullptr) << "day " << day;
        EXPECT_TRUE(SameBits(*node, ApparentSunAt(detail::NodeTime(day, 86400)))) << "day " << day;
    }
}

TEST(SunNodeTable, ItCoversTheModelsYearsAndTheirWindows) {
    const PreparedNodes nodes = SunPreparedNodes();
    EXPECT_LE(nodes.first, Day(year{kFirstYear} / January / 1) - 1);
    EXPECT_GE(nodes.end, Day(year{kLastYear + 1} / January / 1) + 3);
    EXPECT_EQ(nodes.Find(nodes.first - 1), nullptr);
    EXPECT_EQ(nodes.Find(nodes.end), nullptr);
}

// ERFA's table as the nodes were made with it, changed.
std::vector<eraLEAPSECOND> OwnTable() {
    return {detail::kSunNodeLeapSeconds,
            detail::kSunNodeLeapSeconds + detail::kSunNodeLeapSecondCount};
}

TEST(SunNodeTable, ALeapSecondTheyLackEndsThemTheDayBefore) {
    const std::int64_t end = detail::kSunNodeFirst + detail::kSunNodeCount;
    std::vector<eraLEAPSECOND> own = OwnTable();
    std::vector<eraLEAPSECOND> added = own, moved = own, shorter = own;
    added.push_back({2030, 7, added.back().delat + 1});
    moved.back().month = 7;  // 2017-01 taken as 2017-07
    shorter.pop_back();
    struct Case {
        const char* name;
        const std::vector<eraLEAPSECOND>& table;
        std::int64_t end;
    };
    const Case cases[] = {
        {"own", own, end},
        {"a later leap second", added, Day(year{2030} / July / 1) - 1},
        {"a leap second moved", moved, Day(year{2017} / January / 1) - 1},
        {"one dropped", shorter, Day(year{2017} / January / 1) - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::TrustedSunNodes(c.table.data(), static_cast<int>(c.table.size())).end,
                  c.end)
            << c.name;
    }
}

TEST(SunNodeTable, WithANewerErfaTheNodesAfterItsLeapSecondAreComputed) {
    eraLEAPSECOND* builtin = nullptr;
    const int builtinCount = eraGetLeapSeconds(&builtin);
    std::vector<eraLEAPSECOND> standIn = OwnTable();
    standIn.push_back({2030, 7, standIn.back().delat + 1});
    eraSetLeapSeconds(standIn.data(), static_cast<int>(standIn.size()));

    const std::int64_t leap = Day(year{2030} / July / 1);
    EXPECT_EQ(SunPreparedNodes().end, leap - 1);
    const Instant after{Seconds{(static_cast<double>(leap) + 3.4) * 86400}};
    const Nodes nodes = Nodes::Covering(after, after);
    for (std::int64_t day = leap + 2; day <= leap + 5; ++day) {
        const ApparentPlace direct = ApparentSunAt(detail::NodeTime(day, 86400));
        EXPECT_TRUE(SameBits(nodes.Node(day), direct));
        EXPECT_FALSE(SameBits(detail::kSunNodeData[day - detail::kSunNodeFirst], direct));
    }
    SunTrack track = *SunTrack::Make({52.52, 13.405, 34}, std::nullopt);
    const ApparentPlace a = track.ApparentAt(after), b = nodes.ApparentAt(after);
    EXPECT_TRUE(SameBits(a, b));

    eraSetLeapSeconds(builtin, builtinCount);
    EXPECT_EQ(SunPreparedNodes().end, detail::kSunNodeFirst + detail::kSunNodeCount);
}

// The rotation angle a track adds to every node's sidereal term, against
// eraEra00 itself: 1900, 2100, before and after J2000.0, whole days, far
// instants the root finder may look at, and NaN.
TEST(SunNodeTable, TheRotationAngleIsErfasToTheBit) {
    const ApparentPlace zero{0, 0, 1, 0};
    for (const double seconds : {-2208988800.0, 4133980799.5, 946728000.0, 946727999.999, 0.0,
                                 -86400.0 * 3, 1782000000.123, 3e11, -3e11, 1e15, double{NAN}}) {
        const double days = (seconds - 946728000) / ERFA_DAYSEC;
        const double erfa = eraEra00(ERFA_DJ00, days);
        const double ours = detail::Sidereal(Instant{Seconds{seconds}}, zero);
        EXPECT_EQ(std::memcmp(&erfa, &ours, sizeof erfa), 0)
            << seconds << ": " << erfa << " " << ours;
    }
}

}  // namespace
}  // namespace azelo::precise
