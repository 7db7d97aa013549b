/*
 * Checks the listing of one station's coming skeds: which lines of the book appear, their order,
 * the minutes left and the exit status. The own call comes from the options or, without one, from
 * STATION.CFG. Status 0 means something was listed, 1 that nothing is coming.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"
#include "utilities/export_import.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

struct NextSkedsTest : ::testing::Test {
  TempFolder folder;
  HeadlessPlatform machine;  // 21 December 2026, 14:35:41
  std::ostringstream out, err;
  int Next(NextOptions options = {}) {
    out.str("");
    err.str("");
    return NextSkeds(options, machine, machine, out, err);
  }
};

TEST_F(NextSkedsTest, TheOwnComingSkedsSoonestFirstAndTheExitStatus) {
  // The book is out of order on purpose. At 14:35 the 1432 sked, 3 minutes old, is still listed,
  // but the 1400 one is not, nor the one with a P. Seconds are dropped: 1500 is 25 minutes away.
  // The January sked is 565 minutes to midnight, 11 days of 1440 and 60 more, 16465.
  TempFolder::WriteFile("VHFSCHED.NUV", CrLfLines({
                                            "K2QQX,W1QXA,01,02,0100,432,,,,1568783651,",
                                            "W1QXA,DL1AB,12,21,1500,,,,,1568783651,",
                                            "W1QXA,SM9QXB,12,21,1432,144,,,now,1568783651,",
                                            "W1QXA,G9QXC,12,21,1400,144,,,behind,1568783651,",
                                            "W1QXA,OH9QXF,12,22,1200,144,P,,passed,1568783651,",
                                        }));
  ASSERT_EQ(Next({.ownCall = "w1qxa", .withinHours = {}}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "2026-12-21 1432 SM9QXB 144 -3\n"
            "2026-12-21 1500 DL1AB - 25\n"
            "2027-01-02 0100 K2QQX 432 16465\n");
  ASSERT_EQ(Next({.ownCall = "W1QXA", .withinHours = 1}), 0);
  EXPECT_EQ(out.str(), "2026-12-21 1432 SM9QXB 144 -3\n2026-12-21 1500 DL1AB - 25\n");

  // The call remembered for the net, and a station with nothing coming.
  TempFolder::WriteFile("STATION.CFG", "CALL=OH9QXF\r\n");
  // OH9QXF has one sked, and its P rules it out.
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(out.str(), "");
  TempFolder::WriteFile("STATION.CFG", "CALL=K2QQX\r\n");
  EXPECT_EQ(Next(), 0);
  EXPECT_EQ(out.str(), "2027-01-02 0100 W1QXA 432 16465\n");
}

TEST_F(NextSkedsTest, WithoutAnOwnStationOrABookItSaysSo) {
  EXPECT_EQ(Next(), NoOwnStationExit);
  EXPECT_NE(err.str().find("--me CALL"), std::string::npos);
  EXPECT_EQ(Next({.ownCall = "W1QXA", .withinHours = {}}), 1) << "an empty folder: no book, nothing coming";
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace nuv
