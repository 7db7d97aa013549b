#include <gtest/gtest.h>

#include "support/scenario.h"

namespace nuv::test {
namespace {

const std::vector<std::string> Book{
    "K1ABC,W1XYZ,12,22,1200,144,,,,1570075764,",
    "W1XYZ,DL1AB,12,23,1300,432,P,,,1570075764,",
    "SM0AAA,K1ABC,12,24,0800,144,P,P,,1570075764,",
};
const std::vector<std::string> Index{"DL1AB", "K1ABC", "W1XYZ"};

std::vector<std::string> ConfigWithUpperLines(int lines) {
  return {"This is a configuration file for the NUV program.  Please do not edit.  Use the",
          "F10 , 1 \"Program Setup\" option in the program to change these settings !!!",
          "",
          "Monochrome System=NO",
          "Always Show Az & El=NO",
          "Always Show Personals=NO",
          "Always Show Frequencies=NO",
          "Lines In Upper Window=" + std::to_string(lines),
          "Pass Character=P",
          "Alternate Sched File=VHFSCHED.NUV"};
}

// The default layout: upper sked rows 4-13, call line 15.
constexpr int CallRow = 15;
std::string CallField(const Scenario& s) { return s.Text(13, CallRow, 11); }

TEST(CallPrompt, RollCallWrapsThroughTheIndexAndLoadsEachStation) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("INDEX.NUV", Index);
  s.Type("<Up><Up><Up><Up>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(s), "DL1AB      ");
  // Its one sked, turned so that DL1AB is station A, above the entry line.
  EXPECT_EQ(s.Text(2, 12, 50), "DL1AB        W1XYZ        12  23  1300  432   _  P");
  EXPECT_EQ(s.Text(2, 13, 6), "DL1AB ");
  EXPECT_EQ(s.Text(2, 14, 7), "(1/100)");
  EXPECT_EQ(s.Text(2, CallRow, 10), "Roll Call>");

  Scenario fresh;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("INDEX.NUV", Index);
  fresh.Type("<Down>");
  ASSERT_EQ(fresh.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(fresh), "W1XYZ      ");
}

TEST(CallPrompt, EmptyIndexShowsNone) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("<Up>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(s), "--none--   ");
  EXPECT_EQ(s.Text(2, 14, 7), "       ");  // nothing was loaded
}

TEST(CallPrompt, SortCallStepsThroughTheBookAndPastItsEnd) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("<F9><Up><Up>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(2, CallRow, 10), "Sort Call>");
  EXPECT_EQ(CallField(s), "K1ABC      ");
  EXPECT_EQ(s.Text(2, 14, 7), "(2/100)");

  Scenario past;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  past.Type("<F9><Up><Up><Up><Up><Up>");  // DL1AB K1ABC SM0AAA W1XYZ, then nothing
  ASSERT_EQ(past.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(past), "--none--   ");
  EXPECT_EQ(past.Text(2, 14, 7), "(0/100)");

  Scenario back;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  back.Type("<F9><Up><Up><Up><Up><Up><Down>");
  ASSERT_EQ(back.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(back), "W1XYZ      ");
}

TEST(CallPrompt, ResizeStopsAtItsLimitsAndRedrawsTheScreen) {
  struct Case {
    int lines;
    const char* keys;
    int callRow;
  };
  for (const Case& c : {Case{5, "<C-PgUp>", 10}, Case{14, "<C-PgDn>", 19}, Case{10, "<C-PgUp><C-PgUp>", 13}}) {
    SCOPED_TRACE(c.keys);
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    Scenario::WriteLines("CONFIG.NUV", ConfigWithUpperLines(c.lines));
    s.Type(c.keys);
    ASSERT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_EQ(s.Text(2, c.callRow, 10), "Roll Call>");
    EXPECT_EQ(s.Text(26, c.callRow, 5), "Alt+X");
    EXPECT_EQ(s.Text(2, c.callRow + 1, 5), "Stn_A");
  }
}

TEST(CallPrompt, DeclinedQuitReloadsIntoRollCallWithEmptyWindows) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("<F9><Up><A-x>n");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(2, CallRow, 10), "Roll Call>");
  EXPECT_EQ(CallField(s), "           ");
  EXPECT_EQ(s.Text(2, 13, 40), std::string(40, ' '));

  // Sort Call starts again from the top: the same step finds the same call as
  // in a fresh run, not the one after it.
  Scenario fresh;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  fresh.Type("<F9><Up>");
  ASSERT_EQ(fresh.Run(), Scenario::StillRunning);
  Scenario again;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  again.Type("<F9><Up><A-x>n<F9><Up>");
  ASSERT_EQ(again.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(fresh), "DL1AB      ");
  EXPECT_EQ(CallField(again), CallField(fresh));
}

TEST(CallPrompt, EnterOpensLineEntryForTheTypedCallInCapitals) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("w1<Enter>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(26, CallRow, 9), "Esc/Enter");  // the line entry prompt
  EXPECT_EQ(s.Text(2, 13, 3), "W1 ");
  EXPECT_EQ(s.Text(2, 14, 7), "(0/100)");
}

TEST(CallPrompt, EnterOnAnEmptyFieldOpensLineEntryForTheEmptyCall) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Book[0], "K2QQX,,01,05,1200,144,,,,1570075764,"});
  s.Type("<Enter>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(26, CallRow, 9), "Esc/Enter");
  EXPECT_EQ(s.Text(2, 12, 20), "             K2QQX  ");  // turned: the empty call is station A
  EXPECT_EQ(s.Text(2, 14, 7), "(1/100)");
}

TEST(CallPrompt, SortCallSearchShowsTheStationAndTheSecondEnterOpensLineEntry) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("<F9>sm*<Enter>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(s), "SM0AAA     ");
  EXPECT_EQ(s.Text(26, CallRow, 5), "Alt+X");  // still at the call prompt
  EXPECT_EQ(s.Text(2, 12, 20), "SM0AAA       K1ABC  ");

  Scenario second;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  second.Type("<F9>sm*<Enter><Enter>");
  ASSERT_EQ(second.Run(), Scenario::StillRunning);
  EXPECT_EQ(second.Text(26, CallRow, 9), "Esc/Enter");
}

TEST(CallPrompt, EnterOnNoneDoesNothing) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  s.Type("<F9>zz*<Enter><Enter>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(CallField(s), "--none--   ");
  EXPECT_EQ(s.Text(26, CallRow, 5), "Alt+X");
}

TEST(CallPrompt, F3ShowsTheDirectoryEntryOfTheTypedCall) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", {"W1XYZ,42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,"});
  s.Type("w1xyz<F3>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_NE(s.Row(3).find("W1XYZ", 64), std::string::npos);  // the box of station A over the upper window
  EXPECT_NE(s.Row(4).find("Alan", 64), std::string::npos);
  EXPECT_EQ(CallField(s), "W1XYZ      ");
}

TEST(CallPrompt, AltF3KeepsTheStationBoxShownAndTakesItAwayAgain) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", {"W1XYZ,42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,"});
  s.Type("w1xyz<Esc><A-F3>");  // Esc ends the call field editor, which drops Alt+F3
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_NE(s.Row(4).find("Alan", 64), std::string::npos);

  Scenario off;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", {"W1XYZ,42.36 N,71.06 W,Alan,8x28el,1kW,432 EME,"});
  off.Type("w1xyz<Esc><A-F3><A-F3>");
  ASSERT_EQ(off.Run(), Scenario::StillRunning);
  EXPECT_EQ(off.Row(4).find("Alan", 64), std::string::npos);
  EXPECT_EQ(off.Text(65, 3, 16), std::string(16, ' '));
}

TEST(CallPrompt, ACommaTypedFirstCannotSplitTheBookLine) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  // The first character of a call is taken by the prompt itself, not by the
  // field editor that turns the later commas into ";".
  s.Type(",a<Enter>w1xyz<Tab>03<Tab>07<Tab>1200<Enter><Enter>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  const std::string book = Scenario::ReadFile("VHFSCHED.NUV");
  EXPECT_NE(book.find("\r\n;A,W1XYZ,03,07,1200,"), std::string::npos) << book;
  EXPECT_EQ(CallField(s), ";A         ");
}

}  // namespace
}  // namespace nuv::test
