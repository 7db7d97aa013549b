/*
 * Checks the window that lists when the moon stands over both stations of a sked, by running it on
 * a headless machine and comparing what it drew. A test puts its keys in machine.keys, ending with
 * Esc so that the window returns, and the keyboard stores a picture of the video memory at each
 * wait for a key. Expected screens are painted into a ScreenModel or read back as text, then held
 * against those pictures. The first tests hand ShowCommonWindow a made-up table; the later ones go
 * through OpenCommonWindow, which computes the table from a sked line and two station entries. A
 * last group covers the monochrome palette and the switch to a second, precise table.
 */
#include "screen/common_window_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "screen/palette.h"
#include "screen/screen_model.h"
#include "sky/moon.h"
#include "support/picture_keyboard.h"

namespace nuv {
namespace {

using test::ScreenModel;

// A picture of the screen each time the calculator waits for a key, so that
// the open window can be looked at after the script has run.
using test::PictureKeyboard;

// Keys without a character carry 0 first and are told apart by their scan code alone, as PgUp,
// PgDn and Home are here.
constexpr KeyPress Esc{27, 1, false};
constexpr KeyPress PgUp{0, 73, false};
constexpr KeyPress PgDn{0, 81, false};
constexpr KeyPress Home{0, 71, false};
constexpr KeyPress LetterX{'x', 45, false};

const Palette& P = ColourPalette;
uint8_t On(uint8_t foreground) { return Attr(P.CommonBg, foreground); }

// The members are built in the order they are declared, and each needs the ones before it: the
// keyboard and the platform refer to the machine, the console to the platform. Moving a
// declaration would hand out references to objects not yet built.
class CommonWindowScreenTest : public ::testing::Test {
 protected:
  // Letters repeat after 26 cells and attributes after 256, so the same pair comes back only after
  // 3328 cells, more than the 2000 of an 80 by 25 screen. A cell restored from the wrong place
  // therefore shows up.
  CommonWindowScreenTest()
      : keyboard(machine),
        platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine},
        console(platform) {
    // A busy screen underneath, different in every cell, to see it come back whole.
    for (std::size_t i = 0; i < video().cells.size(); ++i)
      video().cells[i] = {static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i * 7 % 256)};
    // The window, attribute and cursor get values of their own so that the Esc test can tell a
    // restored state from a reset one.
    console.SetWindow(10, 5, 40, 12);
    console.SetAttr(0x1E);
    console.GotoXY(4, 3);
    // Taken last, because the copy also holds the cursor position that the Esc test compares.
    before = video();
  }
  VideoMemory& video() { return machine.platform().video; }

  HeadlessPlatform machine;
  PictureKeyboard keyboard;
  Platform platform;
  Console console;
  VideoMemory before;
};

// Row n of the table carries its number in the time, so every view shows which rows it holds.
CommonTable MadeTable() {
  CommonTable table;
  for (int n = 1; n <= CommonRowCount; ++n) {
    // Row n is stored at index n - 1, so the special cases set below by index 10 to 21 are table
    // rows 11 to 22.
    CommonRow& row = table.rows[static_cast<std::size_t>(n - 1)];
    row.time = PadLeft(std::to_string(n), '0', 4);
    row.azA = "164";
    row.elA = "34.5";
    row.azB = "87";
    row.elB = "12.0";
    row.pol = "-12";
    row.mnr = "0.8";
  }
  auto& rows = table.rows;
  rows[10].elA = "-2.1";  // row 11: A down, no path figures
  rows[10].pol = "";
  rows[10].mnr = "";
  rows[11].pol = "30";  // row 12: poor
  rows[11].mnr = "6.0";
  rows[12].pol = "-46";  // row 13: bad
  rows[12].mnr = "25.0";
  rows[20].takenA = "S";  // row 21, the sked's own row; B below the horizon
  rows[20].elB = "-0.4";
  rows[20].pol = "";
  rows[20].mnr = "";
  rows[21].takenB = "S";
  // The number at the end counts the events in use: A has two and an empty third slot, B has all
  // three.
  table.eventsA = {"W1AW", {{{"Moon rise", "06/15 0414"}, {"Moon set ", "06/15 1702"}, {}}}, 2};
  table.eventsB = {"PA0XYZ",
                   {{{"Moon set ", "06/15 0130"}, {"Moon rise", "06/15 1111"}, {"Moon set ", "06/15 2359"}}},
                   3};
  return table;
}

// Screen row of table row n in a view starting at first.
int ScreenRowOf(int n, int first) { return 4 + n - first; }

// Draws a double-lined frame in code page 437 characters. The title goes on last, over the top
// edge, and in the title colour whatever the colour of the frame.
void ExpectFrame(ScreenModel& model, int left, int top, int right, int bottom, std::string_view title,
                 uint8_t frame) {
  model.Fill(left, top, left, top, 201, frame);
  model.Fill(left + 1, top, right - 1, top, 205, frame);
  model.Fill(right, top, right, top, 187, frame);
  model.Fill(left, top + 1, left, bottom - 1, 186, frame);
  model.Fill(right, top + 1, right, bottom - 1, 186, frame);
  model.Fill(left, bottom, left, bottom, 200, frame);
  model.Fill(left + 1, bottom, right - 1, bottom, 205, frame);
  model.Fill(right, bottom, right, bottom, 188, frame);
  int width = right - left + 1;
  // Integer division leaves an odd spare cell on the right. In the main window, 55 wide from
  // column 2, the 15 characters of " Common Window " start at 2 + 40 / 2 = 22; in a box 22 wide
  // from column 58, the 13 of " Moon Events " start at 58 + 9 / 2 = 62.
  model.Put(left + (width - static_cast<int>(title.size())) / 2, top, title, On(P.CommonTitleFg));
}

// A command is bright when it would change the view and dim when it would not; leaving with Esc is
// possible in any view, so its line is always bright.
void ExpectCommands(ScreenModel& model, bool back, bool forward, bool reset) {
  auto line = [&](int row, std::string_view text, bool bright) {
    // Padding to 20 fills columns 59 to 78, the whole inside of the box, so leftovers behind a
    // short text would be noticed.
    model.Put(59, row, PadRight(text, ' ', 20), On(bright ? P.CommonTextFg : P.CommonDimFg));
  };
  line(11, "<PgUp> go back", back);
  line(12, "<PgDn> go forward", forward);
  line(13, "<Home> reset center", reset);
  line(14, "<Esc>  exit", true);
}

TEST_F(CommonWindowScreenTest, OpensOnTheStartingViewWithFrameTitlesEventsCommandsAndLegend) {
  machine.keys = {Esc};
  ShowCommonWindow(console, MadeTable());
  // Asserted rather than expected, since the next line reads the first picture.
  ASSERT_EQ(keyboard.pictures.size(), 1U);
  const VideoMemory& open = keyboard.pictures[0];

  ScreenModel model;
  // The model is painted from back to front: the background first, then frames, then texts that
  // lie on them. Changing the order would wipe out expected text.
  model.Blank(3, 2, 55, 24, P.CommonBg);
  ExpectFrame(model, 2, 1, 56, 25, " Common Window ", On(P.CommonFrameFg));
  model.Put(3, 2, "  AZ      EL     TIME     EL      AZ   Pol   Max NR", On(P.CommonFrameFg));
  // The divider is 55 characters long and spans columns 2 to 56. Its crossings fall on columns 17,
  // 26, 40 and 46; the first two are also where the taken marks of A and B stand in the rows
  // below.
  std::string divider = "\xC7" + std::string(14, '\xC4') + "\xC5" + std::string(8, '\xC4') + "\xC5" +
                        std::string(13, '\xC4') + "\xC5" + std::string(5, '\xC4') + "\xC5" +
                        std::string(9, '\xC4') + "\xB6";
  model.Put(2, 3, divider, On(P.CommonFrameFg));
  // Each call is centred over its station's part of the divider: " W1AW " takes 6 of the 14 cells
  // from column 3 and starts at 7, " PA0XYZ " takes 8 of the 13 cells from column 27 and starts at
  // 29.
  model.Put(7, 3, " W1AW ", On(P.CommonEventFg));
  model.Put(29, 3, " PA0XYZ ", On(P.CommonEventFg));

  // Moon events: A's two events, B's three of which the third would fall on the frame.
  model.Fill(59, 2, 78, 8, ' ', On(P.CommonTextFg));
  ExpectFrame(model, 58, 1, 79, 9, " Moon Events ", On(P.CommonFrameFg));
  // The calls are placed by half the free width counted from the frame column: 58 + (20 - 4) / 2 =
  // 66 for W1AW and 58 + (20 - 6) / 2 = 65 for PA0XYZ.
  model.Put(66, 2, "W1AW", On(P.CommonEventFg));
  model.Put(59, 3, "Moon rise 06/15 0414", On(P.CommonTextFg));
  model.Put(59, 4, "Moon set  06/15 1702", On(P.CommonTextFg));
  model.Put(65, 6, "PA0XYZ", On(P.CommonEventFg));
  model.Put(59, 7, "Moon set  06/15 0130", On(P.CommonTextFg));
  model.Put(59, 8, "Moon rise 06/15 1111", On(P.CommonTextFg));

  ExpectFrame(model, 58, 10, 79, 15, " Commands ", On(P.CommonBoxFrameFg));
  // The window opens on the centred view, where paging works both ways and there is nothing to
  // reset.
  ExpectCommands(model, true, true, false);

  model.Fill(59, 17, 78, 24, ' ', On(P.CommonTextFg));
  ExpectFrame(model, 58, 16, 79, 25, " Legend ", On(P.CommonBoxFrameFg));
  model.Put(59, 17, "S", P.CommonTakenAttr);
  model.Put(61, 17, "time already taken", On(P.CommonTextFg));
  model.Put(59, 18, "\xDB", On(P.CommonVisibleFg));
  model.Put(61, 18, "moon visible", On(P.CommonTextFg));
  model.Put(59, 19, "\xDB", On(P.CommonTextFg));
  model.Put(61, 19, "moon NOT visible", On(P.CommonTextFg));
  model.Put(61, 21, "Polarity Colors:", On(P.CommonTextFg));
  model.Put(59, 22, "Green", On(P.GoodFg));
  model.Put(68, 22, "good time", On(P.CommonTextFg));
  model.Put(59, 23, "Yellow", On(P.PoorFg));
  model.Put(68, 23, "poor time", On(P.CommonTextFg));
  model.Put(59, 24, "Red", On(P.BadFg));
  model.Put(68, 24, "bad time", On(P.CommonTextFg));

  // Rows 11 to 31 on screen rows 4 to 24; the table cells are checked in the next test.
  model.Ignore(3, 4, 55, 24);
  EXPECT_TRUE(model.Matches(open, 2, 1, 79, 25));
  for (int n = 11; n <= 31; ++n) {
    std::string shown;
    for (int column = 20; column <= 23; ++column) shown += static_cast<char>(open.At(column, ScreenRowOf(n, 11)).ch);
    EXPECT_EQ(shown, PadLeft(std::to_string(n), '0', 4));
  }
  // Columns 1, 57 and 80 are not the calculator's.
  for (int row = 1; row <= 25; ++row)
    for (int column : {1, 57, 80}) EXPECT_EQ(open.At(column, row), before.At(column, row));
}

TEST_F(CommonWindowScreenTest, RowsAreColouredByMoonVisibilityTakenMarksSkedTimeAndPolarity) {
  machine.keys = {Esc};
  ShowCommonWindow(console, MadeTable());
  const VideoMemory& open = keyboard.pictures.at(0);

  // The fields follow the screen from left to right. Azimuth and elevation of a station share one
  // attribute, while its taken mark and its moon block have their own, because each changes for a
  // different reason.
  struct Expected {
    int tableRow;
    std::string_view azA, elA, takenA;
    uint8_t aFigures, aTaken, aBlock;
    uint8_t timeAttr;
    uint8_t bBlock;
    std::string_view takenB;
    uint8_t bTaken;
    std::string_view elB, azB;
    uint8_t bFigures;
    std::string_view pol, mnr;
    uint8_t pathAttr;
  };
  const uint8_t text = On(P.CommonTextFg), dim = On(P.CommonDimFg), visible = On(P.CommonVisibleFg);
  // The texts are given at full column width: polarity is three characters and a degree sign, so
  // "30" becomes " 30\xF8", and noise "0.8" becomes " 0.8 dB". Where the table has no path
  // figures, 4 and 7 blanks are expected, without the units.
  const Expected rows[] = {
      // both up, good
      {15, "  164", " 34.5", " ", text, text, visible, text, visible, " ", text, " 12.0", "   87", text, "-12\xF8",
       " 0.8 dB", On(P.GoodFg)},
      // A down: dim figures, grey block, no path figures
      {11, "  164", " -2.1", " ", dim, text, text, text, visible, " ", text, " 12.0", "   87", text, "    ",
       "       ", On(P.GoodFg)},
      {12, "  164", " 34.5", " ", text, text, visible, text, visible, " ", text, " 12.0", "   87", text, " 30\xF8",
       " 6.0 dB", On(P.PoorFg)},
      {13, "  164", " 34.5", " ", text, text, visible, text, visible, " ", text, " 12.0", "   87", text, "-46\xF8",
       "25.0 dB", On(P.BadFg)},
      // the sked's row: time highlighted, A's time taken, B just below the horizon
      {21, "  164", " 34.5", "S", text, P.CommonTakenAttr, visible, On(P.CommonMarkFg), text, " ", text, " -0.4",
       "   87", dim, "    ", "       ", On(P.GoodFg)},
      {22, "  164", " 34.5", " ", text, text, visible, text, visible, "S", P.CommonTakenAttr, " 12.0", "   87", text,
       "-12\xF8", " 0.8 dB", On(P.GoodFg)},
  };
  for (const Expected& e : rows) {
    // For the sked's row 21 in the view starting at 11 this gives 4 + 21 - 11 = 14, the middle of
    // screen rows 4 to 24.
    const int y = ScreenRowOf(e.tableRow, CommonStartView);
    const std::string time = PadLeft(std::to_string(e.tableRow), '0', 4);
    ScreenModel model;
    model.Put(3, y, e.azA, e.aFigures);
    model.Put(11, y, e.elA, e.aFigures);
    model.Put(17, y, e.takenA, e.aTaken);
    model.Put(18, y, "\xDB", e.aBlock);
    model.Put(20, y, time, e.timeAttr);
    model.Put(25, y, "\xDB", e.bBlock);
    model.Put(26, y, e.takenB, e.bTaken);
    model.Put(27, y, e.elB, e.bFigures);
    model.Put(34, y, e.azB, e.bFigures);
    model.Put(41, y, e.pol, e.pathAttr);
    model.Put(47, y, e.mnr, e.pathAttr);
    // These are the gaps between the fields. Together with the texts above they give each column
    // from 3 to 55 an expectation, so a figure drawn too wide is caught.
    for (int column : {8, 9, 10, 16, 19, 24, 32, 33, 39, 40, 45, 46, 54, 55}) model.Blank(column, y, column, y, P.CommonBg);
    EXPECT_TRUE(model.Matches(open, 3, y, 55, y)) << "table row " << e.tableRow;
  }
}

// Joins the time column of the 21 rows with single spaces and none at the end, the same form
// TimesOfRows builds, so that a view can be compared as one string.
std::string TimesShown(const VideoMemory& video) {
  std::string times;
  for (int row = 4; row <= 24; ++row) {
    for (int column = 20; column <= 23; ++column) times += static_cast<char>(video.At(column, row).ch);
    times += row < 24 ? " " : "";
  }
  return times;
}

// The times a view starting at the given row must show; 11 gives "0011 0012" and so on up to
// "0031".
std::string TimesOfRows(int first) {
  std::string times;
  for (int n = first; n < first + 21; ++n) times += PadLeft(std::to_string(n), '0', 4) + (n < first + 20 ? " " : "");
  return times;
}

TEST_F(CommonWindowScreenTest, PagesBetweenTheEarlyStartingAndLateViews) {
  // A picture is taken before its key is handled, so picture 0 shows the window as opened and
  // picture i the effect of key i - 1. Seven keys give seven pictures, the last one taken while
  // waiting for Esc.
  machine.keys = {PgDn, PgUp, LetterX, Home, Home, PgUp, Esc};
  ShowCommonWindow(console, MadeTable());
  ASSERT_EQ(keyboard.pictures.size(), 7U);
  struct View {
    int first;
    bool back, forward, reset;
  };
  const View views[] = {
      {11, true, true, false},  // opened
      {21, true, false, true},  // PgDn
      {1, false, true, true},   // PgUp goes straight to rows 1-21
      {1, false, true, true},   // other keys change nothing
      {11, true, true, false},  // Home
      {11, true, true, false},  // Home again
      {1, false, true, true},   // PgUp
  };
  for (std::size_t i = 0; i < std::size(views); ++i) {
    const VideoMemory& shown = keyboard.pictures[i];
    EXPECT_EQ(TimesShown(shown), TimesOfRows(views[i].first)) << "picture " << i;
    ScreenModel model;
    ExpectCommands(model, views[i].back, views[i].forward, views[i].reset);
    EXPECT_TRUE(model.Matches(shown, 59, 11, 78, 14)) << "picture " << i;
    // Only the row under the sked time is highlighted, wherever it stands.
    for (int row = 4; row <= 24; ++row) {
      // The sked's row is in all three views: on screen row 14 when the view starts at 11, on row
      // 4 when it starts at 21 and on row 24 when it starts at 1.
      const bool sked = row == ScreenRowOf(CommonSkedRow, views[i].first);
      EXPECT_EQ(shown.At(20, row).attr, On(sked ? P.CommonMarkFg : P.CommonTextFg)) << "picture " << i;
    }
  }
  // The ignored letter must leave the whole screen alone, not just the times and commands compared
  // in the loop.
  EXPECT_EQ(keyboard.pictures[3].cells, keyboard.pictures[2].cells);
}

TEST_F(CommonWindowScreenTest, EscPutsBackTheScreenTheActiveWindowAndTheCursor) {
  // Paging first makes the window redraw itself, so the screen put back must be the one from
  // before opening and not one saved along the way.
  machine.keys = {PgDn, Esc};
  const WindowState state = console.SaveWindowState();
  ShowCommonWindow(console, MadeTable());
  // Without this the test would also pass if the window never drew anything.
  EXPECT_NE(keyboard.pictures.at(0).cells, before.cells);
  EXPECT_TRUE(ScreenModel(before).Matches(video()));
  EXPECT_EQ(video().cursorColumn, before.cursorColumn);
  EXPECT_EQ(video().cursorRow, before.cursorRow);
  const WindowState after = console.SaveWindowState();
  EXPECT_EQ(after.window.left, state.window.left);
  EXPECT_EQ(after.window.top, state.window.top);
  EXPECT_EQ(after.window.right, state.window.right);
  EXPECT_EQ(after.window.bottom, state.window.bottom);
  EXPECT_EQ(after.cursorX, state.cursorX);
  EXPECT_EQ(after.cursorY, state.cursorY);
  EXPECT_EQ(after.attr, state.attr);
  EXPECT_TRUE(machine.keys.empty());
}

// Starts from BlankLine so that the fields not given here are filled as in an empty line. Empty
// month, day and time make a line without a date.
SkedLine Line(std::string_view callA, std::string_view callB, std::string_view month, std::string_view day,
              std::string_view time) {
  SkedLine line = BlankLine();
  line.callA = callA;
  line.callB = callB;
  line.month = month;
  line.day = day;
  line.time = time;
  return line;
}

DirEntry Entry(std::string_view call, std::string_view lat, std::string_view lon) {
  DirEntry entry;
  entry.line = 1;
  entry.call = call;
  entry.latText = lat;
  entry.lonText = lon;
  entry.locator = "FN42MM";
  return entry;
}

// Sked lines hold no year, so today is fixed in 2000 to make the computed positions repeatable.
// The sked time 1215 lies between two half hours on purpose, to show which row it is given and
// which rows it marks as taken.
class OpenCommonWindowTest : public CommonWindowScreenTest {
 protected:
  OpenCommonWindowTest() { machine.today = {2000, 1, 1}; }
  DirEntry a = Entry("W1AW", "42.52 N", "70.96 W");
  DirEntry b = Entry("PA0XYZ", "52.00 N", "5.00 E");
  SkedLine sked = Line("W1AW", "PA0XYZ", "01", "01", "1215");
};

// From the sked line to the screen: the year from today's date, the time on the
// half hour, the taken marks from both windows' lines.
TEST_F(OpenCommonWindowTest, ComputesTheTableAroundTheSkedWithTheTakenMarksOfBothWindows) {
  // The sked itself is among the lines of the upper window, and its own time is marked as well. A
  // time between two half hours marks both: 1215 marks 1200 and 1230. For 0650 only 0700 can be
  // seen, as 0630 would be row 10, just above the view.
  std::vector<SkedLine> upper = {Line("W1AW", "K2XX", "01", "01", "0650"), sked,
                                 Line("W1AW", "", "", "", "")};  // the entry line, no date
  std::vector<SkedLine> lower = {Line("PA0XYZ", "G3ZZZ", "01", "01", "1510")};
  machine.keys = {Esc};
  OpenCommonWindow(console, sked, a, b, upper, lower, machine);
  const VideoMemory& open = keyboard.pictures.at(0);

  // Rows 11-31 run 0700 to 1700, the sked's half hour 1200 in the middle.
  PointingTexts pointA = MoonPointing(42.52, 70.96, 2000, 1, 1, 12, 0, 0);
  std::string shown;
  for (int column = 3; column <= 23; ++column) shown += static_cast<char>(open.At(column, 14).ch);
  EXPECT_EQ(shown, PadLeft(pointA.azimuth, ' ', 5) + "   " + PadLeft(pointA.elevation, ' ', 5) + " S\xDB 1200");
  std::string taken;
  for (int row = 4; row <= 24; ++row) taken += static_cast<char>(open.At(17, row).ch);
  // Position k in the string is 0700 plus k half hours: 10 and 11 are 1200 and 1230, and in B's
  // string 16 and 17 are 1500 and 1530.
  EXPECT_EQ(taken, "S         SS         ");  // 0700 (0650), 1200 and 1230 (1215)
  taken.clear();
  for (int row = 4; row <= 24; ++row) taken += static_cast<char>(open.At(26, row).ch);
  EXPECT_EQ(taken, "                SS   ");  // 1500 and 1530 (1510)
  // The name on the divider has a space on each side and starts at column 7, so its first letter
  // is at 8.
  EXPECT_EQ(open.At(8, 3).ch, 'W');  // call A on the divider
}

TEST_F(OpenCommonWindowTest, StaysClosedWithoutDateAndTimeOrWithoutBothStationsFound) {
  DirEntry missing = Entry("PA0XYZ", "", "");
  // Entry gives each station a locator, so emptying the coordinates alone would still leave one;
  // with both empty the station has no position.
  missing.locator = "";
  const struct {
    SkedLine line;
    const DirEntry* entryB;
  } cases[] = {
      {Line("W1AW", "PA0XYZ", "", "01", "1215"), &b},
      {Line("W1AW", "PA0XYZ", "01", "", "1215"), &b},
      {Line("W1AW", "PA0XYZ", "01", "01", ""), &b},
      {sked, &missing},
  };
  for (const auto& c : cases) {
    machine.keys = {Esc};
    OpenCommonWindow(console, c.line, a, *c.entryB, {}, {}, machine);
    // The Esc is still waiting and no picture was taken, so the window returned without asking for
    // a key.
    EXPECT_EQ(machine.keys.size(), 1U);
    EXPECT_TRUE(keyboard.pictures.empty());
    EXPECT_TRUE(ScreenModel(before).Matches(video()));
  }
}

TEST_F(OpenCommonWindowTest, ShortOfMemoryForTheTableEndsTheRunWithStop501) {
  // Limits the largest free memory block the machine reports, which is too little for the table
  // here.
  machine.largestBlock = 1557;
  machine.keys = {Esc};
  try {
    OpenCommonWindow(console, sked, a, b, {}, {}, machine);
    // FAIL leaves the test at once, so the screen check at the end runs only after a stop was
    // caught.
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  EXPECT_TRUE(ScreenModel(before).Matches(video()));
}

}  // namespace
}  // namespace nuv

namespace nuv {
namespace {

// The monochrome set would give good, poor and moon-down figures the black of
// the background; every character drawn must stay readable.
TEST_F(CommonWindowScreenTest, MonochromeLeavesNoFigureBlackOnBlack) {
  // Has to come before the window opens, as the colours are used while drawing.
  console.SetPalette(true);
  machine.keys = {Esc};
  ShowCommonWindow(console, MadeTable());
  ASSERT_EQ(keyboard.pictures.size(), 1U);
  const VideoMemory& open = keyboard.pictures[0];
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 2; column <= 79; ++column) {
      const Cell& cell = open.At(column, row);
      // A space shows no foreground, so equal colours do no harm there.
      if (cell.ch == ' ') continue;
      // The low four bits are the foreground and the next three the background; the top bit is
      // masked off because it can mean blinking. So 0x00 fails as black on black, while 0x0F and
      // 0x70 pass.
      EXPECT_NE(cell.attr & 0x0F, (cell.attr >> 4) & 0x07) << "column " << column << " row " << row;
    }
}

// ---- the precise figures on Alt+F1 ----

std::string TextAt(const VideoMemory& video, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(video.At(column + i, row).ch);
  return text;
}

// Ctrl+F2 (the EME box's key), F12 in its place, or Alt+F1 again switch.
TEST_F(CommonWindowScreenTest, TheBoxKeySwitchesToThePreciseTableAndBackKeepingTheView) {
  constexpr KeyPress AltF1{0, 104, false};
  constexpr KeyPress CtrlF2{0, 95, true};
  constexpr KeyPress F12{0, 134, false};
  const CommonTable specified = MadeTable();
  // The two tables differ only in A's azimuth and in the time of the first moon rise, which is how
  // a picture shows which of them is on screen.
  CommonTable precise = MadeTable();
  for (CommonRow& row : precise.rows) row.azA = "165";
  precise.eventsA.events[0].time = "06/15 0416";
  int made = 0;
  // The switch comes while the late view is open, to show that the precise table keeps it; Home
  // then moves the precise table, and F12 must find the specified one at that new view too.
  machine.keys = {PgDn, CtrlF2, Home, F12, AltF1, Esc};
  // The window gets a pointer to the table, which stays owned by the test and must live until
  // ShowCommonWindow returns.
  ShowCommonWindow(console, specified, [&]() -> PreciseWindow {
    ++made;
    return {&precise, "QEMP: no position in DIR.NUV"};
  });
  ASSERT_EQ(keyboard.pictures.size(), 6U);
  EXPECT_EQ(made, 1) << "made once, on the first switch";

  // Per picture: the title, the table shown by its first row's azimuth, the first row shown.
  struct Shown {
    std::string_view title;
    const char* azimuth;
    int firstRow;
  } shown[] = {{CommonTitle, "164", CommonStartView},        {CommonTitle, "164", CommonLateView},
               {PreciseCommonTitle, "165", CommonLateView},  {PreciseCommonTitle, "165", CommonStartView},
               {CommonTitle, "164", CommonStartView},        {PreciseCommonTitle, "165", CommonStartView}};
  for (std::size_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    const VideoMemory& picture = keyboard.pictures[k];
    const int titleColumn = 2 + (55 - static_cast<int>(shown[k].title.size())) / 2;
    EXPECT_EQ(TextAt(picture, titleColumn, 1, static_cast<int>(shown[k].title.size())), shown[k].title);
    // The azimuth is set to the right in columns 3 to 7, so its three digits start at 5.
    EXPECT_EQ(TextAt(picture, 5, 4, 3), shown[k].azimuth);
    EXPECT_EQ(TextAt(picture, 20, 4, 4), PadLeft(std::to_string(shown[k].firstRow), '0', 4));
    const bool isPrecise = shown[k].title == PreciseCommonTitle;
    EXPECT_EQ(TextAt(picture, 59, 3, 20), isPrecise ? "Moon rise 06/15 0416" : "Moon rise 06/15 0414");
    // The precise table's note on the bottom edge, gone with it.
    EXPECT_EQ(TextAt(picture, 4, 25, 30), isPrecise ? " QEMP: no position in DIR.NUV " : std::string(30, '\xCD'));
  }
  ScreenModel restored(before);
  EXPECT_TRUE(restored.Matches(video()));
}

TEST_F(CommonWindowScreenTest, AltF1StaysWithTheSpecifiedFiguresWhenNoPreciseTableCanBeMade) {
  constexpr KeyPress AltF1{0, 104, false};
  int made = 0;
  machine.keys = {AltF1, AltF1, Esc};
  ShowCommonWindow(console, MadeTable(), [&]() -> PreciseWindow {
    ++made;
    return {};
  });
  ASSERT_EQ(keyboard.pictures.size(), 3U);
  // The key was pressed twice, yet the maker ran once: the empty answer is remembered like a table
  // would be.
  EXPECT_EQ(made, 1);
  for (const VideoMemory& picture : keyboard.pictures) EXPECT_EQ(TextAt(picture, 22, 1, 15), CommonTitle);

  // Without a maker (the calculator's own entry) Alt+F1 is one more ignored key.
  keyboard.pictures.clear();
  // With the earlier pictures cleared, the count below covers this run alone.
  machine.keys = {AltF1, Esc};
  ShowCommonWindow(console, MadeTable());
  ASSERT_EQ(keyboard.pictures.size(), 2U);
  EXPECT_EQ(keyboard.pictures[0].cells, keyboard.pictures[1].cells);
}

}  // namespace
}  // namespace nuv
