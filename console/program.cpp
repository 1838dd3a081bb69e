#include "console/program.hpp"

#include <optional>
#include <string>

#include "console/console_run.hpp"

namespace azelo::console {
namespace {

// The closing line of a single space marks the end of the last table.
void FinishOutputFile(Terminal& terminal, ProgramState& state) {
    if (state.fileAnswer == 'Y' && state.outputFile.IsOpen()) state.outputFile.Write(" \n");
    if (state.outputFile.IsOpen()) CloseReporting(state.outputFile, terminal);
}

}  // namespace

int RunProgram(Terminal& terminal) {
    ProgramState state;
    bool inputEndedInRun = false;
    while (true) {
        if (ConsoleRun(terminal, state) == RunEnd::InputEnded) {
            inputEndedInRun = true;
            break;
        }
        terminal.Line();
        terminal.Line(std::string("Make another run (y/n) ?") + Bell + " ");
        const std::optional<char> answer = terminal.ReadAnswer();
        if (answer != 'Y') break;
    }
    terminal.FinishLine();
    FinishOutputFile(terminal, state);
    terminal.Line("End of Run.");
    terminal.Out().flush();
    return inputEndedInRun || state.outputFile.LostOutput() ? 1 : 0;
}

}  // namespace azelo::console
