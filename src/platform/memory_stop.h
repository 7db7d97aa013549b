#pragma once
// The one test made before a buffer of known size is taken (a saved screen
// area, the common window table): with no free block that large the run ends
// with stop 501 rather than failing halfway through drawing.
#include <cstddef>

#include "platform/devices.h"

namespace nuv {

// Stop 501 when the largest free block is smaller than bytes.
void RequireFreeBlock(Memory& memory, std::size_t bytes);

}  // namespace nuv
