// The parameter subsystem on the headless back end: fresh records, a settings
// folder in a new temporary folder, and the message boxes the user saw.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "windowed/params/parameters.hpp"
#include "windowed/platform/headless/headless.hpp"
#include "windowed/platform/resources.hpp"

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
        const std::string pattern =
            (std::filesystem::temp_directory_path() / "azelo-params-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name.data();
        Restart();
    }

    void TearDown() override {
        headless::User().Clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // As before the program starts: no settings file, empty records, nothing shown.
    void Restart() {
        std::filesystem::remove_all(folder_ / "config");
        UseConfigFolder(folder_ / "config");
        headless::Reset();
        gObserver = {};
        gTimeOfDay = {};
        positionChanged = false;
        sunriseStale = true;
        DialogOwner = nullptr;
        gSunrise = {};
        gSunset = {};
    }

    static void UseConfigFolder(const std::filesystem::path& folder) {
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    std::filesystem::path SettingsPath() const {
        return folder_ / "config" / "azelo" / "AZELO.INI";
    }
    void WriteSettings(const std::string& text) const {
        std::filesystem::create_directories(SettingsPath().parent_path());
        std::ofstream(SettingsPath(), std::ios::binary) << text;
    }
    std::string ReadSettings() const {
        std::ifstream in(SettingsPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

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
        std::vector<std::string> owners;
        for (const std::string& line : headless::Transcript()) {
            if (line.rfind("messagebox owner=", 0) != 0) continue;
            const std::size_t start = std::string("messagebox owner=").size();
            owners.push_back(line.substr(start, line.find(" caption=", start) - start));
        }
        std::vector<Box> boxes;
        const auto& records = headless::MessageBoxes();
        for (std::size_t i = 0; i < records.size(); ++i)
            boxes.push_back({records[i].text, records[i].caption, records[i].flags,
                             i < owners.size() ? owners[i] : "?"});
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

    std::filesystem::path folder_;
};

}  // namespace azelo::testing
