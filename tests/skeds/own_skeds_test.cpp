#include "skeds/own_skeds.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "support/sked_builder.h"

namespace nuv {
namespace {

using test::Sked;

// The next sked as row 1 words it after "Next", "" for none.
std::string NextText(const SkedStore& store, const Date& today, int hour, int minute) {
  const int64_t now = UniversalMinute(today, hour, minute);
  const std::vector<OwnSked> coming = OwnComingSkeds(store, "W1QXA", today, now);
  return coming.empty() ? "" : OwnSkedText(coming.front()) + " " + UntilText(coming.front().at - now);
}

TEST(OwnComingSkeds, TheNextOneAtSeveralInstants) {
  HeadlessPlatform machine;
  SkedStore store(machine);
  ASSERT_TRUE(store.StoreAllocate());
  for (const SkedRecord& r : {
           Sked("W1QXA", "DL1AB", 1, 1, 1, 0, "144"),
           Sked("K2QQX", "W1QXA", 12, 31, 22, 30, "432"),
           Sked("W1QXA", "SM9QXB", 12, 31, 20, 0, "1296", 'P'),  // passed: not coming
           Sked("W1QXA", "OH9QXF", 12, 31, 0, 0, "", 0, 'Y'),    // the partner marked it: passed
           Sked("DL1AB", "K2QQX", 12, 31, 21, 0, "144"),         // not the own station's
           Sked("W1QXA", "G9QXC", 0, 0, 0, 0, "144"),            // a request
           Sked("W1QXA", "VK9QXD", 2, 30, 12, 0, "144"),         // no such day
       })
    ASSERT_TRUE(store.StoreAppend(r));
  const struct {
    Date today;
    int hour, minute;
    const char* next;
  } cases[] = {
      {{2026, 12, 31}, 20, 50, "2230 K2QQX 432 in 1 h 40 min"},
      {{2026, 12, 31}, 20, 51, "2230 K2QQX 432 in 99 min"},
      {{2026, 12, 31}, 22, 18, "2230 K2QQX 432 in 12 min"},
      {{2026, 12, 31}, 22, 30, "2230 K2QQX 432 now"},
      {{2026, 12, 31}, 22, 34, "2230 K2QQX 432 now"},
      {{2026, 12, 31}, 22, 35, "0100 DL1AB 144 in 2 h 25 min"},  // across midnight and the year end
      {{2027, 1, 1}, 0, 48, "0100 DL1AB 144 in 12 min"},
      {{2027, 1, 1}, 1, 4, "0100 DL1AB 144 now"},
      {{2027, 1, 1}, 1, 5, ""},  // yesterday's unpassed sked is behind, not next December's
  };
  for (const auto& c : cases)
    EXPECT_EQ(NextText(store, c.today, c.hour, c.minute), c.next)
        << c.today.month << "/" << c.today.day << " " << c.hour << ":" << c.minute;

  SkedStore none(machine);
  ASSERT_TRUE(none.StoreAllocate());
  EXPECT_EQ(NextText(none, {2026, 12, 31}, 21, 0), "");
  EXPECT_TRUE(OwnComingSkeds(store, "", {2026, 12, 31}, 0).empty());
}

}  // namespace
}  // namespace nuv
