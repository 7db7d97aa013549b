#pragma once
// Free memory as the operating system counts it available. There is no heap
// fragmentation to speak of here, so the largest free block is the same figure.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace nuv {

// Reported at most 64 MiB: far more than any block the program takes, and the
// free-memory figure of the status line ("5000/5000   (≈65532 kB)") then fits
// its 23 columns.
inline constexpr std::size_t MemoryReportCap = std::size_t{64} << 20;

class PosixMemory final : public Memory {
 public:
  std::size_t TotalFree() override;
  std::size_t LargestFreeBlock() override { return TotalFree(); }

 private:
  static std::size_t SystemAvailable();
};

// Bytes of the "MemAvailable:" line of /proc/meminfo text; nullopt without one.
std::optional<std::size_t> MemAvailableBytes(std::string_view meminfo);

}  // namespace nuv
