#include "platform/terminal/posix_clock.h"

#include <ctime>

namespace nuv {
namespace {

// Sked times are Universal Time, so today's date and the stamps are too,
// whatever zone the host is set to.
std::tm UniversalNow() {
  std::time_t now = std::time(nullptr);
  std::tm universal{};
  gmtime_r(&now, &universal);
  return universal;
}

}  // namespace

uint64_t MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

PosixClock::PosixClock() : startMilliseconds_(MonotonicMilliseconds()) {}

Date PosixClock::Today() {
  std::tm universal = UniversalNow();
  return {universal.tm_year + 1900, universal.tm_mon + 1, universal.tm_mday};
}

TimeOfDay PosixClock::Now() {
  std::tm universal = UniversalNow();
  return {universal.tm_hour, universal.tm_min, universal.tm_sec};
}

uint32_t PosixClock::Ticks() {
  return static_cast<uint32_t>((MonotonicMilliseconds() - startMilliseconds_) * 182 / 10000);
}

}  // namespace nuv
