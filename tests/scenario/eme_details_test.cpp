// The EME details box through the whole program: Ctrl+F2 or F12 in line
// entry opens it over the upper window for the sked under the cursor, it
// follows the cursor, and Esc or its own key puts the screen back.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace nuv::test {
namespace {

const std::vector<std::string> Book{
    "K1ABC,W1XYZ,12,22,1200,432,,,,1570075764,",
    "K1ABC,DL1AB,12,23,0800,,,,,1570075764,",
    "K1ABC,K9NONE,12,24,0900,144,,,,1570075764,",
};
const std::vector<std::string> Directory{
    "K1ABC,42.52 N,70.96 W,Joe,,,,",
    "W1XYZ,51.50 N,0.12 W,Ann,,,,",
    "DL1AB,50.00 N,8.00 E,Max,,,,",
};

Scenario& Desk(Scenario& s) {
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", Directory);
  return s;
}

TEST(EmeDetailsBoxScenario, CtrlF2OpensTheBoxForTheSkedUnderTheCursor) {
  Scenario s;
  Desk(s).Type("K1ABC<Enter><Up><Up><Up><C-F2>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  SCOPED_TRACE(s.Screen());
  // The first sked: both stations known, its own frequency.
  EXPECT_NE(s.Text(53, 3, 28).find(" EME "), std::string::npos);
  EXPECT_NE(s.Text(53, 3, 28).find("-12-22 1200 "), std::string::npos);
  EXPECT_EQ(s.Text(55, 4, 22), "     az     el    echo");
  EXPECT_EQ(s.Text(55, 5, 2), "A ");
  EXPECT_EQ(s.Text(77, 5, 3), " Hz");
  EXPECT_EQ(s.Text(55, 6, 2), "B ");
  EXPECT_EQ(s.Text(55, 7, 12), "path Doppler");
  EXPECT_EQ(s.Text(55, 8, 10), "pol offset");
  EXPECT_EQ(s.Text(55, 9, 10), "extra loss");
  EXPECT_EQ(s.Text(55, 10, 8), "distance");
  EXPECT_EQ(s.Text(77, 10, 3), " km");
  EXPECT_EQ(s.Text(55, 11, 9), " 432 MHz ");
  // The upper window left of the box is untouched: the barred line still shows its sked.
  EXPECT_EQ(s.Text(2, 10, 50), "K1ABC        W1XYZ        12  22  1200  432   _  _");
}

TEST(EmeDetailsBoxScenario, TheBoxFollowsTheCursorAndSaysWhatIsMissing) {
  Scenario s;
  Desk(s).Type("K1ABC<Enter><Up><Up><Up><F12><Down>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  SCOPED_TRACE(s.Screen());
  // The second sked: no frequency anywhere, so 1296 MHz, said so.
  EXPECT_NE(s.Text(53, 3, 28).find("-12-23 0800 "), std::string::npos);
  EXPECT_EQ(s.Text(55, 11, 18), " 1296 MHz assumed ");
  EXPECT_EQ(s.Text(55, 6, 2), "B ");
  EXPECT_NE(s.Text(55, 8, 25).find("\xF8"), std::string::npos);

  Scenario unknown;
  Desk(unknown).Type("K1ABC<Enter><Up><C-F2>");
  ASSERT_EQ(unknown.Run(), Scenario::StillRunning);
  EXPECT_EQ(unknown.Text(55, 6, 19), "B  not in directory");
  EXPECT_EQ(unknown.Text(55, 7, 25), std::string(25, ' '));  // no path without B
  EXPECT_EQ(unknown.Text(55, 10, 8), "distance");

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

  for (const char* keys : {"<C-F2><Esc>", "<C-F2><C-F2>", "<F12><F12>", "<F12><C-F2>", "<C-F2><Up><Down><Esc>"}) {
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
