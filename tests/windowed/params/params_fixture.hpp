// The parameter subsystem on the headless back end: fresh records, a settings
// folder in a new temporary folder, and the message boxes the user saw.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/headless/headless.hpp"
#include "windowed/platform/resources.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::testing {

namespace headless = win::headless;

// A settings file for 106 47' W, 32 19' N, zone -7, which passes every check.
inline constexpr const char* kGoodSettings =
    "[azelo]\nlongdeg=106\nlongmin=47\nlongew=W\nlatdeg=32\nlatmin=19\nlatns=N\ntimzon=-7\n";

// A message box as the user saw it; owner as the transcript names it
// (none, main, or a dialog's or window's name in quotes).
struct Box {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    std::string owner;
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "{\"" << box.text << "\", \"" << box.caption << "\", flags " << box.flags
               << ", owner " << box.owner << "}";
}

class ParamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::UseResources(resources::All());
        Restart();
    }

    void TearDown() override { headless::User().Clear(); }

    // As before the program starts: no settings file, empty records, nothing shown.
    void Restart() {
        std::filesystem::remove_all(sandbox_.ConfigFolder());
        UseConfigFolder(sandbox_.ConfigFolder());
        headless::Reset();
        gObserver = {};
        gTimeOfDay = {};
        ResetParameterFlags();
        DialogOwner = nullptr;
        gSunrise = {};
        gSunset = {};
    }

    // The settings folder until the test ends, when the old one comes back.
    void UseConfigFolder(const std::filesystem::path& folder) { sandbox_.UseConfigFolder(folder); }
    std::filesystem::path SettingsPath() const {
        return sandbox_.ConfigFolder() / "azelo" / "AZELO.INI";
    }
    void WriteSettings(const std::string& text) const {
        std::filesystem::create_directories(SettingsPath().parent_path());
        WriteFile(SettingsPath(), text);
    }
    // The settings file's bytes; empty when there is none.
    std::string ReadSettings() const { return ReadFile(SettingsPath()).value_or(""); }

    // Starts the parameters as the program does, answering no message box.
    void Initialize() {
        InitializeParameters();
        ASSERT_TRUE(headless::MessageBoxes().empty()) << "start-up showed a message box";
    }

    static headless::Script& User() { return headless::User(); }

    // Runs a dialog resource with its procedure; checks that the script was used up.
    static int Run(const char* resource, win::DialogProc procedure) {
        const win::DialogTemplate* dialog = win::LoadDialogResource(resource);
        EXPECT_NE(dialog, nullptr) << resource;
        if (dialog == nullptr) return 0;
        const int result = win::DialogBox(*dialog, nullptr, procedure);
        EXPECT_TRUE(User().Empty())
            << resource << " left " << User().Remaining() << " scripted steps";
        return result;
    }

    // Every message box since the last Reset, with its owner.
    static std::vector<Box> Boxes() {
        std::vector<Box> boxes;
        for (const headless::MessageBoxRecord& box : headless::MessageBoxes())
            boxes.push_back({box.text, box.caption, box.flags, box.ownerName});
        return boxes;
    }

    // These fields of the last dialog as they were when it ended.
    static std::map<int, std::string> LastFields(std::initializer_list<int> controls) {
        std::map<int, std::string> shown;
        const auto& dialogs = headless::Dialogs();
        if (dialogs.empty()) return shown;
        for (int control : controls)
            if (const auto field = dialogs.back().fields.find(control);
                field != dialogs.back().fields.end())
                shown[control] = field->second;
        return shown;
    }

  private:
    SandboxFolder sandbox_;

  protected:
    const std::filesystem::path& folder_ = sandbox_.Path();
};

}  // namespace azelo::testing
