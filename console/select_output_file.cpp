#include "console/select_output_file.hpp"

#include <optional>
#include <string>

#include "text/number_text.hpp"

namespace azelo::console {
namespace {

enum class Choice { Open, Quit, AskAgain, InputEnded };

// For a file that exists: empty it, extend it, or ask what else to do.
// Sets mode when the file is to be opened.
Choice AskAboutExistingFile(Terminal& terminal, const std::string& name, OpenMode& mode,
                            std::int16_t& quitFlag) {
    terminal.Line("File " + ShownName(name) + " already exists! Overwrite it (Y/N) ?");
    std::optional<char> answer = terminal.ReadAnswer();
    if (!answer) return Choice::InputEnded;
    if (*answer == 'Y') {
        mode = OpenMode::Emptied;
        return Choice::Open;
    }
    terminal.Line("Do you want to append new output to that file (Y/N) ?");
    answer = terminal.ReadAnswer();
    if (!answer) return Choice::InputEnded;
    if (*answer == 'Y') {
        mode = OpenMode::Appended;
        return Choice::Open;
    }
    // Anything but Y leaves the file alone and offers the remaining options.
    terminal.Line("Remaining options are: (1) QUIT, that is: cancel run.");
    terminal.Line("                       (2) Choose a new file name.");
    terminal.Line(" ");
    terminal.Text("Enter your choice : ");
    const std::optional<std::string> word = terminal.ReadWord();
    if (!word) return Choice::InputEnded;
    terminal.DropRestOfLine();
    quitFlag = Whole16Value(*word);
    if (quitFlag == 1) {
        terminal.Line("Termminating run per user instructions.");
        return Choice::Quit;
    }
    return Choice::AskAgain;
}

}  // namespace

bool SelectOutputFile(Terminal& terminal, OutputFile& outputFile, std::int16_t& quitFlag) {
    if (outputFile.IsOpen()) CloseReporting(outputFile, terminal);
    while (true) {
        quitFlag = 0;
        terminal.Line("Enter file name: ");
        const std::optional<std::string> name = terminal.ReadLine();
        if (!name) return false;
        terminal.Line("FNAME is " + ShownName(*name));
        // A name longer than the dialogue takes names no file: none is asked
        // about or opened in its place.
        const bool cut = terminal.LastLineCut();

        OpenMode mode = OpenMode::Emptied;
        const Existence existence = cut ? Existence::Missing : ExistenceOf(*name);
        if (existence == Existence::Present) {
            const Choice choice = AskAboutExistingFile(terminal, *name, mode, quitFlag);
            if (choice == Choice::InputEnded) return false;
            if (choice == Choice::Quit) return true;
            if (choice == Choice::AskAgain) continue;
        }
        // A folder can never be written as a file: no question about it, and
        // opening it fails.
        if (cut) outputFile.NoteFailedOpening(*name);
        if (cut || !outputFile.Open(*name, mode)) {
            terminal.Line("UNABLE TO OPEN THE FILE " + ShownName(*name));
            terminal.Line("Terminating this run till error handling is found.");
            quitFlag = 1;
        }
        return true;
    }
}

}  // namespace azelo::console
