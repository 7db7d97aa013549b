#pragma once
// Framed rectangles with titles and drop shadows, and boxes that save the cells
// under them and put them back when they close.
#include <array>
#include <cstdint>
#include <string_view>

#include "screen/console.h"

namespace nuv {

using FrameStyle = std::array<uint8_t, 8>;  // corners and edges, top-left first
inline constexpr FrameStyle DoubleFrame{201, 205, 187, 186, 186, 200, 205, 188};
inline constexpr FrameStyle HalfBlockFrame{220, 220, 220, 219, 219, 223, 223, 223};
inline constexpr FrameStyle FullBlockFrame{219, 219, 219, 219, 219, 219, 219, 219};

// On the active window: frame on its border cells, title over the top edge,
// then the active window shrinks by one cell on every side.
void DrawFrame(Console& console, std::string_view title, const FrameStyle& chars, uint8_t titleAttr,
               uint8_t frameAttr);
// Dark grey shadow one row down and two columns right of the active window.
void DrawShadow(Console& console, bool on);

class ScreenWindow {
 public:
  ScreenWindow() = default;
  ScreenWindow(int left, int top, int right, int bottom) { Init(left, top, right, bottom); }
  void Init(int left, int top, int right, int bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
  }
  void Activate(Console& console) const;
  void Clear(Console& console, int background) const;
  void ClearInside(Console& console, int background) const;
  void Frame(Console& console, std::string_view title, const FrameStyle& style, uint8_t titleAttr,
             uint8_t frameAttr) const;
  void Shadow(Console& console, bool on) const;
  void WriteAt(Console& console, int x, int y, std::string_view text, uint8_t attr) const;
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  int HalfWidth() const { return (right_ - left_ + 1) / 2; }  // (right - left) / 2, rounded

 private:
  int left_ = 1, top_ = 1, right_ = ScreenColumns, bottom_ = ScreenRows;
};

inline const ScreenWindow ConfirmWin{16, 7, 64, 13};
inline const ScreenWindow MenuWin{30, 4, 71, 23};

// A box drawn over the screen: Open saves the cells under it (and its shadow),
// ending the run with stop 501 when memory is short; Close puts them back.
class OpenBox {
 public:
  OpenBox(Console& console, const ScreenWindow& window, bool withShadow);
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;
  ~OpenBox() { Close(); }
  // Clear with the background, frame, and the shadow when the box has one; the
  // whole rectangle is active afterwards.
  void Draw(int background, std::string_view title, const FrameStyle& style, uint8_t titleAttr,
            uint8_t frameAttr) const;
  void Close();
  bool IsOpen() const { return open_; }

 private:
  Console& console_;
  ScreenWindow window_;
  bool withShadow_;
  AreaBuffer saved_;
  bool open_ = true;
};

}  // namespace nuv
