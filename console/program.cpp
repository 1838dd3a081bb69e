#include "console/program.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "cli/lost_screen.hpp"
#include "console/console_run.hpp"

namespace azelo::console {
namespace {

// The closing line of a single space marks the end of the last table.
void FinishOutputFile(Terminal& terminal, ProgramState& state) {
    if (!state.outputFile.IsOpen()) return;
    if (state.fileAnswer == 'Y') {
        FinishReporting(state.outputFile, terminal);
    } else {
        CloseReporting(state.outputFile, terminal);
    }
}

// A standard stream started closed would hand its number to the output file, and
// the screen's text would land in the table. Holding the number with /dev/null
// opened for reading keeps the file apart, and writes to the screen still fail,
// so the loss is reported.
void HoldClosedStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

void ReportLostScreen(const Terminal& terminal) {
    cli::EndQuietlyWhenThePipeClosed(terminal.OutputErrno());
    std::fprintf(stderr, "%s\n", cli::LostScreenMessage("Azelo", terminal.OutputErrno()).c_str());
}

}  // namespace

int RunProgram(Terminal& terminal) {
    HoldClosedStandardStreams();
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
    terminal.Flush();
    if (terminal.OutputLost()) ReportLostScreen(terminal);
    return inputEndedInRun || state.outputFile.LostOutput() || terminal.OutputLost() ? 1 : 0;
}

}  // namespace azelo::console
