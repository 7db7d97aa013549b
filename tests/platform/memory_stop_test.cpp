/*
 * Checks that asking for a free block stops the program with exit code 501 exactly when the
 * largest block is smaller than the size wanted.
 */
#include "platform/memory_stop.h"

#include <gtest/gtest.h>

#include "common/program_stop.h"

namespace nuv {
namespace {

struct FixedMemory final : Memory {
  std::size_t largest = 0;
  std::size_t TotalFree() override { return largest; }
  std::size_t LargestFreeBlock() override { return largest; }
};

TEST(RequireFreeBlock, StopsOnlyWhenNoBlockIsLargeEnough) {
  struct Case {
    std::size_t largest;
    std::size_t wanted;
    bool stops;
  } cases[] = {
      {4002, 4002, false}, {4003, 4002, false}, {4001, 4002, true}, {0, 0, false}, {0, 1, true},
  };
  for (const Case& c : cases) {
    FixedMemory memory;
    memory.largest = c.largest;
    // Stays 0 unless a stop is caught; a block of just the wanted size, 4002 for 4002, must pass.
    int code = 0;
    try {
      RequireFreeBlock(memory, c.wanted);
    } catch (const ProgramStop& stop) {
      code = stop.exitCode;
    }
    EXPECT_EQ(code, c.stops ? 501 : 0) << c.largest << " for " << c.wanted;
  }
}

}  // namespace
}  // namespace nuv
