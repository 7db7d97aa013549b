/*
 * Turns character cells into bytes, dropping attributes; columns and rows count from 1, and a
 * start beyond the right edge gives an empty text.
 */
#include "support/screen_text.h"

namespace nuv::test {

std::string ScreenText(const VideoMemory& video, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= ScreenColumns; ++c)
    text.push_back(static_cast<char>(video.At(c, row).ch));
  return text;
}

std::string ScreenDump(const VideoMemory& video) {
  std::string screen;
  for (int row = 1; row <= ScreenRows; ++row) screen += ScreenText(video, 1, row, ScreenColumns) + "\n";
  return screen;
}

}  // namespace nuv::test
