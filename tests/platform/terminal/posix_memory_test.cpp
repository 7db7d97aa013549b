/*
 * Checks how available memory is read out of meminfo text, then asks a live PosixMemory for
 * figures above zero.
 */
#include "platform/terminal/posix_memory.h"

#include <gtest/gtest.h>

namespace nuv {
namespace {

TEST(PosixMemory, AvailableMemoryFromMeminfo) {
  EXPECT_EQ(MemAvailableBytes("MemTotal:       16318412 kB\nMemFree:         1021900 kB\n"
                              "MemAvailable:    9460776 kB\nBuffers:          402340 kB\n"),
            std::size_t{9460776} * 1024);
  // Zero is a reading in its own right, kept apart from the nullopt for a missing, misnamed or
  // numberless field.
  EXPECT_EQ(MemAvailableBytes("MemAvailable: 0 kB\n"), 0u);
  EXPECT_EQ(MemAvailableBytes("MemTotal: 100 kB\n"), std::nullopt);
  EXPECT_EQ(MemAvailableBytes("XMemAvailable: 100 kB\n"), std::nullopt);
  EXPECT_EQ(MemAvailableBytes("MemAvailable: kB\n"), std::nullopt);
  PosixMemory memory;
  EXPECT_GT(memory.TotalFree(), 0u);
  EXPECT_GT(memory.LargestFreeBlock(), 0u);
}

}  // namespace
}  // namespace nuv
