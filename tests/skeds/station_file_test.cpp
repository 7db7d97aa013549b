/*
 * Checks how the own call and the reminder time are read from STATION.CFG and how changes are
 * written back. Load takes the file into an object, the setters change only that object, and Save
 * brings the changes to the disk. Each test sets up its TempFolder before the first Load.
 */
#include "skeds/station_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::TempFolder;

TEST(StationFile, WithoutTheFileNothingIsNamedAndTheDefaultsHold) {
  TempFolder folder;
  const StationFile station = StationFile::Load();
  EXPECT_EQ(station.OwnCall(), "");
  EXPECT_EQ(station.RemindMinutes(), DefaultRemindMinutes);
}

TEST(StationFile, RewriteKeepsUnknownLinesInTheirPlace) {
  TempFolder folder;
  // The CALL line ends in a bare LF, yet Save writes CR LF after every line.
  TempFolder::WriteFile("STATION.CFG",
                        "# my station\r\nROTATOR=localhost:4533\r\nCALL=w1abc\nREMIND=10\r\nODD LINE\r\n");
  StationFile station = StationFile::Load();
  EXPECT_EQ(station.OwnCall(), "W1ABC");
  EXPECT_EQ(station.RemindMinutes(), 10);
  EXPECT_EQ(station.Get("ROTATOR"), "localhost:4533");
  station.SetOwnCall("dl1ab");
  station.SetRemindMinutes(0);
  // A key the file does not have yet goes to the end.
  station.Set("GRID", "JO62");
  station.Save();
  EXPECT_EQ(TempFolder::ReadFile("STATION.CFG"),
            "# my station\r\nROTATOR=localhost:4533\r\nCALL=DL1AB\r\nREMIND=0\r\nODD LINE\r\nGRID=JO62\r\n");
  station.Set("ROTATOR", "");
  EXPECT_EQ(station.Get("ROTATOR"), "");
  // Without a Save the file still holds the old value, as a fresh Load shows.
  EXPECT_EQ(StationFile::Load().Get("ROTATOR"), "localhost:4533");
}

TEST(StationFile, UnreadableValuesFallBack) {
  TempFolder folder;
  const struct {
    const char* file;
    const char* call;
    int remind;
  } cases[] = {
      {"CALL=W1ABC,X\r\nREMIND=-3\r\n", "", DefaultRemindMinutes},
      {"CALL=\r\nREMIND=99999\r\n", "", DefaultRemindMinutes},
      {"CALL=VK2/W1ABC\r\nREMIND=1440\r\n", "VK2/W1ABC", 1440},
      {"CALL=ABCDEFGHIJKL\r\nREMIND=5x\r\n", "", DefaultRemindMinutes},
  };
  // A bad call is dropped whole, not cut: twelve letters give no call at all. A reminder of 1440
  // minutes, one day, is still taken.
  for (const auto& c : cases) {
    TempFolder::WriteFile("STATION.CFG", c.file);
    const StationFile station = StationFile::Load();
    EXPECT_EQ(station.OwnCall(), c.call) << c.file;
    EXPECT_EQ(station.RemindMinutes(), c.remind) << c.file;
  }
}

}  // namespace
}  // namespace nuv
