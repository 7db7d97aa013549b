#pragma once
// A picture of the screen read back as text.
#include <string>

#include "platform/video_memory.h"

namespace nuv::test {

// The characters of a row (from 1) from a column on, cut at the right edge.
std::string ScreenText(const VideoMemory& video, int column, int row, int length);
// The whole screen, rows joined with newlines, for failure messages.
std::string ScreenDump(const VideoMemory& video);

}  // namespace nuv::test
