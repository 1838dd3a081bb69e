// Profile files on real files: what is read, and that a write changes the one
// value and not a byte more.
#include "windowed/platform/profile.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.hpp"

namespace azelo::win {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Reads and writes profile files in temporary folders and compares the results byte for byte.
// Reading goes through Get, which pairs the text left in the buffer with the returned count, since
// the two can fail separately. Writing is checked by reading the whole file back, so that a change
// to neighbouring lines, blanks or line endings shows up. Refused and failed writes must return 0
// and leave the old file as it was.
struct Read {
    std::string text;
    int count;
};

// The buffer starts full of 'x', so bytes the call did not write cannot pass for an empty result.
// The size must lie between 1 and 64: with 0 no terminator is written and the text could not be
// read.
Read Get(std::string_view section, std::string_view key, const std::string& file, int size = 5,
         std::string_view defaultText = "?") {
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    const int count = GetPrivateProfileString(section, key, defaultText, buffer, size, file);
    return {buffer, count};
}

// Mixes LF and CRLF endings, blanks around names and values, a key before the first section and a
// section whose name merely begins with "azelo".
const char* const kSettings =
    "orphan=1\n"
    "; position of the observer\n"
    "[Other]\n"
    "longdeg=999\n"
    "[ AZELO ]\r\n"
    "  LongDeg =  106  \r\n"
    "latmin=\n"
    "LONGEW=west\n"
    "[azelo2]\n"
    "timzon=-7\n";

TEST(GetPrivateProfileString, FindsKeysCaseBlindAndCountsWhatItCopies) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    struct Case {
        const char* section;
        const char* key;
        int size;
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"azelo", "Longdeg", 5, "106", 3},  // blanks and CR around key and value go
        {"AzElO", "LONGDEG", 3, "10", 2},   // cut to size - 1
        {"azelo", "longew", 5, "west", 4}, {"azelo", "longew", 4, "wes", 3},
        {"azelo", "latmin", 5, "", 0},   // present but empty: not the default
        {"azelo", "timzon", 5, "?", 1},  // in a later section only
        {"azelo", "orphan", 5, "?", 1},  // before every section
        {"other", "longdeg", 5, "999", 3}, {"nosuch", "longdeg", 5, "?", 1},
        {"azelo", "longdeg", 1, "", 0},
    };
    // The size includes the terminator: size 3 leaves room for "10" of "106", and size 1 gives an
    // empty text with count 0. A key that is not in the named section yields the default "?" with
    // count 1.
    for (const Case& c : cases) {
        const Read read = Get(c.section, c.key, file, c.size);
        EXPECT_EQ(read.text, c.text) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(read.count, c.count) << c.section << "/" << c.key << " size " << c.size;
    }
}

TEST(GetPrivateProfileString, MissingFileGivesTheDefaultCutToTheBuffer) {
    TempFolder folder;
    const Read whole = Get("azelo", "longdeg", folder / "AZELO.INI");
    EXPECT_EQ(whole.text, "?");
    EXPECT_EQ(whole.count, 1);
    // The default is cut like a value: of "-25 hours" four characters fit into 5, and the blank at
    // the end stays.
    const Read cut = Get("azelo", "timzon", folder / "AZELO.INI", 5, "-25 hours");
    EXPECT_EQ(cut.text, "-25 ");
    EXPECT_EQ(cut.count, 4);

    // With size 0 not even a terminator may be written, so one character is enough to notice a
    // stray write.
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileString("azelo", "longdeg", "?", &untouched, 0, folder / "AZELO.INI"),
              0);
    EXPECT_EQ(untouched, 'x');
}

TEST(WritePrivateProfileString, ChangesOnlyTheValueOfTheOneKey) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    // Only "106" is replaced. The blanks on both sides and the CR stay, and the new value brings
    // two blanks of its own, so four now stand before the 5. Reading strips them again.
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "  5", file), 0);
    ASSERT_NE(WritePrivateProfileString("azelo", "latmin", "47", file), 0);
    EXPECT_EQ(ReadFile(file),
              "orphan=1\n"
              "; position of the observer\n"
              "[Other]\n"
              "longdeg=999\n"
              "[ AZELO ]\r\n"
              "  LongDeg =    5  \r\n"
              "latmin=47\n"
              "LONGEW=west\n"
              "[azelo2]\n"
              "timzon=-7\n");
    EXPECT_EQ(Get("azelo", "longdeg", file).text, "5");
}

TEST(WritePrivateProfileString, AddsTheKeyAtTheEndOfItsSection) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    // The new key goes right after the section's last key, ahead of the blank line and the
    // comment. It takes the file's CRLF ending, and "x=1", which has no ending, gets one before
    // the next key is added.
    WriteFile(file, "[azelo]\r\nlongdeg=106\r\n\r\n; others\r\n[next]\r\nx=1");
    ASSERT_NE(WritePrivateProfileString("azelo", "timzon", "-7", file), 0);
    ASSERT_NE(WritePrivateProfileString("next", "y", "2", file), 0);
    EXPECT_EQ(ReadFile(file),
              "[azelo]\r\nlongdeg=106\r\ntimzon=-7\r\n\r\n; others\r\n[next]\r\nx=1\r\ny=2\r\n");
}

TEST(WritePrivateProfileString, AddsTheSectionAtTheEndOfTheFile) {
    TempFolder folder;
    const std::string file = folder / "other.ini";
    // The last line lacks its newline; without adding one the section header would run on from
    // "blue".
    WriteFile(file, "[colours]\nsky=blue");
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "106", file), 0);
    EXPECT_EQ(ReadFile(file), "[colours]\nsky=blue\n[azelo]\nlongdeg=106\n");
}

TEST(WritePrivateProfileString, CreatesTheSettingsFolderAndFile) {
    TempFolder folder;
    // A bare file name is placed in the azelo folder below this variable's path, and that folder
    // does not exist yet.
    testing::ScopedEnv config("XDG_CONFIG_HOME", folder.Path().c_str());
    ASSERT_NE(WritePrivateProfileString("azelo", "longdeg", "106", "AZELO.INI"), 0);
    EXPECT_EQ(ReadFile(folder / "azelo/AZELO.INI"), "[azelo]\nlongdeg=106\n");
    EXPECT_EQ(Get("AZELO", "LONGDEG", "AZELO.INI").text, "106");
}

TEST(WritePrivateProfileString, FailureReturnsZeroAndKeepsTheOldFile) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    {
        // Eight bytes are fewer than the file needs, so writing fails on the way. The block lifts
        // the limit before the test writes its next file, which is longer than that.
        testing::ScopedFileSizeLimit full(8);
        EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", file), 0);
    }
    EXPECT_EQ(ReadFile(file), kSettings);

    // A plain file standing where a folder is needed makes the path impossible, both when given
    // directly and as the settings folder.
    const std::string notFolder = folder / "plain";
    WriteFile(notFolder, "not a folder");
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", notFolder + "/AZELO.INI"), 0);
    {
        testing::ScopedEnv config("XDG_CONFIG_HOME", notFolder.c_str());
        EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", "AZELO.INI"), 0);
    }
    EXPECT_EQ(ReadFile(notFolder), "not a folder");

    // Here the target itself is a folder, which must not be replaced.
    std::filesystem::create_directory(folder / "folder.ini");
    EXPECT_EQ(WritePrivateProfileString("azelo", "longdeg", "5", folder / "folder.ini"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.ini"));
}

TEST(WritePrivateProfileString, RefusesWhatWouldNotReadBack) {
    TempFolder folder;
    const std::string file = folder / "AZELO.INI";
    WriteFile(file, kSettings);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each entry would be read as something else: "=" ends a key early, a line break starts a new
    // line, "]" ends a section name, and "; note" is a comment.
    const Case cases[] = {
        {"azelo", "long=deg", "1"},     {"azelo", "", "1"},         {"azelo", "a\nb", "1"},
        {"azelo", "longdeg", "1\n[x]"}, {"az]elo", "longdeg", "1"}, {"", "longdeg", "1"},
        {"azelo", "; note", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, file), 0)
            << c.section << "/" << c.key;
    EXPECT_EQ(ReadFile(file), kSettings);
}

TEST(ProfilePath, SettingsFolderFromTheEnvironment) {
    testing::ScopedEnv home("HOME", "/home/tester");
    {
        testing::ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(ProfilePath("AZELO.INI"), "/cfg/azelo/AZELO.INI");
        EXPECT_EQ(ProfilePath("dir/AZELO.INI"), "dir/AZELO.INI");
    }
    // A null, empty or relative value is passed over in favour of .config below HOME. The cast
    // gives the list a single element type, which a bare nullptr would prevent.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
        testing::ScopedEnv config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(ProfilePath("AZELO.INI"), "/home/tester/.config/azelo/AZELO.INI")
            << (unusable ? unusable : "unset");
    }
}

}  // namespace
}  // namespace azelo::win
