#include "skeds/worked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "support/temp_folder.h"
#include "skeds/directory.h"

namespace nuv {
namespace {

using test::CrLfLines;
using test::TempFolder;

// As the program does at start-up: the directory with its cache, the marks from the list.
DirEntry LookedUp(const char* call) {
  Directory directory;
  directory.DirCacheInit();
  directory.DirCacheLoad();
  directory.IndexIfDue();
  DirEntry entry;
  entry.call = call;
  directory.DirLookup(entry);
  return entry;
}

AdifQso Qso(const char* call, const char* grid, const char* qsl = "N") { return AdifQso{call, grid, qsl, "", "", 1}; }

TEST(WorkedList, OneEntryPerCallFromTheLog) {
  std::vector<WorkedCall> calls = WorkedFromLog({
      Qso("w1qxa", "fn42ll"),       // capitals, grid cut to 4
      Qso("K2QQX", "FN3"),          // not a grid square: left empty
      Qso("W1QXA", "FN31", "Y"),    // confirmed: its grid wins
      Qso("W1QXA", "FN42", "N"),    // an unconfirmed later grid does not
      Qso("K2QQX", "FN30"),         // the first real grid fills an empty one
      Qso("VERYLONGCALL1", "JO99"), // cut to 11
  });
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].call, "W1QXA");
  EXPECT_EQ(calls[0].grid, "FN31");
  EXPECT_TRUE(calls[0].confirmed);
  EXPECT_EQ(calls[1].call, "K2QQX");
  EXPECT_EQ(calls[1].grid, "FN30");
  EXPECT_FALSE(calls[1].confirmed);
  EXPECT_EQ(calls[2].call, "VERYLONGCAL");
}

struct MergeCase {
  const char* what;
  std::vector<std::string> existing;
  std::vector<WorkedCall> log;
  std::vector<std::string> merged;
  int added, confirmed;
};

TEST(WorkedList, MergeRule) {
  const std::vector<MergeCase> cases = {
      {"a new call is appended, its letter from the log",
       {"SM9QXB,JO99,R"},
       {{"W1QXA", "FN42", true}, {"K2QQX", "FN30", false}},
       {"SM9QXB,JO99,R", "W1QXA,FN42,Y", "K2QQX,FN30,N"},
       2,
       1},
      {"a listed call is not added again, whatever its grid",
       {"W1QXA,FN42,N"},
       {{"W1QXA", "FN31", false}},
       {"W1QXA,FN42,N"},
       0,
       0},
      {"a confirmation raises the letter, the rest of the line kept",
       {"K2QQX,FN30,", "OH9QXF,KP26,N,card lost", "G9QXC,IO91"},
       {{"K2QQX", "FN30", true}, {"OH9QXF", "KP26", true}, {"G9QXC", "IO91", true}},
       {"K2QQX,FN30,Y", "OH9QXF,KP26,Y,card lost", "G9QXC,IO91,Y"},
       0,
       3},
      {"a call already confirmed (R or Y on any line) is left alone",
       {"W5QXQ,EM12,N", "W5QXQ,EM13,R", "PA9QXI,JO22,Y"},
       {{"W5QXQ", "EM12", true}, {"PA9QXI", "JO22", true}},
       {"W5QXQ,EM12,N", "W5QXQ,EM13,R", "PA9QXI,JO22,Y"},
       0,
       0},
      {"of several lines of a call, the one of the confirmed grid is raised",
       {"VK9QXD,QF56,N", "VK9QXD,QF57,N"},
       {{"VK9QXD", "QF57", true}},
       {"VK9QXD,QF56,N", "VK9QXD,QF57,Y"},
       0,
       1},
      {"a line whose letter lies past what the directory reads becomes a plain line",
       {"UA9QXY,NO15XXXXXXXXXXXX,N"},
       {{"UA9QXY", "NO15", true}},
       {"UA9QXY,NO15,Y"},
       0,
       1},
      {"blank and odd lines stay where they are", {"", "junk line", "4X9QXZ,KM72,N"}, {{"4X9QXZ", "", false}},
       {"", "junk line", "4X9QXZ,KM72,N"}, 0, 0},
      {"a call twice in the log is added once, then raised",
       {},
       {{"W1QXA", "FN42", false}, {"W1QXA", "FN42", true}},
       {"W1QXA,FN42,Y"},
       1,
       1},
  };
  for (const MergeCase& c : cases) {
    WorkedMerge merge = MergeWorked(c.existing, c.log);
    EXPECT_EQ(merge.lines, c.merged) << c.what;
    EXPECT_EQ(merge.added, c.added) << c.what;
    EXPECT_EQ(merge.confirmed, c.confirmed) << c.what;
    // Merging the same log again changes nothing.
    WorkedMerge again = MergeWorked(merge.lines, c.log);
    EXPECT_FALSE(again.changed()) << c.what;
    EXPECT_EQ(again.lines, merge.lines) << c.what;
  }
}

TEST(WorkedList, RewriteKeepsTheOldFileAsBackupAndFeedsTheDirectory) {
  TempFolder folder;
  const std::string old = "K2QQX,FN30,\r\nSM9QXB,JO99,R\n";  // one line end of another form
  TempFolder::WriteFile("MYQSOS.NUV", old);
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"K2QQX,40.92 N,73.83 W,,,,,", "W1QXA,42.36 N,71.06 W,,,,,"}));
  std::optional<std::vector<std::string>> lines = ReadWorkedList();
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"K2QQX,FN30,", "SM9QXB,JO99,R"}));

  EXPECT_FALSE(LookedUp("W1QXA").callWorked);

  WorkedMerge merge = MergeWorked(*lines, {{"K2QQX", "FN30", true}, {"W1QXA", "FN42", false}});
  WriteWorkedList(merge.lines);
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.NUV"), CrLfLines({"K2QQX,FN30,Y", "SM9QXB,JO99,R", "W1QXA,FN42,N"}));
  EXPECT_EQ(TempFolder::ReadFile("MYQSOS.BAK"), old);

  // The station boxes read the marks from the list: newly worked, newly confirmed.
  DirEntry worked = LookedUp("W1QXA");
  EXPECT_TRUE(worked.callWorked);
  EXPECT_TRUE(worked.gridWorked);
  EXPECT_FALSE(worked.callConfirmed);
  DirEntry confirmed = LookedUp("K2QQX");
  EXPECT_TRUE(confirmed.callConfirmed);
  EXPECT_TRUE(confirmed.gridConfirmed);
}

TEST(WorkedList, OneReaderWithEachCallersLineLimit) {
  TempFolder folder;
  EXPECT_FALSE(ReadWorkedLines("ChronView", 40, [](std::string&) { ADD_FAILURE(); }));

  // Line ends of both forms, a long line, an empty one, a last line without
  // its end, and everything after a Ctrl+Z left out.
  const std::string longLine = "VERYLONGCALL1,FN42,R,and a remark that runs on";
  TempFolder::WriteFile("MYQSOS.NUV", "K2QQX,FN30,Y\r\n" + longLine + "\n\r\nSM9QXB,JO99\x1AW1LOST,FN42,R\r\n");
  struct Case {
    std::size_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {WorkedDirectoryLineLimit, {"K2QQX,FN30,Y", longLine.substr(0, 22), "", "SM9QXB,JO99"}},
      {40, {"K2QQX,FN30,Y", longLine.substr(0, 40), "", "SM9QXB,JO99"}},
      {255, {"K2QQX,FN30,Y", longLine, "", "SM9QXB,JO99"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadWorkedLines("MarkWorked", c.limit, [&](std::string& line) { lines.push_back(line); }));
    EXPECT_EQ(lines, c.lines) << c.limit;
  }
  EXPECT_EQ(ReadWorkedList(), cases[2].lines);
  EXPECT_EQ(ParseWorkedLine(longLine).call.str(), "VERYLONGCAL");
  EXPECT_TRUE(ParseWorkedLine(longLine).Confirms());
}

// The fields of a line are what NextField takes from its first 22 characters,
// each cut to its width, however few commas the line has.
TEST(WorkedList, SplitTakesTheFieldsAsNextFieldDoes) {
  for (std::string line : {"K2QQX,FN30,Y", "K2QQX,FN30,Y,more", "K2QQX,FN30,,Y", "K2QQX,FN30", "K2QQX,FN30,",
                           "K2QQX", "", ",", ",,", ",,,", ",,R", "K2QQX,,R", "R", "Y,Y", "K2QQX,FN30,RY",
                           "VERYLONGCALL1,FN42,R", "VERYLONGCALL12,FN42,R", "LONGCALL,GRIDLONG,YES", "CALL,FN42,R,xx",
                           "A234567890123456789,12,Y", "A2345678901234567890,1,Y", "NOCOMMAATALLINTHISLONGLINE"}) {
    std::string rest = line.substr(0, std::min(line.size(), WorkedDirectoryLineLimit));
    const Text<11> call = NextField(rest);
    const Text<4> grid = NextField(rest);
    const Text<1> letter = NextField(rest);
    const WorkedFields fields = SplitWorkedLine(line);
    EXPECT_EQ(call, fields.call) << line;
    EXPECT_EQ(grid, fields.grid) << line;
    EXPECT_EQ(letter, fields.letter) << line;
    EXPECT_EQ(fields.Confirms(), letter == "R" || letter == "Y") << line;
  }
}

TEST(WorkedList, NoFileIsNoList) {
  TempFolder folder;
  EXPECT_FALSE(ReadWorkedList());
}

}  // namespace
}  // namespace nuv
