/*
 * Walks through the help pages and draws the farewell on a headless machine, then compares the
 * result cell by cell with a model of the screen. ShowHelp reads keys until Esc, so each test
 * queues its keys beforehand and ends them with Esc. The keyboard copies the screen whenever a key
 * is asked for, which yields one photo per key, and those photos are examined after the call has
 * returned. The main tests run once in colour and once in monochrome, with expected attributes
 * taken from the palette in use.
 */
#include "screen/help_screens.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/frames.h"
#include "screen/main_screen.h"
#include "screen/screen_model.h"
#include "support/picture_keyboard.h"

namespace nuv {
namespace {

using test::ScreenModel;

constexpr KeyPress PgDn{0, 81}, PgUp{0, 73}, Esc{27, 1}, LetterX{'x', 45};

// Takes the keys of the headless machine, photographing the screen each time
// a key is read and then marking one cell, so that a page that is not drawn
// again keeps the mark.
class PhotographingKeyboard final : public test::MachineKeyboard {
 public:
  using MachineKeyboard::MachineKeyboard;
  // The photo comes before the mark, so it shows a mark only if an earlier read left one and
  // nothing was drawn over it since. The key itself is still taken from the machine's queue.
  KeyPress ReadKey() override {
    photos.push_back(machine().platform().video);
    // The cell lies within the text of the page, where drawing a page must overwrite it.
    machine().platform().video.At(40, 13).ch = '#';
    return MachineKeyboard::ReadKey();
  }
  std::vector<VideoMemory> photos;
};

// The parameter is true for monochrome. The main screen is built under the help so that there is
// something worth restoring.
class HelpTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Set before the main screen is built, so that screen and expectations use the same palette.
    settings.monochrome = GetParam();
    screen.BuildMainScreen(321, false);
    screen.ShowCallText("W1AW");
  }
  const Palette& p() const { return PaletteFor(GetParam()); }

  HeadlessPlatform machine;
  PhotographingKeyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
  // The settings stand before the main screen because it is constructed with them.
  Settings settings;
  MainScreen screen{console, settings};
};

INSTANTIATE_TEST_SUITE_P(Palettes, HelpTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mono" : "Colour"; });

// The first page has no way back and the last no way on; those between offer both.
TEST(HelpFooter, NamesTheWaysOnFromEachPage) {
  EXPECT_EQ(HelpFooter(1, 4), " Esc to Quit Help   PgDn = Next Pg. ");
  EXPECT_EQ(HelpFooter(2, 4), " Esc to Quit Help   PgDn = Next Pg.   PgUp = Previous Pg. ");
  EXPECT_EQ(HelpFooter(3, 4), " Esc to Quit Help   PgDn = Next Pg.   PgUp = Previous Pg. ");
  EXPECT_EQ(HelpFooter(4, 4), " Esc to Quit Help   PgUp = Previous Pg. ");
}

// A few rows of each page, exactly, with their highlights; every other row is
// checked to be empty where the page has none.
struct PageRows {
  const char* title;
  std::vector<std::pair<int, const char*>> rows;  // row, text in the "~" mark-up
  // Rows that must be blank. A row in neither list is not compared with any text.
  std::vector<int> emptyRows;
};
// Row numbers count from the first line inside the frame, so row 1 here is screen row 2. The texts
// must equal the screen character for character, spelling and dots included.
const PageRows Pages[] = {
    {" HELP Pg. 1 -- QUICK COMMAND SUMMARY ",
     {{1, "~F1~.......this HELP screen            ~Alt+F1~...common window calculator"},
      {11, "~Alt+P~....mark all passed             ~Ctrl+PgUp/Dn~...resize upper win."},
      {12, "~Alt+X~....eXit from program           ~Alt+T~....rotator follows the Moon"},
      {19, "~Left Arw / Rt Arw~..search for next call mathcing search spec. (Sort Call)"},
      {15, "~Own station~..none: name it with nuv --me CALL, or setup items 8 and 9"},
      {23, "~Enter~.while in line entry mode - save upper window skeds, exit entry mode"}},
     {13, 14, 16, 17, 18}},
    {" HELP Pg. 2 -- THE EDITING KEYS ",
     {{1, "~Ins~......toggle insert / overstrike"},
      {6, "~Sft+Tab~..move left one field"},
      {13, "~Enter~....done (save information)"}},
     {14, 15, 20, 23}},
    {" HELP Pg. 3 -- USING THE EDITOR ",
     {{1, "~Entering New Skeds~"},
      {2, "Type the call of the station you want to add skeds for at the \"Roll Call>\""},
      {13, "you can use to edit).  You can edit as many skeds as you wish.  When you're"},
      {20, "for this stn/max. allowed for a single stn."}},
     {21, 22, 23}},
    {" HELP Pg. 4 -- ABOUT THE UTILITIES ",
     {{1, "~Item 1 :~  Change program options.  Changes take affect immediately and"},
      {7, "may be individual stn .NUV files (as saved with F10 #3) or whole databases"},
      {19, "~Item V :~  Chronolagically sorts and displays all skeds."}},
     {20, 21, 22, 23}},
};

TEST_P(HelpTest, PagesForwardAndBackAndRestoresEverything) {
  const VideoMemory before = machine.platform().video;
  const WindowState state = console.SaveWindowState();
  // PgUp on the first page, PgDn on the last and the letter must each change nothing, so only five
  // of the eight photos show a freshly drawn page.
  machine.keys = {PgUp, PgDn, PgDn, PgDn, PgDn, PgUp, LetterX, Esc};
  ShowHelp(console, "");

  // The page on the screen as each key was read; the mark stays where no page was drawn.
  const int shownPage[] = {1, 1, 2, 3, 4, 4, 3, 3};
  const bool redrawn[] = {true, false, true, true, true, false, true, false};
  ASSERT_EQ(keyboard.photos.size(), 8u);
  uint8_t text = Attr(p().MenuBg, p().MenuTextFg);
  uint8_t input = Attr(p().MenuBg, p().MenuInputFg);
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const VideoMemory& photo = keyboard.photos[k];
    const PageRows& page = Pages[shownPage[k] - 1];
    // A mark that is still there means the page was left alone, one that is gone means it was
    // drawn again.
    EXPECT_EQ(photo.At(40, 13).ch == '#', !redrawn[k]);

    ScreenModel m;
    m.Fill(1, 1, 1, 1, 201, text);
    m.Fill(2, 1, 79, 1, 205, text);
    m.Fill(80, 1, 80, 1, 187, text);
    std::string title = page.title;
    // The title rounds differently from the footer below: a text of 36 characters would start at
    // column 23 here and at column 22 there.
    m.Put((80 - static_cast<int>(title.size())) / 2 + 1, 1, title, input);
    m.Fill(1, 2, 1, 24, 186, text);
    m.Fill(80, 2, 80, 24, 186, text);
    m.Fill(1, 25, 1, 25, 200, text);
    m.Fill(2, 25, 79, 25, 205, text);
    m.Fill(80, 25, 80, 25, 188, text);
    std::string footer = HelpFooter(shownPage[k], 4);
    m.Put(40 - static_cast<int>(footer.size()) / 2, 25, footer, input);
    m.Blank(2, 2, 3, 24, p().HeaderBg);  // left of the text column
    for (const auto& [row, markup] : page.rows) {
      // PutMarkup gives back the column after the text, and from there to column 79 the row must
      // be blank, so leftovers of a longer line on the page before are found.
      int end = m.PutMarkup(4, row + 1, markup, text, input);
      m.Fill(end, row + 1, 79, row + 1, ' ', text);
    }
    for (int row : page.emptyRows) m.Fill(4, row + 1, 79, row + 1, ' ', text);
    // Only a page that was not redrawn carries the mark. On the others the cell is compared like
    // its neighbours.
    if (!redrawn[k]) m.Ignore(40, 13, 40, 13);
    EXPECT_TRUE(m.Matches(photo));
  }

  // The whole screen must be back, including the cell that was last marked while the help was
  // open.
  ScreenModel restored(before);
  EXPECT_TRUE(restored.Matches(machine.platform().video));
  const WindowState after = console.SaveWindowState();
  EXPECT_EQ(after.window.left, state.window.left);
  EXPECT_EQ(after.window.top, state.window.top);
  EXPECT_EQ(after.window.right, state.window.right);
  EXPECT_EQ(after.window.bottom, state.window.bottom);
  EXPECT_EQ(after.cursorX, state.cursorX);
  EXPECT_EQ(after.cursorY, state.cursorY);
  EXPECT_EQ(after.attr, state.attr);
  // The cursor of the video memory is checked apart from the console's own, which counts within
  // the window.
  EXPECT_EQ(machine.platform().video.cursorColumn, before.cursorColumn);
  EXPECT_EQ(machine.platform().video.cursorRow, before.cursorRow);
}

TEST_P(HelpTest, EveryPageLineFitsItsRow) {
  // A line reaching the right edge would wrap into the next row, or scroll the
  // page on the last one: each text must end before the frame.
  machine.keys = {PgDn, PgDn, PgDn, Esc};
  ShowHelp(console, "");
  ASSERT_EQ(keyboard.photos.size(), 4u);
  uint8_t text = Attr(p().MenuBg, p().MenuTextFg);
  for (const VideoMemory& photo : keyboard.photos) {
    EXPECT_EQ(photo.At(1, 2).ch, 186);
    EXPECT_EQ(photo.At(1, 24).ch, 186);
    for (int row = 2; row <= 24; ++row) {
      // Column 79 must stay blank on every text row, and the frame beside it whole. That leaves at
      // least one free cell after the longest line.
      EXPECT_EQ(photo.At(79, row).ch, ' ') << row;
      EXPECT_EQ(photo.At(79, row).attr, text) << row;
      EXPECT_EQ(photo.At(80, row).ch, 186) << row;
    }
  }
}

// Row 25 shows on row 24 of a 24-row terminal: page 1 says the legend is
// hidden and keeps its last line above the footer; the other pages are as ever.
TEST(HelpScreen, OnATerminalOfTwentyFourRows) {
  HeadlessPlatform machine;
  machine.legendHidden = true;
  test::PictureKeyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
  machine.keys = {PgDn, Esc};
  ShowHelp(console, "");
  ASSERT_EQ(keyboard.pictures.size(), 2u);
  // Gives columns 4 to 78 without trailing blanks. In a blank row find_last_not_of returns npos,
  // and adding 1 makes that 0, so the result is empty.
  auto text = [](const VideoMemory& video, int row) {
    std::string line;
    for (int column = 4; column <= 78; ++column) line.push_back(static_cast<char>(video.At(column, row).ch));
    return line.substr(0, line.find_last_not_of(' ') + 1);
  };
  const VideoMemory& first = keyboard.pictures[0];
  EXPECT_EQ(text(first, 15), "The key legend (the bottom row) is hidden: this terminal has 24 rows.");
  EXPECT_EQ(text(first, 18), "");
  // One row higher than usual: this line is row 19 of the page and would otherwise be on screen
  // row 20. The rows below move up with it, which frees row 24.
  EXPECT_EQ(text(first, 19), "Left Arw / Rt Arw..search for next call mathcing search spec. (Sort Call)");
  EXPECT_EQ(text(first, 23), "Enter.while in line entry mode - save upper window skeds, exit entry mode");
  EXPECT_EQ(text(first, 24), "");
  EXPECT_EQ(text(keyboard.pictures[1], 2), "Ins......toggle insert / overstrike");
  EXPECT_EQ(text(keyboard.pictures[1], 15), "");
}

TEST(HelpScreen, NeedsRoomToSaveTheScreen) {
  HeadlessPlatform machine;
  Console console{machine.platform()};
  // One byte short of the 4002 needed to save the screen.
  machine.largestBlock = 4001;
  machine.keys = {Esc};
  try {
    ShowHelp(console, "");
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  // The Esc is still queued, so the stop came before a key was read.
  EXPECT_EQ(machine.keys.size(), 1u);
}

TEST(Farewell, DrawsTheTwoBoxesWithTheirTexts) {
  HeadlessPlatform machine;
  Console console{machine.platform()};
  console.NormalAttribute();
  console.ClearWindow();
  // Kept because the inner box and the screen around the outer one must have the attribute that
  // was set before the call.
  const uint8_t start = console.Attr();
  ShowFarewell(console, "");

  ScreenModel m;
  // Later fills lie over earlier ones, so the order runs from the background to the innermost box.
  m.Fill(1, 1, 80, 25, ' ', start);
  // 220, 219 and 223 are the lower half, full and upper half blocks; the half blocks make the top
  // and bottom edges look thinner than a full row.
  m.Fill(14, 2, 66, 2, 220, 15);
  m.Fill(14, 3, 14, 17, 219, 15);
  m.Fill(66, 3, 66, 17, 219, 15);
  m.Fill(14, 18, 66, 18, 223, 15);
  m.Fill(15, 3, 65, 17, 177, 9);
  m.Fill(20, 5, 60, 15, 219, start);
  // Blanking all but the outermost cells of the filled block leaves a border one cell wide.
  m.Fill(21, 6, 59, 14, ' ', start);
  // A half block at either end and 37 blanks fill the 39 columns from 21 to 59.
  m.Put(21, 6, "\xDF" + std::string(37, ' ') + "\xDF", 15);
  m.Put(24, 7, "Thanks for using the NUV program!", 15);
  m.Put(24, 9, "73 from the authors...", 15);
  m.Put(21, 14, "\xDC" + std::string(37, ' ') + "\xDC", 15);
  // The author lines are left out of the comparison and checked by their form below.
  m.Ignore(39, 11, 59, 13);
  EXPECT_TRUE(m.Matches(machine.platform().video));

  // Three author lines from column 19 of the inner box, each a name, a comma and a call.
  for (int row = 11; row <= 13; ++row) {
    std::string line;
    for (int column = 39; column <= 59; ++column)
      line += static_cast<char>(machine.platform().video.At(column, row).ch);
    line.erase(line.find_last_not_of(' ') + 1);
    SCOPED_TRACE(line);
    EXPECT_NE(line.find(", "), std::string::npos);
    EXPECT_NE(line.find("N0CALL"), std::string::npos);
    // Stops at the last character, since the blanks after it need not have the attribute of the
    // text.
    for (int column = 39; column <= 39 + static_cast<int>(line.size()) - 1; ++column)
      EXPECT_EQ(machine.platform().video.At(column, row).attr, 15);
  }

  // The farewell gives back the full window and leaves the cursor at the start of row 24, below
  // both boxes.
  EXPECT_EQ(console.Window().left, 1);
  EXPECT_EQ(console.Window().bottom, 25);
  EXPECT_EQ(machine.platform().video.cursorColumn, 1);
  EXPECT_EQ(machine.platform().video.cursorRow, 24);
}

}  // namespace
}  // namespace nuv
