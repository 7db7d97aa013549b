#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "skeds/config_file.h"
#include "platform/files.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

TEST(StartUp, EmptyFolderShowsTheBannerAsksAndEndsWithTheFarewell) {
  Scenario s;
  s.machine.recordShows = true;
  s.Type("n");
  EXPECT_EQ(s.Run(), 0);
  ASSERT_FALSE(s.machine.shownScreens.empty());
  const VideoMemory& banner = s.machine.shownScreens.front();
  std::string row11;
  for (int c = 18; c <= 62; ++c) row11.push_back(static_cast<char>(banner.At(c, 11).ch));
  EXPECT_EQ(row11, "       Using conventional memory only.       ");
  EXPECT_NE(s.Screen().find("Thanks for using the NUV program!"), std::string::npos);
  EXPECT_TRUE(Scenario::ReadFile("VHFSCHED.NUV").empty());
  EXPECT_TRUE(FileExists("VHFSCHED.NUV"));
}

TEST(StartUp, QuitDeclinedReloadsAndQuitConfirmedEnds) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,"});
  s.Type("<A-x>n<A-x>y");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.BAK"), "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,\r\n");
}

// A declined quit is a fresh work cycle: the upper window empty, the call
// field empty, Roll Call mode from before the first index entry, and the
// settings read again (a flip not saved is gone).
TEST(StartUp, QuitDeclinedStartsAFreshWorkCycle) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,"});
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  ConfigSave(Settings{});
  s.Type("<Down><F9><A-F2><A-x>");
  ASSERT_EQ(s.Run(), Scenario::StillRunning);
  ASSERT_GT(s.program().windows.upper.lineCount, 0);
  ASSERT_TRUE(s.program().prompt.sortCallMode);
  ASSERT_TRUE(s.program().settings.alwaysShowAzEl);
  s.Type("n");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.program().windows.upper.lineCount, 0);
  EXPECT_TRUE(s.program().windows.currentCall.empty());
  EXPECT_FALSE(s.program().prompt.sortCallMode);
  EXPECT_EQ(s.program().callSearch.rollPosition, 0);
  EXPECT_FALSE(s.program().settings.alwaysShowAzEl);
  EXPECT_EQ(s.program().store.skedCount(), 1);
}

TEST(StartUp, StoreAllocationFailureIsStop502WithItsMessageAlone) {
  Scenario s;
  s.machine.largestBlock = 64999;
  EXPECT_EQ(s.Run(), 502);
  EXPECT_EQ(s.Row(1).substr(0, 57), "Insufficient memory for data storage - (450 kB required).");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
}

}  // namespace
}  // namespace nuv::test

namespace nuv::test {
namespace {

// A file that cannot be replaced ends the run at once with the system's error
// number and the "Runtime error" line alone on the cleared screen.
TEST(FatalFileStop, EndsWithErrnoAndItsLine) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,"});
  std::filesystem::create_directories("CONFIG.NUV/keep");  // a folder where the settings file belongs
  s.Type("<F10>1y<F10>");
  EXPECT_EQ(s.Run(), EISDIR);
  EXPECT_EQ(s.Row(1).substr(0, 42), "Runtime error 21 at ConfigSave CONFIG.NUV.");
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,\r\n");
}

}  // namespace
}  // namespace nuv::test
