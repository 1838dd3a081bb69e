// A position off the globe from the settings file (the dialog would refuse
// it): Run, Sunrise and Sun Path refuse it with the dialog's own message, on
// either model, and show no table, dialog or window.
#include <filesystem>
#include <string>
#include <utility>

#include "tests/windowed/app/app_fixture.hpp"
#include "windowed/graph/sun_path_window.hpp"
#include "windowed/params/astronomy_model.hpp"

namespace azelo::testing {
namespace {

class PositionOnGlobeTest : public AppTest {
  protected:
    // Starts the program from a settings file with these keys of the position.
    void StartWith(const std::string& position, bool precise, const char* zone = "1") {
        // The file has to be in place before Start(), which reads the settings.
        const std::filesystem::path file = folder_ / "config" / "azelo" / "AZELO.INI";
        std::filesystem::create_directories(file.parent_path());
        // The position must end with a line break, as the next key follows it directly. Without a
        // model line the program uses the classic model.
        WriteFile(file, "[azelo]\n" + position + "timzon=" + zone + "\nyear=2026\n" +
                            (precise ? "model=precise\n" : ""));
        Start();
        // Shows that the file was really read; otherwise the precise cases could run on the
        // classic model unnoticed.
        ASSERT_EQ(gModel.precise, precise);
    }
    // Finds the diagram by its type among the main window's children, so other child windows do
    // not count.
    bool SunPathOpen() {
        for (win::Window* child : Main().Children())
            if (dynamic_cast<SunPathWindow*>(child) != nullptr) return true;
        return false;
    }
};

TEST_F(PositionOnGlobeTest, RunSunriseAndSunPathRefuseItWithTheDialogsMessage) {
    using Box = std::pair<std::string, std::string>;  // text, caption
    const Box latitude{"Latitude must be between 0 and 90!", " Latitude Error "};
    const Box longitude{"Longitude must be between 0 and 180!", " Longitude Error "};
    // Degrees and minutes are judged together: 90 degrees 60 minutes is 91 and so refused. In the
    // last row both values are out of range, and the longitude's message must be the one shown.
    const struct {
        const char* position;
        Box box;
    } positions[] = {
        {"longdeg=5\nlongmin=0\nlongew=E\nlatdeg=90\nlatmin=60\nlatns=N\n", latitude},
        {"longdeg=5\nlongmin=0\nlongew=E\nlatdeg=95\nlatmin=0\nlatns=S\n", latitude},
        {"longdeg=180\nlongmin=30\nlongew=W\nlatdeg=10\nlatmin=0\nlatns=N\n", longitude},
        {"longdeg=9e9\nlongmin=0\nlongew=E\nlatdeg=99\nlatmin=0\nlatns=N\n", longitude},
    };
    for (const auto& p : positions) {
        for (const bool precise : {false, true}) {
            for (const int command : {401, 610, 902}) {
                SCOPED_TRACE(std::string(p.position) + (precise ? "precise " : "classic ") +
                             std::to_string(command));
                StartWith(p.position, precise);
                // One answer for one box: Command() reports it if no box takes it.
                User().Answer(win::IDOK);
                Command(command);
                ASSERT_EQ(headless::MessageBoxes().size(), 1u);
                const headless::MessageBoxRecord& box = headless::MessageBoxes()[0];
                EXPECT_EQ(Box(box.text, box.caption), p.box);
                EXPECT_EQ(box.flags, win::MB_OK);
                EXPECT_EQ(box.owner, Main().Handle());
                EXPECT_TRUE(Rows().empty());
                EXPECT_FALSE(Main().DataChanged);
                EXPECT_TRUE(headless::Dialogs().empty());
                EXPECT_FALSE(SunPathOpen());
                // Program and records are cleared after each of the 24 combinations, so that the
                // next one again expects a single box.
                app_.reset();
                headless::Reset();
            }
        }
    }
}

// The limits themselves are allowed, also when 60 minutes make them up: 179 degrees 60 minutes is
// 180, and 89 degrees 60 minutes is 90.
TEST_F(PositionOnGlobeTest, TheEdgesOfTheGlobeAreOnIt) {
    for (const char* position : {
             "longdeg=180\nlongmin=0\nlongew=W\nlatdeg=90\nlatmin=0\nlatns=S\n",
             "longdeg=179\nlongmin=60\nlongew=E\nlatdeg=89\nlatmin=60\nlatns=N\n",
         }) {
        SCOPED_TRACE(position);
        StartWith(position, false);
        Command(401);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        EXPECT_EQ(Rows().size(), 19u);
        app_.reset();
        headless::Reset();
    }
}

// The classic diagram's refusal of a zone is not the precise model's.
TEST_F(PositionOnGlobeTest, AClassicSunPathTellsAZoneItCannotShowAsTheSunriseDialogDoes) {
    // The position is a good one, so the zone of 99 is the only thing left to refuse.
    StartWith("longdeg=5\nlongmin=0\nlongew=E\nlatdeg=50\nlatmin=0\nlatns=N\n", false, "99");
    User().Answer(win::IDOK);
    Command(902);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, " TIme Zone Error !");
    EXPECT_EQ(headless::MessageBoxes()[0].text, "Time zone should be in range -11 to +12!");
    EXPECT_FALSE(SunPathOpen());
}

}  // namespace
}  // namespace azelo::testing
