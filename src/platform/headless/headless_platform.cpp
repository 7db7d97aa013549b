/*
 * Plays a key script against simulated time, which stands still until a wait moves it on.
 * WaitForKey, Wait and a ReadKey with nothing queued advance elapsedMilliseconds, and the later
 * keys and the running clock follow from it. When the script is spent, the screen is copied to
 * waitingScreen before ScriptEnded is thrown.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nuv {

HeadlessPlatform::HeadlessPlatform() : platform_{video_, *this, *this, *this, *this, *this, *this} {}

void HeadlessPlatform::TakeLaterKeys() {
  // Only the front is tested, so laterKeys must be in ascending order of time: an early key behind
  // a later one waits for it.
  while (!laterKeys.empty() && laterKeys.front().atMilliseconds <= elapsedMilliseconds) {
    keys.push_back(laterKeys.front().key);
    laterKeys.pop_front();
  }
}

int64_t HeadlessPlatform::SecondsSinceStartOfToday() const {
  return time.hour * 3600 + time.minute * 60 + time.second + static_cast<int64_t>(elapsedMilliseconds / 1000);
}

Date HeadlessPlatform::Today() {
  if (!clockRuns) return today;
  Date date = today;
  for (int64_t days = SecondsSinceStartOfToday() / 86400; days > 0; --days) {
    if (++date.day <= MonthLength(date.year, date.month)) continue;
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return date;
}

TimeOfDay HeadlessPlatform::Now() {
  if (!clockRuns) return time;
  // From 14:35:41 (52541 s), 34000 s of waiting gives 86541: Today moves on one day and this
  // leaves 141, or 00:02:21.
  const auto inDay = static_cast<int>(SecondsSinceStartOfToday() % 86400);
  return TimeOfDay{inDay / 3600, inDay / 60 % 60, inDay % 60};
}

KeyPress HeadlessPlatform::ReadKey() {
  if (keys.empty() && !laterKeys.empty()) {
    // A blocking read sleeps until the next key is typed.
    ++keyWaits;
    // The maximum keeps time from running backwards when a Wait has already passed the key's
    // instant.
    elapsedMilliseconds = std::max(elapsedMilliseconds, laterKeys.front().atMilliseconds);
    TakeLaterKeys();
  }
  if (keys.empty()) {
    waitingScreen = video_;
    throw ScriptEnded{};
  }
  KeyPress key = keys.front();
  if (!key.hangUp) {
    keys.pop_front();
  } else if (++hangUpReads_ > 10000) {
    // As a terminal does, the hang-up stays; a program that never heeds it would
    // never end the test.
    waitingScreen = video_;
    throw ScriptEnded{};
  }
  return key;
}

bool HeadlessPlatform::WaitForKey(int milliseconds) {
  TakeLaterKeys();
  if (!keys.empty()) {
    idleWaits_ = 0;
    return true;
  }
  // A program that only polls once the script is spent would never end the test.
  if (++idleWaits_ > 10000 || (clockRuns && laterKeys.empty())) {
    waitingScreen = video_;
    throw ScriptEnded{};
  }
  ++keyWaits;
  const uint64_t until = elapsedMilliseconds + static_cast<uint64_t>(std::max(milliseconds, 0));
  const bool keyComes = !laterKeys.empty() && laterKeys.front().atMilliseconds <= until;
  // At 100 with a wait of 50, a key due at 120 wakes at 120; one due at 200 leaves the wait to
  // time out at 150.
  const uint64_t woken = keyComes ? std::max(elapsedMilliseconds, laterKeys.front().atMilliseconds) : until;
  if (waitsTakeTime) std::this_thread::sleep_for(std::chrono::milliseconds(woken - elapsedMilliseconds));
  elapsedMilliseconds = woken;
  if (!keyComes) return false;
  TakeLaterKeys();
  return true;
}

void HeadlessPlatform::Wait(int milliseconds) {
  tones.push_back({toneHertz_, milliseconds});
  elapsedMilliseconds += static_cast<uint64_t>(milliseconds);
}

}  // namespace nuv
