/*
 * Checks the sorting of DIR.NUV by call, from the question to the rewritten file, its DIR.BAK copy
 * and the outcome flags, and then the exchange sort alone on a LineStore with a parallel list of
 * keys. The program tests build a SortFixture, which writes the files and brings the program to
 * the call prompt before any key is typed. Sorting gives up the sked store's memory for the lines,
 * so the tests also look at whether the book is loaded again, and at the stop that follows when
 * the memory cannot be had back.
 */
#include "utilities/dir_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_stop.h"
#include "platform/files.h"
#include "support/scenario.h"
#include "utilities/dedupe.h"
#include "utilities/maintenance.h"
#include "scenario/utilities/direct_program.h"

namespace nuv::test {
namespace {

// Both lines are dated skeds, so the duplicate removal run after the sort takes out neither and
// just writes the store back.
const std::vector<std::string> Book{"W1ABC,K2XYZ,12,21,1200,144,,,,1570075764,",
                                    "DL1AB,W1ABC,12,22,1200,144,,,,1570075764,"};
// The empty line and the one of blanks are both dropped by the sort. NOCOMMA has an empty key and
// therefore comes first.
const std::vector<std::string> Dir{"W1ABC,42.52 N,70.96 W,Joe,,,,", "",
                                   "DL1AB,50.00 N,10.00 E,Hans,,,,", "   ",
                                   "NOCOMMA", "K2XYZ,40.00 N,74.00 W,,,,,"};

struct SortFixture {
  // The member d is built before this body runs, so its folder is already current when the files
  // are written. Start comes last, since the program must find them.
  explicit SortFixture(const std::vector<std::string>& dir) {
    Scenario::WriteLines("VHFSCHED.NUV", Book);
    // An empty list means no DIR.NUV at all, not an empty file.
    if (!dir.empty()) Scenario::WriteLines("DIR.NUV", dir);
    d.Start();
  }
  DirectProgram d;
};

TEST(SortDirectory, RewritesTheDirectoryInCallOrderWithoutBlankLines) {
  SortFixture f(Dir);
  f.d.Type("y");
  EXPECT_EQ(f.d.Run(SortDirectory), UtilityOutcome::StoreChanged | UtilityOutcome::DirectoryChanged | UtilityOutcome::Reload);
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({"NOCOMMA", "DL1AB,50.00 N,10.00 E,Hans,,,,",
                                                  "K2XYZ,40.00 N,74.00 W,,,,,", "W1ABC,42.52 N,70.96 W,Joe,,,,"}));
  // The backup keeps the old order and the blank lines too.
  EXPECT_EQ(Scenario::ReadFile("DIR.BAK"), CrLfLines(Dir));
  EXPECT_EQ(f.d.BoxText(9, 4, 26), "Sorting...    Please Wait.");
  EXPECT_EQ(f.d.BoxText(9, 7, 26), "Progress  : 100% Complete.");
  // The store was given up for the lines and is back with the book, in its
  // order: the next rewrite of the book from it (a duplicate removal that
  // finds none) gives the book back.
  EXPECT_EQ(f.d.SkedCountShown(), 2);
  f.d.Type("y");
  EXPECT_TRUE(f.d.Run(RemoveDuplicateRequests));
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
  // The cached stations carry the lines of the new file: a station saved from
  // the directory editor replaces its own line, not the one it had before.
  f.d.Type("yW1ABC<Enter><Tab><Tab><Tab>X<F10>");
  // Three Tabs lead from the grid over both coordinates to the name, where X lands behind Joe.
  // W1ABC was the first line before the sort and is the fourth now; saved under its old place it
  // would overwrite NOCOMMA.
  EXPECT_EQ(f.d.Run(DirectoryEditor), UtilityOutcome::DirectoryChanged);
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({"NOCOMMA", "DL1AB,50.00 N,10.00 E,Hans,,,,",
                                                   "K2XYZ,40.00 N,74.00 W,,,,,", "W1ABC,42.52 N,70.96 W,JoeX,,,,"}));
}

TEST(SortDirectory, EqualKeysMayChangePlaces) {
  SortFixture f({"B,1,", "B,2,", "A,1,"});
  f.d.Type("y");
  EXPECT_TRUE(f.d.Run(SortDirectory));
  // A,1 trades places with the first line, which puts B,1 behind B,2. The two B keys are equal, so
  // nothing swaps them back.
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({"A,1,", "B,2,", "B,1,"}));
}

TEST(SortDirectory, LongLinesComeBackCutAndHighBytesSortLast) {
  const std::string longLine = "K2XYZ," + std::string(100, 'x');
  // The literal is split after \xC4 because the hex escape would otherwise take in the 1 and the
  // A. The byte must compare as unsigned: as a negative char it would sort before the letters
  // instead of after Z.
  SortFixture f({"\xC4" "1A,1,", longLine, "ZZ1Z,2,"});
  f.d.Type("y");
  EXPECT_TRUE(f.d.Run(SortDirectory));
  // The long line has 6 + 100 = 106 characters and comes back with its first 80.
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({longLine.substr(0, 80), "ZZ1Z,2,", "\xC4" "1A,1,"}));
}

// Three lines report 0, 50 and 100, steps of 100 / (3 - 1). A single line gives no such step, so
// its final figure needs a check of its own.
TEST(SortDirectory, OneLineShowsItDone) {
  SortFixture f({"W1ABC,42.52 N,70.96 W,Joe,,,,"});
  f.d.Type("y");
  EXPECT_TRUE(f.d.Run(SortDirectory));
  EXPECT_EQ(f.d.BoxText(9, 7, 26), "Progress  : 100% Complete.");
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines({"W1ABC,42.52 N,70.96 W,Joe,,,,"}));
}

TEST(SortDirectory, MissingDirectoryIsToldAndTheStoreStillReloaded) {
  SortFixture f({});
  f.d.Type("y");
  EXPECT_FALSE(f.d.Run(SortDirectory));
  EXPECT_NE(f.d.Screen().find("Could not read DIR.NUV!"), std::string::npos) << f.d.Screen();
  EXPECT_NE(f.d.Screen().find("Pleas press <Esc>."), std::string::npos);
  // This run starts the utility afresh; the Esc answers the message on which the first run was
  // left waiting.
  f.d.Type("y<Esc>");
  EXPECT_EQ(f.d.Run(SortDirectory), UtilityOutcome::StoreChanged | UtilityOutcome::DirectoryChanged | UtilityOutcome::Reload);
  EXPECT_FALSE(FileExists("DIR.NUV"));
  EXPECT_FALSE(FileExists("DIR.BAK"));
  EXPECT_EQ(f.d.SkedCountShown(), 2);
}

TEST(SortDirectory, RefusalStillRestartsAndRefreshesThePanes) {
  SortFixture f(Dir);
  EXPECT_FALSE(f.d.Run(SortDirectory));
  EXPECT_NE(f.d.Screen().find("Alphabetically Sort the DIR.NUV File"), std::string::npos) << f.d.Screen();
  f.d.Type("n");
  // Refusal returns the same three flags as a finished sort, so they do not tell whether the file
  // was rewritten.
  EXPECT_EQ(f.d.Run(SortDirectory), UtilityOutcome::StoreChanged | UtilityOutcome::DirectoryChanged | UtilityOutcome::Reload);
  EXPECT_EQ(Scenario::ReadFile("DIR.NUV"), CrLfLines(Dir));
  EXPECT_FALSE(FileExists("DIR.BAK"));
}

TEST(SortDirectory, StoreThatCannotBeTakenBackIsStop502) {
  SortFixture f(Dir);
  // The limit is lowered only after the start-up, which needed the memory itself; it then strikes
  // when the sort wants the store back.
  f.d.machine.largestBlock = 64999;
  f.d.Type("y");
  try {
    // Run catches only ScriptEnded, so a ProgramStop passes through it to the handler below.
    f.d.Run(SortDirectory);
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.exitCode, 502);
  }
}

TEST(ExchangeSortLines, ReportsEachPass) {
  LineStore lines;
  std::vector<std::string> keys;
  for (const char* line : {"K2XYZ,a", "DL1AB,b", "W1ABC,c"}) {
    // The size of keys before the push is the index of this line, which keeps lines and keys in
    // step.
    lines.LinePut(static_cast<int>(keys.size()), line);
    keys.push_back(DirSortKey(line));
  }
  std::vector<int> shown;
  ExchangeSortLines(lines, keys, [&](int percent) { shown.push_back(percent); });
  EXPECT_EQ(shown, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(lines.LineGet(0), "DL1AB,b");
  EXPECT_EQ(lines.LineGet(2), "W1ABC,c");
  // The keys must be exchanged along with their lines, or later passes would compare the wrong
  // ones.
  EXPECT_EQ(keys, (std::vector<std::string>{"DL1AB", "K2XYZ", "W1ABC"}));
  // A key is the text before the first comma, cut to 11 characters; without a comma it is empty.
  EXPECT_EQ(DirSortKey("VERYLONGCALL1,x"), "VERYLONGCAL");
  EXPECT_EQ(DirSortKey("NOCOMMA"), "");
}

}  // namespace
}  // namespace nuv::test
