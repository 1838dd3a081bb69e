// Runs the real program on a typed script in a fresh folder and compares what
// it prints, its exit status and the output file it leaves with the expected
// files in cases/: NAME.in is typed, NAME.out is the screen, NAME.before is put
// at the output file's name first, NAME.file is that file's content afterwards.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_files.hpp"
#include "program_runner.hpp"

namespace azelo::console::testing {
namespace {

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
    {"crlf_table_to_file", 0, "table.txt"},
    // The output file dialogue. A table that cannot go to its file makes the
    // status 1, though the program goes on.
    {"file_overwrite", 0, "table.txt"},
    {"file_append", 0, "table.txt"},
    {"file_declined", 0, "table.txt"},
    {"file_in_missing_folder", 1, "nosuchdir/table.txt"},
    {"file_not_writable", 1, ""},
    {"file_two_runs_append", 0, "table.txt"},
    {"file_left_open_by_later_run", 0, "table.txt"},
    {"file_on_full_device", 1, ""},
    {"file_on_full_device_closed_at_end", 1, ""},
    {"file_name_with_nul", 1, "tab"},
    // The end of the input.
    {"input_ends_inside_later_run", 1, "table.txt"},
    {"input_ends_at_choice", 1, "table.txt"},
    {"input_ends_inside_entry", 1, ""},
};

class TranscriptTest : public ::testing::TestWithParam<Transcript> {
  protected:
    const TempFolder folder_;
};

TEST_P(TranscriptTest, MatchesExpectedScreenAndFile) {
    const Transcript& transcript = GetParam();
    const std::string name = transcript.name;
    const std::optional<std::string> input = ReadCase(name + ".in");
    const std::optional<std::string> screen = ReadCase(name + ".out");
    ASSERT_TRUE(input && screen) << "missing " << name << ".in or " << name << ".out";

    const std::string outputFile = transcript.outputFile;
    const std::optional<std::string> before = ReadCase(name + ".before");
    if (before) WriteFile(folder_ / outputFile, *before);

    const std::optional<Outcome> outcome = RunAzelo(folder_.Path(), *input);
    ASSERT_TRUE(outcome) << "the program did not end";
    EXPECT_EQ(outcome->screen, *screen);
    EXPECT_EQ(outcome->exitStatus, transcript.exitStatus);
    EXPECT_EQ(outcome->errors, "");

    if (outputFile.empty()) return;
    const std::optional<std::string> expectedFile = ReadCase(name + ".file");
    const std::optional<std::string> file = ReadFile(folder_ / outputFile);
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
