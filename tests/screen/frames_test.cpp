/*
 * Checks frames, shadows, window clearing and the box that saves what lies beneath it, all by
 * reading the video memory of a headless machine. Many tests fill the screen with a pattern, copy
 * it, draw, and compare the cells with the copy. DrawFrame leaves the window shrunk to the inner
 * area, so a caller that draws again has to set the window anew. OpenBox saves the cells when it
 * is constructed and puts them back on Close or, failing that, at the end of its scope.
 */
#include "screen/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "common/program_stop.h"
#include "platform/headless/headless_platform.h"
#include "support/screen_text.h"

namespace nuv {
namespace {

class FramesTest : public ::testing::Test {
 protected:
  std::string Row(int row, int from, int to) {
    return test::ScreenText(video(), from, row, to - from + 1);
  }
  VideoMemory& video() { return machine.platform().video; }
  void FillScreenWithPattern() {
    // Attributes run from 17 to 41, one per row, so a cell moved to another row shows, and none
    // equals the shadow's 0x08.
    for (int row = 1; row <= ScreenRows; ++row)
      for (int column = 1; column <= ScreenColumns; ++column)
        video().At(column, row) = {static_cast<uint8_t>('A' + (row + column) % 26), static_cast<uint8_t>(row + 16)};
  }

  HeadlessPlatform machine;
  Console console{machine.platform()};
};

TEST_F(FramesTest, FrameDrawsBorderAndCentredTitleThenShrinksTheWindow) {
  // Eight different digits show which piece lands where: corners 1, 3, 6 and 8, horizontal edges 2
  // and 7, vertical edges 4 and 5.
  const FrameStyle style{'1', '2', '3', '4', '5', '6', '7', '8'};
  console.SetWindow(11, 4, 20, 7);  // 10 wide, 4 high
  DrawFrame(console, "Ab", style, 0x1F, 0x1E);
  EXPECT_EQ(Row(4, 11, 20), "1222Ab2223");
  EXPECT_EQ(Row(5, 11, 20), "4        5");
  EXPECT_EQ(Row(6, 11, 20), "4        5");
  EXPECT_EQ(Row(7, 11, 20), "6777777778");
  EXPECT_EQ(video().At(15, 4).attr, 0x1F);  // title at (10 - 2) / 2 + 1 = column 5
  EXPECT_EQ(video().At(14, 4).attr, 0x1E);
  EXPECT_EQ(video().At(20, 7).attr, 0x1E);
  // The window has lost one column or row on each side, so later output cannot touch the frame.
  const ActiveWindow inner = console.Window();
  EXPECT_EQ(inner.left, 12);
  EXPECT_EQ(inner.top, 5);
  EXPECT_EQ(inner.right, 19);
  EXPECT_EQ(inner.bottom, 6);
}

TEST_F(FramesTest, FrameTitleIsCutToTheWindowAndAnEmptyOneLeavesTheEdgeWhole) {
  struct Case {
    const char* title;
    const char* top;
  } cases[] = {
      {"", "12222223"},
      {"ABCDEFGHIJ", "1ABCDEF3"},  // longer than the window: first w - 2 from column 2
      {"ABCDEF", "1ABCDEF3"},
      {"ABC", "12ABC223"},
  };
  const FrameStyle style{'1', '2', '3', '4', '5', '6', '7', '8'};
  for (const Case& c : cases) {
    // Set again for each title because DrawFrame has shrunk it. For "ABC" in 8 columns the title
    // starts at (8 - 3) / 2 + 1 = 3.
    console.SetWindow(1, 1, 8, 3);
    DrawFrame(console, c.title, style, 0x1F, 0x1E);
    EXPECT_EQ(Row(1, 1, 8), c.top) << c.title;
  }
  // Titles longer than 63 characters are cut there, even in a wider window.
  console.SetWindow(1, 10, 80, 12);
  // The 66 characters would fit into 80 columns, so only the fixed limit can cut them.
  DrawFrame(console, std::string(63, 'T') + "XYZ", DoubleFrame, 0x1F, 0x1E);
  EXPECT_EQ(Row(10, 9, 71), std::string(63, 'T'));  // (80 - 63) / 2 + 1 = 9
  EXPECT_EQ(video().At(72, 10).ch, 205);
}

TEST_F(FramesTest, ShadowFallsOneRowDownAndTwoColumnsRight) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  console.SetWindow(10, 5, 19, 8);
  DrawShadow(console, true);
  for (int row = 1; row <= ScreenRows; ++row)
    for (int column = 1; column <= ScreenColumns; ++column) {
      const bool below = row == 9 && column >= 12 && column <= 21;
      const bool right = (column == 20 || column == 21) && row >= 6 && row <= 9;
      // A shadow changes the attribute alone; the characters under it stay readable.
      const Cell expected{before.At(column, row).ch, (below || right) ? uint8_t{0x08} : before.At(column, row).attr};
      EXPECT_EQ(video().At(column, row), expected) << column << "," << row;
    }
}

TEST_F(FramesTest, ShadowOffOrOnAMonochromeDisplayChangesNothing) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  console.SetWindow(10, 5, 19, 8);
  DrawShadow(console, false);
  EXPECT_EQ(video().cells, before.cells);
  video().monochromeMode = true;
  DrawShadow(console, true);
  EXPECT_EQ(video().cells, before.cells);
}

TEST_F(FramesTest, ShadowAtTheScreenEdgeDoesNotWrapOntoTheNextRow) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // The right-hand shadow would cover columns 80 and 81. Column 81 does not exist, and in the
  // row-by-row video memory its place is column 1 of the next row.
  console.SetWindow(70, 20, 79, 25);
  DrawShadow(console, true);
  EXPECT_EQ(video().At(80, 21).attr, 0x08);
  for (int row = 1; row <= ScreenRows; ++row) EXPECT_EQ(video().At(1, row), before.At(1, row)) << row;
}

TEST_F(FramesTest, WindowClearKeepsForegroundAndAttribute) {
  const ScreenWindow box{5, 3, 14, 8};
  console.SetAttr(0x8E);
  box.Clear(console, 2);
  // Only the three background bits are replaced: 0x8E with background 2 gives 0xAE, keeping the
  // top bit and the foreground.
  EXPECT_EQ(video().At(5, 3), (Cell{' ', 0xAE}));
  EXPECT_EQ(video().At(14, 8), (Cell{' ', 0xAE}));
  EXPECT_EQ(video().At(15, 8), Cell{});
  EXPECT_EQ(console.Attr(), 0x8E);

  box.Frame(console, "T", DoubleFrame, 0x1F, 0x1E);
  EXPECT_EQ(console.Window().left, 6);  // the inner area stays active
  box.ClearInside(console, 4);
  EXPECT_EQ(video().At(5, 3).ch, 201);  // the frame is kept
  EXPECT_EQ(video().At(6, 4), (Cell{' ', 0xCE}));
  EXPECT_EQ(video().At(13, 7), (Cell{' ', 0xCE}));
  EXPECT_EQ(video().At(14, 7).ch, 186);
  EXPECT_EQ(console.Window().left, 5);  // the whole rectangle active again
  EXPECT_EQ(console.Window().bottom, 8);
  EXPECT_EQ(console.Attr(), 0x8E);

  // Positions count from 1 inside the rectangle, so column 2 of a box starting at 5 is screen
  // column 6.
  box.WriteAt(console, 2, 1, "Hi", 0x70);
  EXPECT_EQ(Row(3, 6, 7), "Hi");
  // Half of right minus left, here 48 / 2.
  EXPECT_EQ(ScreenWindow(16, 7, 64, 13).HalfWidth(), 24);
  EXPECT_EQ(ScreenWindow(1, 1, 6, 1).HalfWidth(), 3);  // 2.5 rounds up
  EXPECT_EQ(ScreenWindow(1, 1, 5, 1).HalfWidth(), 2);
}

TEST_F(FramesTest, BoxPutsBackEveryCellUnderItAndItsShadow) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  const ScreenWindow box{20, 5, 40, 10};
  {
    OpenBox open(console, box, true);
    open.Draw(4, " T ", DoubleFrame, 0x4E, 0x4E);
    EXPECT_EQ(video().At(20, 5).ch, 201);
    EXPECT_EQ(video().At(42, 11).attr, 0x08);
    // Unlike after DrawFrame, the whole rectangle is the active window here, border included.
    EXPECT_EQ(console.Window().left, 20);
    EXPECT_EQ(console.Window().right, 40);
    open.Close();
    EXPECT_FALSE(open.IsOpen());
    EXPECT_EQ(video().cells, before.cells);
    // This mark lies under the closed box. A second restore by the destructor would wipe it out.
    video().At(20, 5).ch = '#';
  }
  EXPECT_EQ(video().At(20, 5).ch, '#');  // closed once only
}

TEST_F(FramesTest, BoxWithoutShadowSavesOnlyItself) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // Room for exactly the box: saving the shadow's cells as well would stop the run.
  machine.largestBlock = Console::AreaBufferSize(20, 5, 40, 10);
  {
    OpenBox open(console, ScreenWindow{20, 5, 40, 10}, false);
    open.Draw(1, "", DoubleFrame, 0x1E, 0x1E);
    EXPECT_EQ(video().At(42, 11), before.At(42, 11));
  }
  EXPECT_EQ(video().cells, before.cells);
}

TEST_F(FramesTest, BoxStopsTheRunWhenMemoryIsShort) {
  FillScreenWithPattern();
  const VideoMemory before = video();
  // One byte less than the box with its shadow needs, two columns wider and one row deeper.
  machine.largestBlock = Console::AreaBufferSize(20, 5, 42, 11) - 1;
  try {
    OpenBox open(console, ScreenWindow{20, 5, 40, 10}, true);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 501);
  }
  // Saving comes before any drawing, so a failed save leaves the screen untouched.
  EXPECT_EQ(video().cells, before.cells);
}

}  // namespace
}  // namespace nuv
