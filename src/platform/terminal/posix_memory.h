#pragma once
// Free memory as the operating system counts it available. There is no heap
// fragmentation to speak of here, so the largest free block is the same figure.
// It is asked for on every box a key opens, and it moves slowly next to the
// few kilobytes a box takes: the system is asked again only once the last
// answer is MemoryFigureAgeMs old.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace nuv {

// Reported at most 64 MiB: far more than any block the program takes, and the
// free-memory figure of the status line ("5000/5000   (≈65532 kB)") then fits
// its 23 columns.
inline constexpr std::size_t MemoryReportCap = std::size_t{64} << 20;
inline constexpr uint64_t MemoryFigureAgeMs = 10000;

class PosixMemory final : public Memory {
 public:
  std::size_t TotalFree() override;
  std::size_t LargestFreeBlock() override { return TotalFree(); }

 private:
  static std::size_t SystemAvailable();
  std::size_t available_ = 0;
  std::optional<uint64_t> askedAt_;  // monotonic milliseconds; none before the first ask
};

// Bytes of the "MemAvailable:" line of /proc/meminfo text; nullopt without one.
std::optional<std::size_t> MemAvailableBytes(std::string_view meminfo);

}  // namespace nuv
