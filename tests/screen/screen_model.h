#pragma once
// An expected picture of screen cells, built from rows, columns, texts and
// attributes, and compared with video memory cell by cell. Blank areas cleared
// with a background keep the foreground bits of whatever attribute was current,
// so for them only the character and the background are expected.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video_memory.h"

namespace nuv::test {

struct Segment {
  std::string_view text;
  bool highlight = false;
};

class ScreenModel {
 public:
  ScreenModel() = default;
  // Starts from what the screen shows now, every cell expected exactly.
  explicit ScreenModel(const VideoMemory& video) {
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = {video.cells[i].ch, video.cells[i].attr, false, true};
  }

  // Blanks in the given background colour, foreground not checked.
  void Blank(int left, int top, int right, int bottom, uint8_t background) {
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) At(column, row) = {' ', uint8_t(background << 4), true, true};
  }
  // Cells whose character and attribute are both expected.
  void Fill(int left, int top, int right, int bottom, uint8_t ch, uint8_t attr) {
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) At(column, row) = {ch, attr, false, true};
  }
  void Put(int column, int row, std::string_view text, uint8_t attr) {
    for (char c : text) At(column++, row) = {static_cast<uint8_t>(c), attr, false, true};
  }
  // Returns the column after the last segment.
  int Put(int column, int row, const std::vector<Segment>& segments, uint8_t normal, uint8_t highlight) {
    for (const Segment& s : segments) {
      Put(column, row, s.text, s.highlight ? highlight : normal);
      column += static_cast<int>(s.text.size());
    }
    return column;
  }
  // A text in the "~" highlight mark-up.
  int PutMarkup(int column, int row, std::string_view markup, uint8_t normal, uint8_t highlight) {
    bool high = false;
    for (char c : markup) {
      if (c == '~')
        high = !high;
      else
        At(column++, row) = {static_cast<uint8_t>(c), high ? highlight : normal, false, true};
    }
    return column;
  }
  // Cells the test does not care about.
  void Ignore(int left, int top, int right, int bottom) {
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) At(column, row).checked = false;
  }

  // Compares the rectangle (the whole screen by default), naming the first misfits.
  ::testing::AssertionResult Matches(const VideoMemory& video, int left = 1, int top = 1, int right = ScreenColumns,
                                     int bottom = ScreenRows) const {
    std::string misfits;
    int count = 0;
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) {
        const Expected& e = cells_[Index(column, row)];
        const Cell& c = video.At(column, row);
        if (!e.checked) continue;
        bool ok = c.ch == e.ch && (e.backgroundOnly ? (c.attr & 0x70) == e.attr : c.attr == e.attr);
        if (ok) continue;
        if (++count <= 12)
          misfits += "\n  (" + std::to_string(column) + "," + std::to_string(row) + ") has " + Show(c.ch, c.attr) +
                     ", expected " + Show(e.ch, e.attr) + (e.backgroundOnly ? " (background)" : "");
      }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " cells differ:" << misfits;
  }

 private:
  struct Expected {
    uint8_t ch = ' ';
    uint8_t attr = 0;
    bool backgroundOnly = false;
    bool checked = false;
  };
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * ScreenColumns + column - 1);
  }
  Expected& At(int column, int row) {
    if (VideoMemory::OnScreen(column, row)) return cells_[Index(column, row)];
    ADD_FAILURE() << "expected cell (" << column << "," << row << ") is off the screen";
    return offScreen_;
  }
  static std::string Show(uint8_t ch, uint8_t attr) {
    std::string glyph = ch >= 32 && ch < 127 ? std::string("'") + char(ch) + "'" : "#" + std::to_string(ch);
    return glyph + "/" + std::to_string(attr);
  }
  std::array<Expected, ScreenColumns * ScreenRows> cells_{};
  Expected offScreen_;
};

}  // namespace nuv::test
