/*
 * Loads skeds from the store into the upper and lower windows, scrolls them, and checks both the
 * line numbers a window keeps and the rows drawn on the screen. Loading picks the skeds of one
 * call, turns them so that this call stands first, and sorts them by date. The upper window adds
 * an entry line and stands at its end; the lower has no entry line and stands at its top.
 * Scrolling moves topLine within the lines that exist, and an upper scroll also clears the lower
 * window.
 */
#include "control/sked_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "control/window_fixture.h"
#include "skeds/directory.h"
#include "sky/moon.h"

namespace nuv {
namespace {

using test::Sked;
using test::WindowFixture;

// Early in July, so that 5 January still lies nearer behind than ahead.
constexpr Date July{2026, 7, 1};

// Columns 2 to 53 of a drawn sked line.
std::string Shown(std::string_view callA, std::string_view callB, std::string_view month, std::string_view day,
                  std::string_view time, std::string_view freq, std::string_view passA, std::string_view passB) {
  // The widths 13, 13, 4, 4, 6 and 6 put pass mark A in column 48 and B in column 51; with the
  // blanks after them the text is 52 characters long, which is what the tests cut out of a row.
  return PadRight(callA, ' ', 13) + PadRight(callB, ' ', 13) + PadRight(month, ' ', 4) + PadRight(day, ' ', 4) +
         PadRight(time, ' ', 6) + PadRight(freq, ' ', 6) + std::string(passA) + "  " + std::string(passB) + "  ";
}


TEST(SkedWindowsTest, TooManySkedsWarnsOnce) {
  // A window holds 100 lines, one of them the entry line. 99 skeds just fit and no notice waits
  // for a key, so no picture is taken; with 100 one is too many.
  for (int stored : {99, 100}) {
    SCOPED_TRACE(stored);
    WindowFixture f;
    for (int i = 0; i < stored; ++i) f.Add(Sked("X1X", "P" + IntToText(i)));
    // The Esc answers the notice, which would otherwise wait for a key; with 99 skeds it is not
    // used.
    f.machine.keys.push_back({27, 1});
    f.windows.FillSkedWindow(WhichWindow::Upper, "X1X");
    if (stored == 99) {
      EXPECT_TRUE(f.keyboard.pictures.empty());
      continue;
    }
    ASSERT_EQ(f.keyboard.pictures.size(), 1u);
    EXPECT_TRUE(test::Shows(f.keyboard.pictures[0], "WARNING!  Too many skeds for X1X!"));
    EXPECT_TRUE(test::Shows(f.keyboard.pictures[0], "Please press <Esc> to continue."));
  }
}

TEST(SkedWindowsTest, LoadUpperWindowDrawsTheLastLinesWithTheEntryLineAtTheBottom) {
  WindowFixture f;
  f.machine.today = July;
  // Stored with X1X as call B, so loading has to turn it: the calls change places and the pass
  // marks A and B with them, which is why the row checked below ends in B, then A. It is also
  // stored before the earlier sked, so the sort has work to do.
  f.Add(Sked("Y1Y", "X1X", 3, 8, 12, 0, "144", 'A', 'B'));
  f.Add(Sked("X1X", "Z1Z", 3, 7, 9, 5, "432"));
  f.windows.LoadUpperWindow("X1X");
  EXPECT_EQ(f.windows.currentCall.str(), "X1X");
  const SkedWindow& upper = f.windows.upper;
  ASSERT_EQ(upper.lineCount, 3);
  EXPECT_EQ(upper.bottomLine, 2);
  EXPECT_EQ(upper.topLine, 3 - 10);
  // Sorted, turned, and standing in the last rows of the window (rows 4 to 13).
  EXPECT_EQ(f.Row(11).substr(1, 52), Shown("X1X", "Z1Z", "03", "07", "0905", "432", "_", "_"));
  EXPECT_EQ(f.Row(12).substr(1, 52), Shown("X1X", "Y1Y", "03", "08", "1200", "144", "B", "A"));
  EXPECT_EQ(f.Row(13).substr(1, 52), Shown("X1X", "", "", "", "", "", "_", "_"));
  EXPECT_EQ(f.Row(10).substr(0, 60), std::string(60, ' '));
  EXPECT_EQ(f.Row(14).substr(0, 10), " (2/100)  ");
  EXPECT_EQ(f.video().At(10, 3).ch, 31);  // the down mark: anchored at the end

  // Twelve skeds: the last ten lines are visible, the first two above them.
  WindowFixture g;
  for (int i = 1; i <= 12; ++i) g.Add(Sked("X1X", "P" + IntToText(i), 3, i, 12, 0));
  g.windows.LoadUpperWindow("X1X");
  EXPECT_EQ(g.windows.upper.topLine, 3);
  EXPECT_EQ(g.Row(4).substr(14, 4), "P4  ");
  EXPECT_EQ(g.Row(13).substr(1, 4), "X1X ");
  EXPECT_EQ(g.Row(13).substr(14, 4), "    ");
  EXPECT_EQ(g.video().At(10, 3).ch, 30);  // lines above: the up mark
  EXPECT_EQ(g.Row(14).substr(0, 10), " (12/100) ");
}

TEST(SkedWindowsTest, LoadLowerWindowStandsAtTheTop) {
  WindowFixture f;
  f.machine.today = July;
  f.Add(Sked("Y1Y", "K1K", 4, 1, 12, 0));
  f.Add(Sked("X1X", "Y1Y", 3, 7, 9, 5));
  f.windows.LoadUpperWindow("X1X");
  f.windows.LoadLowerWindow("Y1Y");
  const SkedWindow& lower = f.windows.lower;
  ASSERT_EQ(lower.lineCount, 2);
  EXPECT_EQ(lower.topLine, 0);
  // bottomLine follows from the seven rows and not from the two skeds, so it may lie beyond the
  // last line; the rows in between are drawn blank.
  EXPECT_EQ(lower.bottomLine, 6);
  // Rows 17 to 23 are the lower window's sked rows with ten upper lines.
  EXPECT_EQ(f.Row(17).substr(1, 40), "Y1Y          X1X          03  07  0905  ");
  EXPECT_EQ(f.Row(18).substr(1, 40), "Y1Y          K1K          04  01  1200  ");
  EXPECT_EQ(f.Row(19).substr(0, 60), std::string(60, ' '));
  EXPECT_EQ(f.Row(24).substr(0, 9), " (2/100) ");
  EXPECT_EQ(f.video().At(10, 16).ch, 31);

  f.windows.LoadLowerWindow("");
  EXPECT_EQ(lower.lineCount, 0);
  EXPECT_EQ(f.Row(17).substr(0, 60), std::string(60, ' '));
  EXPECT_EQ(f.video().At(10, 16).ch, ' ');
}

TEST(SkedWindowsTest, ScrollBringsOneLineIntoViewAtATime) {
  WindowFixture f;
  for (int i = 1; i <= 11; ++i) f.Add(Sked("X1X", "P" + IntToText(i), 3, i, 12, 0));
  f.Add(Sked("X1X", "K1K", 4, 1, 12, 0));
  f.windows.LoadUpperWindow("X1X");
  f.windows.LoadLowerWindow("P1");
  SkedWindow& upper = f.windows.upper;
  ASSERT_EQ(upper.topLine, 3);

  f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Down);  // nothing below the entry line
  EXPECT_EQ(upper.topLine, 3);
  EXPECT_FALSE(upper.scrolledAway);

  f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Up);
  EXPECT_EQ(upper.topLine, 2);
  EXPECT_EQ(upper.bottomLine, 11);
  EXPECT_TRUE(upper.scrolledAway);
  EXPECT_EQ(f.Row(4).substr(14, 4), "P3  ");
  EXPECT_EQ(f.Row(13).substr(14, 4), "K1K ");
  EXPECT_EQ(f.Row(14).substr(0, 10), " (12/100) ");
  EXPECT_EQ(f.Row(17).substr(0, 40), std::string(40, ' '));  // the lower window is cleared

  // Two of the five steps bring topLine from 2 to 0; the other three must do nothing.
  for (int i = 0; i < 5; ++i) f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Up);
  EXPECT_EQ(upper.topLine, 0);
  EXPECT_EQ(f.Row(4).substr(14, 4), "P1  ");
  f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Down);
  EXPECT_EQ(upper.topLine, 1);
  EXPECT_EQ(f.Row(13).substr(14, 4), "P11 ");
  EXPECT_EQ(f.Row(14).substr(0, 10), " (12/100) ");
}

TEST(SkedWindowsTest, LoadingAndScrollingCloseTheStationBoxes) {
  WindowFixture f;
  for (int i = 1; i <= 12; ++i) f.Add(Sked("X1X", "P" + IntToText(i), 3, i, 12, 0));
  DirEntry a;
  a.call = "X1X";
  DirEntry b;
  b.call = "P12";
  f.screen.ShowStationBoxes(a, b);
  f.windows.LoadUpperWindow("X1X");
  EXPECT_FALSE(f.screen.StationBoxesShown());

  f.screen.ShowStationBoxes(a, b);
  // The window already stands at its end. Boxes are closed for a scroll that moves lines, not for
  // one that is refused.
  f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Down);  // nothing to bring in: nothing happens
  EXPECT_TRUE(f.screen.StationBoxesShown());
  f.windows.ScrollWindow(WhichWindow::Upper, ScrollDirection::Up);
  EXPECT_FALSE(f.screen.StationBoxesShown());
}

TEST(SkedWindowsTest, ScrollTheLowerWindowBeyondItsRows) {
  WindowFixture f;
  for (int i = 1; i <= 9; ++i) f.Add(Sked("Y1Y", "P" + IntToText(i), 3, i, 12, 0));
  f.windows.LoadLowerWindow("Y1Y");
  SkedWindow& lower = f.windows.lower;
  f.windows.ScrollWindow(WhichWindow::Lower, ScrollDirection::Up);
  EXPECT_EQ(lower.topLine, 0);
  f.windows.ScrollWindow(WhichWindow::Lower, ScrollDirection::Down);
  f.windows.ScrollWindow(WhichWindow::Lower, ScrollDirection::Down);
  // Nine lines in seven rows allow topLine 9 - 7 = 2 at most, so the third step down is refused
  // and P9 stays in the last row.
  f.windows.ScrollWindow(WhichWindow::Lower, ScrollDirection::Down);  // only nine lines
  EXPECT_EQ(lower.topLine, 2);
  EXPECT_EQ(f.Row(17).substr(14, 3), "P3 ");
  EXPECT_EQ(f.Row(23).substr(14, 3), "P9 ");
  EXPECT_EQ(f.Row(24).substr(0, 9), " (9/100) ");
  EXPECT_EQ(f.video().At(10, 16).ch, 30);
}

}  // namespace
}  // namespace nuv
