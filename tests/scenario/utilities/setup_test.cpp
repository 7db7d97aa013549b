#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "screen/palette.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

// MenuWin cells, 1-based in the box, on the screen.
int BoxColumn(int x) { return 29 + x; }
int BoxRow(int y) { return 3 + y; }

const std::vector<std::string> OneSked{"W1QXA,K2QQX,12,23,1200,144,,,,1570075764,"};

std::vector<std::string> ConfigLines(const std::string& monochrome, const std::string& pass) {
  return {"This is a configuration file for the NUV program.  Please do not edit.  Use the",
          "F10 , 1 \"Program Setup\" option in the program to change these settings !!!",
          "",
          "Monochrome System=" + monochrome,
          "Always Show Az & El=NO",
          "Always Show Personals=NO",
          "Always Show Frequencies=NO",
          "Lines In Upper Window=10",
          "Pass Character=" + pass,
          "Alternate Sched File=VHFSCHED.NUV"};
}

TEST(SetupEditor, EachItemShowsItsNewValue) {
  struct Case {
    std::string keys;
    int row;
    std::string shown;
  };
  const std::vector<Case> cases{
      {"", 5, "No "},           {"1", 5, "Yes"},
      {"11", 5, "No "},         {"2", 6, "Yes"},
      {"3", 7, "Yes"},          {"4", 8, "Yes"},
      {"5", 9, "11 lines "},    {"5555", 9, "14 lines "},
      {"55555", 9, "5 lines "}, {"5555555555", 9, "10 lines "},
      {"6", 10, "Q"},
  };
  for (const Case& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    s.Type("<F10>1y" + c.keys);
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.Text(BoxColumn(29), BoxRow(c.row), static_cast<int>(c.shown.size())), c.shown) << c.keys;
  }
}

TEST(SetupEditor, ShowsTheWholeSetupScreen) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  s.Type("<F10>1y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(BoxColumn(13), BoxRow(3), 17), "Current NUV Setup");
  EXPECT_EQ(s.Text(BoxColumn(3), BoxRow(11), 39), "7  Sched Filename.......: VHFSCHED.NUV ");
  EXPECT_EQ(s.Text(BoxColumn(6), BoxRow(16), 32), "want to change.    <Esc> to Quit");
  EXPECT_EQ(s.Text(BoxColumn(3), BoxRow(18), 39), "Press <F10> to save this setup to disk.");
  EXPECT_EQ(s.Text(BoxColumn(42), BoxRow(11), 1), "\xBA");  // the frame stays whole
}

TEST(SetupEditor, PassCharacterCyclesThroughTheLetters) {
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{{"Z", "A"}, {"P", "Q"}, {"A", "B"}}) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    Scenario::WriteLines("CONFIG.NUV", ConfigLines("NO", from));
    s.Type("<F10>1y6");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.Text(BoxColumn(29), BoxRow(10), 2), to + " ") << from << "\n" << s.Screen();
  }
}

TEST(SetupEditor, MonochromeLastsPastTheRestartOnlyWhenSaved) {
  {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    Scenario::WriteLines("CONFIG.NUV", ConfigLines("NO", "P"));
    s.Type("<F10>1y1<Esc><Esc>");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    // The new work cycle draws in the palette the file names.
    EXPECT_EQ(s.AttrAt(65, 2), ColourPalette.FlagOffAttr) << s.Screen();
  }
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", OneSked);
  Scenario::WriteLines("CONFIG.NUV", ConfigLines("NO", "P"));
  s.Type("<F10>1y1<F10><F10><Esc><Esc>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.AttrAt(65, 2), MonochromePalette.FlagOffAttr);
  EXPECT_EQ(Scenario::ReadFile("CONFIG.NUV"), CrLfLines(ConfigLines("YES", "P")));
}

// The window size asks for a new work cycle once the menu closes, which reads
// the unsaved setup back from the file; a pane item changes the setup in place.
TEST(SetupEditor, TheWindowSizeItemAsksForARestart) {
  struct Case {
    std::string item;
    int row;
    std::string shownAfterTheMenu;
  };
  const std::vector<Case> cases{{"5", 9, "10 lines "}, {"2", 6, "Yes"}};
  for (const Case& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    Scenario::WriteLines("CONFIG.NUV", ConfigLines("NO", "P"));
    s.Type("<F10>1y" + c.item + "<Esc><Esc><F10>1y");
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.Text(BoxColumn(29), BoxRow(c.row), static_cast<int>(c.shownAfterTheMenu.size())),
              c.shownAfterTheMenu)
        << c.item << "\n" << s.Screen();
  }
}

TEST(SetupEditor, FileNamePrompt) {
  struct Case {
    std::string typed;
    std::string name;   // schedFileName afterwards
    bool stillInSetup;  // false: back in the menu
    bool noticeShown;
  };
  const std::vector<Case> cases{
      {"mynet.nuv<Enter>", "MYNET.NUV", true, false},
      {"MY<Esc>", "VHFSCHED.NUV", false, false},
      {"../X.NUV<Enter>", "VHFSCHED.NUV", true, true},
      {"/TMP/X<Enter>", "VHFSCHED.NUV", true, true},
  };
  for (const Case& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    s.Type("<F10>1y7" + c.typed);
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    const std::string screen = s.Screen();
    EXPECT_EQ(screen.find("Current NUV Setup") != std::string::npos, c.stillInSetup) << c.typed;
    EXPECT_EQ(screen.find("Only files in this folder") != std::string::npos, c.noticeShown) << c.typed;
    // The name the setup now holds, as the setup box shows it (opened again
    // when the prompt went back to the menu, or left from the notice).
    Scenario shown;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    shown.Type("<F10>1y7" + c.typed + (c.noticeShown ? "<Esc>1y" : c.stillInSetup ? "" : "1y"));
    EXPECT_EQ(shown.Run(), Scenario::StillRunning);
    EXPECT_EQ(shown.Text(BoxColumn(29), BoxRow(11), 13), PadRight(c.name, ' ', 13)) << c.typed << "\n" << shown.Screen();
  }
}

}  // namespace
}  // namespace nuv::test

namespace nuv::test {
namespace {

TEST(SetupEditor, OwnStationItemsAreSavedToTheStationFileWithF10) {
  const struct {
    std::string keys;
    std::string call, remind, file;
  } cases[] = {
      {"8w1qxa<Enter>9<BS>10<Enter><F10>", "W1QXA", "10 min", "CALL=W1QXA\r\nREMIND=10\r\n"},
      {"8w1,x<Enter>9abc<Enter><F10>", "none", "5 min", ""},
      {"9<BS>0<Enter><F10>", "none", "no alarm", "REMIND=0\r\n"},
  };
  for (const auto& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", OneSked);
    s.Type("<F10>1y" + c.keys);
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.Text(BoxColumn(3), BoxRow(12), 35), PadRight("8  Own Station Call.....: " + c.call, ' ', 35))
        << c.keys;
    EXPECT_EQ(s.Text(BoxColumn(3), BoxRow(13), 35), PadRight("9  Remind Minutes Before: " + c.remind, ' ', 35))
        << c.keys;
    EXPECT_EQ(Scenario::ReadFile("STATION.CFG"), c.file) << c.keys;
  }
}

}  // namespace
}  // namespace nuv::test
