/*
 * Checks the scripted keyboard's hang-up: once the queue reaches it, further reads give it again,
 * until a program that keeps on reading is ended by an exception.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include "platform/key_names.h"

namespace nuv {
namespace {

TEST(HeadlessHangUp, StaysOnceReachedAndKeysBehindItAreNeverRead) {
  HeadlessPlatform machine;
  for (const KeyPress& key : ParseKeyScript("a<HangUp>b")) machine.keys.push_back(key);
  Keyboard& keyboard = machine.platform().keyboard;
  EXPECT_EQ(keyboard.ReadKey(), (KeyPress{'a', 0, false}));
  for (int i = 0; i < 3; ++i) {
    // Waiting reports a key as well, so a loop that polls before it reads also meets the hang-up.
    EXPECT_TRUE(keyboard.KeyWaiting());
    EXPECT_TRUE(keyboard.WaitForKey(100));
    EXPECT_EQ(keyboard.ReadKey(), KeyPress{.hangUp = true});
  }
}

TEST(HeadlessHangUp, AProgramThatNeverHeedsItEndsTheScript) {
  HeadlessPlatform machine;
  machine.keys.push_back(KeyPress{.hangUp = true});
  EXPECT_THROW(
      {
        for (;;) machine.platform().keyboard.ReadKey();
      },
      ScriptEnded);
}

}  // namespace
}  // namespace nuv
