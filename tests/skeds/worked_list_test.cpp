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
  // A new directory for every lookup, so the marks come from the files as they are now and not
  // from an earlier load. The cache is set up, then loaded, and only then asked; DirLookup finds
  // the station by entry.call and fills in the same entry.
  Directory directory;
  directory.DirCacheInit();
  directory.DirCacheLoad();
  DirEntry entry;
  entry.call = call;
  directory.DirLookup(entry);
  return entry;
}

AdifQso Qso(const char* call, const char* grid, const char* qsl = "N") {
  return AdifQso{.call = call, .gridsquare = grid, .qslRcvd = qsl};
}

std::vector<std::string> Entries(const WorkedFromLogResult& result) {
  std::vector<std::string> lines;
  for (const WorkedCall& worked : result.calls)
    lines.push_back(worked.call.str() + "," + worked.grid.str() + "," + (worked.confirmed ? "Y" : "N"));
  return lines;
}

// An initial counts per call and grid square: every square a call was worked
// from is kept, each confirmed on its own.
TEST(WorkedList, OneEntryPerCallAndGridSquareFromTheLog) {
  AdifQso corner = Qso("VE9QXH", "");
  corner.vuccGrids = "fn65, FN75,FN65";  // a station on an edge: each square once
  WorkedFromLogResult result = WorkedFromLog({
      Qso("zz9abc", "fn42ll"),       // capitals, grid cut to 4
      Qso("ZZ9ABC", "FN31", "Y"),    // the same call from another square
      Qso("ZZ9ABC", "FN42", "N"),    // the first square again
      Qso("K2QQX", "FN3"),           // not a grid square: a call without one
      Qso("K2QQX", ""),              // the same, once
      Qso("W1QXA", ""),              // worked without a square, then from one:
      Qso("W1QXA", "FN42"),          //   the square says it all
      Qso("OH9QXF", "KP26"),         // confirmed only where no square was logged:
      Qso("OH9QXF", "", "Y"),        //   the call stays confirmed
      corner,
      Qso("VERYLONGCALL1", "JO99"),  // not cut into another call: left out
  });
  EXPECT_EQ(Entries(result), (std::vector<std::string>{"ZZ9ABC,FN42,N", "ZZ9ABC,FN31,Y", "K2QQX,,N",
                                                       "W1QXA,FN42,N", "OH9QXF,KP26,N", "OH9QXF,,Y",
                                                       "VE9QXH,FN65,N", "VE9QXH,FN75,N"}));
  EXPECT_EQ(result.taken, 10);
  ASSERT_EQ(result.longCalls.size(), 1u);
  EXPECT_EQ(result.longCalls[0].first, "VERYLONGCALL1");
}

TEST(WorkedList, TheFilterTakesTheMoonAndOneBand) {
  auto qso = [](const char* call, const char* band, const char* freq, const char* mode) {
    return AdifQso{.call = call, .gridsquare = "FN42", .band = band, .freq = freq, .propMode = mode};
  };
  const std::vector<AdifQso> log = {
      qso("W1QXA", "2m", "", "EME"),   qso("K2QQX", "2m", "", "TR"),         qso("OH9QXF", "", "1296.05", "EME"),
      qso("SM9QXB", "", "", "EME"),    qso("G9QXC", "", "432.065", "eme"),   qso("DL9QXA", "23CM", "", ""),
  };
  struct Case {
    LogFilter filter;
    std::vector<std::string> calls;
    int notByMoon, otherBand;
  } cases[] = {
      {{}, {"W1QXA", "K2QQX", "OH9QXF", "SM9QXB", "G9QXC", "DL9QXA"}, 0, 0},
      {{.emeOnly = true}, {"W1QXA", "OH9QXF", "SM9QXB", "G9QXC"}, 2, 0},
      {{.band = "23cm"}, {"OH9QXF", "DL9QXA"}, 0, 4},  // a QSO of no known band is of none
      {{.emeOnly = true, .band = "70CM"}, {"G9QXC"}, 2, 3},
  };
  for (const Case& c : cases) {
    WorkedFromLogResult result = WorkedFromLog(log, c.filter);
    std::vector<std::string> calls;
    for (const WorkedCall& worked : result.calls) calls.push_back(worked.call.str());
    EXPECT_EQ(calls, c.calls) << c.filter.band;
    EXPECT_EQ(result.notByMoon, c.notByMoon) << c.filter.band;
    EXPECT_EQ(result.otherBand, c.otherBand) << c.filter.band;
    EXPECT_EQ(result.taken, static_cast<int>(c.calls.size())) << c.filter.band;
  }
}

// The two counts can overlap: a call that is new and confirmed at once counts in both, so the
// first case has two added and one confirmed.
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
      {"a listed call from another square is a line of its own",
       {"ZZ9ABC,FN42,N"},
       {{"ZZ9ABC", "FN31", false}, {"ZZ9ABC", "FN42", false}},
       {"ZZ9ABC,FN42,N", "ZZ9ABC,FN31,N"},
       1,
       0},
      {"a confirmation raises the letter, the rest of the line kept",
       {"K2QQX,FN30,", "OH9QXF,KP26,N,card lost", "G9QXC,IO91"},
       {{"K2QQX", "FN30", true}, {"OH9QXF", "KP26", true}, {"G9QXC", "IO91", true}},
       {"K2QQX,FN30,Y", "OH9QXF,KP26,Y,card lost", "G9QXC,IO91,Y"},
       0,
       3},
      {"a square confirmed (R or Y) is left alone; another square of the call is raised",
       {"W5QXQ,EM12,N", "W5QXQ,EM13,R", "PA9QXI,JO22,Y"},
       {{"W5QXQ", "EM12", true}, {"W5QXQ", "EM13", true}, {"PA9QXI", "JO22", true}},
       {"W5QXQ,EM12,Y", "W5QXQ,EM13,R", "PA9QXI,JO22,Y"},
       0,
       1},
      {"a call worked from no square is listed by any line of it, and confirmed by any",
       {"W1QXA,FN42,N", "K2QQX,FN30,Y"},
       {{"W1QXA", "", false}, {"K2QQX", "", true}, {"W1QXA", "", true}},
       {"W1QXA,FN42,N", "K2QQX,FN30,Y", "W1QXA,,Y"},
       1,
       1},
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
  // Both positions lie in the squares used below: 40.92 N, 73.83 W is in FN30 and 42.36 N, 71.06 W
  // is in FN42. That lets the grid marks be checked along with the call marks.
  TempFolder::WriteFile("DIR.NUV", CrLfLines({"K2QQX,40.92 N,73.83 W,,,,,", "W1QXA,42.36 N,71.06 W,,,,,"}));
  std::optional<std::vector<std::string>> lines = ReadWorkedList();
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"K2QQX,FN30,", "SM9QXB,JO99,R"}));

  // W1QXA is in DIR.NUV but not yet in the list, so the mark found after the rewrite can only come
  // from the new line.
  EXPECT_FALSE(LookedUp("W1QXA").callWorked);

  WorkedMerge merge = MergeWorked(*lines, {{"K2QQX", "FN30", true}, {"W1QXA", "FN42", false}});
  WriteWorkedList(merge.lines);
  // The rewritten file ends every line with CR LF, also the one that had a bare LF, while the
  // backup keeps the old bytes unchanged.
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

// The limit shortens a line but never splits it: what lies beyond is dropped, not passed on as
// another line. Without a file the function returns false and the callback is not called.
TEST(WorkedList, OneReaderWithEachCallersLineLimit) {
  TempFolder folder;
  EXPECT_FALSE(ReadWorkedLines("ChronView", 40, [](std::string&) { ADD_FAILURE(); }));

  // Line ends of both forms, a long line, an empty one, a last line without
  // its end, and everything after a Ctrl+Z left out.
  const std::string longLine = "VERYLONGCALL1,FN42,R,and a remark that runs on";
  // The escape ends after 1A because W is not a hexadecimal digit. The LF closes the long line,
  // and the CR LF after it makes the empty one.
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
  // The whole-list reader must agree with the limit of 255; the long line has 46 characters and
  // comes through uncut.
  EXPECT_EQ(ReadWorkedList(), cases[2].lines);
  EXPECT_EQ(ParseWorkedLine(longLine).call.str(), "VERYLONGCAL");
  EXPECT_TRUE(ParseWorkedLine(longLine).Confirms());
}

// The fields of a line are what NextField takes from its first 22 characters,
// each cut to its width, however few commas the line has.
TEST(WorkedList, SplitTakesTheFieldsAsNextFieldDoes) {
  // The lines with A2345... test the limit: in "A234567890123456789,12,Y" the grid ends at
  // character 22, so the Y is never seen and the line does not confirm. In "VERYLONGCALL12,FN42,R"
  // the R is character 21 and still counts.
  for (std::string line : {"K2QQX,FN30,Y", "K2QQX,FN30,Y,more", "K2QQX,FN30,,Y", "K2QQX,FN30", "K2QQX,FN30,",
                           "K2QQX", "", ",", ",,", ",,,", ",,R", "K2QQX,,R", "R", "Y,Y", "K2QQX,FN30,RY",
                           "VERYLONGCALL1,FN42,R", "VERYLONGCALL12,FN42,R", "LONGCALL,GRIDLONG,YES", "CALL,FN42,R,xx",
                           "A234567890123456789,12,Y", "A2345678901234567890,1,Y", "NOCOMMAATALLINTHISLONGLINE"}) {
    // NextField takes each field off the front of rest, so the three calls must stay in this
    // order.
    std::string rest = line.substr(0, std::min(line.size(), WorkedDirectoryLineLimit));
    const Text<11> call = NextField(rest);
    const Text<4> grid = NextField(rest);
    const Text<1> letter = NextField(rest);
    const WorkedFields fields = SplitWorkedLine(line);
    EXPECT_EQ(call, fields.call) << line;
    EXPECT_EQ(grid, fields.grid) << line;
    EXPECT_EQ(letter, fields.letter) << line;
    // Only the third field decides: "K2QQX,FN30,,Y" has an empty letter and does not confirm,
    // while "RY" is cut to R and does.
    EXPECT_EQ(fields.Confirms(), letter == "R" || letter == "Y") << line;
  }
}

// A missing file gives an empty optional, not a list without lines.
TEST(WorkedList, NoFileIsNoList) {
  TempFolder folder;
  EXPECT_FALSE(ReadWorkedList());
}

}  // namespace
}  // namespace nuv
