// A started desktop program on the headless back end, with its settings
// folder in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_support.hpp"
#include "windowed/app/azelo_application.hpp"
#include "windowed/app/main_window.hpp"
#include "windowed/params/parameters.hpp"
#include "windowed/platform/headless/headless.hpp"

namespace azelo::testing {

namespace headless = win::headless;

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        headless::SetTextMetrics({16, 0, 8, 0});
    }

    void TearDown() override {
        headless::User().Clear();
        app_.reset();
    }

    // Starts the program as main() does, with the default font metrics unless
    // the test set others.
    void Start() {
        app_ = std::make_unique<AzeloApplication>("Azelo");
        InitializeParameters();
        ASSERT_TRUE(User().Empty()) << "start-up left scripted steps unused";
    }

    MainWindow& Main() { return static_cast<MainWindow&>(*app_->MainWindow()); }
    bool MainExists() const { return app_->MainWindow() != nullptr; }
    static headless::Script& User() { return headless::User(); }

    // Sends a menu command and checks that the scripted user did everything asked.
    void Command(int id) {
        headless::SendCommand(Main(), id);
        EXPECT_TRUE(User().Empty()) << "command " << id << " left scripted steps unused";
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // A file's bytes; empty when it cannot be read.
    static std::string ReadFile(const std::string& path) {
        return testing::ReadFile(path).value_or("");
    }
    static void WriteFile(const std::string& path, const std::string& content) {
        testing::WriteFile(path, content);
    }

    // The worksheet's lines as "Number|LocalTime|GlobalTime|Azimuth|Elevation|Parameters".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        Main().Lines().ForEach([&](const WorksheetLine& line) {
            rows.push_back(std::to_string(line.Number) + "|" + line.LocalTime + "|" +
                           line.GlobalTime + "|" + line.Azimuth + "|" + line.Elevation + "|" +
                           line.Parameters);
        });
        return rows;
    }

    std::unique_ptr<AzeloApplication> app_;

  private:
    SandboxFolder sandbox_;

  protected:
    const std::filesystem::path& folder_ = sandbox_.Path();
};

}  // namespace azelo::testing
