// Loading the observer position from AZELO.INI at start-up, and saving it.
#include <sys/stat.h>
#include <unistd.h>

#include "files/system_calls.hpp"
#include "tests/files/other_users.hpp"
#include "tests/windowed/params/params_fixture.hpp"
#include "windowed/params/astronomy_model.hpp"

namespace azelo::testing {
namespace {

using SettingsFileTest = ParamsTest;

// The one message box that a rejected file must bring up. The last field is the owner, "none"
// because no window exists yet at start-up.
const Box kProblem{"Bad or missing data in AZELO.INI - all data ignored!",
                   "* AZELO.INI PROBLEM ENCOUNTERED ! *", win::MB_OK | win::MB_ICONEXCLAMATION,
                   "none"};

// The seven position fields as texts. They are compared as texts and not as numbers because the
// padding is part of what loading must get right.
struct Texts {
    std::string longDeg, longMin, longEW, latDeg, latMin, latNS, timeZone;
    bool operator==(const Texts&) const = default;
};

// Puts quotes around each text, so that a failed comparison shows leading blanks such as those in
// " -7".
std::ostream& operator<<(std::ostream& out, const Texts& t) {
    return out << '"' << t.longDeg << "\" \"" << t.longMin << "\" \"" << t.longEW << "\" \""
               << t.latDeg << "\" \"" << t.latMin << "\" \"" << t.latNS << "\" \"" << t.timeZone
               << '"';
}

// Copies the texts out of the global position, so a result taken here outlives a later reset of
// gObserver.
Texts Current() {
    const ObserverPosition& p = gObserver;
    return {p.longDegText, p.longMinText, p.longEW,      p.latDegText,
            p.latMinText,  p.latNS,       p.timeZoneText};
}

// The zone has no leading blank here, while an accepted file gives " -7". That blank is the only
// difference from the good file's position, and the comparison with kFallback below depends on it.
const Texts kFallback{"106", "47", "W", "32", "19", "N", "-7"};

// text with the line of key replaced by with (or dropped when with is empty).
std::string Edit(std::string text, const std::string& key, const std::string& with) {
    // The key must be present: otherwise at is npos and replace throws std::out_of_range.
    const std::size_t at = text.find(key + "=");
    // The end lies past the newline, so a dropped line leaves no empty line behind. For a last
    // line without a newline, npos + 1 gives 0, end - at wraps to a huge count, and replace cuts
    // it to the rest of the text.
    const std::size_t end = text.find('\n', at) + 1;
    return text.replace(at, end - at, with.empty() ? "" : with + "\n");
}
// The good settings file with one line replaced or dropped.
std::string Good(const std::string& key, const std::string& with) {
    return Edit(kGoodSettings, key, with);
}

// There are three outcomes. Without a usable longdeg the fallback is taken silently, as if there
// were no file. With one, a fault in another key rejects everything with the message. Otherwise
// the texts are loaded and converted.
TEST_F(SettingsFileTest, StartUpAcceptsOrRejectsTheFileAsAWhole) {
    struct Case {
        const char* name;
        std::string file;  // empty: no file at all
        bool problem;      // the problem message and the fallback position
        Texts loaded;      // after conversion, when accepted (else the fallback)
    };
    // Conversion right-aligns the texts, so the zone "-7" becomes " -7", three characters wide.
    const Texts good{"106", "47", "W", "32", "19", "N", " -7"};
    // The limits differ by key: three characters pass for latmin but not for longmin. A missing
    // zone is no fault and becomes the marker -25. For "-3.5123" only "-3.5" arrives, which is
    // then shown as the whole number " -4".
    const Case cases[] = {
        {"no file", "", false, kFallback},
        {"good file", kGoodSettings, false, good},
        {"no section", "[other]\nlongdeg=5\n", false, kFallback},
        {"no longdeg key", Good("longdeg", ""), false, kFallback},
        {"longdeg beginning with ?", Good("longdeg", "longdeg=?12"), false, kFallback},
        {"only the longdeg key", "[azelo]\nlongdeg=106\n", true, kFallback},
        {"empty longdeg", Good("longdeg", "longdeg="), true, kFallback},
        {"longdeg of 4 characters", Good("longdeg", "longdeg=1060"), true, kFallback},
        {"longmin of 3 characters", Good("longmin", "longmin=123"), true, kFallback},
        {"latdeg of 3 characters", Good("latdeg", "latdeg=123"), true, kFallback},
        {"latmin of 3 characters loads",
         Good("latmin", "latmin=123"),
         false,
         {"106", "47", "W", "32", "123", "N", " -7"}},
        {"latmin of 4 characters", Good("latmin", "latmin=1234"), true, kFallback},
        {"latmin beginning with ?", Good("latmin", "latmin=?"), true, kFallback},
        {"missing longew", Good("longew", ""), true, kFallback},
        {"empty latns", Good("latns", "latns="), true, kFallback},
        {"only the first letter of a designator", Good("longew", "longew=west"), false, good},
        {"no zone is the marker",
         Good("timzon", ""),
         false,
         {"106", "47", "W", "32", "19", "N", "-25"}},
        {"empty zone is the marker",
         Good("timzon", "timzon="),
         false,
         {"106", "47", "W", "32", "19", "N", "-25"}},
        {"only 4 characters of the zone arrive",
         Good("timzon", "timzon=-3.5123"),
         false,
         {"106", "47", "W", "32", "19", "N", " -4"}},
        {"a bad key after a good one still rejects all", Good("latdeg", "latdeg="), true,
         kFallback},
        {"names in any case",
         "[AzElO]\nLONGDEG=5\nLongMin=3\nlongEW=e\nLATDEG=40\nlatMIN=0\nLatNs=n\nTIMZON=1\n",
         false,
         {"  5", " 3", "E", "40", " 0", "N", "  1"}},
        {"other sections and lines are ignored",
         "; "
         "kept\n[other]\nlongdeg=1\n[azelo]\nlongdeg=5\nlongmin=3\nlongew=E\nlatdeg=40\nlatmin=0\n"
         "latns=N\ntimzon=1\n[later]\nlatns=Q\n",
         false,
         {"  5", " 3", "E", "40", " 0", "N", "  1"}},
        {"an accepted length need not be a number",
         Good("latdeg", "latdeg=ab"),
         false,
         {"106", "47", "W", " 0", "19", "N", " -7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, or the position, the file and the boxes of the case
        // before would show through.
        Restart();
        if (!c.file.empty()) WriteSettings(c.file);
        // The answer must be queued before the call, because the message box takes it while
        // InitializeParameters is still running.
        if (c.problem) User().Answer(win::IDOK);

        InitializeParameters();

        // An answer left over here would mean that the expected message never came up.
        EXPECT_TRUE(User().Empty());
        EXPECT_EQ(Boxes(), c.problem ? std::vector<Box>{kProblem} : std::vector<Box>{});
        EXPECT_EQ(Current(), c.loaded);
        // The fallback's numbers are set directly, not worked out from its texts: 106 degrees 47
        // minutes would give -106.7833, not -106.78. For the same reason longDeg is 0 although its
        // text says 106.
        if (c.loaded == kFallback) {
            EXPECT_EQ(gObserver.longitude, -106.78);
            EXPECT_EQ(gObserver.latitude, 32.32);
            EXPECT_EQ(gObserver.timeZone, -7);
            EXPECT_EQ(gObserver.longDeg, 0);
        }
    }
}

// Checks the numbers behind the texts: "west" is cut to "W", which makes the longitude negative,
// and the dropped zone line gives the marker as a number.
TEST_F(SettingsFileTest, LoadedDesignatorsAndMarkerAreConverted) {
    WriteSettings(Edit(Good("longew", "longew=west"), "timzon", ""));
    Initialize();
    EXPECT_EQ(gObserver.longEW, "W");
    EXPECT_DOUBLE_EQ(gObserver.longitude, -(106 + 47.0 / 60));
    EXPECT_EQ(gObserver.timeZone, -25);
}

// The texts are set in the padded form that loading produces, so the round trip can be compared
// exactly.
TEST_F(SettingsFileTest, SavedPositionLoadsAsTheSameTexts) {
    gObserver.longDegText = "  5";
    gObserver.longMinText = " 3";
    gObserver.longEW = "E";
    gObserver.latDegText = "40";
    gObserver.latMinText = " 0";
    gObserver.latNS = "N";
    gObserver.timeZoneText = "  1";
    ASSERT_TRUE(SaveObserverPosition().Ok());
    const Texts saved = Current();
    EXPECT_NE(ReadSettings().find("[azelo]"), std::string::npos);

    // Clears the position, so that what is compared next can only have come from the file.
    gObserver = {};
    Initialize();
    EXPECT_EQ(Current(), saved);
    EXPECT_DOUBLE_EQ(gObserver.longitude, 5 + 3.0 / 60);
    EXPECT_EQ(gObserver.latitude, 40);
    EXPECT_EQ(gObserver.timeZone, 1);
}

// A save stopped at any call leaves the old position whole, never a mix.
TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldPositionWhole) {
    WriteSettings(kGoodSettings);
    // These texts are unpadded, and the file text expected at the end shows them written just as
    // they stand here.
    gObserver.longDegText = "5";
    gObserver.longMinText = "3";
    gObserver.longEW = "E";
    gObserver.latDegText = "40";
    gObserver.latMinText = "0";
    gObserver.latNS = "N";
    gObserver.timeZoneText = "1";
    // A save may make the same kind of call more than once, so the first, second and third call of
    // each kind are made to fail in turn, 18 rounds in all.
    for (int nth = 1; nth <= 3; ++nth) {
        for (const files::sys::Call call :
             {files::sys::Call::Open, files::sys::Call::Write, files::sys::Call::Fsync,
              files::sys::Call::Rename, files::sys::Call::Lock, files::sys::Call::Read}) {
            // The file is put back each round, since a save that got through in the round before
            // has replaced it.
            WriteSettings(kGoodSettings);
            int made = 0;
            const files::sys::ScopedFaultHook fail([&made, call, nth](files::sys::Call c) {
                // Because of the short circuit, made counts calls of the chosen kind only. Just
                // the nth of them fails, with -1 and EIO, and the others go through.
                return c == call && ++made == nth ? std::optional(files::sys::Fault{-1, EIO})
                                                  : std::nullopt;
            });
            const bool saved = SaveObserverPosition().Ok();
            // A save that makes fewer than nth calls of this kind meets no fault and succeeds, so
            // the old content is required only after a failure.
            if (!saved) {
                EXPECT_EQ(ReadSettings(), kGoodSettings);
            }
        }
    }
    // With no fault injected the save must work, which shows that the failed attempts left nothing
    // behind that blocks it.
    ASSERT_TRUE(SaveObserverPosition().Ok());
    EXPECT_EQ(ReadSettings(),
              "[azelo]\nlongdeg=5\nlongmin=3\nlongew=E\nlatdeg=40\nlatmin=0\nlatns=N\ntimzon=1\n");
}

// Six saves of a changed position, each followed by a new start on the file
// it left: the zone's line is the same every time, and every start runs with
// zone -7.
TEST_F(SettingsFileTest, SavingAgainAndAgainKeepsTheZoneLineAndTheZone) {
    WriteSettings(kGoodSettings);
    // Gives the zone's line without its newline, or an empty text when there is none.
    auto zoneLine = [this] {
        const std::string text = ReadSettings();
        const std::size_t at = text.find("timzon=");
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    };
    for (int save = 1; save <= 6; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        // Each round starts from an empty position, so the zone can only come from the file saved
        // in the round before.
        gObserver = {};
        Initialize();
        EXPECT_EQ(gObserver.timeZone, -7);
        // The latitude runs from 31 to 36, so every save has a changed position to write.
        gObserver.latDegText = std::to_string(30 + save);
        ConvertObserverPosition();
        ASSERT_TRUE(SaveObserverPosition().Ok());
        // Loading pads "-7" to three characters and the save writes it so. Loading " -7" again
        // must not add another blank.
        EXPECT_EQ(zoneLine(), "timzon= -7");
    }
    gObserver = {};
    Initialize();
    EXPECT_EQ(gObserver.timeZone, -7);
    EXPECT_EQ(gObserver.latDegText, "36");
}

// Every key comes from one read of the file, so a start made while another
// copy of the program saves never mixes two saves, neither two positions nor
// one save's position with the other's astronomy model: here the other save
// replaces the file as soon as the first read begins.
TEST_F(SettingsFileTest, AStartTakesEveryKeyFromOneSave) {
    // Every position key differs from the good file, and so do model and zone, so a single key
    // taken from this save would show.
    const std::string other =
        "[azelo]\nlongdeg=5\nlongmin=3\nlongew=E\nlatdeg=40\nlatmin=0\nlatns=S\ntimzon=1\n"
        "model=precise\nzone=UTC\n";
    struct Row {
        const char* what;
        std::string before;
    } const rows[] = {
        {"the position's keys", kGoodSettings},
        {"the position's and the model's keys", std::string(kGoodSettings) + "model=classic\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteSettings(row.before);
        bool replaced = false;
        {
            const files::sys::ScopedFaultHook otherSave([&](files::sys::Call call) {
                if (call == files::sys::Call::Read && !replaced) {
                    // Set before the file work, so that a Read call arriving during it does not
                    // start the replacement again.
                    replaced = true;
                    const std::filesystem::path next = SettingsPath().string() + ".next";
                    WriteFile(next, other);
                    // The rename swaps the name in one step. A descriptor already open goes on
                    // reading the old file, while a second open would get the new one.
                    std::filesystem::rename(next, SettingsPath());
                }
                // No fault is returned, so every call runs normally and the hook serves only to
                // time the replacement.
                return std::optional<files::sys::Fault>();
            });
            Initialize();
        }
        // Without this check the test would also pass if no read had gone through the hook.
        ASSERT_TRUE(replaced);
        EXPECT_EQ(Current(), (Texts{"106", "47", "W", "32", "19", "N", " -7"}));
        EXPECT_FALSE(gModel.precise);
        EXPECT_EQ(gModel.zone, "");
    }
}

TEST_F(SettingsFileTest, ASettingsFileThatLinksToADeviceOrAPipeIsNotSavedTo) {
    std::filesystem::create_directories(SettingsPath().parent_path());
    const std::filesystem::path pipe = SettingsPath().parent_path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& target : {std::filesystem::path("/dev/null"), pipe}) {
        SCOPED_TRACE(target);
        // Removes the link itself and not its target, so the pipe is still there for the final
        // check.
        std::filesystem::remove(SettingsPath());
        std::filesystem::create_symlink(target, SettingsPath());
        // A plain blocking open of a pipe that has no writer would wait forever, so this start
        // also shows that loading does not hang on one.
        Initialize();
        EXPECT_FALSE(SaveObserverPosition().Ok());
        // The link must still be a link: a save that renamed a new file over it would have turned
        // it into a regular file.
        EXPECT_TRUE(std::filesystem::is_symlink(SettingsPath()));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// With no home folder known the position cannot be kept: the start says so
// once, and a save fails without creating anything.
TEST_F(SettingsFileTest, WithoutAHomeTheStartSaysOnceThatNothingIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "needs a user without a passwd entry, so root";
    const ScopedEnv home("HOME", nullptr);
    UseConfigFolder("");
    const ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const std::optional<std::string> answer = RunAs(4242, 4242, [] {
        User().Answer(win::IDOK);
        InitializeParameters();
        const bool saved = SaveObserverPosition().Ok();
        // The boxes are counted after the save, so "1" also shows that the failed save brought up
        // no second message.
        std::string told = std::to_string(Boxes().size()) + (saved ? " saved\n" : " not saved\n");
        for (const Box& box : Boxes()) told += box.text + "\n" + box.caption + "\n";
        return told;
    });
    EXPECT_EQ(answer,
              "1 not saved\n"
              "No home folder is known (HOME is not set), so the observer position cannot be "
              "kept in AZELO.INI.\n"
              "* AZELO.INI PROBLEM ENCOUNTERED ! *\n");
}

}  // namespace
}  // namespace azelo::testing
