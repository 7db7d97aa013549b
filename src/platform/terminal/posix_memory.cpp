/*
 * Reports the machine's available memory, read from /proc/meminfo or, failing that, from sysconf,
 * and keeps the figure so that calls close together share one reading.
 */
#include "platform/terminal/posix_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/terminal/posix_clock.h"

namespace nuv {

std::optional<std::size_t> MemAvailableBytes(std::string_view meminfo) {
  constexpr std::string_view Key = "MemAvailable:";
  std::size_t at = meminfo.find(Key);
  // The key must stand at the start of a line, not within another one.
  if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return std::nullopt;
  at += Key.size();
  while (at < meminfo.size() && meminfo[at] == ' ') ++at;
  std::size_t kilobytes = 0;
  bool digits = false;
  for (; at < meminfo.size() && meminfo[at] >= '0' && meminfo[at] <= '9'; ++at) {
    kilobytes = kilobytes * 10 + static_cast<std::size_t>(meminfo[at] - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  // The figure is in units of 1024 bytes: "MemAvailable: 2048 kB" gives 2097152.
  return kilobytes * 1024;
}

std::size_t PosixMemory::TotalFree() {
  const uint64_t now = MonotonicMilliseconds();
  // The monotonic clock does not run backwards, so this unsigned difference cannot wrap.
  if (!askedAt_ || now - *askedAt_ >= MemoryFigureAgeMs) {
    available_ = SystemAvailable();
    askedAt_ = now;
  }
  return std::min(available_, MemoryReportCap);
}

std::size_t PosixMemory::SystemAvailable() {
  int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    std::array<char, 4096> buffer{};
    ssize_t n = read(fd, buffer.data(), buffer.size());
    close(fd);
    if (n > 0) {
      if (auto bytes = MemAvailableBytes(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return *bytes;
    }
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a figure it does not have; that is reported as no free memory.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
}

}  // namespace nuv
