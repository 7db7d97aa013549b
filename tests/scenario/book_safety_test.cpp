// The book is never lost: missing, unreadable, overflowing, failing files at
// every step, a second program in the folder, leftovers of a kill.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "skeds/config_file.h"
#include "common/program_stop.h"
#include "platform/file_faults.h"
#include "platform/files.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

// These lines are compared as whole text, so a sked counts as kept only if it is written back
// exactly like this.
const std::vector<std::string> Book = {
    "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,",
    "W1QXA,DL9QXB,12,22,0100,432,,,,1570075765,",
    "G9QXC,VK9QXD,,,,1296,,,REQUEST,1570075766,",
};

bool Shows(const Scenario& s, std::string_view text) { return s.Screen().find(text) != std::string::npos; }

// The calls of every line of a file, one entry per line.
std::multiset<std::string> LinesOf(const std::string& name) {
  // An entry is the whole line without its CR LF, and equal lines are counted separately. A last
  // line without CR LF is taken too: end becomes the size, and start then lies past it, which ends
  // the loop.
  std::multiset<std::string> lines;
  std::string bytes = Scenario::ReadFile(name);
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.insert(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Order and additional lines do not matter, so it also holds for a book that has gained skeds.
bool HoldsEverySked(const std::string& name, const std::vector<std::string>& skeds) {
  std::multiset<std::string> lines = LinesOf(name);
  for (const std::string& sked : skeds)
    if (lines.find(sked) == lines.end()) return false;
  return true;
}

// The first part has no book file at all, the second an empty one; both have to lead to the offer.
// The backup is checked after the refusal and after the restore.
TEST(BookSafety, AMissingBookOffersTheBackupAndNeverReplacesIt) {
  {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.BAK", Book);
    s.Type("n");  // do not restore
    EXPECT_EQ(s.Run(), Scenario::StillRunning);
    EXPECT_TRUE(Shows(s, "VHFSCHED.NUV file or no entries are in it!")) << s.Screen();
    EXPECT_EQ(LinesOf("VHFSCHED.BAK").size(), 3u);
  }
  Scenario s;
  Scenario::WriteLines("VHFSCHED.BAK", Book);
  Scenario::WriteLines("VHFSCHED.NUV", {});
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_TRUE(Shows(s, "VHFSCHED.BAK holds 3 skeds.")) << s.Screen();
  EXPECT_TRUE(Shows(s, "Restore them [Y/n] ?"));
  // Run came back because the program was waiting for a key, so the answer is typed now and the
  // next Run carries on from the question.
  s.Type("y");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 3) << s.Screen();
  EXPECT_TRUE(HoldsEverySked("VHFSCHED.NUV", Book));
  EXPECT_TRUE(HoldsEverySked("VHFSCHED.BAK", Book));
}

// Walks a failure over every counted file operation of a run: after each,
// the run has stopped with that errno and its "Runtime error" line (or, at
// the save, the operator was asked and the save tried again), and the book
// and its backup together still hold every sked the book held at start.
struct FaultWalk {
  std::vector<std::string> book;
  std::string keys;
  std::set<std::string> placesHit;
  int retried = 0;

  long CleanRunSteps() {
    Scenario s;
    Prepare();
    s.Type(keys);
    ResetFileFaults();
    s.Run();
    return FileOperationCount();
  }
  void Prepare() const {
    Scenario::WriteLines("VHFSCHED.NUV", book);
    Scenario::WriteLines("VHFSCHED.BAK", {"OLD,BACKUP,,,,,,,,1,"});
    Scenario::WriteLines("DIR.NUV", {"W1QXA,42.00 N,70.00 W,Al,Maine"});
  }
  void Walk(int error) {
    const long steps = CleanRunSteps();
    ASSERT_GT(steps, 10);
    for (long n = 1; n <= steps; ++n) {
      Scenario s;
      Prepare();
      s.Type(keys);
      ResetFileFaults();
      FailFileOperation(n, error);
      const int code = s.Run();
      ResetFileFaults();
      if (code == Scenario::StillRunning && error != EACCES) {
        // A full disk or a failing device at the save is asked about; the
        // script's "y" tried again, and the save went through.
        ++retried;
        ASSERT_TRUE(HoldsEverySked("VHFSCHED.NUV", book)) << "step " << n;
        ASSERT_NE(Scenario::ReadFile("VHFSCHED.NUV").find("W1QXA,K9QQX,12,23,0900,"), std::string::npos) << "step " << n;
        continue;
      }
      const std::string stop = "Runtime error " + std::to_string(error) + " at ";
      ASSERT_EQ(code, error) << "step " << n << "\n" << s.Screen();
      const std::string row = s.Row(1);
      ASSERT_EQ(row.rfind(stop, 0), 0u) << "step " << n << "\n" << s.Screen();
      placesHit.insert(row.substr(stop.size(), row.find('.', row.find(' ', stop.size())) + 4 - stop.size()));
      std::multiset<std::string> kept = LinesOf("VHFSCHED.NUV");
      kept.merge(LinesOf("VHFSCHED.BAK"));
      for (const std::string& sked : book) ASSERT_GE(kept.count(sked), 1u) << "step " << n << " lost " << sked;
      ASSERT_FALSE(LinesOf("DIR.NUV").empty()) << "step " << n;
    }
  }
};

TEST(BookSafety, AFailureAtAnyFileStepOfStartUpAndASaveLosesNoSked) {
  FaultWalk walk{Book, "W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter><Enter><A-x>y", {}};
  for (int error : {ENOSPC, EIO, EACCES}) walk.Walk(error);
  EXPECT_GT(walk.retried, 0);
  for (const char* place : {"FolderLock NUV.LCK", "SkedFileLoad VHFSCHED.NUV", "SkedFileBackup VHFSCHED.BAK",
                            "SkedFileBackup VHFSCHED.NUV", "SkedFileSave VHFSCHED.NUV"})
    EXPECT_EQ(walk.placesHit.count(place), 1u) << place;
}

// A folder that cannot be written is found at start, not at the first save.
TEST(BookSafety, AReadOnlyFolderStopsAtStart) {
  // Permission bits do not hold root back, so the start would not fail.
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  // With the lock file already there, the start gets past the lock and fails at the backup, the
  // step expected below.
  FolderLock{}.Take();  // the lock file is there from an earlier run
  chmod(".", 0555);
  const int code = s.Run();
  // Made writable again before the checks, so that the folder can be cleared away even if one
  // fails.
  chmod(".", 0755);
  EXPECT_EQ(code, EACCES);
  EXPECT_TRUE(Shows(s, "Runtime error 13 at SkedFileBackup VHFSCHED.BAK.")) << s.Screen();
  EXPECT_TRUE(HoldsEverySked("VHFSCHED.NUV", Book));
}

TEST(BookSafety, SkedsBeyondTheStoreAreKeptAndTold) {
  Scenario s;
  // 4998 lines and the two of A1AA fill the store of 5000, so X0 to X2 are the ones beyond it.
  // Deleting A1AA's skeds forces a save, which has to write the three back in their old order.
  std::vector<std::string> lines(4998, "W1QXA,K2QQX,01,05,1200,144,,,,1570075764,");
  lines.insert(lines.begin(), 2, "A1AA,K2QQX,01,05,1200,144,,,,1570075764,");
  for (int n = 0; n < 3; ++n) lines.push_back("X" + std::to_string(n) + ",K2QQX,01,05,1200,144,,,,1570075764,");
  Scenario::WriteLines("VHFSCHED.NUV", lines);
  s.Type("<Esc>A1AA<Enter><C-d>y<Enter><A-x>y");  // delete A1AA's skeds: the book is saved
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(Shows(s, "Thanks for using")) << s.Screen();
  std::string book = Scenario::ReadFile("VHFSCHED.NUV");
  EXPECT_EQ(book.find("A1AA,"), std::string::npos);
  EXPECT_NE(book.find("X0,K2QQX,01,05,1200,144,,,,1570075764,\r\nX1,"), std::string::npos);
  EXPECT_NE(book.find("X2,K2QQX,01,05,1200,144,,,,1570075764,\r\n"), std::string::npos);
}

TEST(BookSafety, TheNoticeOfSkedsBeyondTheStoreTellsTheTruth) {
  Scenario s;
  // 5003 lines against a store of 5000 leave the 3 that the notice has to name.
  Scenario::WriteLines("VHFSCHED.NUV", std::vector<std::string>(5003, "W1QXA,K2QQX,01,05,1200,144,,,,1570075764,"));
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_TRUE(Shows(s, "3 skeds beyond 5000 are kept in the book")) << s.Screen();
  EXPECT_TRUE(Shows(s, "but not shown.  Please press <Esc>."));
}

TEST(BookSafety, ASecondProgramInTheFolderIsRefusedAndTouchesNothing) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  Scenario::WriteLines("VHFSCHED.BAK", {"OLD,BACKUP,,,,,,,,1,"});
  Scenario::WriteLines(".VHFSCHED.NUV.a1b2c3", {"half"});
  // This lock is held in the test's own process while the program runs, so the test needs two
  // FolderLock objects to exclude each other there too.
  FolderLock first;
  ASSERT_EQ(first.Take(), FolderLock::State::Held);
  EXPECT_EQ(s.Run(), AlreadyRunningExitCode);
  EXPECT_EQ(s.Row(1).substr(0, 38), "NUV is already running in this folder.");
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.BAK"), "OLD,BACKUP,,,,,,,,1,\r\n");
  // The temporary may belong to a save the first program is still making, so the clean-up at start
  // must not come before the lock.
  EXPECT_TRUE(FileExists(".VHFSCHED.NUV.a1b2c3"));
}

TEST(BookSafety, LeftoverTemporariesGoAtStart) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  // A leftover is a dot, the name of the target file, another dot and six characters; the two here
  // differ in target and in letter case.
  Scenario::WriteLines(".VHFSCHED.NUV.a1b2c3", {"half"});
  Scenario::WriteLines(".DIR.NUV.Zz9Zz9", {"half"});
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_FALSE(FileExists(".VHFSCHED.NUV.a1b2c3"));
  EXPECT_FALSE(FileExists(".DIR.NUV.Zz9Zz9"));
}

// A book and a directory kept in a synced folder through links: the start,
// a commit and the directory sort write the files the links name, and the
// links stay links.
TEST(BookSafety, LinkedFilesAreWrittenThroughAndStayLinks) {
  Scenario s;
  std::filesystem::create_directory("sync");
  Scenario::WriteLines("sync/book.NUV", Book);
  Scenario::WriteLines("sync/dir.NUV", {"W1QXA,42.00 N,70.00 W,Al,Maine", "DL9QXB,50.00 N,8.00 E,Bo,Mainz"});
  std::filesystem::create_symlink("sync/book.NUV", "VHFSCHED.NUV");
  std::filesystem::create_symlink("sync/dir.NUV", "DIR.NUV");
  s.Type("W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter><Enter><F10>Sy<Esc><A-x>y");
  EXPECT_EQ(s.Run(), 0) << s.Screen();
  for (const char* link : {"VHFSCHED.NUV", "DIR.NUV"}) EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
  EXPECT_TRUE(HoldsEverySked("sync/book.NUV", Book));
  EXPECT_NE(Scenario::ReadFile("sync/book.NUV").find("W1QXA,K9QQX,12,23,0900,"), std::string::npos);
  EXPECT_EQ(Scenario::ReadFile("sync/dir.NUV").rfind("DL9QXB,", 0), 0u);
  EXPECT_TRUE(HoldsEverySked("VHFSCHED.BAK", Book));
}

TEST(BookSafety, ABookNameReachingAnotherFolderIsRefused) {
  Scenario s;
  std::filesystem::create_directory("vic");
  // The line is no valid sked, so loading or rewriting this file would show in its content or in
  // the count of 3 below.
  Scenario::WriteLines("vic/B.NUV", {"not a sked"});
  Settings settings;
  settings.schedFileName = "../vic/B.NUV";
  ConfigSave(settings);
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_TRUE(Shows(s, "CONFIG.NUV names a book in another folder;")) << s.Screen();
  EXPECT_TRUE(Shows(s, "VHFSCHED.NUV is used.  Please press <Esc>."));
  s.Type("<Esc>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 3) << s.Screen();
  EXPECT_EQ(Scenario::ReadFile("vic/B.NUV"), "not a sked\r\n");
  EXPECT_FALSE(FileExists("B.BAK"));
}

}  // namespace
}  // namespace nuv::test

namespace nuv::test {
namespace {

// A hang-up in line entry leaves it as Esc does (a half-typed entry line is
// dropped), commits and saves what the window holds, and ends; anywhere else
// it ends at once, with nothing saved.
TEST(HangUp, InLineEntrySavesTheTypedSkedsAndEnds) {
  struct Case {
    const char* keys;
    bool savedK9;
  } cases[] = {
      {"W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter><HangUp>", true},
      {"W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter>g4q<HangUp>", true},   // inside the field editor
      {"W1QXA<Enter>k9qqx<Tab>12<Tab>23<Tab>0900<Enter><F1><HangUp>", false},  // in a help page
      {"k9qqx<HangUp>", false},                                                 // at the call prompt
  };
  for (const Case& c : cases) {
    Scenario s;
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    s.Type(c.keys);
    EXPECT_EQ(s.Run(), 0) << c.keys;
    EXPECT_TRUE(Shows(s, "Thanks for using the NUV program!")) << c.keys << "\n" << s.Screen();
    const std::string book = Scenario::ReadFile("VHFSCHED.NUV");
    // Compared with the flag in both directions: the new sked has to be there in the first two
    // cases and must be absent in the others. The call is typed in small letters and looked for in
    // capitals.
    EXPECT_EQ(book.find("W1QXA,K9QQX,12,23,0900,") != std::string::npos, c.savedK9) << c.keys << "\n" << book;
    EXPECT_EQ(book.find("G4Q"), std::string::npos) << c.keys;
    // The skeds from before have to survive in each case, whether or not the hang-up led to a
    // save.
    EXPECT_TRUE(HoldsEverySked("VHFSCHED.NUV", Book)) << c.keys;
  }
}

}  // namespace
}  // namespace nuv::test
