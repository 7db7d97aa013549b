/*
 * Compares the largest free block with the need; equality passes.
 */
#include "platform/memory_stop.h"

#include "common/program_stop.h"

namespace nuv {

void RequireFreeBlock(Memory& memory, std::size_t bytes) {
  if (memory.LargestFreeBlock() < bytes) CodedStop(501);
}

}  // namespace nuv
