// A full disk at a save: the work stays in memory, the operator is told, and
// the save is tried again once there is room; leaving without it is the
// operator's own choice, with every file as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_faults.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace nuv::test {
namespace {

const std::vector<std::string> Book = {
    "W1QXA,K2QQX,12,20,1435,144,P,,TNX,1570075764,",
    "W1QXA,DL9QXB,,,,,,,,1570075765,",
    "DL9QXB,W1QXA,,,,,,,,1570075766,",
};
const std::vector<std::string> Directory = {"W1QXA,42.00 N,70.00 W,Al,Maine", "DL9QXB,50.00 N,8.00 E,Bo,Mainz"};

struct SaveCase {
  const char* what;
  std::string before;   // keys up to the one that saves
  std::string trigger;  // the key that saves
  std::string file;     // the file saved, without its extension: NUV, or BAK for its backup
  bool (*saved)(const std::string& book, const std::string& directory);
};

const SaveCase Saves[] = {
    {"line entry's commit", "W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter>", "<Enter>", "VHFSCHED.",
     [](const std::string& book, const std::string&) { return book.find("W1QXA,K9QQX,12,23,0900,") != std::string::npos; }},
    {"a purge", "<F10>2y12<Enter>31", "<Enter>", "VHFSCHED.",
     [](const std::string& book, const std::string&) { return book.find(",12,20,") == std::string::npos; }},
    {"a merge", "<F10>4yother", "<Enter>", "VHFSCHED.",
     [](const std::string& book, const std::string&) { return book.find("G4QXZ") != std::string::npos; }},
    {"the duplicate removal", "<F10>R", "y", "VHFSCHED.",
     [](const std::string& book, const std::string&) { return book.find("DL9QXB") == book.rfind("DL9QXB"); }},
    {"the directory sort", "<F10>S", "y", "DIR.",
     [](const std::string&, const std::string& dir) { return dir.find("DL9QXB") < dir.find("W1QXA"); }},
};

void WriteNet() {
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("DIR.NUV", Directory);
  Scenario::WriteLines("OTHER.NUV", {"G4QXZ,K2QQX,01,05,1200,144,,,,1570075764,"});
}

// The file steps of a run that types `keys` and waits for more.
long StepsOf(const std::string& keys) {
  Scenario s;
  WriteNet();
  s.Type(keys);
  ResetFileFaults();
  EXPECT_EQ(s.Run(), Scenario::StillRunning) << keys;
  return FileOperationCount();
}

bool Showed(const Scenario& s, const std::string& text) {
  for (const VideoMemory& screen : s.machine.shownScreens)
    if (ScreenDump(screen).find(text) != std::string::npos) return true;
  return false;
}

// The full disk is walked over every file step after the key that saves:
// where it meets the save, the operator is told the file and the cause, and
// Enter saves the work after all.
TEST(DiskFull, TheSaveIsTriedAgainAndNothingIsLost) {
  for (const SaveCase& c : Saves) {
    const long before = StepsOf(c.before);
    const long steps = StepsOf(c.before + c.trigger) - before;
    ASSERT_GT(steps, 0) << c.what;
    int retried = 0;
    for (long n = 1; n <= steps; ++n) {
      Scenario s;
      WriteNet();
      s.machine.recordShows = true;
      s.Type(c.before + c.trigger + "<Enter>");
      ResetFileFaults();
      FailFileOperation(before + n, ENOSPC);
      const int code = s.Run();
      ResetFileFaults();
      if (!Showed(s, "could not be saved")) {
        // A step before the save (a read) ends the run as ever.
        EXPECT_EQ(code, ENOSPC) << c.what << " step " << n << "\n" << s.Screen();
        continue;
      }
      ++retried;
      const std::string cause = " could not be saved: No space left on device.";
      EXPECT_TRUE(Showed(s, c.file + "NUV" + cause) || Showed(s, c.file + "BAK" + cause)) << c.what;
      EXPECT_TRUE(Showed(s, "Free some space, then press Enter to try again."));
      EXPECT_EQ(code, Scenario::StillRunning) << c.what << " step " << n << "\n" << s.Screen();
      EXPECT_TRUE(c.saved(Scenario::ReadFile("VHFSCHED.NUV"), Scenario::ReadFile("DIR.NUV"))) << c.what << " step " << n;
    }
    EXPECT_GT(retried, 0) << c.what;
  }
}

// Esc, and Esc once more, leaves without saving: the run ends with the
// failure's own number, never as a normal end, and the book is as it was.
// EIO and EDQUOT are met like a full disk; a refused write is not.
TEST(DiskFull, LeavingWithoutSavingIsTheOperatorsChoice) {
  struct Case {
    int error;
    std::string answer;
    int code;
  } cases[] = {
      {EDQUOT, "<Esc><Esc>", EDQUOT},
      {EIO, "<Esc><Esc>", EIO},
      {ENOSPC, "<Esc>y", Scenario::StillRunning},  // "Try the save again": saved
      {ENOSPC, "<Esc><HangUp>", ENOSPC},           // the terminal gone while asking
      {EACCES, "", EACCES},
  };
  const SaveCase& commit = Saves[0];
  const long before = StepsOf(commit.before);
  for (const Case& c : cases) {
    Scenario s;
    WriteNet();
    const std::string book = Scenario::ReadFile("VHFSCHED.NUV");
    s.Type(commit.before + commit.trigger + c.answer);
    ResetFileFaults();
    FailFileOperation(before + 1, c.error);  // the temporary of the save
    const int code = s.Run();
    ResetFileFaults();
    EXPECT_EQ(code, c.code) << c.error << c.answer << "\n" << s.Screen();
    if (c.code == Scenario::StillRunning) {
      EXPECT_TRUE(commit.saved(Scenario::ReadFile("VHFSCHED.NUV"), ""));
    } else {
      EXPECT_EQ(s.Row(1).rfind("Runtime error " + std::to_string(c.error) + " at SkedFileSave VHFSCHED.NUV.", 0), 0u)
          << s.Screen();
      EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), book);
    }
  }
}

}  // namespace
}  // namespace nuv::test
