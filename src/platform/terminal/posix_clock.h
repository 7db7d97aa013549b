#pragma once
// The system clock in Universal Time, the time of every sked; ticks from the
// monotonic clock so that setting the time never makes them jump.
#include <cstdint>

#include "platform/devices.h"

namespace nuv {

class PosixClock final : public Clock {
 public:
  PosixClock();
  Date Today() override;
  TimeOfDay Now() override;
  uint32_t Ticks() override;  // 18.2 per second since the clock was made

 private:
  uint64_t startMilliseconds_;
};

// Milliseconds of the monotonic clock.
uint64_t MonotonicMilliseconds();

}  // namespace nuv
