/*
 * Shows numbered help pages over whatever is on the screen, and draws the closing thanks box. The
 * page texts are constant tables of row and text, tied to their titles in one array; the drawing
 * code looks up a row's text in the current page and writes it with two attributes, the second for
 * the parts between tildes. The paging loop keeps the page number within the array and redraws
 * only when it changes. Page 1 is special: it has a row made from the caller's own call, and its
 * lower block shifts when the terminal hides the bottom row.
 */
#include "screen/help_screens.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/dialogs.h"
#include "screen/frames.h"

namespace nuv {
namespace {

// The lines of a page by row; rows not listed are empty.
struct HelpLine {
  // Counted from 1 at the first row inside the frame, so 1 to HelpRows can be shown.
  int row;
  std::string_view text;
};

constexpr std::string_view Page1Title = " HELP Pg. 1 -- QUICK COMMAND SUMMARY ";
// Rows 13 to 18 are left out on purpose: row 15 takes the own station line, row 14 the note of a
// short terminal, and row 18 must stay free because the block from row 19 moves up into it there.
constexpr HelpLine Page1Lines[] = {
    {1, "~F1~.......this HELP screen            ~Alt+F1~...common window calculator"},
    {2, "~F2~.......calc. az / el / pol         ~Alt+F2~...toggle constant az/el"},
    {3, "~F3~.......station information         ~Alt+F3~...toggle constant stn info"},
    {4, "~F4~.......sked frequencies            ~Alt+F4~...toggle constant nuv freq"},
    {5, "~F5~.......scroll up, upper win."},
    {6, "~F6~.......scroll dwn, upper win."},
    {7, "~F7~.......scroll up, lower win."},
    {8, "~F8~.......scroll dwn, lower win."},
    {9, "~F9~.......toggle roll / sort mode     ~Ctrl+D~...delete all nuvs, upper win."},
    {10, "~F10~......utilities menu              ~Ctrl+U~...undo changes, upper win."},
    {11, "~Alt+P~....mark all passed             ~Ctrl+PgUp/Dn~...resize upper win."},
    {12, "~Alt+X~....eXit from program           ~Alt+T~....rotator follows the Moon"},
    {19, "~Left Arw / Rt Arw~..search for next call mathcing search spec. (Sort Call)"},
    {20, "~Up Arw / Down Arw~..search for next call (Roll Call or Sort Call mode)"},
    {21, "~*~...wildcard in Sort Call mode (eg.  SM* finds first call starting w/SM)"},
    {22, "~Enter~.while in Edit mode - sort and redisplay skeds, go to line entry mode"},
    {23, "~Enter~.while in line entry mode - save upper window skeds, exit entry mode"},
};
constexpr std::string_view Page2Title = " HELP Pg. 2 -- THE EDITING KEYS ";
constexpr HelpLine Page2Lines[] = {
    {1, "~Ins~......toggle insert / overstrike"}, {2, "~Del~......delete character / line"},
    {3, "~Home~.....move to beginning of item"},  {4, "~End~......move to end of item"},
    {5, "~Tab~......move right one field"},       {6, "~Sft+Tab~..move left one field"},
    {7, "~Up Arw~...move up one line"},           {8, "~Dwn Arw~..move down one line"},
    {9, "~BkSpc~....delete char left of cursor"}, {10, "~Left Arw~.move cursor left"},
    {11, "~Rt Arw~...move cursor right"},         {12, "~Esc~......abort action (utils)"},
    {13, "~Enter~....done (save information)"},
};
constexpr std::string_view Page3Title = " HELP Pg. 3 -- USING THE EDITOR ";
constexpr HelpLine Page3Lines[] = {
    {1, "~Entering New Skeds~"},
    {2, "Type the call of the station you want to add skeds for at the \"Roll Call>\""},
    {3, "or \"Sort Call>\" prompt and press Enter.   Then use the editing keys (see"},
    {4, "page 1) to enter the sked(s).    Press Enter after each sked is completely"},
    {5, "entered.  All skeds will be redisplayed in chronological order each time"},
    {6, "Enter is pressed.   When done entering skeds ,  press Enter again to Exit"},
    {7, "entry mode.  Keep in mind that you can undo major mistakes with the Ctrl+U"},
    {8, "command as long as you have not yet left entry mode!"},
    {9, "~Editing Previously Entered Skeds~"},
    {10, "Type the call and press Enter as described above to enter line entry mode,"},
    {11, "then press the up arrow key to switch into edit mode.  Highlight the line"},
    {12, "you want to edit and make desired changes (see pg. 1 for notes on the keys"},
    {13, "you can use to edit).  You can edit as many skeds as you wish.  When you're"},
    {14, "finished editing, press Enter and the skeds will be re-displayed in proper"},
    {15, "chronological order.  Pressing Enter again returns you to the \"Roll Call>\""},
    {16, "or \"Sort Call>\" prompt and saves any changes."},
    {17, "~Miscellaneous Notes~"},
    {18, "Note XXXX/YYYY at upper right of screen - it's # of skeds in the database"},
    {19, "& max # allowed.  Similar XX/YYY in upper and lower windows is # of skeds"},
    {20, "for this stn/max. allowed for a single stn."},
};
constexpr std::string_view Page4Title = " HELP Pg. 4 -- ABOUT THE UTILITIES ";
constexpr HelpLine Page4Lines[] = {
    {1, "~Item 1 :~  Change program options.  Changes take affect immediately and"},
    {2, "can be saved to disk for automatic use each time the program is started."},
    {3, "~Item 2 :~  Purges old skeds from the data up to and including the date"},
    {4, "you enter."},
    {5, "~Item 3 :~  Saves the skeds in the upper window to disk (if any)."},
    {6, "~Item 4 :~  Merges other sked files into the database (files to be merged"},
    {7, "may be individual stn .NUV files (as saved with F10 #3) or whole databases"},
    {8, "from alternative net control stations."},
    {9, "~Item 5 :~  Adds calls to the INDEX.NUV file (used by Roll Call mode)."},
    {10, "Calls will be inserted in proper prefix sequence."},
    {11, "~Item 6 :~  Add new stations to the DIR.NUV (used by F2 and F3 commands),"},
    {12, "or change data for existing stations (including changed callsigns)."},
    {13, "~Item 7 :~  Prints the skeds in the upper window (if any)."},
    {14, "~Item 8 :~  Add more sked frequencies to the FREQ.NUV file or change"},
    {15, "existing data."},
    {16, "~Item R :~  Removes any redundant sked requests from the database."},
    {17, "~Item S :~  Sorts the calls in DIR.NUV file (handy for those who may wish"},
    {18, "to do manual editing of the file at times (not recommended!!)"},
    {19, "~Item V :~  Chronolagically sorts and displays all skeds."},
};

// The span lets tables of different lengths share one type. It only points at the table, which is
// a constant of this file and so outlives it.
struct HelpPage {
  std::string_view title;
  std::span<const HelpLine> lines;
};
// The order here is the page order, and the titles carry their own page numbers, so moving a page
// means changing its title too. Page n is at index n - 1.
constexpr std::array<HelpPage, 4> HelpPages{{
    {Page1Title, Page1Lines},
    {Page2Title, Page2Lines},
    {Page3Title, Page3Lines},
    {Page4Title, Page4Lines},
}};
constexpr int LastHelpPage = static_cast<int>(HelpPages.size());
// The screen's 25 rows less the frame's top and bottom edges.
constexpr int HelpRows = 23;

const ScreenWindow FullScreen{1, 1, ScreenColumns, ScreenRows};

// A plain search through the page's table; if two lines had the same row, the first would win. A
// row without a line gives an empty view, which leaves the cleared row blank. The view points into
// constant text, so it stays valid.
std::string_view HelpText(const HelpPage& page, int row) {
  for (const HelpLine& line : page.lines)
    if (line.row == row) return line.text;
  return {};
}

// On a terminal of 24 rows the footer's row shows in place of the last text
// row: the first page then moves its bottom block up into the blank row above
// it and says where the key legend went.
constexpr int ShortBlockRow = 19;
// One row above the own station line, in the gap of page 1's table, so the note covers no help
// text.
constexpr int ShortNoteRow = 14;
constexpr std::string_view ShortNote = "The key legend (the bottom row) is hidden: this terminal has 24 rows.";

// Page 1's row of the own station.
constexpr int OwnStationRow = 15;
// The text carries the same tilde markup as the tables, so it goes through WriteMarkup like any
// other row. With N0CALL it starts "Own station..N0CALL:", the first two words highlighted.
std::string OwnStationLine(std::string_view ownCall) {
  if (ownCall.empty()) return "~Own station~..none: name it with nuv --me CALL, or setup items 8 and 9";
  return "~Own station~.." + std::string(ownCall) + ": its next sked on the top row, alarms before each";
}

// Paints a whole page from scratch: background, frame, the rows from the table and the footer. The
// number is not checked here and must be 1 to LastHelpPage, which the loop in ShowHelp ensures.
void DrawHelpPage(Console& console, int number, std::string_view ownCall) {
  const Palette& p = console.palette();
  const uint8_t text = Attr(p.MenuBg, p.MenuTextFg);
  const uint8_t highlight = Attr(p.MenuBg, p.MenuInputFg);
  const HelpPage& page = HelpPages[static_cast<std::size_t>(number - 1)];
  // Only page 1 has text down to row 23, the row lost on a short terminal. The other pages end at
  // rows 13, 20 and 19 and need no shift.
  const bool shortPage = number == 1 && console.platform().display.LegendHidden();
  FullScreen.Clear(console, p.HeaderBg);
  FullScreen.Frame(console, page.title, DoubleFrame, highlight, text);
  for (int row = 1; row <= HelpRows; ++row) {
    console.GotoXY(3, row);
    if (number == 1 && row == OwnStationRow) {
      console.WriteMarkup(OwnStationLine(ownCall), text, highlight);
    } else if (shortPage && row == ShortNoteRow) {
      console.WriteMarkup(ShortNote, text, highlight);
    } else {
      console.WriteMarkup(HelpText(page, shortPage && row >= ShortBlockRow - 1 ? row + 1 : row), text, highlight);
    }
  }
  std::string footer = HelpFooter(number, LastHelpPage);
  // Centres the footer on the bottom edge by its length: on page 1 it has 36 characters and starts
  // at column 22, on page 2 it has 58 and starts at column 11.
  FullScreen.WriteAt(console, 40 - static_cast<int>(footer.size()) / 2, ScreenRows, footer, highlight);
}

// 223 and 220 close the inner box's blank rows against its block frame.
std::string BoxEdge(char end) { return end + std::string(37, ' ') + end; }

}  // namespace

// Takes the last page as an argument so that the hints follow the page count. A single page would
// get neither hint, only the Esc part.
std::string HelpFooter(int page, int lastPage) {
  std::string footer = " Esc to Quit Help ";
  if (page < lastPage) footer += "  PgDn = Next Pg. ";
  if (page > 1) footer += "  PgUp = Previous Pg. ";
  return footer;
}

void ShowHelp(Console& console, std::string_view ownCall) {
  // Taken before anything is drawn, and put back only after the inner block has ended the
  // whole-screen save.
  const WindowState caller = console.SaveWindowState();
  {
    WholeScreenSave saved(console);
    int page = 1;
    // No page has number 0, so the first pass draws. Afterwards a key that does not change the
    // page, such as PgDn on the last one, causes no redraw.
    int drawn = 0;
    for (;;) {
      if (page != drawn) {
        DrawHelpPage(console, page, ownCall);
        drawn = page;
      }
      KeyCode key = console.ReadKeyCode();
      if (key == Key::Esc) break;
      if (key == Key::PgDn && page < LastHelpPage) ++page;
      if (key == Key::PgUp && page > 1) --page;
    }
  }
  console.RestoreWindowState(caller);
}

// Draws two nested boxes and saves nothing under them, as they are meant to remain. Positions in
// the inner box count from inside its frame.
void ShowFarewell(Console& console, std::string_view ownCall) {
  constexpr uint8_t white = 15, lightBlue = 9, shade = 177;
  console.SetWindow(14, 2, 66, 18);
  DrawFrame(console, "", HalfBlockFrame, white, white);
  // DrawFrame has shrunk the window by one cell on every side, so the shading fills the inside and
  // leaves the frame alone.
  console.FillActiveWindow(shade, lightBlue);

  // Inside its frame this box is 39 columns by 9 rows. BoxEdge is made to that width, one end
  // character, 37 blanks and another, and fills rows 1 and 9.
  console.SetWindow(20, 5, 60, 15);
  DrawFrame(console, "", FullBlockFrame, console.Attr(), console.Attr());
  console.ClearWindow();
  console.PutText(1, 1, BoxEdge('\xDF'), white);
  console.PutText(4, 2, "Thanks for using the NUV program!", white);
  if (!ownCall.empty()) {
    const std::string line = "Own station " + std::string(ownCall);
    // Centres the line in the 39 columns: "Own station N0CALL" has 18 characters, so it starts at
    // 21 / 2 + 1 = 11.
    console.PutText(static_cast<int>(39 - line.size()) / 2 + 1, 3, line, white);
  }
  console.PutText(4, 4, "73 from the authors...", white);
  console.PutText(19, 6, "NUV project, N0CALL", white);
  console.PutText(19, 7, "Net control, N0CALL", white);
  console.PutText(19, 8, "Contributors, N0CALL", white);
  console.PutText(1, 9, BoxEdge('\xDC'), white);

  console.SetWindow(1, 1, ScreenColumns, ScreenRows);
  console.GotoXY(1, 24);
}

}  // namespace nuv
