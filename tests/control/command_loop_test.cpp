#include "control/command_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_names.h"
#include "control/line_entry.h"
#include "skeds/directory.h"
#include "skeds/freq_list.h"
#include "control/window_fixture.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::Sked;

struct PromptFixture : test::WindowFixture {
  PromptFixture() {
    test::TempFolder::WriteFile("INDEX.NUV", "DL1AB\r\nK1ABC\r\nSM0AAA\r\n");
    index.IndexLoad();
    Add(Sked("SM0AAA", "K1ABC", 3, 7, 12, 0, "144", 'P'));
    Add(Sked("K1ABC", "DL1AB", 3, 8, 12, 0));
  }
  // One pass; what it hands over is noted as the program would run it.
  PassEnd Pass(std::string_view script) {
    for (KeyPress key : ParseKeyScript(script)) machine.keys.push_back(key);
    PassResult result = prompt.CommandPass();
    EXPECT_TRUE(machine.keys.empty()) << "keys left after the pass";
    if (result.end == PassEnd::LineEntry && result.call != NoneFound)
      entered.push_back(result.call + (result.showOnly ? " (show only)" : ""));
    if (result.end == PassEnd::Utilities) ++menus;
    return result.end;
  }
  // The station boxes stand open with the call in a title at the right edge.
  bool BoxShows(std::string_view call) {
    if (!screen.StationBoxesShown()) return false;
    for (int row = 1; row <= ScreenRows; ++row)
      if (test::ScreenText(video(), 65, row, 16).find(call) != std::string::npos) return true;
    return false;
  }
  int CallRow() const { return settings.upperWindowLines + 5; }
  std::string CallField() { return Row(CallRow()).substr(12, 11); }

  test::TempFolder folder;
  CallIndex index;
  CallSearch search{windows, store, index, screen};
  Directory directory;
  FreqList freqList;
  LineEntryEditor editor{console, settings, store, windows, directory, freqList, screen, machine};
  CommandPrompt prompt{windows, search, screen, settings, store, console, editor};
  std::vector<std::string> entered;
  int menus = 0;
};

TEST(CommandPassTest, TypedCallsOpenLineEntryInCapitals) {
  PromptFixture f;
  EXPECT_EQ(f.Pass("w1<Enter>"), PassEnd::LineEntry);
  EXPECT_EQ(f.Pass("<BS><Enter>"), PassEnd::LineEntry);
  EXPECT_EQ(f.entered, (std::vector<std::string>{"W1", ""}));
  EXPECT_EQ(f.windows.currentCall.str(), "");
  EXPECT_EQ(f.Row(f.CallRow()).substr(25, 10), "Alt+X to E");
}

TEST(CommandPassTest, RollCallBrowsesTheIndexAndIgnoresLeftAndRight) {
  PromptFixture f;
  EXPECT_EQ(f.Pass("<Up><Up><Left><Right><Enter>"), PassEnd::LineEntry);
  EXPECT_EQ(f.Pass("<Down><Down><Enter>"), PassEnd::LineEntry);
  EXPECT_EQ(f.entered, (std::vector<std::string>{"K1ABC", "SM0AAA"}));
  // A typed call ended by an arrow browses on from the index position.
  EXPECT_EQ(f.Pass("x9<Up><Enter>"), PassEnd::LineEntry);
  EXPECT_EQ(f.entered.back(), "DL1AB");
}

TEST(CommandPassTest, SortCallSearchShowsTheStationFirstAndOpensLineEntryOnTheSecondEnter) {
  PromptFixture f;
  f.Pass("<F9>sm*<Enter>");
  EXPECT_EQ(f.Row(f.CallRow()).substr(1, 10), "Sort Call>");
  f.Pass("<Enter>");
  f.Pass("<BS>zz*<Enter>");  // nothing found: no line entry
  EXPECT_EQ(f.entered, (std::vector<std::string>{"SM0AAA (show only)", "SM0AAA"}));
  EXPECT_EQ(f.windows.currentCall.str(), "--none--");
  f.Pass("<Enter>");
  EXPECT_EQ(f.entered.size(), 2u);

  f.Pass("*1a<Enter>");  // calls containing 1A
  f.Pass("<Right><Enter>");
  f.Pass("<Right><Right><Left><Enter>");  // past the last one and back
  EXPECT_EQ(f.entered,
            (std::vector<std::string>{"SM0AAA (show only)", "SM0AAA", "DL1AB (show only)", "K1ABC", "K1ABC"}));
}

TEST(CommandPassTest, F9TwiceReturnsToRollCallWithTheSortPositionEmptied) {
  PromptFixture f;
  f.Pass("<F9><Up><Up><F9><Enter>");
  EXPECT_FALSE(f.prompt.sortCallMode);
  EXPECT_EQ(f.search.sortPosition.str(), "");
  EXPECT_EQ(f.Row(f.CallRow()).substr(1, 10), "Roll Call>");
  EXPECT_EQ(f.entered, (std::vector<std::string>{"K1ABC"}));
  f.prompt.sortCallMode = true;
  f.prompt.StartWorkCycle();
  EXPECT_FALSE(f.prompt.sortCallMode);
}

TEST(CommandPassTest, F10AndAltXEndThePassWithoutLineEntry) {
  PromptFixture f;
  EXPECT_EQ(f.Pass("k1<F10>"), PassEnd::Utilities);
  EXPECT_EQ(f.menus, 1);
  EXPECT_EQ(f.Pass("<A-x>"), PassEnd::Quit);
  EXPECT_TRUE(f.entered.empty());
  EXPECT_EQ(f.windows.currentCall.str(), "K1");
}

// The book's indexes wait after a load; the prompt builds them once its
// screen is up, before it acts on any key, typed ahead or not.
TEST(CommandPassTest, TheBooksIndexesAreBuiltOnceTheScreenIsUp) {
  for (const bool typedAhead : {false, true}) {
    PromptFixture f;
    f.store.IndexLater();
    if (typedAhead) {
      // Roll Call's first step fills the upper window from the built index.
      EXPECT_EQ(f.Pass("<Up><A-x>"), PassEnd::Quit);
      ASSERT_EQ(f.windows.upper.lineCount, 2);
      EXPECT_EQ(f.windows.upper.lines[0].callB, "K1ABC");
    } else {
      EXPECT_THROW(f.prompt.CommandPass(), ScriptEnded);
    }
    EXPECT_FALSE(f.store.indexDue()) << typedAhead;
  }
}

TEST(CommandPassTest, PaneTogglesAndTheStationBox) {
  PromptFixture f;
  f.Pass("k1abc<F3><A-x>");
  EXPECT_TRUE(f.BoxShows("K1ABC"));
  f.screen.CloseStationBoxes();
  f.Pass("<A-F2><A-F4><A-F3><A-x>");
  EXPECT_TRUE(f.settings.alwaysShowAzEl);
  EXPECT_TRUE(f.settings.alwaysShowFrequencies);
  EXPECT_TRUE(f.settings.alwaysShowPersonals);
  EXPECT_TRUE(f.BoxShows("K1ABC"));
  f.Pass("<A-F3><A-F2><A-x>");
  EXPECT_FALSE(f.settings.alwaysShowPersonals);
  EXPECT_FALSE(f.settings.alwaysShowAzEl);
  EXPECT_FALSE(f.screen.StationBoxesShown());
  const Palette& p = f.console.palette();
  EXPECT_EQ(f.video().At(65, 2).attr, p.FlagOffAttr);  // "AzEl" shown off again
  EXPECT_EQ(f.video().At(75, 2).attr, p.FlagOnAttr);   // "Freq" still on
}

TEST(CommandPassTest, BrowsingShowsTheStationBoxesOfTheStationFoundWhenTheyStayShown) {
  PromptFixture f;
  f.Pass("<Up><A-x>");
  EXPECT_FALSE(f.screen.StationBoxesShown());
  f.settings.alwaysShowPersonals = true;
  f.Pass("<Up><A-x>");
  EXPECT_TRUE(f.BoxShows("K1ABC"));
  f.Pass("<F9><Up><A-x>");  // Sort Call: the first call of the book
  EXPECT_TRUE(f.BoxShows("DL1AB"));
  f.Pass("*1a<Enter>");  // calls containing 1A; Right steps on among them
  f.Pass("<Right><A-x>");
  EXPECT_TRUE(f.BoxShows("K1ABC"));
}

TEST(CommandPassTest, ResizeKeepsTheUpperWindowWithinItsLimits) {
  struct Case {
    int start;
    const char* keys;
    int expected;
  };
  const Case cases[] = {{6, "<C-PgUp><C-PgUp><A-x>", 5}, {13, "<C-PgDn><C-PgDn><A-x>", 14}, {10, "<C-PgDn><C-PgUp><C-PgUp><A-x>", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PromptFixture f;
    f.settings.upperWindowLines = static_cast<uint8_t>(c.start);
    f.screen.BuildMainScreen(f.store.skedCount(), false);
    f.Pass(c.keys);
    EXPECT_EQ(f.settings.upperWindowLines, c.expected);
    EXPECT_EQ(f.Row(c.expected + 5).substr(1, 10), "Roll Call>");
    EXPECT_EQ(f.Row(c.expected + 5).substr(25, 5), "Alt+X");
  }
}

TEST(CommandPassTest, CallFieldWarnsWhileTheStationHasSkedsNotPassed) {
  PromptFixture f;
  const Palette& p = f.console.palette();
  f.Pass("<Up><Up><A-x>");  // K1ABC: its sked of 8 March has no pass mark for it
  EXPECT_EQ(f.video().At(13, f.CallRow()).attr, p.CallAlertAttr);
  f.Pass("<Up><A-x>");  // SM0AAA has passed all its skeds
  EXPECT_EQ(f.video().At(13, f.CallRow()).attr, Attr(p.CallBg, p.CallFg));
  f.Pass("<Down><BS><A-x>");  // back to K1ABC, then the field emptied
  EXPECT_EQ(f.video().At(13, f.CallRow()).attr, Attr(p.CallBg, p.CallFg));
  EXPECT_EQ(f.CallField(), std::string(11, ' '));
}

}  // namespace
}  // namespace nuv
