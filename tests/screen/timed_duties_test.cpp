/*
 * Runs console key waits on a headless machine, whose clock moves on as the wait sleeps, and
 * checks when a registered duty gets done. The fixture adds one duty to the console; each test
 * schedules keys at machine times, waits, and compares the times the duty noted. Duties are done
 * only while a DutiesAwake object lives, so its scope decides what a wait may do.
 */
#include "screen/timed_duties.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/key_codes.h"
#include "screen/console.h"

namespace nuv {
namespace {

// Due at every whole minute of the machine's elapsed time; notes when it was done.
class MinuteDuty final : public TimedDuty {
 public:
  explicit MinuteDuty(HeadlessPlatform& machine) : machine_(machine) {}
  std::optional<int> MillisecondsUntilDue() override {
    // Negative once the minute has passed: at 200000 with next_ still 60000 this is -140000, and
    // the duty is overdue.
    return static_cast<int>((next_ - static_cast<int64_t>(machine_.elapsedMilliseconds)));
  }
  void Do(Console& console) override {
    doneAt.push_back(machine_.elapsedMilliseconds);
    // The first whole minute after now, so missed minutes are not made up one by one: at 200000
    // the division gives 3, and next_ becomes 240000.
    next_ = static_cast<int64_t>(machine_.elapsedMilliseconds / 60000 + 1) * 60000;
    // A key wait inside a duty is a plain one: it takes the next key.
    if (readsKey) {
      // Cleared first so that only one duty takes a key; otherwise the one at 120000 would swallow
      // the 'y' meant for the outer wait.
      readsKey = false;
      taken.push_back(console.ReadKeyCode());
    }
  }
  std::vector<uint64_t> doneAt;
  std::vector<KeyCode> taken;
  bool readsKey = false;

 private:
  HeadlessPlatform& machine_;
  int64_t next_ = 60000;
};

struct TimedDutiesTest : ::testing::Test {
  // Declared before console and duty because both are built from it.
  HeadlessPlatform machine;
  Console console{machine.platform()};
  MinuteDuty duty{machine};
  TimedDutiesTest() { console.duties().Add(duty); }
  void TypeAt(uint64_t milliseconds, uint8_t ascii) { machine.laterKeys.push_back({milliseconds, {ascii, 0}}); }
};

TEST_F(TimedDutiesTest, TheWaitSleepsFromDutyToDutyUntilTheKey) {
  TypeAt(150000, 'a');
  KeyCode key = 0;
  {
    DutiesAwake awake(console);
    key = console.ReadKeyCode();
  }
  EXPECT_EQ(key, 'a');
  EXPECT_EQ(duty.doneAt, (std::vector<uint64_t>{60000, 120000}));
  // One wait to each duty and one to the key: no polling between.
  EXPECT_EQ(machine.keyWaits, 3);
}

TEST_F(TimedDutiesTest, AsleepOrWithAKeyWaitingTheDutyWaits) {
  TypeAt(150000, 'a');
  EXPECT_EQ(console.ReadKeyCode(), 'a');
  EXPECT_TRUE(duty.doneAt.empty()) << "not awake: a plain wait";

  machine.elapsedMilliseconds = 200000;  // the duty is long due
  machine.keys.push_back({'b', 0});
  DutiesAwake awake(console);
  EXPECT_EQ(console.ReadKeyCode(), 'b');
  EXPECT_TRUE(duty.doneAt.empty()) << "a key typed before it is read first";
  // The overdue duty is done at once at 200000 and is next due at 240000, after this key, so it is
  // noted once.
  TypeAt(230000, 'c');
  EXPECT_EQ(console.ReadKeyCode(), 'c');
  EXPECT_EQ(duty.doneAt, (std::vector<uint64_t>{200000}));
}

TEST_F(TimedDutiesTest, KeysReadInsideADutyDoNotWakeTheDutiesAgain) {
  duty.readsKey = true;
  TypeAt(61000, 'x');
  TypeAt(200000, 'y');
  DutiesAwake awake(console);
  EXPECT_EQ(console.ReadKeyCode(), 'y');
  EXPECT_EQ(duty.taken, std::vector<KeyCode>{'x'});
  EXPECT_EQ(duty.doneAt, (std::vector<uint64_t>{60000, 120000, 180000}));
}

TEST_F(TimedDutiesTest, ALimitedWaitEndsAtItsLimitWithTheDutiesDone) {
  DutiesAwake awake(console);
  EXPECT_FALSE(console.WaitForKey(90000));
  EXPECT_EQ(duty.doneAt, (std::vector<uint64_t>{60000}));
  EXPECT_GE(machine.elapsedMilliseconds, 90000u);
  EXPECT_LT(machine.elapsedMilliseconds, 90000u + 60);
  console.duties().Remove(duty);
  // Eight minutes pass in this wait, so a duty still registered would be noted again.
  TypeAt(machine.elapsedMilliseconds + 500000, 'z');
  EXPECT_EQ(console.ReadKeyCode(), 'z');
  EXPECT_EQ(duty.doneAt.size(), 1u);
}

}  // namespace
}  // namespace nuv
