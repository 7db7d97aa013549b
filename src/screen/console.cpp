/*
 * Draws straight into the platform's video memory and keeps a logical state beside it: an active
 * window, a cursor counted from 1 inside that window, and a current attribute. Write works through
 * that state and then copies the cursor to the hardware one, while PutText, FillCells, PaintCells
 * and PutChars take a position and colour from the caller and leave the state alone. Changed cells
 * go out when Display::Show is called, which Wait and the key waits do. The key waits also run the
 * timed duties while a DutiesAwake lives.
 */
#include "screen/console.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "common/program_stop.h"

namespace nuv {
namespace {

// A saved area holds each cell as video memory does, its character and then
// its colour: a row on the screen is saved and restored in one copy.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);
constexpr std::size_t CellBytes = sizeof(Cell);

// A row's cells lie next to each other, so with both ends on the screen the whole run between them
// can be copied at once.
bool RowOnScreen(int left, int right, int row) {
  return left <= right && VideoMemory::OnScreen(left, row) && VideoMemory::OnScreen(right, row);
}

}  // namespace

Console::Console(Platform& platform) : platform_(platform) {
  // The normal attribute is the one under the cursor at start-up, wherever it stands.
  const VideoMemory& video = platform_.video;
  // With the cursor off the screen, startAttr_ keeps its default of 0x07.
  if (VideoMemory::OnScreen(video.cursorColumn, video.cursorRow))
    startAttr_ = video.At(video.cursorColumn, video.cursorRow).attr;
  attr_ = startAttr_;
  startShape_ = platform_.video.cursorShape;
  PlaceHardwareCursor();
}

void Console::PlaceHardwareCursor() {
  // Both positions count from 1, hence the - 1: window column 3 in a window whose left is 58 is
  // screen column 60.
  platform_.video.cursorColumn = window_.left + cursorX_ - 1;
  platform_.video.cursorRow = window_.top + cursorY_ - 1;
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  // A rectangle that is reversed or leaves the screen is ignored, and the former window and cursor
  // stay in force.
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right || top > bottom) return;
  window_ = {left, top, right, bottom};
  cursorX_ = cursorY_ = 1;
  PlaceHardwareCursor();
}

// One row of the window copied onto another: its cells are contiguous.
void Console::CopyWindowRow(int from, int to) {
  const std::size_t width = static_cast<std::size_t>(window_.right - window_.left + 1);
  std::copy_n(&platform_.video.At(window_.left, from), width, &platform_.video.At(window_.left, to));
}

void Console::BlankWindowRow(int row) {
  const std::size_t width = static_cast<std::size_t>(window_.right - window_.left + 1);
  std::fill_n(&platform_.video.At(window_.left, row), width, Cell{' ', attr_});
}

void Console::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row) BlankWindowRow(row);
  cursorX_ = cursorY_ = 1;
  PlaceHardwareCursor();
}

void Console::ClearToEndOfLine() {
  int row = window_.top + cursorY_ - 1;
  for (int column = window_.left + cursorX_ - 1; column <= window_.right; ++column)
    platform_.video.At(column, row) = {' ', attr_};
}

void Console::InsertLine() {
  int row = window_.top + cursorY_ - 1;
  // Runs from the bottom up so that each row is copied before it is overwritten. The window's last
  // row is lost and the cursor stays where it is.
  for (int r = window_.bottom; r > row; --r) CopyWindowRow(r - 1, r);
  BlankWindowRow(row);
}

void Console::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > window_.Width() || y > window_.Height()) return;
  cursorX_ = x;
  cursorY_ = y;
  PlaceHardwareCursor();
}

void Console::ScrollUp() {
  // Runs from the top down, the opposite of InsertLine, for the same reason: each row must be read
  // before it is replaced.
  for (int r = window_.top; r < window_.bottom; ++r) CopyWindowRow(r + 1, r);
  BlankWindowRow(window_.bottom);
}

void Console::Write(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte == '\r') {
      cursorX_ = 1;
    } else if (byte == '\n') {
      // A line feed keeps the column; it takes the "\r" of WriteLine to return to column 1.
      if (cursorY_ == window_.Height()) ScrollUp();
      else ++cursorY_;
    } else if (byte == 7) {
      platform_.speaker.ToneOn(800);
      platform_.speaker.Wait(100);
      platform_.speaker.ToneOff();
    } else {
      platform_.video.At(window_.left + cursorX_ - 1, window_.top + cursorY_ - 1) = {byte, attr_};
      // The wrap comes right after the last column is filled, not before the next character. In a
      // window 80 wide, 80 characters followed by "\r\n" therefore end two rows down, and filling
      // the bottom right cell scrolls the window.
      if (++cursorX_ > window_.Width()) {
        cursorX_ = 1;
        if (cursorY_ == window_.Height()) ScrollUp();
        else ++cursorY_;
      }
    }
  }
  PlaceHardwareCursor();
}

void Console::SetBackground(int colour) {
  // The mask 0x8F keeps the foreground and the top bit and replaces the three background bits:
  // 0x07 with colour 1 becomes 0x17.
  attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((colour & 7) << 4));
}

void Console::Wait(int milliseconds) {
  platform_.display.Show();
  platform_.speaker.Wait(milliseconds);
}

WindowState Console::SaveWindowState() const { return {window_, cursorX_, cursorY_, attr_}; }

void Console::RestoreWindowState(const WindowState& state) {
  window_ = state.window;
  attr_ = state.attr;
  // GotoXY ignores a position outside the window, so the cursor is first put at 1, 1, which is
  // valid in whatever window was restored.
  cursorX_ = cursorY_ = 1;
  GotoXY(state.cursorX, state.cursorY);
  PlaceHardwareCursor();
}

void Console::WriteMarkup(std::string_view text, uint8_t normal, uint8_t highlight) {
  attr_ = normal;
  for (char c : text) {
    // Each "~" switches colour and is not drawn: in "~F1~ Help" only F1 is highlighted.
    if (c == '~') attr_ = (attr_ == normal) ? highlight : normal;
    else Write(std::string_view(&c, 1));
  }
  // Set again so that an unclosed "~" does not carry the highlight into the cleared rest of the
  // line or into later writes.
  attr_ = normal;
  ClearToEndOfLine();
}

void Console::PutText(int x, int y, std::string_view text, uint8_t attr) {
  // A start outside the window drops the whole text, even if part of it would reach inside; only
  // the right end is clipped.
  if (x < 1 || y < 1 || x > window_.Width() || y > window_.Height()) return;
  int row = window_.top + y - 1;
  int column = window_.left + x - 1;
  for (std::size_t i = 0; i < text.size() && column <= window_.right; ++i, ++column)
    platform_.video.At(column, row) = {static_cast<uint8_t>(text[i]), attr};
}

void Console::FillCells(int x, int y, int count, uint8_t ch, uint8_t attr) {
  if (x < 1 || y < 1 || x > window_.Width() || y > window_.Height()) return;
  int row = window_.top + y - 1;
  int column = window_.left + x - 1;
  for (int i = 0; i < count && column <= window_.right; ++i, ++column) platform_.video.At(column, row) = {ch, attr};
}

void Console::FillActiveWindow(uint8_t ch, uint8_t attr) {
  for (int y = 1; y <= window_.Height(); ++y) FillCells(1, y, window_.Width(), ch, attr);
}

// Direct addressing; a run past the row's end continues on the next row, as in
// text memory, and stops at the end of the screen.
void Console::PaintCells(int count, int row, int column, uint8_t attr) {
  int index = (row - 1) * ScreenColumns + (column - 1);
  // The index goes on counting while it is off the screen, so a run that begins before the first
  // cell still paints its visible part. The active window plays no role here.
  for (int i = 0; i < count; ++i, ++index)
    if (index >= 0 && index < ScreenColumns * ScreenRows) platform_.video.cells[static_cast<std::size_t>(index)].attr = attr;
}

void Console::PutChars(std::string_view text, int row, int column) {
  int index = (row - 1) * ScreenColumns + (column - 1);
  for (std::size_t i = 0; i < text.size(); ++i, ++index)
    if (index >= 0 && index < ScreenColumns * ScreenRows)
      platform_.video.cells[static_cast<std::size_t>(index)].ch = static_cast<uint8_t>(text[i]);
}

uint16_t Console::ReadCell(int column, int row) {
  if (!VideoMemory::OnScreen(column, row)) return 0;
  // Only the hardware cursor moves; cursorX_ and cursorY_ stay, so the next PlaceHardwareCursor
  // takes it back.
  platform_.video.cursorColumn = column;
  platform_.video.cursorRow = row;
  const Cell& cell = platform_.video.At(column, row);
  return static_cast<uint16_t>(cell.ch | (cell.attr << 8));
}

std::size_t Console::AreaBufferSize(int left, int top, int right, int bottom) {
  // The one extra cell makes room for the two header bytes: 80 by 25 gives (2000 + 1) * 2 = 4002.
  return static_cast<std::size_t>(((right - left + 1) * (bottom - top + 1) + 1) * 2);
}

void Console::SaveArea(AreaBuffer& buffer, int left, int top, int right, int bottom) {
  buffer.assign(2, 0);
  // The row length must fit in a byte: 80 columns give 160, and 127 columns are the most it can
  // hold.
  buffer[0] = static_cast<uint8_t>((right - left) * 2 + 2);
  buffer[1] = static_cast<uint8_t>(bottom - top + 1);
  // The buffer then holds just its header, so RestoreArea finds no cells in it to draw.
  if (bottom < top || right < left) {
    WriteLine("Parameters in wrong order");
    return;
  }
  for (int row = top; row <= bottom; ++row) {
    if (RowOnScreen(left, right, row)) {
      // The row's cells as video memory holds them: a character and its colour each.
      const auto* cells = reinterpret_cast<const uint8_t*>(&platform_.video.At(left, row));
      buffer.insert(buffer.end(), cells, cells + CellBytes * static_cast<std::size_t>(right - left + 1));
      continue;
    }
    for (int column = left; column <= right; ++column) {
      // Cells off the screen are stored as default ones, which keeps every row at the length given
      // in the header.
      Cell cell = VideoMemory::OnScreen(column, row) ? platform_.video.At(column, row) : Cell{};
      buffer.push_back(cell.ch);
      buffer.push_back(cell.attr);
    }
  }
}

void Console::RestoreArea(const AreaBuffer& buffer, int left, int top) {
  if (buffer.size() < 2) return;
  int columns = buffer[0] / 2;
  int rows = buffer[1];
  std::size_t at = 2;
  for (int r = 0; r < rows; ++r) {
    const std::size_t rowBytes = CellBytes * static_cast<std::size_t>(columns);
    // The position never passes the buffer's size, so the unsigned difference cannot wrap. A
    // buffer too short for the row falls through to the loop below, which stops at its end.
    if (columns > 0 && RowOnScreen(left, left + columns - 1, top + r) && buffer.size() - at >= rowBytes) {
      std::memcpy(&platform_.video.At(left, top + r), buffer.data() + at, rowBytes);
      at += rowBytes;
      continue;
    }
    for (int c = 0; c < columns; ++c, at += 2) {
      if (at + 1 >= buffer.size()) return;
      if (VideoMemory::OnScreen(left + c, top + r)) platform_.video.At(left + c, top + r) = {buffer[at], buffer[at + 1]};
    }
  }
}

bool Console::WaitForKey(std::optional<int> milliseconds) {
  Keyboard& keyboard = platform_.keyboard;
  const uint32_t start = platform_.clock.Ticks();
  // Settled once on entry: a wait that begins while duties_ is busy does no duties, however long
  // it lasts.
  const bool awake = dutiesAwake_ && !duties_.Busy();
  for (;;) {
    std::optional<int> wait = milliseconds;
    bool forDuty = false;
    if (milliseconds) {
      // Ticks are 55 ms: the wait ends within one of the limit.
      const auto elapsed = static_cast<int>((platform_.clock.Ticks() - start) * 10000 / 182);
      // A limit of 0 returns false here, before the keyboard is looked at.
      if (elapsed >= *milliseconds) return false;
      wait = *milliseconds - elapsed;
    }
    if (awake) {
      const std::optional<int> due = duties_.NextDue();
      if (due && *due <= 0) {
        // Keys typed before the duty fell due are read first.
        if (keyboard.KeyWaiting()) return true;
        duties_.DoDue(*this);
        // Starts over because the duty took time, which counts against the limit, and the next due
        // time must be asked for anew.
        continue;
      }
      // With 500 ms left and a duty due in 200, the wait is 200 and the loop then goes round again
      // instead of reporting the time as up. At equal times the limit wins.
      if (due && (!wait || *due < *wait)) {
        wait = due;
        forDuty = true;
      }
    }
    if (!wait) return true;  // nothing but the key to wait for: the read blocks
    platform_.display.Show();
    if (keyboard.WaitForKey(*wait)) return true;
    // The keyboard measured the whole wait: the time is up, unless the wait
    // was cut short for a duty. Ticks alone would undercount it by up to one.
    if (!forDuty) return false;
  }
}

KeyCode Console::ReadKeyCode() {
  // Without a limit this returns once a key waits or no duty is pending; the blocking read below
  // then fetches the key.
  if (dutiesAwake_ && !duties_.Busy()) WaitForKey(std::nullopt);
  platform_.display.Show();
  const KeyPress press = platform_.keyboard.ReadKey();
  if (press.hangUp) {
    if (hangUpAsKey_) return Key::HangUp;
    // Code that follows ReadKeyCode in a caller is skipped on this path; only destructors run as
    // the stack unwinds.
    throw ProgramStop{0, ""};
  }
  return ToKeyCode(press);
}

}  // namespace nuv
