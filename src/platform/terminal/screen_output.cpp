#include "platform/terminal/screen_output.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace nuv {
namespace {

// PC colour number to the ANSI colour number.
constexpr std::array<int, 8> AnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t StartAttribute = 0x07;

// Output into a std::string, for frames.
struct StringOut {
  std::string& text;
  void Put(std::string_view s) { text.append(s); }
  void Put(char c) { text.push_back(c); }
};

// Output into a fixed buffer that drops what does not fit, for the final picture.
struct BufferOut {
  char* out;
  std::size_t capacity;
  std::size_t length = 0;
  void Put(std::string_view s) noexcept {
    for (char c : s) Put(c);
  }
  void Put(char c) noexcept {
    if (length < capacity) out[length++] = c;
  }
};

template <class Out>
void PutNumber(Out& out, int n) {
  std::array<char, 8> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && count < digits.size());
  while (count > 0) out.Put(digits[--count]);
}

int Foreground(uint8_t attr) {
  int colour = attr & 0x0F;
  return (colour < 8 ? 30 : 90) + AnsiColour[static_cast<std::size_t>(colour & 7)];
}
int Background(uint8_t attr) { return 40 + AnsiColour[static_cast<std::size_t>((attr >> 4) & 7)]; }
bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }

template <class Out>
void PutFullSgr(Out& out, uint8_t attr) {
  out.Put("\x1b[0;");
  if (Blinks(attr)) out.Put("5;");
  PutNumber(out, Foreground(attr));
  out.Put(';');
  PutNumber(out, Background(attr));
  out.Put('m');
}

// The SGR state of the terminal during one frame; unknown at its start.
struct Pen {
  bool known = false;
  uint8_t attr = 0;

  template <class Out>
  void Set(Out& out, uint8_t wanted) {
    if (known && attr == wanted) return;
    if (!known) {
      PutFullSgr(out, wanted);
    } else {
      out.Put("\x1b[");
      bool first = true;
      auto param = [&](int n) {
        if (!first) out.Put(';');
        PutNumber(out, n);
        first = false;
      };
      if (Blinks(attr) != Blinks(wanted)) param(Blinks(wanted) ? 5 : 25);
      if (Foreground(attr) != Foreground(wanted)) param(Foreground(wanted));
      if (Background(attr) != Background(wanted)) param(Background(wanted));
      out.Put('m');
    }
    known = true;
    attr = wanted;
  }
};

template <class Out>
void PutGlyph(Out& out, uint8_t ch, bool utf8) {
  if (utf8) {
    out.Put(GlyphUtf8(ch));
  } else {
    out.Put(GlyphAscii(ch));
  }
}

template <class Out>
void PutCursorPosition(Out& out, int column, int row) {
  out.Put("\x1b[");
  PutNumber(out, row);
  out.Put(';');
  PutNumber(out, column);
  out.Put('H');
}

void PutCursorShape(std::string& text, CursorShape shape) {
  // DECSCUSR: 3 blinking underline for the normal cursor, 1 blinking block.
  text.append(shape == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q");
}

// Re-sending a few unchanged cells is shorter than moving the cursor past them.
constexpr int MaxResentGap = 4;

std::string Render(const VideoMemory& now, VideoMemory& shown, bool utf8, bool full) {
  std::string text;
  StringOut out{text};
  Pen pen;
  const bool cursorWasShown = !full && shown.cursorShape != CursorShape::Hidden;
  bool hidden = !cursorWasShown;
  if (full) text.append("\x1b[?25l\x1b[0m\x1b[2J");
  for (int row = 1; row <= ScreenRows; ++row) {
    const auto rowStart = static_cast<std::size_t>((row - 1) * ScreenColumns);
    static_assert(sizeof(Cell) == 2, "cells compare as bytes");
    if (!full && std::memcmp(&now.cells[rowStart], &shown.cells[rowStart], ScreenColumns * sizeof(Cell)) == 0) {
      continue;  // most rows of most frames
    }
    int at = 0;  // column the terminal's cursor is at on this row, 0 when elsewhere
    for (int column = 1; column <= ScreenColumns; ++column) {
      const Cell& cell = now.At(column, row);
      if (!full && cell == shown.At(column, row)) continue;
      if (!hidden) {
        text.append("\x1b[?25l");
        hidden = true;
      }
      if (at == 0 || column < at || column - at > MaxResentGap) {
        PutCursorPosition(out, column, row);
      } else {
        for (int gap = at; gap < column; ++gap) {
          const Cell& same = now.At(gap, row);
          pen.Set(out, same.attr);
          PutGlyph(out, same.ch, utf8);
        }
      }
      pen.Set(out, cell.attr);
      PutGlyph(out, cell.ch, utf8);
      shown.At(column, row) = cell;
      at = column + 1;
    }
  }
  const bool cursorMoved = now.cursorColumn != shown.cursorColumn || now.cursorRow != shown.cursorRow;
  const bool shapeChanged = full || now.cursorShape != shown.cursorShape;
  if (now.cursorShape == CursorShape::Hidden) {
    if (!hidden) text.append("\x1b[?25l");
  } else if (hidden || cursorMoved || shapeChanged) {
    if (VideoMemory::OnScreen(now.cursorColumn, now.cursorRow)) {
      PutCursorPosition(out, now.cursorColumn, now.cursorRow);
    }
    if (shapeChanged) PutCursorShape(text, now.cursorShape);
    if (hidden) text.append("\x1b[?25h");
  }
  shown.cursorColumn = now.cursorColumn;
  shown.cursorRow = now.cursorRow;
  shown.cursorShape = now.cursorShape;
  return text;
}

bool Blank(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

}  // namespace

std::string AttributeSgr(uint8_t attr) {
  std::string text;
  StringOut out{text};
  PutFullSgr(out, attr);
  return text;
}

std::string RenderChanges(const VideoMemory& now, VideoMemory& shown, bool utf8) {
  return Render(now, shown, utf8, false);
}

std::string RenderFull(const VideoMemory& now, VideoMemory& shown, bool utf8) { return Render(now, shown, utf8, true); }

std::size_t RenderPicture(const VideoMemory& video, bool utf8, char* out, std::size_t capacity) noexcept {
  BufferOut buffer{out, capacity};
  int lastRow = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      if (!Blank(video.At(column, row).ch)) lastRow = row;
    }
  }
  for (int row = 1; row <= lastRow; ++row) {
    int end = ScreenColumns;  // trailing blanks on black need not be sent
    while (end > 0 && Blank(video.At(end, row).ch) && (video.At(end, row).attr & 0x70) == 0) --end;
    bool plain = true;  // the terminal's own colours are in force
    uint8_t pen = StartAttribute;
    for (int column = 1; column <= end; ++column) {
      const Cell& cell = video.At(column, row);
      if (cell.attr == StartAttribute) {
        if (!plain) buffer.Put("\x1b[0m");
        plain = true;
      } else if (plain || pen != cell.attr) {
        PutFullSgr(buffer, cell.attr);
        plain = false;
        pen = cell.attr;
      }
      PutGlyph(buffer, cell.ch, utf8);
    }
    if (!plain) buffer.Put("\x1b[0m");
    buffer.Put("\r\n");
  }
  return buffer.length;
}

}  // namespace nuv
