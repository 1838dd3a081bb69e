// The scripted user of the headless back end: dialogs, message boxes, the
// file-save dialog and the text window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include "windowed/platform/headless/headless.hpp"

namespace azelo::win {
namespace {

using headless::UnexpectedInteraction;
using headless::User;

// Checks the headless window layer by letting a queued script play the user against dialogs,
// message boxes, the file-save dialog and the text window. Calls such as DialogBox and MessageBox
// take their input from the script in order, and one that finds no fitting entry throws
// UnexpectedInteraction. What happened is then read from the transcript and from the records of
// closed dialogs and answered boxes. Script, transcript and records are shared state, so they are
// reset around each test and between the rows of most tables. The dialog procedures also hand what
// they read to the tests through globals.
class HeadlessDialogs : public ::testing::Test {
  protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

// Field 102 starts as 106 here, but WhereProcedure replaces it with 32 on opening, so the tests
// can tell the two sources apart. The label with id -1 does not appear in the transcript's list of
// fields, while label 110 does.
DialogTemplate Where() {
    return {"WHERE",
            "Observer Position",
            33,
            16,
            187,
            99,
            {{102, ControlKind::Edit, "106"},
             {108, ControlKind::Edit, "W"},
             {IDOK, ControlKind::DefaultButton, "&OK"},
             {IDCANCEL, ControlKind::Button, "&Cancel"},
             {120, ControlKind::Button, "&Help"},
             {110, ControlKind::Label, "Longitude:"},
             {-1, ControlKind::Label, "deg."}}};
}

// What the dialog procedure below read from field 102 on its last OK.
struct FieldRead {
    // The limit passed to GetDlgItemText, or -999 for the read of a control that does not exist.
    int maxCount;
    std::string text;
    int count;
};
// Cleared and refilled at each OK, so after a refused OK and an accepted one it holds the reads of
// the accepted one.
std::vector<FieldRead> gReads;
int gHelpPresses = 0;

// Help is counted and leaves the dialog open, and Cancel ends it with 1. Other commands count as
// OK: field 102 is read with several limits, then the text "bad" raises a message and keeps the
// dialog open, while other text ends it with 7.
bool WhereProcedure(HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
    if (message == WM_INITDIALOG) {
        // Runs before the fields are listed, so the transcript already shows 32.
        SetDlgItemText(dialog, 102, "32");
        return true;
    }
    if (message != WM_COMMAND) return false;
    if (wParam == 120) {
        ++gHelpPresses;
        return true;
    }
    if (wParam == IDCANCEL) {
        EndDialog(dialog, 1);
        return true;
    }
    gReads.clear();
    // The limit includes the terminating NUL. For the text 12345, limit 0 writes nothing, 1 gives
    // an empty string, 3 gives 12 and 10 gives the whole text.
    for (int maxCount : {0, 1, 3, 10}) {
        // Filled anew for each limit, so a buffer that was not written can be told from one that
        // was emptied.
        char buffer[16] = "untouched";
        const int count = GetDlgItemText(dialog, 102, buffer, maxCount);
        gReads.push_back({maxCount, buffer, count});
    }
    char unknown[8] = "x";
    // For an unknown control the x in the buffer must give way to an empty string, with a count of
    // 0.
    const int unknownCount = GetDlgItemText(dialog, 999, unknown, 8);
    gReads.push_back({-999, unknown, unknownCount});
    // Index 3 is the read with limit 10, the only one long enough for all of "bad" in this list of
    // limits.
    if (gReads[3].text == "bad") {
        MessageBox(dialog, "Bad value", "Error !", MB_OK);
        // Returning without EndDialog is what keeps the dialog open for the rest of the script.
        return false;
    }
    // Differs from the button id, which shows that DialogBox returns the value given to EndDialog.
    EndDialog(dialog, 7);
    return true;
}

TEST_F(HeadlessDialogs, TypedFieldsPressedButtonsAndTheCountRule) {
    // The answer stands right after the first OK because the message box opens inside the
    // procedure while that press is being handled. The remaining entries go to the same dialog
    // once the box is closed.
    User().Type(102, "bad").Press(IDOK).Answer(IDOK).Press(120).Type(102, "12345").Press(IDOK);
    const DialogTemplate where = Where();
    EXPECT_EQ(DialogBox(where, nullptr, WhereProcedure), 7);

    EXPECT_TRUE(User().Empty());
    EXPECT_EQ(gHelpPresses, 1);
    const std::vector<std::string> expected = {
        R"(dialog "WHERE" caption="Observer Position" opened)",
        R"(dialog "WHERE" shows 102="32" 108="W" 110="Longitude:")",
        R"(dialog field 102 = "bad")",
        R"(dialog press 1)",
        R"(messagebox owner="WHERE" caption="Error !" text="Bad value" buttons=OK icon=none -> OK)",
        R"(dialog press 120)",
        R"(dialog field 102 = "12345")",
        R"(dialog press 1)",
        R"(dialog "WHERE" closed -> 7)",
    };
    EXPECT_EQ(headless::Transcript(), expected);

    ASSERT_EQ(headless::Dialogs().size(), 1u);
    const headless::DialogRecord& record = headless::Dialogs()[0];
    EXPECT_EQ(record.name, "WHERE");
    EXPECT_EQ(record.result, 7);
    // The record keeps the text at closing, not the refused "bad".
    EXPECT_EQ(record.fields.at(102), "12345");
    EXPECT_EQ(record.fields.at(108), "W");

    ASSERT_EQ(gReads.size(), 5u);
    // Expected reads for 12345, in the order of the limits, with the unknown control last. The
    // count leaves out the NUL: limit 3 gives two characters.
    const FieldRead reads[] = {
        {0, "untouched", 0}, {1, "", 0}, {3, "12", 2}, {10, "12345", 5}, {-999, "", 0}};
    for (std::size_t i = 0; i < gReads.size(); ++i) {
        EXPECT_EQ(gReads[i].text, reads[i].text) << "maxCount " << reads[i].maxCount;
        EXPECT_EQ(gReads[i].count, reads[i].count) << "maxCount " << reads[i].maxCount;
    }
}

TEST_F(HeadlessDialogs, WithoutAProcedureOkAndCancelEndTheDialog) {
    const DialogTemplate where = Where();
    // One script serves both dialogs below: the first uses it up to OK, and the second finds only
    // Cancel.
    User().Type(102, "5").Press(120).Press(IDOK).Press(IDCANCEL);
    EXPECT_EQ(DialogBox(where, nullptr, nullptr), IDOK) << "Help does nothing, OK ends it";
    EXPECT_EQ(DialogBox(where, nullptr, nullptr), IDCANCEL);
    ASSERT_EQ(headless::Dialogs().size(), 2u);
    EXPECT_EQ(headless::Dialogs()[0].fields.at(102), "5");
}

// Enter presses the first default button, else OK, else nothing; Escape
// presses Cancel; a scripted press reaches only what the screen could press.
TEST_F(HeadlessDialogs, EnterAndEscapePressWhatTheyPressOnTheScreen) {
    // OK comes first but is a plain button, and two default buttons follow, so Enter must pick 130
    // and neither OK nor 131.
    const DialogTemplate defaultFirst{"A",
                                      "a",
                                      0,
                                      0,
                                      0,
                                      0,
                                      {{IDOK, ControlKind::Button, "OK"},
                                       {130, ControlKind::DefaultButton, "Go"},
                                       {131, ControlKind::DefaultButton, "Later"}}};
    const DialogTemplate okOnly{"B", "b", 0, 0, 0, 0, {{IDOK, ControlKind::Button, "OK"}}};
    // Has neither OK nor Cancel. Enter and a scripted OK are refused, yet Cancel is accepted,
    // since Escape sends it even without such a button.
    const DialogTemplate noOk{"C", "c", 0, 0, 0, 0, {{140, ControlKind::Button, "Close"}}};
    const struct {
        // A reference, so the templates must be declared before the table and outlive it.
        const DialogTemplate& dialog;
        void (*script)(headless::Script&);
        int pressed;  // 0: refused
    } cases[] = {
        {defaultFirst, [](headless::Script& s) { s.Enter(); }, 130},
        {okOnly, [](headless::Script& s) { s.Enter(); }, IDOK},
        {noOk, [](headless::Script& s) { s.Enter(); }, 0},
        {noOk, [](headless::Script& s) { s.Escape(); }, IDCANCEL},
        {noOk, [](headless::Script& s) { s.Press(IDCANCEL); }, IDCANCEL},
        {noOk, [](headless::Script& s) { s.Press(IDOK); }, 0},
        {noOk, [](headless::Script& s) { s.Press(140); }, 140},
    };
    for (const auto& c : cases) {
        headless::Reset();
        c.script(User());
        // Ends with whatever it was pressed with.
        const DialogProc endWithPress = [](HWND dialog, unsigned message, std::uint16_t wParam,
                                           std::int32_t) {
            // Passing on the id makes the result of DialogBox tell which button was pressed.
            if (message == WM_COMMAND) EndDialog(dialog, wParam);
            return true;
        };
        if (c.pressed == 0) {
            EXPECT_THROW(DialogBox(c.dialog, nullptr, endWithPress), UnexpectedInteraction)
                << c.dialog.name;
        } else {
            EXPECT_EQ(DialogBox(c.dialog, nullptr, endWithPress), c.pressed) << c.dialog.name;
        }
    }
}

TEST_F(HeadlessDialogs, AnOpenDialogThatTheScriptDoesNotServeThrows) {
    struct Case {
        const char* name;
        void (*script)(headless::Script&);
    };
    // The rows cover a script that runs out, entries meant for another kind of window, and entries
    // whose control is missing or of the wrong kind.
    const Case cases[] = {
        {"empty script", [](headless::Script&) {}},
        {"message box answer", [](headless::Script& s) { s.Answer(IDYES); }},
        {"typing into a label", [](headless::Script& s) { s.Type(110, "x"); }},
        {"a button it lacks", [](headless::Script& s) { s.Press(999); }},
        {"clicking an edit", [](headless::Script& s) { s.Check(102); }},
        {"a menu command", [](headless::Script& s) { s.Command(401); }},
        {"a file-save answer", [](headless::Script& s) { s.CancelSave(); }},
    };
    const DialogTemplate where = Where();
    for (const Case& c : cases) {
        headless::Reset();
        c.script(User());
        // A plain try block instead of EXPECT_THROW, because the text of the exception is checked
        // as well.
        try {
            DialogBox(where, nullptr, WhereProcedure);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const UnexpectedInteraction& e) {
            const std::string what = e.what();
            // The message must name the dialog and list its current fields, so a failing script
            // can be understood from the exception alone. The 32 shows that the list is made after
            // WM_INITDIALOG.
            EXPECT_NE(what.find("\"WHERE\""), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find("102=\"32\" 108=\"W\""), std::string::npos)
                << c.name << ": " << what;
        }
        // A dialog is recorded when it closes, so one left by an exception adds no entry.
        EXPECT_TRUE(headless::Dialogs().empty()) << c.name;
    }
}

// Two radio groups split by a label, and a check box.
DialogTemplate Choices() {
    // Nothing but the label between 302 and 303 separates the two groups in this template, so it
    // must stay there although no test refers to it.
    return {"CHOICES",
            "Choices",
            0,
            0,
            100,
            60,
            {{301, ControlKind::RadioButton, "&One"},
             {302, ControlKind::RadioButton, "&Two"},
             {-1, ControlKind::Label, "then"},
             {303, ControlKind::RadioButton, "T&hree"},
             {304, ControlKind::RadioButton, "&Four"},
             {305, ControlKind::CheckBox, "&Five"},
             {IDOK, ControlKind::DefaultButton, "&OK"}}};
}

struct ButtonStates {
    bool one, two, three, four, five;
};
// Written only on OK. Without that press a test would read the states of an earlier run.
ButtonStates gStates;

// Opens with 301, 304 and 305 on, the state from which the rows of the test start. Clicks on the
// radio buttons and the check box need no work here; the states are read once, at OK.
bool ChoicesProcedure(HWND dialog, unsigned message, std::uint16_t wParam, std::int32_t) {
    if (message == WM_INITDIALOG) {
        CheckRadioButton(dialog, 301, 302, 301);
        CheckRadioButton(dialog, 303, 304, 304);
        CheckDlgButton(dialog, 305, true);
        return true;
    }
    if (message != WM_COMMAND || wParam != IDOK) return false;
    gStates = {IsDlgButtonChecked(dialog, 301), IsDlgButtonChecked(dialog, 302),
               IsDlgButtonChecked(dialog, 303), IsDlgButtonChecked(dialog, 304),
               IsDlgButtonChecked(dialog, 305)};
    EndDialog(dialog, IDOK);
    return true;
}

TEST_F(HeadlessDialogs, RadioButtonsTurnTheirOwnGroupOffAndCheckBoxesTurnOver) {
    struct Case {
        const char* name;
        void (*script)(headless::Script&);
        ButtonStates expected;
    };
    // Checking 302 turns off 301 but leaves 304 of the other group alone. Checking 304, which is
    // already on, changes nothing. The last row turns 305 off, on and off again, so it ends
    // unchecked.
    const Case cases[] = {
        {"as opened", [](headless::Script&) {}, {true, false, false, true, true}},
        {"second of the first group",
         [](headless::Script& s) { s.Check(302); },
         {false, true, false, true, true}},
        {"a checked radio button stays on",
         [](headless::Script& s) { s.Check(304); },
         {true, false, false, true, true}},
        {"the other group",
         [](headless::Script& s) { s.Check(303); },
         {true, false, true, false, true}},
        {"check box off and on again",
         [](headless::Script& s) { s.Uncheck(305).Check(305).Uncheck(305); },
         {true, false, false, true, false}},
    };
    const DialogTemplate choices = Choices();
    for (const Case& c : cases) {
        headless::Reset();
        c.script(User());
        // Queued after the clicks of the row, since OK reads the states and closes the dialog.
        User().Press(IDOK);
        DialogBox(choices, nullptr, ChoicesProcedure);
        const ButtonStates& got = gStates;
        const ButtonStates& want = c.expected;
        EXPECT_TRUE(got.one == want.one && got.two == want.two && got.three == want.three &&
                    got.four == want.four && got.five == want.five)
            << c.name << ": " << got.one << got.two << got.three << got.four << got.five;
    }
    // Each row resets the transcript, so this is the opening line of the last row. It shows 305
    // checked although that row ends with it off, because the line is written before the clicks.
    EXPECT_EQ(headless::Transcript().at(1),
              "dialog \"CHOICES\" shows 301=(o) 302=( ) 303=( ) "
              "304=(o) 305=[x]");
}

TEST_F(HeadlessDialogs, ARadioButtonCannotBeUncheckedByHand) {
    // 301 is on when the dialog opens, so the refusal is not a matter of its being off already.
    User().Uncheck(301);
    EXPECT_THROW(DialogBox(Choices(), nullptr, ChoicesProcedure), UnexpectedInteraction);
}

TEST_F(HeadlessDialogs, MessageBoxAcceptsOnlyTheButtonsItOffers) {
    struct Case {
        unsigned flags;
        int answer;
        bool accepted;
    };
    const Case cases[] = {
        {MB_OK, IDOK, true},          {MB_OK, IDCANCEL, false},
        {MB_OK, IDYES, false},        {MB_YESNO, IDYES, true},
        {MB_YESNO, IDNO, true},       {MB_YESNO, IDCANCEL, false},
        {MB_YESNO, IDOK, false},      {MB_YESNOCANCEL, IDCANCEL, true},
        {MB_YESNOCANCEL, IDNO, true}, {MB_YESNOCANCEL, IDOK, false},
        {0x0001, IDOK, true},  // a set the layer does not know shows OK
    };
    for (const Case& c : cases) {
        headless::Reset();
        User().Answer(c.answer);
        if (c.accepted) {
            // The icon flag is added to show that it does not disturb the choice of buttons.
            EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.flags | MB_ICONQUESTION), c.answer)
                << c.flags << " " << c.answer;
            EXPECT_TRUE(User().Empty());
        } else {
            EXPECT_THROW(MessageBox(nullptr, "Text", "Caption", c.flags), UnexpectedInteraction)
                << c.flags << " " << c.answer;
            // A refused answer leaves no record of the box.
            EXPECT_TRUE(headless::MessageBoxes().empty());
        }
    }
}

TEST_F(HeadlessDialogs, EnterAnswersTheFirstButtonAndEscapeOnlyOkOrCancel) {
    struct Case {
        unsigned flags;
        int answer;  // 0: Escape is ignored and the box waits
    } const cases[] = {{MB_OK, IDOK}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0}};
    for (const Case& c : cases) {
        headless::Reset();
        User().Enter();
        // The expected id comes from the layer's own button list, so this checks that Enter takes
        // its first entry and not which button that is.
        EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.flags), MessageBoxButtons(c.flags)[0].id)
            << "Enter answers the first button, " << c.flags;
        headless::Reset();
        User().Escape();
        if (c.answer != 0) {
            EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.flags), c.answer) << c.flags;
            // The steps below apply only to a box that ignores Escape.
            continue;
        }
        // Still waiting after the Escape: only Yes or No ends it.
        EXPECT_THROW(MessageBox(nullptr, "Text", "Caption", c.flags), UnexpectedInteraction);
        headless::Reset();
        // Both Escapes are used up without closing the box, and the answer after them still
        // reaches it.
        User().Escape().Escape().Answer(IDYES);
        EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.flags), IDYES);
        EXPECT_TRUE(User().Empty());
    }
}

TEST_F(HeadlessDialogs, MessageBoxIsRecordedAndAnUnscriptedOneNamesItself) {
    User().Answer(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Save new observer postion in AZELO.INI", "SAVE CHANGES ?",
                         MB_YESNO | MB_ICONQUESTION),
              IDYES);
    EXPECT_EQ(
        headless::Transcript().back(),
        R"(messagebox owner=none caption="SAVE CHANGES ?" text="Save new observer postion in AZELO.INI" )"
        R"(buttons=YES/NO icon=question -> YES)");
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "SAVE CHANGES ?");
    EXPECT_EQ(headless::MessageBoxes()[0].flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(headless::MessageBoxes()[0].answer, IDYES);

    try {
        // The only answer went to the first box, so this one meets an empty script and must
        // describe itself in the exception.
        MessageBox(nullptr, "Scroll Window Full!", "* Oops !*", MB_OK | MB_ICONEXCLAMATION);
        ADD_FAILURE() << "no exception";
    } catch (const UnexpectedInteraction& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(R"(caption="* Oops !*")"), std::string::npos) << what;
        EXPECT_NE(what.find(R"(text="Scroll Window Full!")"), std::string::npos) << what;
        EXPECT_NE(what.find("buttons=OK"), std::string::npos) << what;
    }
}

TEST_F(HeadlessDialogs, FileSaveDialogTakesItsAnswerFromTheScript) {
    // With a null buffer, getcwd allocates the result itself, an extension that glibc provides, so
    // the text is copied and the pointer released with free.
    char* here = getcwd(nullptr, 0);
    const std::string folder = here;
    std::free(here);

    // The three outcomes: a relative name is put behind the current folder, an absolute path is
    // kept as it is, and cancelling gives nullopt.
    User().SaveAs("table.txt").SaveAs("/t.txt").CancelSave();
    EXPECT_EQ(GetSaveFileName(nullptr), folder + "/table.txt");
    EXPECT_EQ(GetSaveFileName(nullptr), "/t.txt");
    EXPECT_EQ(GetSaveFileName(nullptr), std::nullopt);
    const std::string opened = "file-save dialog shows folder \"" + folder + "\"";
    const std::vector<std::string> expected = {
        opened, "file-save dialog -> \"" + folder + "/table.txt\"",
        opened, R"(file-save dialog -> "/t.txt")",
        opened, "file-save dialog -> cancelled",
    };
    EXPECT_EQ(headless::Transcript(), expected);

    EXPECT_THROW(GetSaveFileName(nullptr), UnexpectedInteraction);
    // An entry of the wrong kind is refused just like an empty script.
    User().Answer(IDOK);
    EXPECT_THROW(GetSaveFileName(nullptr), UnexpectedInteraction);
}

TEST_F(HeadlessDialogs, TextWindowOpensOnFirstOutputAndRecordsWholeLines) {
    User().Answer(IDOK);
    TextWindowStream() << "SLAT = " << 32;
    // The newline completes the line begun above, so both writes appear as one. "BETA = " is still
    // unfinished when the message box opens, and it is recorded before the box to keep the
    // transcript in order.
    TextWindowStream() << " SLONG\nBETA = ";
    MessageBox(nullptr, "t", "c", MB_OK);
    TextWindowStream() << "1.5\n" << std::flush;
    // Ends without a newline or a flush and must still show up when the transcript is read.
    TextWindowStream() << "tail";
    const std::vector<std::string> expected = {
        R"(text window "Azelo output" opened)",
        "text window: SLAT = 32 SLONG",
        "text window: BETA = ",
        R"(messagebox owner=none caption="c" text="t" buttons=OK icon=none -> OK)",
        "text window: 1.5",
        "text window: tail",
    };
    EXPECT_EQ(headless::Transcript(), expected);
    // The contents keep the text as it was written, so "BETA = 1.5" is one line here although the
    // box split it in the transcript.
    EXPECT_EQ(headless::TextWindowContents(), "SLAT = 32 SLONG\nBETA = 1.5\ntail");

    // Reset also forgets that the window was open, so the next output opens it again.
    headless::Reset();
    TextWindowStream() << "again\n";
    EXPECT_EQ(headless::Transcript().front(), R"(text window "Azelo output" opened)");
    EXPECT_EQ(headless::TextWindowContents(), "again\n");
    // The explicit length of 4 is needed, because a string built from the literal alone would stop
    // at the NUL.
    TextWindowStream() << std::string("a\0b\n", 4);
    EXPECT_EQ(headless::TextWindowContents(), "again\na b\n") << "a NUL shows as a blank";
}

}  // namespace
}  // namespace azelo::win
