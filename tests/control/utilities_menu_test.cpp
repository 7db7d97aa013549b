/*
 * Drives the utilities menu that F10 opens, mostly through scripted runs of the program and once
 * by calling the menu itself on a headless machine. The scripted runs write the book first, type a
 * key script and then judge the screen text, the saved files or the printout. The direct call
 * hands the menu a callback that notes what it is asked to start, so the rows can be checked
 * without running a utility. The last scenario stays in one menu through several utilities,
 * because what it tests is the state the windows hold between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "control/utilities_menu.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_names.h"
#include "screen/console.h"
#include "screen/palette.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

// MenuWin cells, 1-based in the box, on the screen.
int BoxColumn(int x) { return 29 + x; }
// Cell 1,1 of the box is screen column 30, row 4, so the title read at column 45 of row 4 begins
// in the box's cell 16.
int BoxRow(int y) { return 3 + y; }

const std::vector<std::string> OneSked{"W1QXA,K2QQX,12,23,1200,144,,,,1570075764,"};

TEST(UtilitiesMenu, OpensOverTheScreenIgnoresOtherKeysAndRestoresItOnEsc) {
  // The text is copied out so that it outlives the first scenario, which is destroyed at its
  // closing brace before the next one starts.
  std::string before;
  {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    before = s.Screen();
  }
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  s.Type("<F10>09x");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(45, 4, 11), " Utilities ");
  EXPECT_EQ(s.Text(BoxColumn(9), BoxRow(3), 26), "Select by number or letter");
  EXPECT_EQ(s.Text(BoxColumn(4), BoxRow(5), 17), "1...Program Setup");
  EXPECT_EQ(s.Text(BoxColumn(4), BoxRow(16), 30), "V...View skeds chronologically");
  EXPECT_EQ(s.Text(BoxColumn(10), BoxRow(19), 25), " <Esc> to Quit utilities ");
  const Palette& palette = ColourPalette;
  EXPECT_EQ(s.AttrAt(BoxColumn(4), BoxRow(5)), Attr(palette.MenuBg, palette.MenuInputFg));
  EXPECT_EQ(s.AttrAt(BoxColumn(9), BoxRow(3)), Attr(palette.MenuBg, palette.MenuTextFg));

  Scenario closed;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  closed.Type("<F10>09<Esc>");
  EXPECT_EQ(closed.Run(), Scenario::StillRunning);
  EXPECT_EQ(closed.Screen(), before);
}

TEST(UtilitiesMenu, EachKeyStartsItsUtility) {
  // Each script stops at the utility's question, so no case goes on to change the book. Both r and
  // R are listed because letters count in either case.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1", "Sure you want to change setup [Y/n] ?"},       {"2", "Sure you want to purge data [Y/n] ?"},
      {"3", "Sure you want to save skeds [Y/n] ?"},         {"4", "Sure you want to merge file(s) [Y/n] ?"},
      {"5", "Sure you want to change your Index [Y/n] ?"},  {"6", "Sure you want to change your DIR [Y/n] ?"},
      {"7", "Sure you want to print skeds [Y/n] ?"},        {"8", "Sure you want to change the list [Y/n] ?"},
      {"r", "Sure you want to remove dupes [Y/n] ?"},       {"R", "Sure you want to remove dupes [Y/n] ?"},
      {"s", "Sure you want to sort the directory [Y/n] ?"},
  };
  for (const auto& [key, question] : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    s.Type("<F10>" + key);
    EXPECT_EQ(s.Run(), Scenario::StillRunning) << key;
    EXPECT_NE(s.Screen().find(question), std::string::npos) << key << "\n" << s.Screen();
  }
}

// The menu takes its keys from its rows: each row's key, in either case,
// starts that row's utility and nothing else.
TEST(UtilitiesMenu, EveryRowsKeyStartsItsOwnUtility) {
  for (const MenuItem& item : MenuItems) {
    if (item.run == nullptr) continue;
    // LowerChar changes ASCII letters only, so a digit row is simply tried twice with the same
    // key.
    for (const KeyCode key : {item.key, LowerChar(item.key)}) {
      HeadlessPlatform machine;
      Console console(machine.platform());
      for (KeyPress press : ParseKeyScript(std::string(1, static_cast<char>(key)) + "<Esc>"))
        machine.keys.push_back(press);
      std::vector<Utility> started;
      // Answering Stay keeps the menu reading until Esc, so a second row reacting to the same key
      // would show up as a second entry in the list.
      UtilitiesMenu(console, [&started](Utility utility) {
        started.push_back(utility);
        return UtilityOutcome::Stay;
      });
      EXPECT_EQ(started, std::vector<Utility>{item.run}) << item.text;
    }
  }
}

// After a purge or a merge the windows hold the store as it now is: Save and
// Print, later in the same menu, see only that.
TEST(UtilitiesMenu, APurgeOrAMergeReloadsTheWindows) {
  const std::string kept = "W1QXA,K2QQX,01,20,1200,144,,,,1570075764,";
  const std::string merged = "W1QXA,W5QXQ,01,25,0300,432,,,,1570075765,";
  struct Case {
    const char* what;
    std::vector<std::string> book;
    std::string keys;  // the utility, after <Up> loaded W1QXA and F10 opened the menu
    std::vector<std::string> saved;
  } cases[] = {
      {"purge",
       {"W1QXA,K2QQX,12,20,1200,144,,,,1570075764,", "W1QXA,K2QQX,12,23,0415,144,,,,1570075764,",
        "K2QQX,W1QXA,12,31,2300,144,,,,1570075764,", kept},
       "2y12<Enter>31<Enter>",
       {kept}},
      {"merge", {kept}, "4yk2qqx<Enter>", {kept, merged}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    // From 15 January 2027 a December date is nearest in 2026 and 1/20 in 2027. A purge up to
    // 12/31 therefore takes the three December skeds and leaves 1/20.
    s.machine.today = {2027, 1, 15};
    Scenario::WriteLines("VHFSCHED.NUV", c.book);
    Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
    Scenario::WriteLines("K2QQX.NUV", {merged});
    // Save and Print follow within the same menu stay. Going back to the prompt in between could
    // load the windows afresh and hide a stale one.
    s.Type("<Up><F10>" + c.keys + "3y7yN<Enter>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(Scenario::ReadFile("W1QXA.NUV"), CrLfLines(c.saved));
    EXPECT_EQ(s.machine.printed.find("12/"), std::string::npos) << s.machine.printed;
    EXPECT_NE(s.machine.printed.find("1/20  1200"), std::string::npos) << s.machine.printed;
    EXPECT_EQ(s.machine.printed.find("1/25  0300") != std::string::npos, c.saved.size() == 2) << s.machine.printed;
  }
}

}  // namespace
}  // namespace nuv::test
