// The EME details box through the whole program: Ctrl+F2 or F12 in line
// entry opens it over the upper window for the sked under the cursor, it
// follows the cursor, PgDn and PgUp turn its pages, and Esc or its own key
// puts the screen back.
#include <gtest/gtest.h>

#include <string>

#include "common/helpers.h"

#include "support/scenario.h"

namespace nuv::test {
namespace {

const std::vector<std::string> Book{
    "K1ABC,W1XYZ,12,22,1200,432,,,,1570075764,",
    "K1ABC,DL1AB,12,23,0800,,,,,1570075764,",
    "K1ABC,K9NONE,12,24,0900,144,,,,1570075764,",
    "K1ABC,QEMP,12,25,0900,2m,,,,1570075764,",
    "K1ABC,QTXT,12,26,0900,23cm,,,,1570075764,",
    "K1ABC,QFAR,12,27,0900,3cm,,,,1570075764,",
};
const std::vector<std::string> Directory{
    "K1ABC,42.52 N,70.96 W,Joe,,,,",
    "W1XYZ,51.50 N,0.12 W,Ann,,,,",
    "DL1AB,50.00 N,8.00 E,Max,,,,",
    // Found in the directory, but with no place to compute from.
    "QEMP,,,emp,,,,",
    "QTXT,abc,def,txt,,,,",
    "QFAR,95.00 N,200.00 W,far,,,,",
};

Scenario& Desk(Scenario& s) {
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", Directory);
  return s;
}

TEST(EmeDetailsBoxScenario, CtrlF2OpensTheBoxForTheSkedUnderTheCursor) {
  Scenario s;
  Desk(s).Type("K1ABC<Enter><Up><Up><Up><Up><Up><Up><C-F2>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  SCOPED_TRACE(s.Screen());
  // The first sked: both stations known, its own frequency.
  EXPECT_NE(s.Text(53, 3, 28).find(" EME "), std::string::npos);
  EXPECT_NE(s.Text(53, 3, 28).find("-12-22 1200 "), std::string::npos);
  EXPECT_EQ(s.Text(54, 4, 26), "        A K1ABC    B W1XYZ");
  const char* labels[] = {"az ", "el ", "echo ", "width ", "delay "};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(s.Text(54, 5 + row, 6).substr(0, std::string(labels[row]).size()), labels[row]);
  EXPECT_EQ(s.Text(77, 7, 3), " Hz");
  EXPECT_EQ(s.Text(55, 14, 9), " 432 MHz ");
  EXPECT_EQ(s.Text(74, 14, 6), " PgDn ");
  // The upper window left of the box is untouched: the first sked still shows.
  EXPECT_EQ(s.Text(2, 7, 50), "K1ABC        W1XYZ        12  22  1200  432   _  _");

  // PgDn shows the second page, PgUp the first again.
  Scenario second;
  Desk(second).Type("K1ABC<Enter><Up><Up><Up><Up><Up><Up><C-F2><PgDn>");
  ASSERT_EQ(second.Run(), Scenario::StillRunning);
  EXPECT_EQ(second.Text(54, 5, 4), "Sun ");
  EXPECT_EQ(second.Text(54, 14, 26).find("PgUp"), 21U);
  Scenario back;
  Desk(back).Type("K1ABC<Enter><Up><Up><Up><Up><Up><Up><C-F2><PgDn><PgUp>");
  ASSERT_EQ(back.Run(), Scenario::StillRunning);
  EXPECT_EQ(back.Screen(), s.Screen());
}

TEST(EmeDetailsBoxScenario, TheBoxFollowsTheCursorAndSaysWhatIsMissing) {
  Scenario s;
  Desk(s).Type("K1ABC<Enter><Up><Up><Up><Up><Up><Up><F12><Down>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  SCOPED_TRACE(s.Screen());
  // The second sked: no frequency anywhere, so 1296 MHz, said so.
  EXPECT_NE(s.Text(53, 3, 28).find("-12-23 0800 "), std::string::npos);
  EXPECT_EQ(s.Text(55, 14, 18), " 1296 MHz assumed ");
  EXPECT_EQ(s.Text(54, 4, 26), "        A K1ABC    B DL1AB");

  struct Case {
    const char* keys;  // from the entry line up to the sked
    const char* note;
    const char* frequency;
  } cases[] = {
      {"<Up><Up><Up><Up>", "B not in directory", " 144 MHz "},
      {"<Up><Up><Up>", "B no position in DIR.NUV", " 144 MHz "},  // empty coordinates; "2m"
      {"<Up><Up>", "B no position in DIR.NUV", " 1296 MHz "},     // not numbers; "23cm"
      {"<Up>", "B no position in DIR.NUV", " 10368 MHz "},        // out of range; "3cm"
  };
  for (const Case& c : cases) {
    Scenario one;
    Desk(one).Type(std::string("K1ABC<Enter>") + c.keys + "<C-F2>");
    ASSERT_EQ(one.Run(), Scenario::StillRunning);
    SCOPED_TRACE(one.Screen());
    EXPECT_EQ(one.Text(54, 5, 26), PadRight(c.note, ' ', 26));
    EXPECT_EQ(one.Text(54, 6, 3), "az ");  // A's own figures stay
    EXPECT_EQ(one.Text(70, 6, 10), std::string(10, ' '));
    EXPECT_EQ(one.Text(55, 14, static_cast<int>(std::string(c.frequency).size())), c.frequency);
    EXPECT_EQ(one.Screen().find("path"), std::string::npos);  // no path without B
  }

  // The common window keeps the net's figures for such a station; its precise
  // table has none and says why.
  Scenario window;
  Desk(window).Type("K1ABC<Enter><Up><Up><Up><A-F1><C-F2>");
  ASSERT_EQ(window.Run(), Scenario::StillRunning);
  SCOPED_TRACE(window.Screen());
  EXPECT_NE(window.Screen().find("Common Window - precise"), std::string::npos);
  EXPECT_NE(window.Screen().find(" QEMP: no position in DIR.NUV "), std::string::npos);
  EXPECT_EQ(window.Text(27, 14, 12), std::string(12, ' '));  // B's elevation and azimuth in the sked's row

  Scenario entryLine;
  Desk(entryLine).Type("K1ABC<Enter><C-F2>");
  ASSERT_EQ(entryLine.Run(), Scenario::StillRunning);
  EXPECT_EQ(entryLine.Text(55, 5, 19), "needs date and time");
}

TEST(EmeDetailsBoxScenario, EscOrTheSameKeyClosesTheBoxAndRestoresTheScreen) {
  Scenario plain;
  Desk(plain).Type("K1ABC<Enter><Up><Up>");
  ASSERT_EQ(plain.Run(), Scenario::StillRunning);
  const std::string expected = plain.Screen();

  for (const char* keys :
       {"<C-F2><Esc>", "<C-F2><C-F2>", "<F12><F12>", "<F12><C-F2>", "<C-F2><Up><Down><Esc>", "<C-F2><PgDn><Esc>"}) {
    Scenario s;
    Desk(s).Type(std::string("K1ABC<Enter><Up><Up>") + keys);
    ASSERT_EQ(s.Run(), Scenario::StillRunning) << keys << ": the first Esc closes only the box";
    EXPECT_EQ(s.Screen(), expected) << keys;
  }

  // Over the station boxes, which it overlaps, and back.
  Scenario boxes;
  Desk(boxes).Type("K1ABC<Enter><Up><Up><F3>");
  ASSERT_EQ(boxes.Run(), Scenario::StillRunning);
  Scenario over;
  Desk(over).Type("K1ABC<Enter><Up><Up><F3><C-F2><Esc>");
  ASSERT_EQ(over.Run(), Scenario::StillRunning);
  EXPECT_EQ(over.Screen(), boxes.Screen());

  // With the box closed Esc leaves line entry as ever.
  Scenario leaving;
  Desk(leaving).Type("K1ABC<Enter><Up><C-F2><Esc><Esc>");
  ASSERT_EQ(leaving.Run(), Scenario::StillRunning);
  EXPECT_NE(leaving.Screen().find("Alt+X"), std::string::npos);  // the call prompt's own line
}

}  // namespace
}  // namespace nuv::test
