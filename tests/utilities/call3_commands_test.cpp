/*
 * Runs the import and export of CALL3 station lists against real files in a temporary folder,
 * checking the exit code, the exact messages and the bytes of DIR.NUV and DIR.BAK. The tests build
 * on their own earlier steps: each import works on the directory the one before it left. The
 * expected coordinates are centres of locator squares, rounded to two decimals.
 */
#include "utilities/call3_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

class Call3Commands : public ::testing::Test {
 protected:
  // Both streams are emptied first, so that a check sees the messages of the latest command only.
  int Import(const std::string& path, bool update = false) {
    out.str("");
    err.str("");
    return ImportCall3(path, update, out, err);
  }
  std::string Export(bool eme = false) {
    out.str("");
    err.str("");
    EXPECT_EQ(ExportCall3(eme, machine, out, err), 0) << err.str();
    return out.str();
  }

  TempFolder folder;
  HeadlessPlatform machine;  // 21 December 2026
  std::ostringstream out, err;
  // First used after the test has changed folder, so NUV_FIXTURES has to be an absolute path.
  const std::string list = std::string(NUV_FIXTURES) + "/CALL3.TXT";
};

// A list of a few hundred stations into an empty net, out again, into a
// second empty net and out: the same file.
TEST_F(Call3Commands, RoundTripThroughAnEmptyNet) {
  namespace fs = std::filesystem;
  // Both folders are called net because the export's heading names the folder; with different
  // names the two exports could not be equal byte for byte.
  fs::create_directories("a/net");
  fs::create_directories("b/net");
  fs::current_path("a/net");
  ASSERT_EQ(Import(list), 0) << err.str();
  EXPECT_EQ(out.str(),
            "300 stations read: 300 added, 0 updated, 0 unchanged\n"
            "9 lines refused:\n"
            "  line 21: no call\n"
            "  line 56: ZZ9QXA: not a locator: XX99\n"
            "  line 91: ZZ9QXB: not a locator: FN4\n"
            "  line 126: ZZ9QXC: no locator\n"
            "  line 161: JUSTONEWORD: no locator\n"
            "  line 196: a call longer than 11 characters: VP2E/W1ABCD/QR\n"
            "  line 231: not a call: W1 QXD\n"
            "  line 251: OH9QBD: given before, at line 61\n"
            "  line 267: ZZ9QXE: not a locator: FN42ZZ\n");
  EXPECT_FALSE(FileExists("DIR.BAK"));  // there was nothing to back up
  const std::string dir = TempFolder::ReadFile("DIR.NUV");
  // Cuts out the first two lines. RO49AT starts at 168 E, 59 N plus 47.5 minutes; half a subsquare
  // more (2.5 and 1.25 minutes) gives the centre, 168.04 E, 59.81 N.
  EXPECT_EQ(dir.substr(0, dir.find("\r\n", dir.find("\r\n") + 2) + 2),
            CrLfLines({"W1QAA/P,59.81 N,168.04 E,,,,,", "K2QAH,63.81 S,6.29 W,,,,,"}));

  const std::string first = Export();
  EXPECT_EQ(first.substr(0, first.find("K2QAH")),
            CrLfLines({"// Stations of the net in net (DIR.NUV), written 2026-12-21",
                       "// CALL,GRID, one station a line; the locator of the directory's coordinates",
                       "W1QAA/P,RO49AT,"}));
  TempFolder::WriteFile("../../export.txt", first);

  fs::current_path("../../b/net");
  ASSERT_EQ(Import("../../export.txt"), 0) << err.str();
  EXPECT_EQ(out.str(), "300 stations read: 300 added, 0 updated, 0 unchanged\n");
  EXPECT_EQ(Export(), first);
  // Every station of the list is there at its locator (a 4-character one at its square).
  for (const std::string& station : {std::string("N3QAO,AK30"), std::string("K2QAH,IC66UE")})
    EXPECT_NE(first.find("\r\n" + station), std::string::npos) << station;
}

// Into a directory of its own: the operator's lines stay, the backup is made
// first, and a station moves only when asked; an import that changes nothing
// rewrites nothing.
TEST_F(Call3Commands, IntoAnExistingDirectory) {
  const std::string directory = CrLfLines({"W1QXA,42.52 N,70.96 W,Joe,big dish,,,", "K2QQX,40.94 N,73.96 W,Al,,,,"});
  TempFolder::WriteFile("DIR.NUV", directory);
  // One station for each outcome: W1QXA already lies inside FN42 and counts as unchanged, K2QQX at
  // 40.94 N is outside FN31PR, which begins at 41 N, and OH9QXF is new.
  TempFolder::WriteFile("new.txt", "W1QXA,FN42,EME,,,\r\nK2QQX,FN31PR,EME,,,\r\nOH9QXF,KP26,EME,,,\r\n");
  ASSERT_EQ(Import("new.txt"), 0) << err.str();
  EXPECT_EQ(out.str(),
            "3 stations read: 1 added, 0 updated, 1 unchanged, 1 with another locator kept (--update moves them)\n");
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), directory);
  // A four-character locator is stored at the centre of its subsquare MM: KP26 begins at 24 E, 66
  // N, so the station gets 25.04 E, 66.52 N, and the export below gives KP26MM.
  const std::string added = directory + CrLfLines({"OH9QXF,66.52 N,25.04 E,,,,,"});
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), added);

  // The update moves K2QQX to the centre of FN31PR but keeps the name Al, and the backup now holds
  // the directory as it was just before this import.
  ASSERT_EQ(Import("new.txt", true), 0) << err.str();
  EXPECT_EQ(out.str(), "3 stations read: 0 added, 1 updated, 2 unchanged\n");
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"),
            CrLfLines({"W1QXA,42.52 N,70.96 W,Joe,big dish,,,", "K2QQX,41.73 N,72.71 W,Al,,,,",
                       "OH9QXF,66.52 N,25.04 E,,,,,"}));
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), added);

  const std::string before = TempFolder::ReadFile("DIR.NUV");
  // Had this import written anything, the backup would now hold the moved K2QQX; it still holds
  // the older position.
  ASSERT_EQ(Import("new.txt", true), 0) << err.str();
  EXPECT_EQ(out.str(), "3 stations read: 0 added, 0 updated, 3 unchanged\n");
  EXPECT_EQ(TempFolder::ReadFile("DIR.BAK"), added);  // not rewritten
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), before);

  // The heading lines are skipped by starting at the first station. With the flag set, each
  // station line carries EME after its locator.
  EXPECT_EQ(Export(true).substr(Export(true).find("W1QXA")), CrLfLines({"W1QXA,FN42MM,EME,", "K2QQX,FN31PR,EME,",
                                                                        "OH9QXF,KP26MM,EME,"}));
}

TEST_F(Call3Commands, RefusalsChangeNothing) {
  const std::string directory = CrLfLines({"W1QXA,42.52 N,70.96 W,Joe,,,,"});
  TempFolder::WriteFile("DIR.NUV", directory);
  ASSERT_EQ(mkfifo("list.fifo", 0600), 0);
  // A plain read of either would never finish: /dev/zero has no end, and a FIFO without a writer
  // blocks. The import has to refuse them by their kind, not by their contents.
  for (const std::string& path : std::vector<std::string>{"/dev/zero", folder.path() + "/list.fifo"}) {
    EXPECT_EQ(Import(path), 1) << path;
    EXPECT_EQ(err.str(), "nuv: " + path + " is not a regular file; DIR.NUV is unchanged\n");
  }
  TempFolder::WriteFile("new.txt", "OH9QXF,KP26,EME,,,\r\n");
  {
    // The test itself holds the folder lock while it imports a good list, so the lock is the only
    // ground for refusal.
    FolderLock program;
    ASSERT_EQ(program.Take(), FolderLock::State::Held);
    EXPECT_EQ(Import("new.txt"), 1);
    EXPECT_NE(err.str().find("NUV is already running in this folder"), std::string::npos) << err.str();
  }
  EXPECT_EQ(TempFolder::ReadFile("DIR.NUV"), directory);
  EXPECT_FALSE(FileExists("DIR.BAK"));

  // Called directly because the Export helper expects success; the streams are therefore emptied
  // by hand.
  DeleteFile("DIR.NUV");
  out.str("");
  err.str("");
  EXPECT_EQ(ExportCall3(false, machine, out, err), 1);
  EXPECT_EQ(err.str(), "nuv: there is no station directory DIR.NUV here\n");
}

}  // namespace
}  // namespace nuv
