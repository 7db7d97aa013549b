/*
 * Checks a Console by the cells, cursor, tones and key codes it leaves on a headless machine. The
 * fixture gives each test a fresh machine with a console on it; a test sets a window, drives the
 * console and reads the result back through Row and video(). Drawing and cursor calls count from
 * the active window's corner, while the reads use 1-based screen coordinates: in a window starting
 * at (11, 5), local (1, 1) is screen (11, 5). Keys travel the other way, from the machine's queue
 * to ReadKeyCode.
 */
#include "screen/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "support/screen_text.h"

namespace nuv {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // The characters of a screen row from column to column, inclusive.
  std::string Row(int row, int from = 1, int to = ScreenColumns) {
    // Both ends count, hence the + 1: columns 11 to 17 give seven characters.
    return test::ScreenText(video(), from, row, to - from + 1);
  }
  const VideoMemory& video() { return machine.platform().video; }
  // Every cell gets its own character so that moved and lost cells show.
  void FillScreenWithPattern() {
    // Neighbouring cells differ in character, and the attribute is the row number, so a shift by
    // one column or one row is noticed. Row 5, column 41 gets 'A' + 46 % 26, which is 'U'.
    for (int row = 1; row <= ScreenRows; ++row)
      for (int column = 1; column <= ScreenColumns; ++column)
        machine.platform().video.At(column, row) = {static_cast<uint8_t>('A' + (row + column) % 26),
                                                    static_cast<uint8_t>(row)};
  }

  // Must stay declared before console, whose initializer already uses this machine; members are
  // built in declaration order.
  HeadlessPlatform machine;
  Console console{machine.platform()};
};

TEST_F(ConsoleTest, MarkupSwitchesAttributesAndClearsTheRowInTheNormalOne) {
  FillScreenWithPattern();
  console.SetWindow(11, 5, 40, 6);
  console.WriteMarkup("~F1~=Help", 0x1E, 0x1F);
  EXPECT_EQ(Row(5, 11, 17), "F1=Help");
  // Each mark toggles between the two attributes and takes no cell itself, so the nine characters
  // of the markup fill the seven columns 11 to 17.
  for (int column = 11; column <= 12; ++column) EXPECT_EQ(video().At(column, 5).attr, 0x1F) << column;
  for (int column = 13; column <= 17; ++column) EXPECT_EQ(video().At(column, 5).attr, 0x1E) << column;
  for (int column = 18; column <= 40; ++column) EXPECT_EQ(video().At(column, 5), (Cell{' ', 0x1E})) << column;
  EXPECT_EQ(video().At(41, 5).ch, 'A' + (41 + 5) % 26);  // right of the window: untouched
  EXPECT_EQ(console.Attr(), 0x1E);

  console.GotoXY(1, 2);
  console.WriteMarkup("Plain", 0x1E, 0x1F);
  for (int column = 11; column <= 40; ++column) EXPECT_EQ(video().At(column, 6).attr, 0x1E) << column;

  // An odd mark leaves the tail highlighted up to the end of the text only.
  console.GotoXY(1, 1);
  console.WriteMarkup("A~BC", 0x1E, 0x1F);
  // The blank in column 14 also proves that the longer "F1=Help" from the first write was erased.
  EXPECT_EQ(Row(5, 11, 14), "ABC ");
  EXPECT_EQ(video().At(11, 5).attr, 0x1E);
  EXPECT_EQ(video().At(13, 5).attr, 0x1F);
  EXPECT_EQ(video().At(14, 5).attr, 0x1E);
}

TEST_F(ConsoleTest, PutTextAndFillCellsClipToTheActiveWindow) {
  struct Case {
    int x, y;
    const char* text;
    const char* row;  // columns 20..31 of screen row 3 afterwards
  } cases[] = {
      {1, 1, "ABC", "ABC........."},
      {0, 1, "ABC", "............"},          // x = 0 writes nothing
      {1, 0, "ABC", "............"},          // neither does y = 0
      {8, 1, "0123456789", ".......012.."},   // x = width - 2: three characters
      {10, 1, "0123456789", ".........0.."},  // x = width: one
      {11, 1, "ABC", "............"},         // right of the window
      {1, 3, "ABC", "............"},          // below it
      {1, 1, "", "............"},
  };
  for (const Case& c : cases) {
    console.SetWindow(20, 3, 29, 4);  // 10 wide, 2 high
    console.FillCells(1, 1, 10, '.', 0x07);
    // The window is widened for a moment to put dots in columns 30 and 31, just outside the narrow
    // one. A write that ran over the right edge would replace them.
    console.SetWindow(1, 1, ScreenColumns, ScreenRows);
    console.FillCells(30, 3, 2, '.', 0x07);
    console.SetWindow(20, 3, 29, 4);
    console.GotoXY(4, 2);
    // With x = 8 the text starts in screen column 27 and only columns 27 to 29 are left, so "012"
    // is drawn and the other seven characters are dropped.
    console.PutText(c.x, c.y, c.text, 0x4F);
    EXPECT_EQ(Row(3, 20, 31), c.row) << c.x << "," << c.y << " " << c.text;
    EXPECT_EQ(console.CursorX(), 4);  // no cursor move
    EXPECT_EQ(console.CursorY(), 2);
  }
  // Local column 9 is screen column 28, so two of the five cells fit and column 30 stays blank.
  console.FillCells(9, 2, 5, '#', 0x70);
  EXPECT_EQ(Row(4, 28, 30), "## ");
  // A count of zero writes nothing, not even the starting cell.
  console.FillCells(1, 2, 0, '#', 0x70);
  EXPECT_EQ(video().At(20, 4).ch, ' ');
}

TEST_F(ConsoleTest, SavedAreaComesBackInPlaceMovedOrCut) {
  FillScreenWithPattern();
  // A copy, not a reference: the screen is overwritten below and this stays the picture to compare
  // with.
  const VideoMemory before = video();
  AreaBuffer buffer;
  console.SaveArea(buffer, 5, 3, 9, 6);
  // Two header bytes, then a character and an attribute for each cell, row by row: 2 + 5 * 4 * 2 =
  // 42 here, and 2 + 80 * 25 * 2 = 4002 for the whole screen.
  ASSERT_EQ(buffer.size(), Console::AreaBufferSize(5, 3, 9, 6));
  EXPECT_EQ(buffer[0], 10);  // bytes per row
  EXPECT_EQ(buffer[1], 4);   // rows
  EXPECT_EQ(buffer[2], video().At(5, 3).ch);
  EXPECT_EQ(buffer[3], video().At(5, 3).attr);
  EXPECT_EQ(Console::AreaBufferSize(1, 1, 80, 25), 4002u);

  console.FillActiveWindow(' ', 0x07);
  console.RestoreArea(buffer, 5, 3);
  for (int row = 3; row <= 6; ++row)
    for (int column = 5; column <= 9; ++column) EXPECT_EQ(video().At(column, row), before.At(column, row));
  EXPECT_EQ(video().At(10, 3), (Cell{' ', 0x07}));

  // The target need not be where the area came from; the buffer holds the size but no position.
  // The 5 by 4 block now covers columns 60 to 64 and rows 20 to 23, and the cells just beyond must
  // stay blank.
  console.RestoreArea(buffer, 60, 20);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(video().At(60 + column, 20 + row), before.At(5 + column, 3 + row));
  EXPECT_EQ(video().At(65, 20), (Cell{' ', 0x07}));
  EXPECT_EQ(video().At(60, 24), (Cell{' ', 0x07}));

  // Cells past the screen's edge are saved as blanks and never restored; a
  // cut buffer restores what it holds. Rows wholly on the screen go in one copy.
  FillScreenWithPattern();
  buffer.clear();
  // The buffer has its full size even though columns 81 and 82 and row 26 do not exist: 2 + 5 * 3
  // * 2 = 32 bytes. That keeps the offset of each cell independent of the clipping.
  console.SaveArea(buffer, 78, 24, 82, 26);
  ASSERT_EQ(buffer.size(), Console::AreaBufferSize(78, 24, 82, 26));
  auto saved = [&](int column, int row) {
    // Skips the header and counts cells row by row, five to a row: (81, 24) is cell 3 at byte 8,
    // and (78, 26) is cell 10 at byte 22.
    const std::size_t at = 2 + 2 * static_cast<std::size_t>((row - 24) * 5 + (column - 78));
    return Cell{buffer[at], buffer[at + 1]};
  };
  EXPECT_EQ(saved(80, 25), before.At(80, 25));
  EXPECT_EQ(saved(81, 24), (Cell{' ', 0x07}));
  EXPECT_EQ(saved(78, 26), (Cell{' ', 0x07}));

  console.FillActiveWindow(' ', 0x07);
  console.RestoreArea(buffer, 77, 24);  // one column to the left: 77-80 on the screen, 81 past it
  EXPECT_EQ(video().At(79, 24), before.At(80, 24));
  EXPECT_EQ(video().At(80, 24), (Cell{' ', 0x07}));  // was past the edge when saved
  EXPECT_EQ(video().At(77, 25), before.At(78, 25));

  FillScreenWithPattern();
  AreaBuffer all;
  console.SaveArea(all, 1, 1, 80, 25);
  // 2 + 160 + 7 = 169 bytes, while the header still announces 25 rows. The last byte is the
  // character of cell (4, 2) without its attribute, and such a half cell must not be drawn.
  AreaBuffer cut(all.begin(), all.begin() + 2 + 2 * 80 + 7);  // the first row, three cells and a half
  console.FillActiveWindow('x', 0x70);
  console.RestoreArea(cut, 1, 1);
  EXPECT_EQ(video().At(80, 1), before.At(80, 1));
  EXPECT_EQ(video().At(3, 2), before.At(3, 2));
  EXPECT_EQ(video().At(4, 2), (Cell{'x', 0x70}));
}

TEST_F(ConsoleTest, AreaInTheWrongOrderSavesNothingAndSaysSo) {
  console.SetWindow(1, 1, 40, 10);
  console.GotoXY(3, 2);
  AreaBuffer buffer;
  // Left is greater than right here, and top is greater than bottom in the second call. Either one
  // leaves just the two header bytes, and the message goes to the cursor position in the active
  // window.
  console.SaveArea(buffer, 9, 3, 5, 6);
  EXPECT_EQ(buffer.size(), 2u);
  EXPECT_EQ(Row(2, 3, 27), "Parameters in wrong order");
  EXPECT_EQ(console.CursorX(), 1);  // followed by a line break
  EXPECT_EQ(console.CursorY(), 3);
  console.SaveArea(buffer, 5, 6, 9, 3);
  EXPECT_EQ(buffer.size(), 2u);
  const VideoMemory before = video();
  // A buffer with a header and no cells must be harmless to restore.
  console.RestoreArea(buffer, 1, 1);
  EXPECT_EQ(video().cells, before.cells);
}

// A zero character gives 1000 plus the scan code, whatever the Ctrl flag says; otherwise Ctrl
// gives 3000 plus the character, and a plain key gives the character itself. So {0, 132, true} is
// 1132, while {13, 50, true} is 3013 and cannot be mistaken for Enter.
TEST_F(ConsoleTest, KeyCodesFollowTheExtendedThenCtrlRule) {
  struct Case {
    KeyPress key;
    KeyCode code;
  } cases[] = {
      {{'a', 30, false}, 97},
      {{4, 32, true}, 3004},         // Ctrl+D
      {{13, 50, true}, 3013},        // Ctrl+M, not Enter
      {{13, 28, false}, 13},         // Enter
      {{0, 132, true}, 1132},        // Ctrl+PgUp: extended first
      {{0, 59, false}, 1059},        // F1
      {{0, 15, false}, 1015},        // Shift+Tab
      {{0xE1, 0, false}, 0xE1},      // a graphic character
  };
  // All keys are queued before the first read, so each call has to take exactly one, in order. The
  // extra read at the end finds the queue empty and throws.
  for (const Case& c : cases) machine.keys.push_back(c.key);
  for (const Case& c : cases) EXPECT_EQ(console.ReadKeyCode(), c.code) << int(c.key.ascii) << "/" << int(c.key.scan);
  EXPECT_THROW(console.ReadKeyCode(), ScriptEnded);
}

TEST_F(ConsoleTest, WritesWrapAtTheRightEdgeAndScrollPastTheBottom) {
  FillScreenWithPattern();
  console.SetAttr(0x1F);
  console.SetWindow(10, 5, 12, 6);  // 3 wide, 2 high
  console.Write("ABCDE");
  EXPECT_EQ(Row(5, 10, 12), "ABC");
  EXPECT_EQ(Row(6, 10, 11), "DE");
  // F fills the last cell, which moves "DEF" up and clears the bottom row in the current
  // attribute; G then lands in its first column and the cursor stops at (2, 2).
  console.Write("FG");  // the bottom-right cell written: the window scrolls
  EXPECT_EQ(Row(5, 10, 12), "DEF");
  EXPECT_EQ(Row(6, 10, 12), "G  ");
  EXPECT_EQ(video().At(12, 6), (Cell{' ', 0x1F}));
  EXPECT_EQ(console.CursorX(), 2);
  EXPECT_EQ(console.CursorY(), 2);
  // The line feed on the bottom row scrolls once more, so "G" moves up before H is written.
  console.Write("\r\nH");
  EXPECT_EQ(Row(5, 10, 12), "G  ");
  EXPECT_EQ(Row(6, 10, 12), "H  ");
  // Around the window nothing moved.
  EXPECT_EQ(video().At(9, 5).ch, 'A' + (9 + 5) % 26);
  EXPECT_EQ(video().At(13, 6).ch, 'A' + (13 + 6) % 26);
  EXPECT_EQ(video().At(10, 4).ch, 'A' + (10 + 4) % 26);
  EXPECT_EQ(video().At(10, 7).ch, 'A' + (10 + 7) % 26);

  // The bell sounds a tone but is not drawn: the cursor stays where H left it.
  console.Write("\a");
  ASSERT_EQ(machine.tones.size(), 1u);
  EXPECT_GT(machine.tones[0].hertz, 0);
  EXPECT_EQ(console.CursorX(), 2);
}

TEST_F(ConsoleTest, InsertLinePushesTheRowsBelowTheCursorDown) {
  console.SetWindow(5, 2, 8, 5);
  for (int y = 1; y <= 4; ++y) console.PutText(1, y, std::string(4, static_cast<char>('0' + y)), 0x07);
  console.SetAttr(0x30);
  // Local row 2 is screen row 3. The rows were drawn in 0x07, so 0x30 in the new blank row can
  // only come from the current attribute.
  console.GotoXY(3, 2);
  console.InsertLine();
  EXPECT_EQ(Row(2, 5, 8), "1111");
  EXPECT_EQ(Row(3, 5, 8), "    ");
  EXPECT_EQ(video().At(5, 3).attr, 0x30);
  EXPECT_EQ(Row(4, 5, 8), "2222");
  EXPECT_EQ(Row(5, 5, 8), "3333");  // the bottom line is lost
  EXPECT_EQ(Row(6, 5, 8), "    ");  // below the window nothing changed
  EXPECT_EQ(console.CursorX(), 3);
  EXPECT_EQ(console.CursorY(), 2);
}

TEST_F(ConsoleTest, SetBackgroundKeepsForegroundAndBlink) {
  console.SetAttr(0x8E);
  // Only bits 4 to 6 change: 0x8E keeps its blink bit 0x80 and foreground 0x0E and gains 3 * 16,
  // which makes 0xBE.
  console.SetBackground(3);
  EXPECT_EQ(console.Attr(), 0xBE);
  console.SetBackground(0);
  EXPECT_EQ(console.Attr(), 0x8E);
}

TEST_F(ConsoleTest, WindowStateComesBackWithItsCursor) {
  console.SetWindow(10, 5, 30, 9);
  console.GotoXY(4, 3);
  console.SetAttr(0x4E);
  const WindowState saved = console.SaveWindowState();
  console.SetWindow(1, 1, 80, 25);
  console.SetAttr(0x07);
  console.GotoXY(99, 1);  // outside: ignored
  EXPECT_EQ(console.CursorX(), 1);
  console.SetWindow(50, 1, 40, 5);  // left > right: ignored
  EXPECT_EQ(console.Window().left, 1);
  console.RestoreWindowState(saved);
  EXPECT_EQ(console.Window().left, 10);
  EXPECT_EQ(console.Window().bottom, 9);
  EXPECT_EQ(console.CursorX(), 4);
  EXPECT_EQ(console.CursorY(), 3);
  EXPECT_EQ(console.Attr(), 0x4E);
  // The restored cursor must reach the video memory too, in screen coordinates: 10 + 4 - 1 = 13
  // and 5 + 3 - 1 = 7.
  EXPECT_EQ(video().cursorColumn, 13);
  EXPECT_EQ(video().cursorRow, 7);
}

// Does without the fixture because the cell and the cursor must be in place before the Console is
// built, and the fixture's console exists before a test body runs.
TEST(ConsoleStart, NormalAttributeIsTheOneUnderTheCursor) {
  HeadlessPlatform machine;
  machine.platform().video.At(7, 3).attr = 0x1E;
  machine.platform().video.cursorColumn = 7;
  machine.platform().video.cursorRow = 3;
  Console console(machine.platform());
  console.SetAttr(0x4F);
  console.NormalAttribute();
  EXPECT_EQ(console.Attr(), 0x1E);
}

}  // namespace
}  // namespace nuv
