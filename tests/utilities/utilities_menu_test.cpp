/*
 * Drives the program with scripted keys and checks the utilities menu on its text screen: wording,
 * colours, the return to the former screen and the question each key brings. Every run has its own
 * Scenario, with the book written before the keys are typed and run, and is expected to end with
 * the program still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace nuv::test {
namespace {

// MenuWin cells, 1-based in the box, on the screen.
int BoxColumn(int x) { return 29 + x; }
// Cell 1, 1 lands on column 30, row 4, so the title checked at row 4 lies on the top line of the
// box.
int BoxRow(int y) { return 3 + y; }

const std::vector<std::string> OneSked{"W1QXA,K2QQX,12,23,1200,144,,,,1570075764,"};

TEST(UtilitiesMenu, OpensOverTheScreenIgnoresOtherKeysAndRestoresItOnEsc) {
  // Kept outside the block, so the screen text outlives the scenario it came from.
  std::string before;
  {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    before = s.Screen();
  }
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  // None of 0, 9 and x is a menu key; the box must still stand complete after them.
  s.Type("<F10>09x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(45, 4, 11), " Utilities ");
  EXPECT_EQ(s.Text(BoxColumn(9), BoxRow(3), 26), "Select by number or letter");
  EXPECT_EQ(s.Text(BoxColumn(4), BoxRow(5), 17), "1...Program Setup");
  EXPECT_EQ(s.Text(BoxColumn(4), BoxRow(16), 30), "V...View skeds chronologically");
  EXPECT_EQ(s.Text(BoxColumn(10), BoxRow(19), 25), " <Esc> to Quit utilities ");
  // Colours come from the running program's palette, so the checks hold for whichever palette is
  // set.
  const Palette& palette = s.program().console.palette();
  EXPECT_EQ(s.AttrAt(BoxColumn(4), BoxRow(5)), Attr(palette.MenuBg, palette.MenuInputFg));
  EXPECT_EQ(s.AttrAt(BoxColumn(9), BoxRow(3)), Attr(palette.MenuBg, palette.MenuTextFg));

  Scenario closed;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  closed.Type("<F10>09<Esc>");
  EXPECT_EQ(closed.Run(), Scenario::StillRunning);
  // Compares the whole screen, so any remnant of the menu fails the test.
  EXPECT_EQ(closed.Screen(), before);
}

// No answer is typed, so each run stops at its question. The letter r is tried in both cases and
// must bring the same one.
TEST(UtilitiesMenu, EachKeyStartsItsUtility) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1", "Sure you want to change setup [Y/n] ?"},       {"2", "Sure you want to purge data [Y/n] ?"},
      {"3", "Sure you want to save skeds [Y/n] ?"},         {"4", "Sure you want to merge file(s) [Y/n] ?"},
      {"5", "Sure you want to change your Index [Y/n] ?"},  {"6", "Sure you want to change your DIR [Y/n] ?"},
      {"7", "Sure you want to print skeds [Y/n] ?"},        {"8", "Sure you want to change the list [Y/n] ?"},
      {"r", "Sure you want to remove dupes [Y/n] ?"},       {"R", "Sure you want to remove dupes [Y/n] ?"},
      {"s", "Sure you want to sort the directory [Y/n] ?"},
  };
  for (const auto& [key, question] : cases) {
    // A new scenario per key, since the question from the last key is still open.
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    s.Type("<F10>" + key);
    EXPECT_EQ(s.Run(), Scenario::StillRunning) << key;
    EXPECT_NE(s.Screen().find(question), std::string::npos) << key << "\n" << s.Screen();
  }
}

}  // namespace
}  // namespace nuv::test
