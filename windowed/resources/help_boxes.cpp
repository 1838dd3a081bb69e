// The help boxes: fixed text, one button. Each line is a label, laid
// out top to bottom; the box is as wide as its longest line.
#include <algorithm>
#include <string>
#include <vector>

#include "azelo_version.hpp"
#include "text/names.hpp"
#include "windowed/resources/resource_names.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo::resources {
namespace {

// Turns fixed help texts into dialog templates and hands them out by name. HelpTexts holds the
// words of each box, Layout derives every position and size from those words, and HelpBox runs
// Layout over the whole list on its first call, keeps the results and from then on only searches
// them. A new box therefore needs a name and an entry in the list, but no coordinates. Entries
// that leave out the last two fields get left-aligned text and a plain button.
struct HelpText {
    const char* name;
    const char* caption;
    std::vector<std::string> lines;
    const char* button;
    bool centred = false;
    bool defaultButton = false;
};

// Built on the first call and kept until the program ends, so the returned reference stays good.
// Entries fill HelpText by position: a new field belongs at the end of the struct with a default
// value, or the existing entries would shift into the wrong fields.
const std::vector<HelpText>& HelpTexts() {
    // Lines are not wrapped anywhere, so a longer line widens its whole box. A line holding one
    // blank still becomes a label and takes a full line step, which is how the Linux text
    // separates its paragraphs. AZELO_VERSION is joined to its neighbours as adjacent literals and
    // so must expand to a quoted string.
    static const std::vector<HelpText> texts = {
        {resource_name::kStartupInfo,
         "Azelo Startup Information",
         {
             "Before &Running Azelo, you need to execute",
             "the two dialogs under the &Control Data menu.",
             "1) Enter your geographical position using the",
             "&Observer Position popup item (or copy the",
             "AZELO.INI file to your WINDOWS directory",
             "and edit it to reflect your desired location).",
             "You must also set a Time Zone value.  See the",
             "AZELO.DOC file for more info on Time Zones.",
             "2) Use the &Time of Day popup item to enter the",
             "month (1-12) , day of month , the hour (0-24) at",
             "which the calculation should start, the stop hour",
             "(0-24) and the increment in MINUTES (1-60) ",
             "between calculation times. ",
             "The &Run main menu item will start execution.",
         },
         "&OK"},
        {resource_name::kFileInfo,
         "File Option Information",
         {
             "The &New file option performs the same",
             "actions as the R&eset menu option.",
             "The file Save&As  option allows you",
             "to save the contents of the scrollable display.",
             "display area as an ASCII formatted file.",
         },
         "&OK"},
        {resource_name::kGraphInfo,
         "Graph Info",
         {
             "The &Graph main menu item will create an",
             "overlapping window in which rough graphs",
             "of elevation and azimuth angles vs time of",
             "day are drawn. Graphs are drawn only for ",
             "the case calculated for the initially empty",
             "worksheet or after selection of the R&eset or",
             "the &New option under the &File menu. The",
             "elevation angles are truncated to zero if -- .",
             "Azimuth angles are shifted to -180 to +180:",
             "0 is still North . + and - 180 both mean South. ",
             "South,  and + 90 means  East.",
             "Use the Alt + spacebar keys and select the",
             "CLOSE option to close the graph window.",
         },
         "&Ok"},
        {resource_name::kResetInfo,
         "Reset Option",
         {
             "The  R&eset main menu item choice clears",
             "the Azelo display window and resets",
             "some internal parameters to allow a new",
             "set of calculations to be made within the",
             "scrollable display area. (There is a limit",
             "of about 100 lines for the scrollable area.)",
         },
         "&OK"},
        {resource_name::kSunriseInfo,
         "Sunrise /Sunset Info",
         {
             "Choose the S&unrise item from the main",
             "menu bar to initiate a calculation of ",
             "local times for sunrise and sunset. The",
             "calculation may take a little while, so ",
             "try to be patient.  Answers should be",
             "good to within a minute or two if you",
             "live in an area with a distant horizon.",
         },
         "OK"},
        {resource_name::kTimeZoneInfo,
         "Time Zone Information",
         {
             "The Time Zone value is an integer which is the",
             "number of hours by which your local standard time",
             "differs from the time at the standard or 0 meridian.",
             "If your longitude is East of 0 then the time zone is",
             "a positive number. It is a negative number if you",
             "are West of there. The time zone value increments",
             "by unity (1)  for roughly each 15 degree change in",
             "longitude. A few values are listed below:",
             "Eastern Standard Time :   -  5",
             "Central Standard Time :    -  6",
             "Mountan Standard Time:  -  7",
             "Pacific Standard TIme:     -  8",
             "London, England:                0",
             "Paris, France:                   + 1",
         },
         "&OK"},
        // Where this program keeps and finds things on Linux, which the boxes
        // above, written for another system, do not say.
        {resource_name::kLinuxInfo,
         "Azelo on Linux",
         {
             "Settings: the observer position and the astronomy",
             "model are kept in AZELO.INI in $XDG_CONFIG_HOME/azelo/",
             "(by default ~/.config/azelo/). The position is written",
             "when you agree to save a changed one, the model by",
             "the Astronomy Model dialog's OK.",
             " ",
             "Manuals: man AZELOWIN for this program, man Azelo for",
             "the console program, which needs no display.",
             " ",
             "The console program takes options for scripts: tables",
             "of positions or of each day's events as CSV, JSON Lines",
             "or text, planning columns, sun path diagrams, and many",
             "sites at once. Azelo --help lists every option.",
             " ",
             "The graph window closes with the close button on its",
             "title bar, the Sun Path window also with Escape.",
             " ",
             "Save As starts in the folder AZELOWIN was started in",
             "(else in your home folder); a name that starts with ~/",
             "is taken in your home folder.",
             " ",
             "Find Place (Control Data) takes a city by its name as",
             "the position and the zone; it needs the package",
             "azelo-places. Place names: GeoNames (geonames.org),",
             "CC BY 4.0, through libgeonames (GPL-3).",
         },
         "&OK"},
        {resource_name::kAbout,
         "About Azelo",
         {
             "Azelo ( Version " AZELO_VERSION " )",
             "For Windows 3.0",
         },
         "&OK",
         true,
         true},
    };
    return texts;
}

// Dialog units: a character is about 4 wide and 8 high.
constexpr int kMargin = 8;
// Labels are 8 high, so a step of 10 leaves 2 units between lines.
constexpr int kLineStep = 10;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 14;

// Works in two passes: the first finds the longest line, since each label needs the common width,
// and the second places the labels while y runs downwards. The button and the height follow from
// where y ends.
win::DialogTemplate Layout(const HelpText& help) {
    // Stays 0 for a text without lines; the minimum width below then applies.
    std::size_t longest = 0;
    for (const std::string& line : help.lines) longest = std::max(longest, line.size());
    // Up to 25 characters the text is 100 units wide, beyond that 4 per character. The length
    // counts bytes and includes each &, so a line with access letters gets slightly more room than
    // it shows. The cast gives std::max two arguments of the same type.
    const int textWidth = std::max(static_cast<int>(longest) * 4, 100);
    // For the file help the longest line has 47 characters: 188 units of text, 204 with both
    // margins.
    const int width = textWidth + 2 * kMargin;
    win::DialogTemplate box;
    box.name = help.name;
    box.caption = help.caption;
    box.x = 20;
    box.y = 20;
    box.width = width;
    int y = kMargin;
    for (const std::string& line : help.lines) {
        // Each label spans the full text width, not its own length; SS_CENTER centres the line
        // within that span, so the two lines of the About box share one axis. The id -1 is the
        // same for all labels, as none is addressed singly.
        box.controls.push_back({-1, win::ControlKind::Label, line, kMargin, y, textWidth, 8,
                                help.centred ? win::SS_CENTER : 0u});
        y += kLineStep;
    }
    // After the loop y is already one step below the last label; half a step more sets the button
    // apart from the text.
    y += kLineStep / 2;
    // The button carries IDOK whatever its caption says, and is the box's one tab stop. In a box
    // 204 wide it starts at (204 - 40) / 2 = 82.
    box.controls.push_back(
        {win::IDOK, help.defaultButton ? win::ControlKind::DefaultButton : win::ControlKind::Button,
         help.button, (width - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight, win::WS_TABSTOP});
    // The five lines of the file help give 8 + 5 * 10 + 5 = 63 for the button's top and 63 + 14 +
    // 8 = 85 for the height.
    box.height = y + kButtonHeight + kMargin;
    return box;
}

}  // namespace

// Returns a pointer into a static list, or null when no box has the name; the caller must not
// delete it.
const win::DialogTemplate* HelpBox(std::string_view name) {
    // The list is filled once and never changed afterwards. That keeps the returned pointers
    // valid, since a later push_back could move the templates.
    static const std::vector<win::DialogTemplate> boxes = [] {
        std::vector<win::DialogTemplate> all;
        for (const HelpText& help : HelpTexts()) all.push_back(Layout(help));
        return all;
    }();
    // The first match wins, so a second entry whose name differs only in case would never be
    // found.
    for (const win::DialogTemplate& box : boxes)
        if (SameNameIgnoringCase(box.name, name)) return &box;
    return nullptr;
}

}  // namespace azelo::resources
