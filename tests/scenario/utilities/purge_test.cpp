/*
 * Purges old skeds from the book up to the end of a chosen day. The table of cases goes through
 * the menu and its month and day prompts, with the machine's date set for each case, since that
 * date decides which year a month and day belong to. Further tests look at the window, the prompts
 * and a refusal. The last one calls PurgeSkedsBefore directly on a small store to follow its
 * progress figures and the order of what is left.
 */
#include "utilities/purge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "sky/moon.h"
#include "support/scenario.h"

namespace nuv::test {
namespace {

// Empty texts give a request, or a sked with a month but no day.
std::string Sked(const std::string& month, const std::string& day, const std::string& time) {
  return "W1QXA,K2QQX," + month + "," + day + "," + time + ",144,,,,1570075764,";
}

struct PurgeCase {
  const char* what;
  Date today;
  std::string keys;  // after the confirmation
  std::vector<std::string> book;
  std::vector<std::string> left;
};

TEST(PurgeOldSkeds, RemovesEverySkedUpToTheEndOfTheDay) {
  const std::string request = "W1QXA,K2QQX,,,,144,,,,1570075764,";
  // The cut is the last moment of the chosen day in the year that fits today. On 15 January 2027,
  // 12/31 means 2026: the sked of 31 December at 2359 goes and that of 5 January stays. On 15
  // December 2026, 1/5 means 2027, so the sked of 31 December goes too. A request has no date and
  // is kept. An impossible month or day is asked for again, so those scripts simply go on with
  // another answer.
  const std::vector<PurgeCase> cases{
      {"January, cut at the end of the old year",
       {2027, 1, 15},
       "12<Enter>31<Enter>",
       {Sked("12", "20", "1200"), Sked("01", "05", "1200"), Sked("12", "31", "2359"), request},
       {Sked("01", "05", "1200"), request}},
      {"January, cut on the tenth takes its last hours too",
       {2027, 1, 15},
       "1<Enter>10<Enter>",
       {Sked("01", "10", "2300"), Sked("01", "11", "0000"), Sked("12", "20", "1200")},
       {Sked("01", "11", "0000")}},
      {"December, cut in January of the next year",
       {2026, 12, 15},
       "1<Enter>5<Enter>",
       {Sked("07", "01", "1200"), Sked("01", "05", "2359"), Sked("01", "06", "0000"), Sked("12", "31", "1200")},
       {Sked("01", "06", "0000")}},
      {"December, a sked in March lies ahead and stays",
       {2026, 12, 21},
       "12<Enter>31<Enter>",
       {Sked("03", "15", "1200"), Sked("12", "20", "1200"), Sked("06", "", "")},
       {Sked("03", "15", "1200"), Sked("06", "", "")}},
      {"a month without a day counts at its last day: cut on the 31st",
       {2026, 6, 1},
       "3<Enter>31<Enter>",
       {Sked("03", "", "")},
       {}},
      {"a month without a day counts at its last day: cut on the 30th",
       {2026, 6, 1},
       "3<Enter>30<Enter>",
       {Sked("03", "", "")},
       {Sked("03", "", "")}},
      {"29 February in a leap year",
       {2028, 3, 1},
       "2<Enter>29<Enter>",
       {Sked("02", "29", "1200"), Sked("03", "01", "0000")},
       {Sked("03", "01", "0000")}},
      {"29 February outside a leap year is asked again",
       {2026, 3, 1},
       "2<Enter>29<Enter><Esc>",
       {Sked("02", "28", "1200")},
       {Sked("02", "28", "1200")}},
      {"month 13 and day 0 are asked again",
       {2026, 3, 1},
       "13<Enter>0<Enter>2<Enter>0<Enter>32<Enter>28<Enter>",
       {Sked("02", "28", "1200"), Sked("03", "01", "0000")},
       {Sked("03", "01", "0000")}},
      {"Esc at the month leaves the book alone",
       {2026, 3, 1},
       "<Esc>",
       {Sked("02", "28", "1200")},
       {Sked("02", "28", "1200")}},
      {"every sked purged", {2026, 3, 1}, "3<Enter>1<Enter>", {Sked("02", "28", "1200"), Sked("03", "01", "2359")}, {}},
  };
  for (const PurgeCase& c : cases) {
    // A new Scenario for each case gives it its own folder and program. The date must be set
    // before Run, which starts the program.
    Scenario s;
    s.machine.today = c.today;
    Scenario::WriteLines("VHFSCHED.NUV", c.book);
    s.Type("<F10>2y" + c.keys);
    EXPECT_EQ(s.Run(), Scenario::StillRunning) << c.what;
    EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(c.left)) << c.what;
    EXPECT_EQ(s.SkedCountShown(), static_cast<int>(c.left.size())) << c.what;
    // Back in the menu, with the count of the main screen brought up to date.
    EXPECT_NE(s.Screen().find("Select by number or letter"), std::string::npos) << c.what;
    // Six characters are enough because no case leaves more than nine skeds: one left reads
    // "1/5000".
    EXPECT_EQ(s.Text(58, 1, 6), std::to_string(c.left.size()) + "/5000") << c.what;
  }
}

// The upper window on the screen shows the store as the purge left it once
// the menu closes.
TEST(PurgeOldSkeds, TheWindowShowsWhatIsLeft) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Sked("12", "20", "1200"), Sked("01", "05", "1300")});
  Scenario::WriteLines("INDEX.NUV", {"W1QXA"});
  // The final Esc closes the menu, which uncovers the window. The machine's own date, 21 December
  // 2026, puts 20 December before the cut and 5 January in the next year, after it.
  s.Type("<Down><F10>2y12<Enter>31<Enter><Esc>");  // Roll Call loads W1QXA
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 1);
  EXPECT_EQ(s.Screen().find("12  20  1200"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("01  05  1300"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("(1/100)"), std::string::npos) << s.Screen();
}

TEST(PurgeOldSkeds, ShowsItsTextsAndPrompts) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Sked("12", "20", "1200")});
  s.Type("<F10>2y12<Enter>");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.Text(32, 6, 38), "Enter month and day as prompted, using");
  EXPECT_EQ(s.Text(32, 12, 38), "Press <Esc> if you wish to abort Purge");
  // The literal is split because \x10 would otherwise take in the digits 1 and 2 as part of its
  // hex value.
  EXPECT_EQ(s.Text(34, 15, 12),
            "Month : \x10"
            "12\x11");
  EXPECT_EQ(s.Text(34, 16, 9), "  Day : \x10");
}

TEST(PurgeOldSkeds, RefusalChangesNothing) {
  Scenario s;
  Scenario::WriteLines("VHFSCHED.NUV", {Sked("12", "20", "1200")});
  s.Type("<F10>2n");
  EXPECT_EQ(s.Run(), Scenario::StillRunning);
  EXPECT_EQ(s.SkedCountShown(), 1);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines({Sked("12", "20", "1200")}));
}

// The progress figure after each sked is the share of the book, as it then
// stands, that lies behind the purge; an emptied book reads 100.
TEST(PurgeSkedsBefore, ReportsProgressAsTheBookShrinks) {
  HeadlessPlatform machine;
  SkedStore store(machine.platform().memory);
  ASSERT_TRUE(store.StoreAllocate());
  const Date today{2026, 3, 1};
  auto record = [](uint8_t day) {
    SkedRecord r;
    r.callA = "W1QXA";
    r.callB = "K2QQX";
    r.month = 2;
    r.day = day;
    return r;
  };
  for (uint8_t day : {1, 20, 2, 21}) store.StoreAppend(record(day));
  // The cut is a day number with a fraction for the time, here 10 February at 23:59:59. Adding 100
  // to it later moves it on by 100 days, past every sked in the store.
  const double cut = DayNumber(2026, 2, 10) + DayFraction(23, 59, 59);
  std::vector<int> shown;
  EXPECT_EQ(PurgeSkedsBefore(store, cut, today, [&shown](int p) { shown.push_back(p); }), 2);
  // Days 1, 20, 2 and 21 in turn: day 1 goes, 0 of 3 are done; day 20 stays, 1 of 3 gives 33; day
  // 2 goes, 1 of 2 gives 50; day 21 stays, 2 of 2 gives 100.
  EXPECT_EQ(shown, (std::vector<int>{0, 33, 50, 100}));
  ASSERT_EQ(store.skedCount(), 2);
  // The two kept skeds have moved up to indexes 0 and 1 in their old order.
  SkedRecord kept;
  store.StoreGet(0, kept);
  EXPECT_EQ(kept.day, 20);
  store.StoreGet(1, kept);
  EXPECT_EQ(kept.day, 21);

  shown.clear();
  EXPECT_EQ(PurgeSkedsBefore(store, cut + 100, today, [&shown](int p) { shown.push_back(p); }), 2);
  // After the first removal 0 of 1 is done. The second leaves an empty store, where there is no
  // share to divide by, and 100 is reported.
  EXPECT_EQ(shown, (std::vector<int>{0, 100}));
  EXPECT_EQ(store.skedCount(), 0);
}

}  // namespace
}  // namespace nuv::test
