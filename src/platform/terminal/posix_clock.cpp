#include "platform/terminal/posix_clock.h"

#include <ctime>

namespace nuv {
namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

uint64_t MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

PosixClock::PosixClock() : startMilliseconds_(MonotonicMilliseconds()) {}

Date PosixClock::Today() {
  std::tm local = LocalNow();
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

TimeOfDay PosixClock::Now() {
  std::tm local = LocalNow();
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

uint32_t PosixClock::Ticks() {
  return static_cast<uint32_t>((MonotonicMilliseconds() - startMilliseconds_) * 182 / 10000);
}

}  // namespace nuv
