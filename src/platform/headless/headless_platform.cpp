#include "platform/headless/headless_platform.h"

namespace nuv {

HeadlessPlatform::HeadlessPlatform() : platform_{video_, *this, *this, *this, *this, *this, *this} {}

KeyPress HeadlessPlatform::ReadKey() {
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
  if (!keys.empty()) {
    idleWaits_ = 0;
    return true;
  }
  // A program that only polls once the script is spent would never end the test.
  if (++idleWaits_ > 10000) {
    waitingScreen = video_;
    throw ScriptEnded{};
  }
  elapsedMilliseconds += static_cast<uint64_t>(milliseconds);
  return false;
}

void HeadlessPlatform::Wait(int milliseconds) {
  tones.push_back({toneHertz_, milliseconds});
  elapsedMilliseconds += static_cast<uint64_t>(milliseconds);
}

}  // namespace nuv
