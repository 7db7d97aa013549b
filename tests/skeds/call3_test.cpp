/*
 * Checks three functions that carry stations between comma-separated list text and directory
 * lines. ReadCall3 turns the text into stations and refusals, MergeCall3 lays stations over
 * directory lines, and Call3Lines turns directory lines back into list lines. A station's line
 * number travels with it from the reader, so the merge can name the line of an earlier entry. All
 * of it runs on strings in memory, with no folder or file to set up.
 */
#include "skeds/call3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuv {
namespace {

TEST(Call3Reader, StationsCommentsAndRefusedLines) {
  const Call3List list = ReadCall3(
      "// a comment, with a comma\r\n"
      "W1QXA,FN42,EME,,,\r\n"
      "k2qqx , fn30ll ,eme\n"  // capitals, blanks around fields, a bare LF
      "\r\n"
      "   // an indented comment\r\n"
      "OH9QXF,KP26\r\n"          // no flag
      ",FN42,EME,,,\r\n"
      "W1 QXD,FN42,EME\r\n"
      "VP2E/W1ABCD/QR,FK88,EME\r\n"
      "SM9QXB,JO9,EME\r\n"
      "SM9QXC,JO99AY,EME\r\n"    // subsquare letters stop at X
      "SM9QXD,SO99,EME\r\n"      // field letters stop at R
      "DL9QXA,,EME\r\n"
      "JUSTONEWORD\r\n"
      "ZZZZZZ,,,,\r\n"           // the end marker of older lists: no station, no refusal
      "/QXE,FN42,EME\r\n"
      "VK9QXD,QF56OC,EME");      // a last line without its end
  std::vector<std::string> stations;
  for (const Call3Station& s : list.stations)
    stations.push_back(s.call + " " + s.locator + (s.eme ? " EME " : " - ") + std::to_string(s.line));
  EXPECT_EQ(stations, (std::vector<std::string>{"W1QXA FN42 EME 2", "K2QQX FN30LL EME 3", "OH9QXF KP26 - 6",
                                                "VK9QXD QF56OC EME 17"}));
  std::vector<std::string> refused;
  for (const Call3Refused& r : list.refused) refused.push_back(std::to_string(r.line) + " " + r.reason);
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "7 no call",
                         "8 not a call: W1 QXD",
                         "9 a call longer than 11 characters: VP2E/W1ABCD/QR",
                         "10 SM9QXB: not a locator: JO9",
                         "11 SM9QXC: not a locator: JO99AY",
                         "12 SM9QXD: not a locator: SO99",
                         "13 DL9QXA: no locator",
                         "14 JUSTONEWORD: no locator",
                         "16 not a call: /QXE",
                     }));
}

TEST(Call3Reader, ALongLineIsCutAndTheNextReadWhole) {
  const std::string longLine = "W1QXA,FN42,EME," + std::string(100000, 'x');
  const Call3List list = ReadCall3(longLine + "\r\nK2QQX,FN30,EME\r\n");
  ASSERT_EQ(list.stations.size(), 2u);
  EXPECT_EQ(list.stations[1].call, "K2QQX");
  EXPECT_EQ(list.stations[1].line, 2);
}

struct MergeCase {
  const char* what;
  std::vector<std::string> directory;
  std::vector<Call3Station> stations;
  bool update;
  std::vector<std::string> merged;
  int added, updated, unchanged, kept;
};

TEST(Call3Merge, AppendsWhatIsMissingAndMovesOnlyWhenAsked) {
  // 42.52 N, 70.96 W lies in FN42 and 40.94 N, 73.96 W in FN30AW, which is what the "unchanged"
  // case relies on. The eighth field, "extra", shows that a move rewrites only the two
  // coordinates.
  const std::vector<std::string> directory = {"W1QXA,42.52 N,70.96 W,Joe,big dish,,,", "",
                                              "k2qqx,40.94 N,73.96 W,,,,,extra"};
  const std::vector<MergeCase> cases = {
      {"a new station gets its locator's centre and an empty rest",
       directory,
       {{"OH9QXF", "KP26", true, 1}, {"VK9QXD", "QF56OC", true, 2}},
       false,
       {directory[0], directory[1], directory[2], "OH9QXF,66.52 N,25.04 E,,,,,", "VK9QXD,33.90 S,151.21 E,,,,,"},
       2, 0, 0, 0},
      {"the same square, or the same locator, leaves a station as it is; a call in any case is listed",
       directory,
       {{"W1QXA", "FN42", true, 1}, {"K2QQX", "FN30AW", true, 2}},
       true,
       directory,
       0, 0, 2, 0},
      {"another locator is kept without update",
       directory,
       {{"W1QXA", "FN31", true, 1}},
       false,
       directory,
       0, 0, 0, 1},
      {"with update it moves, the rest of its line kept",
       directory,
       {{"W1QXA", "FN31PR", true, 1}, {"K2QQX", "FN31", true, 2}},
       true,
       {"W1QXA,41.73 N,72.71 W,Joe,big dish,,,", directory[1], "k2qqx,41.52 N,72.96 W,,,,,extra"},
       0, 2, 0, 0},
      {"a call given twice is taken once", {}, {{"OH9QXF", "KP26", true, 1}, {"OH9QXF", "KP36", true, 9}}, true,
       {"OH9QXF,66.52 N,25.04 E,,,,,"}, 1, 0, 0, 0},
  };
  // A repeated station goes into none of the four counters: in the last case two stations give
  // added 1 and zeros elsewhere.
  for (const MergeCase& c : cases) {
    const Call3Merge merge = MergeCall3(c.directory, c.stations, c.update);
    EXPECT_EQ(merge.lines, c.merged) << c.what;
    EXPECT_EQ(merge.added, c.added) << c.what;
    EXPECT_EQ(merge.updated, c.updated) << c.what;
    EXPECT_EQ(merge.unchanged, c.unchanged) << c.what;
    EXPECT_EQ(merge.kept, c.kept) << c.what;
  }
  // The first entry wins by position in the list, with or without update, and the later one is
  // reported under its own line, 9.
  const Call3Merge twice = MergeCall3({}, {{"OH9QXF", "KP26", true, 1}, {"OH9QXF", "KP36", true, 9}}, false);
  ASSERT_EQ(twice.repeated.size(), 1u);
  EXPECT_EQ(twice.repeated[0].line, 9);
  EXPECT_EQ(twice.repeated[0].reason, "OH9QXF: given before, at line 1");
}

TEST(Call3Lines, TheDirectoryAsAList) {
  std::vector<std::string> leftOut;
  const std::vector<std::string> lines = Call3Lines(
      {"W1QXA,42.52 N,70.96 W,Joe,,,,", "", "k2qqx,40.94 N,73.96 W,,,,,", "W1QXA,10.00 N,10.00 W,second,,,,",
       "NOPLACE,,,,,,,", "FARAWAY,95.00 N,10.00 W,,,,,", "W1 QXD,42.00 N,71.00 W,,,,,", ",42.00 N,71.00 W,,,,,"},
      {"a header"}, false, leftOut);
  EXPECT_EQ(lines, (std::vector<std::string>{"// a header", "W1QXA,FN42MM,", "K2QQX,FN30AW,"}));
  EXPECT_EQ(leftOut, (std::vector<std::string>{"NOPLACE", "FARAWAY", "W1 QXD", "line 8"}));
  // The flag argument alone adds the EME field; the directory line holds nothing that would decide
  // it.
  EXPECT_EQ(Call3Lines({"W1QXA,42.52 N,70.96 W,Joe,,,,"}, {}, true, leftOut),
            (std::vector<std::string>{"W1QXA,FN42MM,EME,"}));
}

}  // namespace
}  // namespace nuv
