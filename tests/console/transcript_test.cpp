// Runs the real program on a typed script in a fresh folder and compares what
// it prints, its exit status and the output file it leaves with the expected
// files in cases/: NAME.in is typed, NAME.out is the screen, NAME.before is put
// at the output file's name first, NAME.file is that file's content afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "case_files.hpp"

namespace azelo::console::testing {
namespace {

namespace fs = std::filesystem;

struct Transcript {
    const char* name;
    int exitStatus;
    const char* outputFile;  // relative to the working folder; "" when the case checks no file
};

void PrintTo(const Transcript& transcript, std::ostream* out) {
    *out << transcript.name;
}

const Transcript kTranscripts[] = {
    // Screens, the dialogue and the table.
    {"title_and_help", 1, ""},
    {"table_to_screen", 0, ""},
    {"table_to_file", 0, "table.txt"},
    {"position_refusals", 0, ""},
    {"numbers_out_of_range", 0, ""},
    {"file_question", 0, ""},
    {"nudges_and_zones", 0, ""},
    {"date_refusals", 0, ""},
    {"hours_refusals", 0, ""},
    {"row_counts", 0, ""},
    {"gmt_beyond_the_day", 0, ""},
    {"fractional_minutes", 0, ""},
    // The output file dialogue.
    {"file_overwrite", 0, "table.txt"},
    {"file_append", 0, "table.txt"},
    {"file_declined", 0, "table.txt"},
    {"file_in_missing_folder", 0, "nosuchdir/table.txt"},
    {"file_not_writable", 0, ""},
    {"file_two_runs_append", 0, "table.txt"},
    {"file_left_open_by_later_run", 0, "table.txt"},
    {"file_on_full_device", 1, ""},
    {"file_on_full_device_closed_at_end", 1, ""},
    // The end of the input.
    {"input_ends_inside_later_run", 1, "table.txt"},
    {"input_ends_at_choice", 1, "table.txt"},
    {"input_ends_inside_entry", 1, ""},
};

struct Outcome {
    int exitStatus = -1;
    std::string screen;
    std::string errors;
};

// Runs the program in folder with input as its keyboard. A program that keeps
// running long after its input ended is stopped and reported.
std::optional<Outcome> RunProgram(const fs::path& folder, const std::string& input) {
    const fs::path in = folder.parent_path() / (folder.filename().string() + ".in");
    const fs::path out = folder.parent_path() / (folder.filename().string() + ".out");
    const fs::path err = folder.parent_path() / (folder.filename().string() + ".err");
    std::ofstream(in, std::ios::binary) << input;

    const pid_t child = fork();
    if (child == 0) {
        const int inFd = open(in.c_str(), O_RDONLY);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (inFd < 0 || outFd < 0 || errFd < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        // A runaway program fills no disk.
        const rlimit fileSize{64 << 20, 64 << 20};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        execl(AZELO_BINARY, "Azelo", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return std::nullopt;

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Outcome outcome;
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.screen = ReadWholeFile(out).value_or("");
    outcome.errors = ReadWholeFile(err).value_or("");
    return outcome;
}

class TranscriptTest : public ::testing::TestWithParam<Transcript> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "azelo-console-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        for (const char* suffix : {"", ".in", ".out", ".err"})
            fs::remove_all(folder_.string() + suffix, ignored);
    }
    fs::path folder_;
};

TEST_P(TranscriptTest, MatchesExpectedScreenAndFile) {
    const Transcript& transcript = GetParam();
    const std::string name = transcript.name;
    const std::optional<std::string> input = ReadWholeFile(CasePath(name + ".in"));
    const std::optional<std::string> screen = ReadWholeFile(CasePath(name + ".out"));
    ASSERT_TRUE(input && screen) << "missing " << name << ".in or " << name << ".out";

    const std::string outputFile = transcript.outputFile;
    const std::optional<std::string> before = ReadWholeFile(CasePath(name + ".before"));
    if (before) std::ofstream(folder_ / outputFile, std::ios::binary) << *before;

    const std::optional<Outcome> outcome = RunProgram(folder_, *input);
    ASSERT_TRUE(outcome) << "the program did not end";
    EXPECT_EQ(outcome->screen, *screen);
    EXPECT_EQ(outcome->exitStatus, transcript.exitStatus);
    EXPECT_EQ(outcome->errors, "");

    if (outputFile.empty()) return;
    const std::optional<std::string> expectedFile = ReadWholeFile(CasePath(name + ".file"));
    const std::optional<std::string> file = ReadWholeFile((folder_ / outputFile).string());
    if (expectedFile) {
        ASSERT_TRUE(file) << outputFile << " was not written";
        EXPECT_EQ(*file, *expectedFile);
    } else {
        EXPECT_FALSE(file) << outputFile << " should not exist";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TranscriptTest, ::testing::ValuesIn(kTranscripts),
                         [](const ::testing::TestParamInfo<Transcript>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace azelo::console::testing
