#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/helpers.h"
#include "skeds/config_file.h"
#include "platform/files.h"
#include "screen/palette.h"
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
  const auto run = [](const std::string& keys, Scenario& s) {
    Scenario::WriteLines("VHFSCHED.NUV", {"W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,"});
    Scenario::WriteLines("INDEX.NUV", {"W1QXA", "K2QQX"});
    ConfigSave(Settings{});
    s.Type(keys);
    return s.Run();
  };
  const auto azElShown = [](const Scenario& s) { return s.AttrAt(65, 2) == ColourPalette.FlagOnAttr; };
  // Roll Call's first step, the sort mode on, the sky pane's flag flipped.
  Scenario before;
  ASSERT_EQ(run("<Down><F9><A-F2>", before), Scenario::StillRunning);
  ASSERT_EQ(before.Text(2, 14, 7), "(1/100)") << before.Screen();
  ASSERT_EQ(before.Text(2, 15, 22), "Sort Call> K2QQX      ");
  ASSERT_TRUE(azElShown(before));

  Scenario declined;
  ASSERT_EQ(run("<Down><F9><A-F2><A-x>n", declined), Scenario::StillRunning);
  EXPECT_EQ(declined.Text(2, 4, 79), std::string(79, ' ')) << declined.Screen();
  EXPECT_EQ(declined.Text(2, 14, 7), std::string(7, ' '));
  EXPECT_EQ(declined.Text(2, 15, 22), "Roll Call>            ");
  EXPECT_FALSE(azElShown(declined));
  EXPECT_EQ(declined.SkedCountShown(), 1);

  // Roll Call starts again before the first entry: the step finds what the
  // first step of the run found.
  Scenario stepped;
  ASSERT_EQ(run("<Down><F9><A-F2><A-x>n<Down>", stepped), Scenario::StillRunning);
  EXPECT_EQ(stepped.Text(2, 15, 22), "Roll Call> K2QQX      ") << stepped.Screen();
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

// A file of the net that is a folder, a FIFO or a device is refused at start,
// named, alone on the cleared screen, and left as it is; the others are not
// touched, and a FIFO is never waited on.
TEST(StartUp, AFileOfTheNetThatIsNotARegularFileIsRefused) {
  const std::string book = "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,\r\n";
  struct Case {
    const char* name;
    void (*make)(const char* name);
  } cases[] = {
      {"CONFIG.NUV", [](const char* name) { std::filesystem::create_directories(std::string(name) + "/keep"); }},
      {"VHFSCHED.NUV", [](const char* name) { mkfifo(name, 0644); }},
      {"DIR.NUV", [](const char* name) { std::filesystem::create_symlink("/dev/zero", name); }},
      {"VHFSCHED.BAK", [](const char* name) { mkfifo(name, 0644); }},
  };
  for (const Case& c : cases) {
    Scenario s;
    if (std::string(c.name) != "VHFSCHED.NUV") TempFolder::WriteFile("VHFSCHED.NUV", book);
    c.make(c.name);
    EXPECT_EQ(s.Run(), 1) << c.name;
    EXPECT_EQ(s.Row(1), PadRight(std::string(c.name) + " is not a regular file.", ' ', 80));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
    struct stat info {};
    ASSERT_EQ(lstat(c.name, &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode)) << c.name;
    if (std::string(c.name) != "VHFSCHED.NUV") {
      EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), book) << c.name;
    }
    EXPECT_FALSE(FileExists("VHFSCHED.BAK") && std::string(c.name) != "VHFSCHED.BAK") << c.name;
  }
}

}  // namespace
}  // namespace nuv::test
