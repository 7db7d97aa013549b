/*
 * Drives the two ways of browsing stations: Roll Call, which steps through the loaded index and
 * wraps, and Sort Call, which scans the calls of the stored skeds in byte order and stops at a
 * sentinel on either side. The scans are checked first by themselves, then through the steps,
 * which keep their place in sortPosition and load the station found into the upper window. A typed
 * search sets that place and the search text, so it has to come before the match steps.
 */
#include "control/call_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/helpers.h"
#include "control/window_fixture.h"
#include "support/temp_folder.h"

namespace nuv {
namespace {

using test::Sked;
using Calls = std::vector<std::string>;

struct SearchFixture : test::WindowFixture {
  // The calls the steps load one after another.
  Calls Steps(const std::function<void()>& step, int count) {
    Calls seen;
    for (int i = 0; i < count; ++i) {
      step();
      seen.push_back(windows.currentCall.str());
    }
    return seen;
  }
  void Index(const std::string& lines) {
    test::TempFolder::WriteFile("INDEX.NUV", lines);
    index.IndexLoad();
  }

  test::TempFolder folder;
  CallIndex index;
  CallSearch search{windows, store, index, screen};
  // Receives the flag of SortCallResolve in tests that do not look at it.
  bool skip = false;
};

// A book whose calls stand as station A and B, several times each, out of order,
// with calls beyond both sentinels and empty partners.
void AddBook(SearchFixture& f) {
  // In byte order the calls are /P1ABC, DL5ABC, K5ABX, SM0AAA, SM5SBX, SP0AA, W1XYZ and ZZZZA. The
  // first lies below "0000" and the last above "ZZZZ", so a scan can return only the six between
  // them.
  f.Add(Sked("SP0AA", "DL5ABC"));
  f.Add(Sked("K5ABX", "SM0AAA"));
  f.Add(Sked("DL5ABC", "SM0AAA"));
  f.Add(Sked("ZZZZA", "/P1ABC"));
  f.Add(Sked("SM5SBX", ""));
  f.Add(Sked("SM0AAA", "SP0AA"));
  f.Add(Sked("W1XYZ", "K5ABX"));
}

// A scan answers with the nearest call strictly past the given position, which need not be a call
// itself: SM leads to SM0AAA. With nothing left, forward scans give "ZZZZ" and backward ones
// "0000". The match scans take the text first and the position second.
TEST(CallSearchScanTest, FourScansAndTheirSentinels) {
  SearchFixture f;
  AddBook(f);
  struct Case {
    std::string answer, expected;
  };
  const Case cases[] = {
      {NextCall(f.store, ""), "DL5ABC"},  // "/P1ABC" lies before "0000"
      {NextCall(f.store, "--none--"), "DL5ABC"},
      {NextCall(f.store, "DL5ABC"), "K5ABX"},
      {NextCall(f.store, "SM"), "SM0AAA"},
      {NextCall(f.store, "SP0AA"), "W1XYZ"},
      {NextCall(f.store, "W1XYZ"), "ZZZZ"},  // "ZZZZA" lies beyond "ZZZZ"
      {PrevCall(f.store, "ZZZZ"), "W1XYZ"},
      {PrevCall(f.store, "ZZZZZZ"), "W1XYZ"},  // "ZZZZA" lies beyond "ZZZZ"
      {PrevCall(f.store, "K5ABX"), "DL5ABC"},
      {PrevCall(f.store, "DL5ABC"), "0000"},
      {NextMatch(f.store, "5AB", "0000"), "DL5ABC"},
      {NextMatch(f.store, "5AB", "DL5ABC"), "K5ABX"},
      {NextMatch(f.store, "5AB", "K5ABX"), "ZZZZ"},
      {PrevMatch(f.store, "SM", "ZZZZ"), "SM5SBX"},
      {PrevMatch(f.store, "SM", "SM5SBX"), "SM0AAA"},
      {PrevMatch(f.store, "SM", "SM0AAA"), "0000"},
      {NextMatch(f.store, "", "0000"), "ZZZZ"},  // an empty text is in no call
      {PrevMatch(f.store, "", "ZZZZ"), "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected);

  SearchFixture empty;
  EXPECT_EQ(NextCall(empty.store, ""), "ZZZZ");
  EXPECT_EQ(PrevCall(empty.store, "ZZZZ"), "0000");
}

TEST(RollCallTest, WrapsInBothDirections) {
  SearchFixture f;
  f.Index("DL1AB\r\nK1ABC\r\nW1XYZ\r\n");
  f.Add(Sked("K1ABC", "W1XYZ", 3, 7, 12, 0));
  EXPECT_EQ(f.Steps([&] { f.search.RollCallStep(Direction::Forward); }, 4), (Calls{"DL1AB", "K1ABC", "W1XYZ", "DL1AB"}));
  // The last forward step wrapped to DL1AB, so the first step back wraps again, to W1XYZ.
  EXPECT_EQ(f.Steps([&] { f.search.RollCallStep(Direction::Backward); }, 2), (Calls{"W1XYZ", "K1ABC"}));
  EXPECT_EQ(f.windows.upper.lineCount, 2);  // each step loads the station

  // The new work cycle forgets the index position: from K1ABC a step back would give DL1AB, but
  // without a position it starts at the end with W1XYZ.
  f.search.StartWorkCycle();
  EXPECT_EQ(f.Steps([&] { f.search.RollCallStep(Direction::Backward); }, 1), (Calls{"W1XYZ"}));
}

TEST(RollCallTest, EmptyIndexShowsNoneAndLoadsNothing) {
  SearchFixture f;
  f.Add(Sked("K1ABC", "W1XYZ", 3, 7, 12, 0));
  f.windows.LoadUpperWindow("K1ABC");
  for (Direction direction : {Direction::Forward, Direction::Backward}) {
    f.search.RollCallStep(direction);
    EXPECT_EQ(f.windows.currentCall.str(), "--none--");
    EXPECT_EQ(f.windows.upper.lineCount, 2);
    EXPECT_EQ(f.windows.upper.lines[1].callA.str(), "K1ABC");
  }
}

TEST(SortCallTest, StepsVisitEachCallOnceAndNeverShowTheSentinels) {
  SearchFixture f;
  AddBook(f);
  const Calls forward{"DL5ABC", "K5ABX", "SM0AAA", "SM5SBX", "SP0AA", "W1XYZ", "--none--", "--none--"};
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Forward); }, 8), forward);
  // The position holds the sentinel while the screen shows "--none--". Further forward steps stay
  // there, and the first step back finds the last call, W1XYZ.
  EXPECT_EQ(f.search.sortPosition.str(), "ZZZZ");
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Backward); }, 2), (Calls{"W1XYZ", "SP0AA"}));

  f.search.ClearSortPosition();
  f.search.sortPosition = "DL5ABC";
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Backward); }, 2), (Calls{"--none--", "--none--"}));
  EXPECT_EQ(f.search.sortPosition.str(), "0000");
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Forward); }, 1), (Calls{"DL5ABC"}));

  SearchFixture empty;
  EXPECT_EQ(empty.Steps([&] { empty.search.SortCallStep(Direction::Forward); }, 1), (Calls{"--none--"}));
  EXPECT_EQ(empty.Steps([&] { empty.search.SortCallStep(Direction::Backward); }, 1), (Calls{"--none--"}));
}

// A star at the end goes to the first call after the text and then asks whether that call contains
// it. So SN* stops at SP0AA and shows nothing, yet the position stays at SP0AA. With the star
// elsewhere, the calls are scanned from the start for one containing the text: S*B passes SM0AAA
// and finds SM5SBX. The flag is set for a search and clear for a call typed in full.
TEST(SortCallTest, ResolveTypedSearches) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* sortPosition;
    bool skip;
  };
  const Case cases[] = {
      {"SM*", "SM0AAA", "SM0AAA", true},
      {"*5AB", "DL5ABC", "DL5ABC", true},
      {"S*B", "SM5SBX", "SM5SBX", true},  // only the star goes: calls containing SB
      {"SN*", "--none--", "SP0AA", true},  // the first call after SN does not contain it
      {"Z*", "--none--", "ZZZZ", true},
      {"*", "--none--", "DL5ABC", true},
      {"*QQ", "--none--", "ZZZZ", true},
      {"K5ABX", "K5ABX", "K5ABX", false},
      {"NEW1", "NEW1", "NEW1", false},  // a call without skeds is taken as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh fixture for each case keeps the search text and position of one search out of the
    // next.
    SearchFixture f;
    AddBook(f);
    bool skip = false;
    EXPECT_EQ(f.search.SortCallResolve(c.typed, skip), c.shown);
    EXPECT_EQ(f.search.sortPosition.str(), c.sortPosition);
    EXPECT_EQ(skip, c.skip);
    // The search text is kept as typed, star included; a plain call leaves it empty.
    EXPECT_EQ(f.search.searchText.str(), c.skip ? c.typed : "");
    int callRow = f.settings.upperWindowLines + 5;
    EXPECT_EQ(f.Row(callRow).substr(12, 11), PadRight(c.shown, ' ', 11));
  }
}

TEST(SortCallTest, MatchStepsFollowTheSearchText) {
  SearchFixture f;
  AddBook(f);
  // Without a search text there is nothing to match, so both directions show "--none--" although
  // the book has calls.
  EXPECT_EQ(f.Steps([&] { f.search.SortCallMatchStep(Direction::Forward); }, 1), (Calls{"--none--"}));
  EXPECT_EQ(f.Steps([&] { f.search.SortCallMatchStep(Direction::Backward); }, 1), (Calls{"--none--"}));

  EXPECT_EQ(f.search.SortCallResolve("SM*", f.skip), "SM0AAA");
  EXPECT_EQ(f.Steps([&] { f.search.SortCallMatchStep(Direction::Forward); }, 2), (Calls{"SM5SBX", "--none--"}));
  // The forward steps ended at "ZZZZ", so the way back meets SM5SBX again before SM0AAA.
  EXPECT_EQ(f.Steps([&] { f.search.SortCallMatchStep(Direction::Backward); }, 3),
            (Calls{"SM5SBX", "SM0AAA", "--none--"}));
  EXPECT_EQ(f.search.sortPosition.str(), "0000");

  EXPECT_EQ(f.search.SortCallResolve("*5AB", f.skip), "DL5ABC");
  EXPECT_EQ(f.Steps([&] { f.search.SortCallMatchStep(Direction::Forward); }, 1), (Calls{"K5ABX"}));
  // The plain steps go on from where the search stands.
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Forward); }, 1), (Calls{"SM0AAA"}));
}

TEST(SortCallTest, CallWithAHundredSkedsIsFoundOnceAndWarnsWhenLoaded) {
  SearchFixture f;
  // BIG1 stands as station B in the even skeds and as station A in the odd ones, so the scan has
  // to look at both sides.
  for (int i = 0; i < 100; ++i) f.Add(i % 2 ? Sked("BIG1", "P" + IntToText(i)) : Sked("P" + IntToText(i), "BIG1"));
  f.Add(Sked("A1A", "C1C"));
  // The warning waits for a key; this Escape answers it, and without it the script would run out
  // inside the step.
  f.machine.keys.push_back({27, 1});
  f.search.sortPosition = "A1A";
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Forward); }, 1), (Calls{"BIG1"}));
  // All hundred lines are skeds here: the fill stopped at its limit and left no room for an entry
  // line.
  EXPECT_EQ(f.windows.upper.lineCount, 100);
  ASSERT_EQ(f.keyboard.pictures.size(), 1u);
  EXPECT_TRUE(test::Shows(f.keyboard.pictures[0], "WARNING!  Too many skeds for BIG1!"));
  EXPECT_EQ(f.Steps([&] { f.search.SortCallStep(Direction::Forward); }, 1), (Calls{"C1C"}));
}

}  // namespace
}  // namespace nuv
