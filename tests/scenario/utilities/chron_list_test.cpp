/*
 * Checks the steps behind the chronological list one by one, on small books built in memory.
 * Requests are dropped, the rest is sorted by a time key, calls are exchanged so that the western
 * station stands in column A, and stations not worked get a star. The steps share one vector of
 * ChronSked, so calls, pass marks and key travel together. Orientation has to come before marking,
 * since it can add a "-" to a call and the marks compare the call as it then stands. The last
 * tests cover the text line and the files, inside a temporary folder.
 */
#include "utilities/chron_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/scenario.h"
#include "support/sked_builder.h"
#include "support/temp_folder.h"

namespace nuv::test {
namespace {

// A dated sked on 144 unless told otherwise.
SkedRecord Sked(const std::string& callA, const std::string& callB, int month = 3, int day = 7, int hour = 12,
                int minute = 0, const std::string& freq = "144") {
  // The qualified name reaches the shared builder; a plain Sked here would find this function
  // again and recurse without end.
  return test::Sked(callA, callB, month, day, hour, minute, freq);
}

DirLongitudes Table(const std::vector<DirLongitude>& entries) {
  DirLongitudes table;
  table.entries = entries;
  return table;
}

// Gives the order and both columns in one comparable list; a "-" added to a call shows up in it
// too.
std::vector<std::string> CallsOf(const std::vector<ChronSked>& skeds) {
  std::vector<std::string> calls;
  for (const ChronSked& s : skeds) calls.push_back(s.sked.callA.str() + "/" + s.sked.callB.str());
  return calls;
}

constexpr Date March{2026, 3, 10};

// The sked moved into a gap is tested in its turn. W1HH replaces W1AA; WXYZ replaces W1CC, is
// itself a request and gives way to W1FF; W1EE is then the last and just drops off.
TEST(ChronList, RequestsAreLeftOutAndTheLastSkedTakesTheirPlace) {
  std::vector<SkedRecord> book{
      Sked("W1AA", "K2AA", 0, 7),           // no month
      Sked("W1BB", "K2BB"),                 //
      Sked("W1CC", "K2CC", 3, 0),           // no day
      Sked("W1DD", "K2DD"),                 //
      Sked("W1EE", "K2EE", 3, 7, 12, 0, "1"),  // one-character frequency
      Sked("W1FF", "K2FF"),                 //
      Sked("WXYZ", "K2GG"),                 // a call without a digit
      Sked("W1HH", "K2HH"),
  };
  std::vector<ChronSked> skeds = EliminateRequests(book, March);
  EXPECT_EQ(CallsOf(skeds), (std::vector<std::string>{"W1HH/K2HH", "W1BB/K2BB", "W1FF/K2FF", "W1DD/K2DD"}));
  for (const ChronSked& s : skeds) EXPECT_DOUBLE_EQ(s.key, ChronKey(s.sked, March));

  // With nothing but requests no sked is left to fill the gap, and the result is empty. The second
  // one has a date but no frequency.
  EXPECT_TRUE(EliminateRequests({Sked("W1AA", "K2AA", 0, 0), Sked("W1AA", "K2AA", 5, 5, 0, 0, "")}, March).empty());
}

TEST(ChronList, SortsByTimeAcrossTheTurnOfTheYear) {
  const std::vector<SkedRecord> book{Sked("W1JA", "K2JA", 1, 2), Sked("W1DE", "K2DE", 12, 28),
                                     Sked("W1LA", "K2LA", 12, 28, 23, 59)};
  // The year of a sked is taken from today's date: on 5 January, 28 December is last year's; on 20
  // December, 2 January is next year's. Both give the same order.
  for (const Date today : {Date{2027, 1, 5}, Date{2026, 12, 20}}) {
    std::vector<ChronSked> skeds = EliminateRequests(book, today);
    SortByKey(skeds);
    EXPECT_EQ(CallsOf(skeds), (std::vector<std::string>{"W1DE/K2DE", "W1LA/K2LA", "W1JA/K2JA"})) << today.month;
  }
}

TEST(ChronList, SelectionSortMovesTheFirstSmallestForward) {
  // Equal keys do not keep their order: the exchanges decide it.
  std::vector<ChronSked> skeds;
  for (auto [name, key] : std::vector<std::pair<std::string, double>>{{"A", 1}, {"B", 2}, {"C", 1}, {"D", 0}})
    skeds.push_back({Sked(name + "1", "X1"), key, ' ', ' '});
  // D changes places with A, giving D B C A; then C with B, giving D C B A; then A with B. So C
  // ends ahead of A although both have key 1.
  SortByKey(skeds);
  EXPECT_EQ(CallsOf(skeds), (std::vector<std::string>{"D1/X1", "C1/X1", "A1/X1", "B1/X1"}));
}

struct OrientCase {
  const char* what;
  // Degrees, west positive and east negative.
  double lonA, lonB;  // 1000: not in the directory
  bool exchanged;
};

// The calls are exchanged when B lies west of A by less than 180 degrees, the short way round.
// From 170 to -175 is 15 degrees further west, so that pair turns; at exactly 180 neither order
// does.
TEST(ChronList, PutsTheWesternStationInColumnA) {
  const std::vector<OrientCase> cases{
      {"America west of Europe", 72, -10, false},
      {"Europe before America", -10, 72, true},
      {"both west", 72, 120, true},
      {"both east", -10, -20, false},
      {"over the 180 degree meridian", 170, -175, true},
      {"over the 180 degree meridian, turned already", -175, 170, false},
      {"exactly opposite", 100, -80, false},
      {"exactly opposite, other order", -80, 100, false},
      {"Greenwich counts as west", 0, 10, true},
      {"Greenwich west of the east", 0, -10, false},
      {"the east of Greenwich", -10, 0, true},
      {"a longitude of 900 or more is none", 950, -10, true},
      {"B with no place stays", 72, 990, false},
  };
  for (const OrientCase& c : cases) {
    std::vector<ChronSked> skeds{{Sked("AA1A", "BB1B"), 0, ' ', ' '}};
    skeds[0].sked.passA = 'P';
    const std::vector<std::string> notInDir = OrientSkeds(skeds, Table({{"AA1A", c.lonA}, {"BB1B", c.lonB}}));
    const SkedRecord& s = skeds[0].sked;
    EXPECT_EQ(s.callA.str(), c.exchanged ? "BB1B" : "AA1A") << c.what;
    EXPECT_EQ(s.callB.str(), c.exchanged ? "AA1A" : "BB1B") << c.what;
    // The pass mark belongs to its station and moves with the call; 0 is an empty mark.
    EXPECT_EQ(s.passA, c.exchanged ? 0 : 'P') << c.what;
    EXPECT_EQ(s.passB, c.exchanged ? 'P' : 0) << c.what;
    // Values such as 950 and 990 affect the exchange, yet their calls still count as found.
    EXPECT_TRUE(notInDir.empty()) << c.what;
  }
}

TEST(ChronList, CallsWithoutLongitudeAreMarkedAndListedOnce) {
  std::vector<ChronSked> skeds{
      {Sked("W1AAA", "DL1AB"), 0, ' ', ' '},        // A missing: exchanged, B never looked up
      {Sked("DL1AB", "K9MISS"), 0, ' ', ' '},       // B missing: stays
      {Sked("K9MISS", "W1AAA"), 0, ' ', ' '},       // listed already
      {Sked("VERYLONG1ST", "W1ABC"), 0, ' ', ' '},  // 11 characters: never in the table, no room for "-"
      {Sked("G4NOLON", "W1ABC"), 0, ' ', ' '},      // a longitude of 1000 is none
      {Sked("W1ABC", "DL1AB"), 0, ' ', ' '},        // over 900 turns the sked, but the call is there
  };
  const std::vector<std::string> notInDir = OrientSkeds(skeds, Table({{"W1ABC", 1000.5}, {"DL1AB", -10},
                                                                      {"G4NOLON", 1000}}));
  // K9MISS as call A is exchanged without a look at W1AAA, so W1AAA carries no "-" in the third
  // sked although it is missing as well.
  EXPECT_EQ(CallsOf(skeds), (std::vector<std::string>{"DL1AB/W1AAA-", "DL1AB/K9MISS-", "W1AAA/K9MISS-",
                                                      "W1ABC/VERYLONG1ST", "W1ABC/G4NOLON-", "DL1AB/W1ABC"}));
  // Exactly 1000 means no longitude, so G4NOLON is listed while W1ABC at 1000.5 is not. The order
  // is that of first meeting.
  EXPECT_EQ(notInDir, (std::vector<std::string>{"W1AAA", "K9MISS", "VERYLONG1ST", "G4NOLON"}));
}

TEST(ChronList, MarksStationsNotWorked) {
  std::vector<ChronSked> skeds{{Sked("W1ABC", "K9MISS-"), 0, ' ', ' '}, {Sked("DL1AB", "W1ABC"), 0, ' ', ' '}};
  MarkSkeds(skeds, {"W1ABC", "K9MISS"});
  // K9MISS- gets a star even though K9MISS is in the worked list: the added "-" makes the two
  // differ.
  EXPECT_EQ(std::string({skeds[0].markA, skeds[0].markB, skeds[1].markA, skeds[1].markB}), " ** ");
  // An empty worked list marks nobody, rather than everybody.
  MarkSkeds(skeds, {});
  EXPECT_EQ(std::string({skeds[0].markA, skeds[0].markB, skeds[1].markA, skeds[1].markB}), "    ");
}

TEST(ChronList, LineLaysOutTheFixedColumns) {
  ChronSked entry{Sked("VERYLONG1ST", "DL1AB-", 3, 7, 9, 5, "1296"), 0, '*', ' '};
  entry.sked.passA = 'P';
  entry.sked.notes = "TNX  QSO";
  EXPECT_EQ(ChronLine(entry), "*VERYLONG1ST  DL1AB-      03  07  0905  1296  P     TNX  QSO");
  ChronSked bare{Sked("W1ABC", "DL1AB", 12, 21, 0, 0, "10"), 0, ' ', '*'};
  // Empty pass marks print as blanks and the line keeps its trailing blanks up to the notes
  // column.
  EXPECT_EQ(ChronLine(bare), " W1ABC       *DL1AB       12  21  0000  10          ");
}

TEST(ChronList, ReportsAndTheWorkedListFromFiles) {
  TempFolder folder;
  EXPECT_TRUE(ReadWorkedCalls().empty());
  Scenario::WriteLines("MYQSOS.NUV", {"W1ABC,FN42,R", "VERYLONGCALL1,JO30,N", "NOCOMMA", ""});
  // The call is the text before the first comma, cut to 11 characters; a line without a comma
  // counts whole, and an empty line gives an empty entry.
  EXPECT_EQ(ReadWorkedCalls(), (std::vector<std::string>{"W1ABC", "VERYLONGCAL", "NOCOMMA", ""}));

  std::tm modified{};
  modified.tm_year = 2025 - 1900;
  // Months count from 0 in std::tm, so 6 is the July of the expected "07-04-2025".
  modified.tm_mon = 6;
  modified.tm_mday = 4;
  WriteDirInfo({"K9MISS", "G4NOLON"}, Date{2026, 12, 21}, modified);
  EXPECT_EQ(Scenario::ReadFile("DIRINFO.TXT"),
            "DIR.NUV INFORMATION FROM THE LAST ZAVAROD RUN\r\n"
            "\r\n"
            "ZAVAROD was executed on... 12-21-2026\r\n"
            "DIR.NUV was dated......... 07-04-2025\r\n"
            "\r\n"
            "The following \"stations\" had schedules but\r\n"
            "could not be found in DIR.NUV...\r\n"
            "\r\n"
            "K9MISS\r\n"
            "G4NOLON\r\n");
  // An empty list still creates the file.
  WriteChronFile({});
  EXPECT_TRUE(FileExists("CHRON.NUV"));
  EXPECT_EQ(Scenario::ReadFile("CHRON.NUV"), "");
}

TEST(ChronList, FirstDirectoryLineOfACallGivesItsLongitude) {
  TempFolder folder;
  Scenario::WriteLines("DIR.NUV", {"W1ABC,42.52 N,70.96 W,,,,,", "W1ABC,10.00 N,10.00 E,,,,,",
                                   "DL1AB,50.00 N,W,,,,,", "DL1AB,50.00 N,10.00 E,,,,,", "PY1AA,22.00 S,43.00 W,,,,,"});
  DirLongitudes table;
  ASSERT_TRUE(DirLoadLongitudes(table));
  std::vector<ChronSked> skeds{{Sked("DL1AB", "K2XYZ"), 0, ' ', ' '},
                               {Sked("JA1AA", "W1ABC"), 0, ' ', ' '},
                               {Sked("PY1AA", "W1ABC"), 0, ' ', ' '}};
  // JA1AA is missing; DL1AB's first line has a longitude field of one
  // character; W1ABC at 70.96 W lies west of PY1AA, at 10 E it would not.
  EXPECT_EQ(OrientSkeds(skeds, table), (std::vector<std::string>{"DL1AB", "JA1AA"}));
  // K2XYZ has no directory line either, but it was not looked up once DL1AB had failed, so it is
  // neither marked nor listed.
  EXPECT_EQ(CallsOf(skeds), (std::vector<std::string>{"K2XYZ/DL1AB-", "W1ABC/JA1AA-", "W1ABC/PY1AA"}));
}

}  // namespace
}  // namespace nuv::test
