#include "platform/terminal/screen_output.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Counts the bytes without keeping them, to price a choice before making it.
struct CountOut {
  std::size_t length = 0;
  void Put(std::string_view s) { length += s.size(); }
  void Put(char) { ++length; }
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

// The PC's sixteen colours as the display showed them.
constexpr std::array<uint32_t, 16> PcRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                            0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                            0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

bool Blinks(uint8_t attr) { return (attr & 0x80) != 0; }

// The colours the terminal is sent for an attribute: the foreground 0-15 and
// the background 0-7, stepped down to black, grey and white where only those
// may be shown. A dim foreground is grey and a bright one white, a background
// is black unless it is grey; where the two would then meet, the text takes
// the other grey, so that nothing shown becomes unreadable.
struct Colours {
  int foreground;
  int background;
  friend bool operator==(const Colours&, const Colours&) = default;
};

Colours ColoursOf(uint8_t attr, const TerminalForm& form) {
  Colours colours{attr & 0x0F, (attr >> 4) & 7};
  if (!form.greyOnly) return colours;
  const int foreground = colours.foreground;
  colours.foreground = foreground == 0 || foreground == 8 ? foreground : foreground < 8 ? 7 : 15;
  colours.background = colours.background == 7 ? 7 : 0;
  if ((colours.foreground & 7) == colours.background && (foreground & 7) != ((attr >> 4) & 7)) {
    colours.foreground = colours.background == 7 ? 0 : 7;
  }
  return colours;
}

template <class Out>
void PutRgb(Out& out, int colour) {
  const uint32_t rgb = PcRgb[static_cast<std::size_t>(colour)];
  for (int shift : {16, 8, 0}) {
    out.Put(';');
    PutNumber(out, static_cast<int>((rgb >> shift) & 0xFF));
  }
}

// A foreground (0-15) or background (0-7) colour as SGR parameters.
template <class Out>
void PutColour(Out& out, int colour, bool background, const TerminalForm& form) {
  if (form.trueColour) {
    out.Put(background ? "48;2" : "38;2");
    PutRgb(out, colour);
  } else {
    PutNumber(out, (background ? 10 : 0) + (colour < 8 ? 30 : 90) + AnsiColour[static_cast<std::size_t>(colour & 7)]);
  }
}

template <class Out>
void PutFullSgr(Out& out, uint8_t attr, const TerminalForm& form) {
  const Colours colours = ColoursOf(attr, form);
  out.Put("\x1b[0;");
  if (Blinks(attr)) out.Put("5;");
  PutColour(out, colours.foreground, false, form);
  out.Put(';');
  PutColour(out, colours.background, true, form);
  out.Put('m');
}

// The SGR state of the terminal during one frame; unknown at its start.
struct Pen {
  const TerminalForm& form;
  bool known = false;
  uint8_t attr = 0;

  template <class Out>
  void Set(Out& out, uint8_t wanted) {
    if (known && attr == wanted) return;
    if (!known) {
      PutFullSgr(out, wanted, form);
    } else {
      const Colours before = ColoursOf(attr, form), after = ColoursOf(wanted, form);
      if (before == after && Blinks(attr) == Blinks(wanted)) {
        attr = wanted;
        return;
      }
      out.Put("\x1b[");
      bool first = true;
      auto separate = [&] {
        if (!first) out.Put(';');
        first = false;
      };
      if (Blinks(attr) != Blinks(wanted)) {
        separate();
        PutNumber(out, Blinks(wanted) ? 5 : 25);
      }
      if (before.foreground != after.foreground) {
        separate();
        PutColour(out, after.foreground, false, form);
      }
      if (before.background != after.background) {
        separate();
        PutColour(out, after.background, true, form);
      }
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

// The glyphs of the cells `from` to `to` of a row, appended at once: most
// cells of a frame are their own glyph and take no look into the tables.
void PutGlyphRun(std::string& text, const VideoMemory& now, int row, int from, int to, bool utf8) {
  std::array<char, std::size_t{ScreenColumns} * 3> run;  // three bytes at most a glyph
  std::size_t length = 0;
  for (int column = from; column <= to; ++column) {
    const uint8_t ch = now.At(column, row).ch;
    if (OwnGlyph(ch)) {
      run[length++] = static_cast<char>(ch);
    } else if (utf8) {
      const std::string_view glyph = GlyphUtf8(ch);
      std::memcpy(run.data() + length, glyph.data(), glyph.size());
      length += glyph.size();
    } else {
      run[length++] = GlyphAscii(ch);
    }
  }
  text.append(run.data(), length);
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

// CUF: the cursor forward by `count` columns on its row (1 is the default).
template <class Out>
void PutCursorForward(Out& out, int count) {
  out.Put("\x1b[");
  if (count != 1) PutNumber(out, count);
  out.Put('C');
}

// Re-sends the unchanged cells from column `from` up to `to` (excluded).
template <class Out>
void PutSameCells(Out& out, Pen& pen, const VideoMemory& now, int row, int from, int to, bool utf8) {
  for (int column = from; column < to; ++column) {
    const Cell& same = now.At(column, row);
    pen.Set(out, same.attr);
    PutGlyph(out, same.ch, utf8);
  }
}

// Whether re-sending the unchanged cells before `column` (with the colours
// they need, then the changed cell's own) takes fewer bytes than moving the
// cursor over them and setting the changed cell's colour.
bool ResendIsShorter(const VideoMemory& now, int row, int at, int column, const Pen& pen, bool utf8) {
  CountOut move;
  PutCursorForward(move, column - at);
  Pen moved = pen;
  moved.Set(move, now.At(column, row).attr);
  // Every re-sent cell takes at least a byte: a longer gap is never cheaper.
  if (static_cast<std::size_t>(column - at) >= move.length) return false;
  CountOut resend;
  Pen resent = pen;
  PutSameCells(resend, resent, now, row, at, column, utf8);
  resent.Set(resend, now.At(column, row).attr);
  return resend.length < move.length;
}

std::string Render(const VideoMemory& now, VideoMemory& shown, bool utf8, bool full, const TerminalForm& form) {
  std::string text;
  // Room for a full screen of plain cells with a few colours, or a few rows:
  // a frame is not copied as it grows.
  text.reserve(full ? 4096 : 512);
  StringOut out{text};
  Pen pen{form};
  const bool cursorWasShown = !full && shown.cursorShape != CursorShape::Hidden;
  bool hidden = !cursorWasShown;
  if (full) text.append("\x1b[?25l\x1b[0m\x1b[2J");
  for (int row = 1; row <= form.rows; ++row) {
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
      if (at == 0 || column < at) {
        PutCursorPosition(out, column, row);
      } else if (column > at) {
        if (ResendIsShorter(now, row, at, column, pen, utf8)) PutSameCells(out, pen, now, row, at, column, utf8);
        else PutCursorForward(out, column - at);
      }
      pen.Set(out, cell.attr);
      // The changed cells that follow in the same colours go out with it, in one piece.
      int last = column;
      while (last < ScreenColumns) {
        const Cell& next = now.At(last + 1, row);
        if (next.attr != cell.attr || (!full && next == shown.At(last + 1, row))) break;
        ++last;
      }
      PutGlyphRun(text, now, row, column, last, utf8);
      for (int c = column; c <= last; ++c) shown.At(c, row) = now.At(c, row);
      at = last + 1;
      column = last;
    }
  }
  const bool cursorMoved = now.cursorColumn != shown.cursorColumn || now.cursorRow != shown.cursorRow;
  const bool shapeChanged = full || now.cursorShape != shown.cursorShape;
  if (now.cursorShape == CursorShape::Hidden) {
    if (!hidden) text.append("\x1b[?25l");
  } else if (hidden || cursorMoved || shapeChanged) {
    if (VideoMemory::OnScreen(now.cursorColumn, now.cursorRow) && now.cursorRow <= form.rows) {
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

std::string AttributeSgr(uint8_t attr, const TerminalForm& form) {
  std::string text;
  StringOut out{text};
  PutFullSgr(out, attr, form);
  return text;
}

std::string RenderChanges(const VideoMemory& now, VideoMemory& shown, bool utf8, const TerminalForm& form) {
  return Render(now, shown, utf8, false, form);
}

std::string RenderFull(const VideoMemory& now, VideoMemory& shown, bool utf8, const TerminalForm& form) {
  return Render(now, shown, utf8, true, form);
}

void OneRowShort(const VideoMemory& video, VideoMemory& view) noexcept {
  view = video;
  if (!video.BottomRowIsLegend()) {
    std::copy_n(&video.At(1, ScreenRows), ScreenColumns, &view.At(1, ScreenRows - 1));
  }
  if (view.cursorRow == ScreenRows) view.cursorRow = ScreenRows - 1;
}

std::size_t RenderPicture(const VideoMemory& video, bool utf8, char* out, std::size_t capacity,
                          const TerminalForm& form) noexcept {
  BufferOut buffer{out, capacity};
  int lastRow = 0;
  for (int row = 1; row <= form.rows; ++row) {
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
        PutFullSgr(buffer, cell.attr, form);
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
