// The table of answers: a family's columns together for each value, the
// default columns, --select's choice and refusals, the values computed from
// a day and a position, and every list that names the answers by hand
// (completion, manual, the Python module's docs) against the table.
#include "answers/answers.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace azelo::answers {
namespace {

// Reduces columns to their names in order, so that a test can compare a whole selection, order
// included, in one expectation.
template <class From>
std::vector<std::string> Names(const std::vector<Column<From>>& columns) {
    std::vector<std::string> names;
    for (const Column<From>& column : columns) names.push_back(column.name);
    return names;
}

TEST(Answers, AFamilyGivesItsColumnsTogetherForEachValue) {
    Sources sources;
    // Two angles give a rise and a set each, the azimuth gives two columns and the horizon three:
    // 2 * 2 + 2 + 3 = 9, the length of the tail compared below.
    sources.angles = {-4, 10.5};
    sources.azimuths = {90};
    sources.horizon = true;
    const std::vector<DayColumn> all = AllColumns<Day>(sources);
    const std::vector<std::string> names = Names(all);
    const std::vector<std::string> tail(names.end() - 9, names.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"rise_-4", "set_-4", "rise_10.5", "set_10.5",
                                        "at_azimuth_90", "elevation_at_azimuth_90",
                                        "first_direct_sun", "last_direct_sun", "direct_sun"}));
    // Counting from the end, size - 9 is the tail's first column, rise_-4, and size - 7 is
    // rise_10.5. The index is the value's place in sources.angles, so 0 for -4 and 1 for 10.5.
    EXPECT_EQ(all[all.size() - 9].heading, "rise -4");
    EXPECT_EQ(all[all.size() - 9].index, 0u);
    EXPECT_EQ(all[all.size() - 7].index, 1u);
    // The widest heading sets the width; a short one keeps the answer's own.
    EXPECT_EQ(all[all.size() - 4].width, 23);  // "elevation at azimuth 90"
    // "rise -4" has only 7 characters, so the width of 8 does not come from this heading.
    EXPECT_EQ(all[all.size() - 9].width, 8);
}

TEST(Answers, TheDefaultsLeaveOutWhatOnlyAListChooses) {
    // day_length is missing here although a list can choose it, as the next test does.
    EXPECT_EQ(Names(DefaultColumns<Day>({})),
              (std::vector<std::string>{"astronomical_dawn", "nautical_dawn", "civil_dawn",
                                        "sunrise", "sunrise_azimuth", "noon", "noon_elevation",
                                        "sunset", "sunset_azimuth", "civil_dusk", "nautical_dusk",
                                        "astronomical_dusk", "sun"}));
    Sources shadowed;
    shadowed.shadow = true;
    shadowed.horizon = true;
    EXPECT_EQ(Names(DefaultColumns<Position>(shadowed)),
              (std::vector<std::string>{"azimuth", "elevation", "shadow_length", "shadow_azimuth",
                                        "visible"}));
}

TEST(Answers, AListChoosesInItsOrderOrSaysWhatIsWrong) {
    Sources sources;
    sources.angles = {30};
    // Spaces round a name are dropped and the list's order is kept. "date", passed as the last
    // argument, is accepted in the list but yields no column.
    const Chosen<Day> chosen = ChooseColumns<Day>(" set_30, date,day_length ", sources, "date");
    EXPECT_FALSE(chosen.error);
    EXPECT_EQ(Names(chosen.columns), (std::vector<std::string>{"set_30", "day_length"}));
    // All are tried with the same sources, angle 30 alone, so an angle of 40, an azimuth and the
    // direct sun each get the hint naming their option. The misspelt first_direct_sunn gets its
    // hint too, so the hint does not depend on an exact name.
    const struct {
        const char* list;
        const char* error;
    } refusals[] = {
        {"sunrise,,noon", "an empty name in 'sunrise,,noon'"},
        {"noon,noon", "'noon' is named twice"},
        {"sunrize", "'sunrize' is not an event column; see Azelo --help"},
        {"rise_40", "'rise_40' is not an event column (an angle's columns need its --angle)"},
        {"at_azimuth_90",
         "'at_azimuth_90' is not an event column (an azimuth's columns need its --azimuth)"},
        {"first_direct_sunn",
         "'first_direct_sunn' is not an event column (the direct sun's columns need --horizon)"},
    };
    // value_or lets a list that was accepted by mistake fail as a mismatch instead of reading an
    // error that is not there.
    for (const auto& refusal : refusals)
        EXPECT_EQ(ChooseColumns<Day>(refusal.list, sources, "date").error.value_or(""),
                  refusal.error);
}

TEST(Answers, ValuesComeFromTheDayAndThePosition) {
    // Only the sunrise, the state and the time above the horizon are filled in; the set and noon
    // stay unset, to show that their columns report no value.
    precise::DayEvents events;
    events.sunrise.rise = precise::Crossing{precise::Instant{precise::Seconds{1000.5}}, 47.7};
    events.sunrise.state = precise::DayState::Crosses;
    events.sunrise.above = precise::Seconds{3600};
    const Day day = DayOf(events);
    // Looks the column up and evaluates it anew at each call, so a later change to the events
    // shows. An unknown name is recorded as a failure, and the returned Value{} lets the test go
    // on.
    const auto value = [&](const char* name) {
        for (const DayColumn& c : AllColumns<Day>({}))
            if (c.name == name) return c.Of(day);
        ADD_FAILURE() << name;
        return Value{};
    };
    EXPECT_EQ(value("sunrise").number, 1000.5);
    EXPECT_EQ(value("sunrise_azimuth").number, 47.7);
    EXPECT_FALSE(value("sunset").present);
    EXPECT_FALSE(value("noon_elevation").present);
    EXPECT_EQ(value("day_length").number, 3600);
    EXPECT_FALSE(value("sun").present);
    // The day was built before this change and still shows it, so DayOf refers to the events
    // instead of copying them: they must outlive the day.
    events.sunrise.state = precise::DayState::BelowAllDay;
    EXPECT_STREQ(value("sun").word, "down");

    Position position;
    position.tracker = precise::TrackerState{-12.5, 30};
    Sources tracked;
    tracked.tracker = true;
    const std::vector<PositionColumn> columns = DefaultColumns<Position>(tracked);
    // Stops the test before columns 2 and 3, which follow azimuth and elevation, are indexed.
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[2].Of(position).number, -12.5);
    EXPECT_EQ(columns[3].Of(position).number, 30);
    position.tracker.reset();  // at night
    EXPECT_FALSE(columns[2].Of(position).present);
}

// The lists of names written by hand beside the table.
std::string Source(const char* path) {
    // A file that cannot be opened leaves the text empty, which the expectation below reports with
    // its path.
    std::ifstream in(std::string(AZELO_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << path;
    return text.str();
}

// Whether `names` occur in `text` after `from`, each as a whole word, in order.
void ExpectInOrder(const std::string& text, std::size_t from, const std::vector<std::string>& names,
                   const char* where) {
    // The underscore counts as part of a word, so "noon" is not found inside "noon_elevation". The
    // cast is needed because isalnum is undefined for negative char values.
    const auto word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    // If the caller's marker was not found, from is npos, every search from there fails and the
    // first name is reported.
    std::size_t at = from;
    for (const std::string& name : names) {
        std::size_t found = text.find(name, at);
        while (found != std::string::npos &&
               ((found > 0 && word(text[found - 1])) ||
                (found + name.size() < text.size() && word(text[found + name.size()]))))
            found = text.find(name, found + 1);
        EXPECT_NE(found, std::string::npos)
            << where << " does not name " << name << " after the names before it";
        if (found == std::string::npos) return;
        // Searching on from the end of this match is what enforces the order.
        at = found + name.size();
    }
}

// Collects names in the table's order, which is therefore the order the handwritten lists must
// follow. An answer repeated for each angle or azimuth has DEG after its name in place of a
// number.
std::vector<std::string> DayNames(bool (*keep)(const DayAnswer&)) {
    std::vector<std::string> names;
    for (const DayAnswer& answer : DayAnswers())
        if (keep(answer))
            names.push_back(
                std::string(answer.name) +
                (answer.source == Source::Angle || answer.source == Source::Azimuth ? "DEG" : ""));
    return names;
}

TEST(Answers, EveryListByHandNamesTheTablesAnswers) {
    const std::string completion = Source("console/completion/Azelo");
    const std::vector<std::string> selectable = DayNames([](const DayAnswer& a) {
        return a.source != Source::Angle && a.source != Source::Azimuth;
    });
    // The search begins at the option's own branch, so names earlier in the script do not count.
    ExpectInOrder(completion, completion.find("--select)"), selectable,
                  "console/completion/Azelo's --select");

    const std::string manual = Source("packaging/Azelo.1.in");
    const std::vector<std::string> fixed =
        DayNames([](const DayAnswer& a) { return a.source == Source::Always; });
    ExpectInOrder(manual, manual.find(".BI \\-\\-select"), fixed,
                  "packaging/Azelo.1.in's --select");

    // The Python module's keys: the default columns of its angles and horizon,
    // and the moon's of moon_events.
    const std::vector<std::string> keys = DayNames([](const DayAnswer& a) {
        // Angles stay in, with their DEG names; the moon's answers are checked separately against
        // moon_events.
        return a.byDefault && a.source != Source::Azimuth && a.source != Source::Moon;
    });
    const std::vector<std::string> moon =
        DayNames([](const DayAnswer& a) { return a.source == Source::Moon; });
    for (const char* file : {"python/azelo/__init__.py", "python/azelo/__init__.pyi"}) {
        const std::string text = Source(file);
        ExpectInOrder(text, text.find("def sun_events"), keys, file);
        ExpectInOrder(text, text.find("def moon_events"), moon, file);
    }
}

}  // namespace
}  // namespace azelo::answers
