// On a real terminal the screen is cleared before the title, before and after
// the help screen and before the table; elsewhere nothing but the text appears.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_files.hpp"
#include "console/program.hpp"
#include "console/terminal.hpp"

namespace azelo::console::testing {
namespace {

// Runs the program inside the test, on string streams and a Terminal told whether its output is a
// terminal and what its type is. The sequence here moves the cursor home and erases the screen;
// cutting the output at it shows where each new screen begins. The second test calls ClearScreen
// alone, to see which terminal types receive the sequence.
const std::string kClear = "\x1b[H\x1b[2J";

// Gives one piece more than there are clears and drops the clears themselves; text that starts
// with a clear yields an empty first piece.
std::vector<std::string> SplitAtClears(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kClear, from)) != std::string::npos;
         from = at + kClear.size())
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

std::string StartOf(const std::string& text, std::size_t length) {
    return text.substr(0, length);
}

TEST(ScreenClearing, ClearsAtEachNewScreenOnATerminal) {
    std::istringstream in(ReadCase("table_to_screen.in").value());
    std::ostringstream out;
    Terminal terminal(in, out, true, "xterm");
    EXPECT_EQ(RunProgram(terminal), 0);

    const std::vector<std::string> pieces = SplitAtClears(out.str());
    // Five pieces mean four clears. It must be an ASSERT, as the lines below index the pieces.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0], "");
    EXPECT_EQ(StartOf(pieces[1], 3), " \n ");
    EXPECT_EQ(StartOf(pieces[2], 9), "Latitudes");
    EXPECT_EQ(StartOf(pieces[3], 15), "ENTER LONGITUDE");
    EXPECT_EQ(StartOf(pieces[4], 8), "\nFor Jun");

    // Joined again, the pieces must equal the golden output, so clearing adds nothing else.
    std::string withoutClears;
    for (const std::string& piece : pieces) withoutClears += piece;
    EXPECT_EQ(withoutClears, ReadCase("table_to_screen.out").value());
}

TEST(ScreenClearing, OnlyATerminalThatUnderstandsTheSequenceIsCleared) {
    struct Case {
        bool outIsTerminal;
        // nullptr stands for an unset type, distinct from an empty one; neither may clear.
        const char* term;
        bool clears;
    } const cases[] = {
        {true, "xterm", true}, {true, "linux", true}, {true, nullptr, false},
        {true, "", false},     {true, "dumb", false}, {false, "xterm", false},
    };
    for (const Case& c : cases) {
        std::istringstream in("\n");
        std::ostringstream out;
        Terminal terminal(in, out, c.outIsTerminal, c.term);
        terminal.ClearScreen();
        EXPECT_EQ(out.str() == kClear, c.clears)
            << (c.term ? c.term : "(unset)") << (c.outIsTerminal ? " terminal" : " file");
    }
}

}  // namespace
}  // namespace azelo::console::testing
