/*
 * Checks the removal of duplicate sked requests at two levels. Through the whole headless program,
 * scripted keys answer the question, and the tests compare the rewritten VHFSCHED.NUV, the texts
 * in the utilities box and the outcome flags. The same keys then go through the menu in a second
 * scenario, to see that the next work cycle counts the skeds the file now holds. The removal is
 * also called directly on a SkedStore, where a callback collects the progress figures.
 */
#include "utilities/dedupe.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/scenario.h"
#include "scenario/utilities/direct_program.h"

namespace nuv::test {
namespace {

// Rows count from 0. Rows 7 and 9 both fall to row 3, so eight of the ten remain. Row 4 repeats
// row 2 exactly and still stays, because neither is a request.
const std::vector<std::string> Book{
    "W1ABC,K2XYZ,12,21,1200,144,,,,1570075764,",  // a dated sked is never the earlier twin
    "DL1AB,K2XYZ,,,,,,,QRV 432,1570075764,",      // notes: not a request
    "G4AAA,K2XYZ,,,,144,,,,1570075764,",          // a frequency: not a request
    "W1ABC,K2XYZ,,,,,,,,1570075764,",             // the first request of its pair
    "G4AAA,K2XYZ,,,,144,,,,1570075764,",
    "DL1AB,K2XYZ,,,,,,,,1570075764,",             // its only earlier twin has notes
    "DL1AB,W1ABC,,,,,,,,1570075764,",
    "K2XYZ,W1ABC,,,,,,,,1570075764,",             // the pair of position 3 turned: removed
    "DL1AB,W1ABC,12,22,1200,144,,,,1570075764,",
    "W1ABC,K2XYZ,,,1200,,P,,,1570075764,",        // time and pass marks play no part: removed
};

TEST(RemoveDuplicateRequests, KeepsTheFirstRequestOfEachPairAndRewritesTheBook) {
  DirectProgram d;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  d.Start();
  d.Type("y");
  EXPECT_EQ(d.Run(RemoveDuplicateRequests), UtilityOutcome::StoreChanged | UtilityOutcome::Reload);
  // Rows 0 to 6 and row 8 stay in their old order: the removal closes the gaps and does not sort.
  std::vector<std::string> left(Book.begin(), Book.begin() + 7);
  left.push_back(Book[8]);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(left));
  EXPECT_EQ(d.BoxText(8, 4, 28), "Removing Duplicate Requests!");
  EXPECT_EQ(d.BoxText(16, 6, 12), "Please Wait.");
  EXPECT_EQ(d.BoxText(6, 9, 19), " Dupes Removed : 2 ");
  EXPECT_EQ(d.BoxText(6, 10, 28), "SCHED.NUV size : 8 lines.   ");
  EXPECT_EQ(d.BoxText(6, 12, 31), "      Progress : 100% Complete.");

  // The work cycle after the menu holds what the book now holds.
  Scenario after;
  // The scenario must exist before the book is written, because its folder becomes the current one
  // at construction.
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  after.Type("<F10>ry<Esc>");
  EXPECT_EQ(after.Run(), Scenario::StillRunning);
  EXPECT_EQ(after.SkedCountShown(), 8) << after.Screen();
}

TEST(RemoveDuplicateRequests, RefusalStillRestartsTheWorkCycle) {
  DirectProgram d;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  d.Start();
  // Without a key the utility waits at its question, so Run gives back nothing and the screen
  // still shows the dialogue.
  EXPECT_FALSE(d.Run(RemoveDuplicateRequests));
  EXPECT_NE(d.Screen().find("Remove Duplicate Sked Requests"), std::string::npos) << d.Screen();
  d.Type("n");
  EXPECT_EQ(d.Run(RemoveDuplicateRequests), UtilityOutcome::StoreChanged | UtilityOutcome::Reload);
  EXPECT_EQ(Scenario::ReadFile("VHFSCHED.NUV"), CrLfLines(Book));
  Scenario after;
  Scenario::WriteLines("VHFSCHED.NUV", Book);
  after.Type("<F10>rn<Esc>");
  EXPECT_EQ(after.Run(), Scenario::StillRunning);
  EXPECT_EQ(after.SkedCountShown(), 10) << after.Screen();
}

TEST(RemoveRepeatedRequests, ReportsTheFiguresAfterEveryStep) {
  HeadlessPlatform machine;
  SkedStore store(machine.platform().memory);
  ASSERT_TRUE(store.StoreAllocate());
  // One number serves as month and day, so 0 makes an undated request and 5 a dated sked.
  auto sked = [](const char* a, const char* b, uint8_t month) {
    SkedRecord r;
    r.callA = a;
    r.callB = b;
    r.month = month;
    r.day = month;
    return r;
  };
  for (const SkedRecord& r : {sked("W1ABC", "K2XYZ", 0), sked("K2XYZ", "W1ABC", 0), sked("W1ABC", "K2XYZ", 5),
                              sked("W1ABC", "K2XYZ", 0)})
    store.StoreAppend(r);
  std::vector<std::tuple<int, int, int>> shown;
  EXPECT_EQ(RemoveRepeatedRequests(store, [&](int removed, int count, int percent) {
              shown.emplace_back(removed, count, percent);
            }),
            2);
  // The percentage is the place reached over the current count. The second record is removed, so
  // the place stays at 1 while the count drops to 3: 1/3 gives 33, then 2/3 gives 66, and removing
  // the last record gives 2/2.
  EXPECT_EQ(shown, (std::vector<std::tuple<int, int, int>>{{0, 4, 25}, {1, 3, 33}, {1, 3, 66}, {2, 2, 100}}));
  ASSERT_EQ(store.skedCount(), 2);
  SkedRecord kept;
  // Store positions start at 0, so the dated sked has moved up from position 2 to 1.
  store.StoreGet(1, kept);
  EXPECT_EQ(kept.month, 5);

  store.StoreClear();
  shown.clear();
  // An empty store has no step to report, so the callback is not called at all.
  EXPECT_EQ(RemoveRepeatedRequests(store, [&](int r, int c, int p) { shown.emplace_back(r, c, p); }), 0);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace nuv::test
