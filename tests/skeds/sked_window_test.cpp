/*
 * Checks how the lines of a sked window are keyed by date, sorted, turned to face one station,
 * judged by their pass marks and filled from the store. Most tests build a window by hand with
 * Line and WindowOf; the fill tests append records to a store on the headless machine and
 * recognise them again by storeIndex, which counts from 0 in the order of appending. Today's date
 * is handed in as a constant, so no result depends on the clock. The last line of an upper window
 * is normally the entry line, still being typed, and several tests turn on where it counts as a
 * sked and where it does not.
 */
#include "skeds/sked_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/helpers.h"
#include "platform/headless/headless_platform.h"
#include "support/sked_builder.h"
#include "skeds/directory.h"
#include "sky/moon.h"

namespace nuv {
namespace {

using test::Sked;
using Calls = std::vector<std::string>;

// A store on the headless machine, for the window model alone.
struct WindowFixture {
  // The store is allocated here, so a test can call Add at once.
  WindowFixture() { store.StoreAllocate(); }
  void Add(const SkedRecord& record) { store.StoreAppend(record); }
  // Reads only the first lineCount lines, since the array behind them has a fixed size and its
  // tail holds no skeds.
  static Calls CallsB(const SkedWindow& window) {
    Calls calls;
    for (int i = 0; i < window.lineCount; ++i) calls.push_back(window.lines[static_cast<std::size_t>(i)].callB.str());
    return calls;
  }
  HeadlessPlatform machine;
  SkedStore store{machine};
  struct {
    SkedWindow upper;
  } windows;
};

// Starts from BlankLine, so the pass marks and other fields not named here hold their blank
// values. callA comes last with a default because most tests tell lines apart by callB alone.
SkedLine Line(std::string_view callB, std::string_view month, std::string_view day = "", std::string_view time = "",
              std::string_view callA = "X1X") {
  SkedLine line = BlankLine();
  line.callA = callA;
  line.callB = callB;
  line.month = month;
  line.day = day;
  line.time = time;
  return line;
}

// Keeps the order given and counts in lineCount, which has to be zero in a new SkedWindow. The
// list may hold at most WindowCapacity lines.
SkedWindow WindowOf(const std::vector<SkedLine>& lines) {
  SkedWindow window;
  for (const SkedLine& line : lines) window.lines[static_cast<std::size_t>(window.lineCount++)] = line;
  return window;
}

// Ten days into the year: 20 December lies 21 days behind in 2026, but 344 days ahead in 2027.
constexpr Date January{2027, 1, 10};
// Early in July, so that 5 January still lies nearer behind than ahead.
constexpr Date July{2026, 7, 1};
constexpr Date November{2026, 11, 3};

// A sked stores no year, so the key has to choose one from today's date. The same two lines
// therefore change places between January and July.
TEST(SkedDateKeyTest, TurnOfTheYearFollowsTodaysMonth) {
  SkedLine december = Line("DEC", "12", "20", "1200");
  SkedLine january = Line("JAN", "01", "05", "1200");
  // In January the December sked is last year's; in July both are this year's.
  EXPECT_LT(SkedDateKey(december, January), SkedDateKey(january, January));
  EXPECT_LT(SkedDateKey(january, July), SkedDateKey(december, July));
  // In November a January sked is next year's.
  EXPECT_LT(SkedDateKey(december, November), SkedDateKey(january, November));

  // Both windows start in the wrong order, so a sort that moved nothing would fail.
  SkedWindow inJanuary = WindowOf({january, december});
  SortWindow(inJanuary, WhichWindow::Lower, January);
  EXPECT_EQ(WindowFixture::CallsB(inJanuary), (Calls{"DEC", "JAN"}));
  SkedWindow inJuly = WindowOf({december, january});
  SortWindow(inJuly, WhichWindow::Lower, July);
  EXPECT_EQ(WindowFixture::CallsB(inJuly), (Calls{"JAN", "DEC"}));
}

// A line with month, day and time is one moment, and both key functions agree on it. If the day or
// the time is missing, the line stands for its whole month: SkedDateKey gives the first day and
// SkedDateKeyAtMonthEnd the last. Without a month it is a request, whatever the time says.
TEST(SkedDateKeyTest, FormsOfALine) {
  struct Case {
    SkedLine line;
    double start;
    double end;
  };
  // All cases are read with July 2026 as today, and the months used here fall in 2026. A time of
  // "9" counts as 09:00.
  const Case cases[] = {
      {Line("", "03", "07", "0905"), DayNumber(2026, 3, 7) + DayFraction(9, 5, 0), DayNumber(2026, 3, 7) + DayFraction(9, 5, 0)},
      {Line("", "03"), DayNumber(2026, 3, 1), DayNumber(2026, 3, 31)},
      {Line("", "03", "07"), DayNumber(2026, 3, 1), DayNumber(2026, 3, 31)},  // a day without a time
      {Line("", "04", "", "1200"), DayNumber(2026, 4, 1), DayNumber(2026, 4, 30)},
      {Line("", "02"), DayNumber(2026, 2, 1), DayNumber(2026, 2, 28)},
      {Line("", ""), RequestKey, RequestKey},
      {Line("", "", "", "1200"), RequestKey, RequestKey},
      {Line("", "AB"), DayNumber(2026, 0, 1), DayNumber(2026, 0, 31)},  // an unreadable month has no table entry
      {Line("", "03", "07", "9"), DayNumber(2026, 3, 7) + DayFraction(9, 0, 0), DayNumber(2026, 3, 7) + DayFraction(9, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.month.str() + "/" + c.line.day.str() + " " + c.line.time.str());
    EXPECT_DOUBLE_EQ(SkedDateKey(c.line, July), c.start);
    EXPECT_DOUBLE_EQ(SkedDateKeyAtMonthEnd(c.line, July), c.end);
  }
  // February ends by the leap rule of the sked's own year.
  EXPECT_DOUBLE_EQ(SkedDateKeyAtMonthEnd(Line("", "02"), Date{2028, 7, 1}), DayNumber(2028, 2, 29));
}

// Records are stricter than lines. A line with only month 03 gets the key of 1 March, but a record
// with day 0 gets key 0, even when its month and hour are set.
TEST(SkedDateKeyTest, RecordFormHasNoKeyWithoutMonthOrDay) {
  SkedRecord dated = Sked("X1X", "Y1Y", 3, 7, 9, 5);
  EXPECT_DOUBLE_EQ(SkedDateKey(dated, July), SkedDateKey(RecordToLine(dated, 0), July));
  EXPECT_DOUBLE_EQ(SkedDateKey(Sked("X1X", "Y1Y", 3, 0, 9, 5), July), 0);
  EXPECT_DOUBLE_EQ(SkedDateKey(Sked("X1X", "Y1Y", 0, 7, 9, 5), July), 0);
  EXPECT_DOUBLE_EQ(SkedDateKey(Sked("X1X", "Y1Y", 12, 20, 0, 0), January), DayNumber(2026, 12, 20));
}

// D1, E1 and E2 share 7 March 12:00 and must keep their order of entry, as must the two requests.
// M has no day, so it sorts as 1 March, before them. Passes two and three sort a sorted window
// again, where a sort that is not stable could still swap equal lines.
TEST(SortWindowTest, StableAscendingWithRequestsLast) {
  SkedWindow window = WindowOf({
      Line("R1", ""),
      Line("D1", "03", "07", "1200"),
      Line("M", "03"),
      Line("E1", "03", "07", "1200"),
      Line("R2", "", "", "0800"),
      Line("D0", "01", "05", "0000"),
      Line("E2", "03", "07", "1200"),
  });
  const Calls expected{"D0", "M", "D1", "E1", "E2", "R1", "R2"};
  for (int pass = 0; pass < 3; ++pass) {
    SortWindow(window, WhichWindow::Lower, July);
    EXPECT_EQ(WindowFixture::CallsB(window), expected);
  }
}

TEST(SortWindowTest, FullWindowMatchesAStableSortByKey) {
  // A fixed seed gives the same lines on every run.
  std::mt19937 random(11);
  std::vector<SkedLine> lines;
  for (int i = 0; i < WindowCapacity; ++i) {
    int kind = static_cast<int>(random() % 4);  // a request, a month alone, or dated (twice as often)
    std::string month = kind == 0 ? "" : PadLeft(IntToText(1 + static_cast<int>(random() % 12)), '0', 2);
    // Only three days and two times are used, so equal keys are common. A month alone also ties
    // with a dated line on the 1st at 0000.
    std::string day = kind < 2 ? "" : PadLeft(IntToText(1 + static_cast<int>(random() % 3)), '0', 2);
    std::string time = kind < 2 ? "" : (random() % 2 ? "1200" : "0000");
    lines.push_back(Line("P" + IntToText(i), month, day, time));
  }
  // The window takes its copy before the list is sorted, so both sorts start from the same order.
  SkedWindow window = WindowOf(lines);
  // The reference uses SkedDateKey as well, so this test checks order and stability, not the key
  // itself.
  std::stable_sort(lines.begin(), lines.end(), [](const SkedLine& a, const SkedLine& b) {
    return SkedDateKey(a, November) < SkedDateKey(b, November);
  });
  SortWindow(window, WhichWindow::Lower, November);
  ASSERT_EQ(window.lineCount, WindowCapacity);
  // Whole lines are compared, and the number in callB is different for each, so two swapped lines
  // with equal keys are noticed.
  for (int i = 0; i < WindowCapacity; ++i) EXPECT_EQ(window.lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]) << i;
}

TEST(SortWindowTest, UpperEntryLineStaysLast) {
  // The entry line's date would sort it first, but it is not a sked yet.
  SkedWindow window = WindowOf({Line("R1", ""), Line("D2", "05", "01", "1200"), Line("D1", "04", "01", "1200"),
                                Line("ENTRY", "01", "01", "0000")});
  SortWindow(window, WhichWindow::Upper, July);
  EXPECT_EQ(WindowFixture::CallsB(window), (Calls{"D1", "D2", "R1", "ENTRY"}));

  // With the entry line alone there is nothing to sort, and the line must survive.
  SkedWindow onlyEntry = WindowOf({Line("", "")});
  SortWindow(onlyEntry, WhichWindow::Upper, July);
  EXPECT_EQ(onlyEntry.lineCount, 1);
}

// Turning a line exchanges its calls and its pass marks together, so each mark stays with its
// station: Q belonged to Y1Y as side A and still does as side B. The date stays, and turning does
// not count as an edit, so changed remains false.
TEST(OrientWindowTest, TurnsLinesOfTheOtherStationWithTheirPassMarks) {
  SkedLine own = Line("Y1Y", "03", "07", "1200", "X1X");
  own.passA = "P";
  SkedLine other = Line("X1X", "03", "08", "1200", "Y1Y");
  other.passA = "Q";
  other.passB = "R";
  SkedWindow window = WindowOf({own, other});
  OrientWindow(window, "X1X");
  EXPECT_EQ(window.lines[0], own);
  EXPECT_EQ(window.lines[1].callA.str(), "X1X");
  EXPECT_EQ(window.lines[1].callB.str(), "Y1Y");
  EXPECT_EQ(window.lines[1].passA.str(), "R");
  EXPECT_EQ(window.lines[1].passB.str(), "Q");
  EXPECT_EQ(window.lines[1].month.str(), "03");
  EXPECT_FALSE(window.lines[1].changed);
}

// The two checks differ in what they skip. AllPassMarks leaves out the last line, the entry line,
// but counts requests. DatedSkedsPassed skips requests, looks at the A mark only, and does include
// an entry line once it has a date. With no skeds both are true.
TEST(PassMarkTest, AllPassMarksAndDatedSkedsPassed) {
  auto withPasses = [](std::string_view month, std::string_view a, std::string_view b) {
    SkedLine line = Line("Y1Y", month, month.empty() ? "" : "01", month.empty() ? "" : "1200");
    line.passA = a;
    line.passB = b;
    return line;
  };
  SkedLine entry = Line("", "");
  struct Case {
    const char* name;
    std::vector<SkedLine> lines;
    bool allA, allB, datedPassed;
  };
  const Case cases[] = {
      {"no skeds", {entry}, true, true, true},
      {"all passed", {withPasses("03", "P", "Q"), withPasses("04", "P", "Q"), entry}, true, true, true},
      {"one A missing", {withPasses("03", "", "Q"), withPasses("04", "P", "Q"), entry}, false, true, false},
      {"one B missing", {withPasses("03", "P", ""), entry}, true, false, true},
      {"request without marks", {withPasses("", "", ""), entry}, false, false, true},
      {"dated entry line being typed", {withPasses("03", "P", "Q"), withPasses("05", "", "")}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkedWindow window = WindowOf(c.lines);
    EXPECT_EQ(AllPassMarks(window, Side::A), c.allA);
    EXPECT_EQ(AllPassMarks(window, Side::B), c.allB);
    EXPECT_EQ(DatedSkedsPassed(window), c.datedPassed);
  }
}

// The call may stand on either side of a record, but must match in full. Records 0, 2 and 3
// qualify, and the entry line makes four.
TEST(FillSkedWindowTest, UpperTakesEverySkedOfTheCallAndAddsTheEntryLine) {
  WindowFixture f;
  f.Add(Sked("X1X", "Y1Y", 3, 7, 12, 0));
  f.Add(Sked("Z1Z", "W1W", 3, 7, 12, 0));
  f.Add(Sked("Y1Y", "X1X", 3, 8, 12, 0));
  f.Add(Sked("X1X", "Z1Z"));
  f.Add(Sked("X1XA", "X1"));  // neither call is X1X
  SkedWindow& upper = f.windows.upper;
  EXPECT_TRUE(FillSkedWindow(upper, WhichWindow::Upper, "X1X", f.store, upper));
  ASSERT_EQ(upper.lineCount, 4);
  EXPECT_EQ(upper.lines[0].storeIndex, 0);
  EXPECT_EQ(upper.lines[1].storeIndex, 2);
  EXPECT_EQ(upper.lines[2].storeIndex, 3);
  SkedLine entry = BlankLine();
  entry.callA = "X1X";
  EXPECT_EQ(upper.lines[3], entry);

  // Filling the same window again replaces its old lines; a call without skeds leaves just the
  // entry line.
  EXPECT_TRUE(FillSkedWindow(upper, WhichWindow::Upper, "N0NE", f.store, upper));
  EXPECT_EQ(upper.lineCount, 1);
}

// The lower window holds the stored skeds of the partner, then lines from the upper window that
// involve the partner and are not there yet. Two records match Y1Y and the line moved to 1300 is
// the third. Q1Q's line is left out because neither of its calls is Y1Y. No entry line is added.
TEST(FillSkedWindowTest, LowerAddsUncommittedLinesOfThePartner) {
  WindowFixture f;
  f.Add(Sked("Y1Y", "X1X", 3, 7, 12, 0, "144"));
  f.Add(Sked("Y1Y", "K1K", 3, 9, 12, 0));
  SkedWindow upper;
  auto add = [&upper](SkedLine line) { upper.lines[static_cast<std::size_t>(upper.lineCount++)] = line; };
  SkedLine stored = RecordToLine(Sked("X1X", "Y1Y", 3, 7, 12, 0, "144"), 0);  // the first sked, turned
  SkedLine moved = stored;
  moved.time = "1300";  // edited, not committed
  SkedLine other = Line("Q1Q", "04", "01", "1000");
  add(stored);
  add(moved);
  add(other);
  add(Line("Y1Y", "", "", "", "X1X"));  // the entry line, being typed

  SkedWindow lower;
  EXPECT_TRUE(FillSkedWindow(lower, WhichWindow::Lower, "Y1Y", f.store, upper));
  // The turned stored sked is present; the edited one is not, and once it is
  // in, the entry line with the same pair of calls counts as present.
  ASSERT_EQ(lower.lineCount, 3);
  EXPECT_EQ(lower.lines[2].time.str(), "1300");
  EXPECT_EQ(lower.lines[2].callA.str(), "X1X");
}

// The entry line needs a place too: 99 skeds and the entry line just fit, while 100 skeds leave no
// room for it and the result is false.
TEST(FillSkedWindowTest, NoWindowGoesBeyondOneHundredLines) {
  struct Case {
    int stored;       // skeds of the call, at the end of the store
    int others;       // skeds of other calls after them
    bool filled;      // no warning due
    int lineCount;
  };
  const Case cases[] = {{99, 0, true, 100}, {100, 0, false, 100}, {100, 5, false, 100}, {130, 0, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WindowFixture f;
    // The remainder keeps the day between 1 and 28, valid in March however many skeds are added.
    for (int i = 0; i < c.stored; ++i) f.Add(Sked("X1X", "P" + IntToText(i), 3, 1 + i % 28, 12, 0));
    for (int i = 0; i < c.others; ++i) f.Add(Sked("O1O", "P1P"));
    SkedWindow& upper = f.windows.upper;
    EXPECT_EQ(FillSkedWindow(upper, WhichWindow::Upper, "X1X", f.store, upper), c.filled);
    EXPECT_EQ(upper.lineCount, c.lineCount);
    // A full window is the first 100 found, without an entry line.
    EXPECT_EQ(upper.lines[99].storeIndex, c.filled ? -1 : 99);
  }

  // The partner's stored skeds and the upper window's new sked together.
  WindowFixture f;
  for (int i = 0; i < 100; ++i) f.Add(Sked("Y1Y", "P" + IntToText(i)));
  SkedWindow upper;
  upper.lines[0] = Line("Y1Y", "04", "01", "1000");
  upper.lines[1] = Line("", "");
  upper.lineCount = 2;
  SkedWindow lower;
  EXPECT_FALSE(FillSkedWindow(lower, WhichWindow::Lower, "Y1Y", f.store, upper));
  EXPECT_EQ(lower.lineCount, 100);
}

}  // namespace
}  // namespace nuv
