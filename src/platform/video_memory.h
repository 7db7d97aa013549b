#pragma once
// The 80x25 text screen: the one truth of what the screen shows. Backends only
// read it; everything above draws into it.
#include <algorithm>
#include <array>
#include <cstdint>

namespace nuv {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : uint8_t { Normal, Block, Hidden };

struct VideoMemory {
  std::array<Cell, ScreenColumns * ScreenRows> cells{};
  // Hardware cursor, screen coordinates from 1.
  int cursorColumn = 1;
  int cursorRow = 1;
  CursorShape cursorShape = CursorShape::Normal;
  bool monochromeMode = false;  // the mode-7 display: no shadows
  // The key legend as the screen layer last drew it on the bottom row. A
  // terminal one row short leaves that row out while it holds the legend, and
  // shows anything drawn over it since.
  std::array<Cell, ScreenColumns> legend{};
  bool legendDrawn = false;

  // Column and row from 1; callers keep them on the screen.
  Cell& At(int column, int row) { return cells[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))]; }
  const Cell& At(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * ScreenColumns + (column - 1))];
  }
  bool BottomRowIsLegend() const {
    return legendDrawn && std::equal(legend.begin(), legend.end(), &At(1, ScreenRows));
  }
  static bool OnScreen(int column, int row) {
    return column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows;
  }
};

}  // namespace nuv
