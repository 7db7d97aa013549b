#pragma once
// The PC text console over video memory: the active window with its cursor and
// current attribute, console writes that wrap and scroll, direct cell writes,
// the "~" highlight mark-up, area save and restore, cursor shapes and keys.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "screen/palette.h"
#include "screen/timed_duties.h"

namespace nuv {

struct ActiveWindow {
  int left = 1, top = 1, right = ScreenColumns, bottom = ScreenRows;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

struct WindowState {
  ActiveWindow window;
  int cursorX = 1, cursorY = 1;  // relative to the window
  uint8_t attr = 0x07;
};

// Byte 0 bytes per row, byte 1 rows, then character/attribute pairs row by row.
using AreaBuffer = std::vector<uint8_t>;

class Console {
 public:
  explicit Console(Platform& platform);

  Platform& platform() { return platform_; }
  VideoMemory& video() { return platform_.video; }
  const Palette& palette() const { return *palette_; }
  void SetPalette(bool monochrome) { palette_ = &PaletteFor(monochrome); }

  // ---- console facility ----
  void SetWindow(int left, int top, int right, int bottom);
  const ActiveWindow& Window() const { return window_; }
  void ClearWindow();
  void ClearToEndOfLine();
  void InsertLine();
  void GotoXY(int x, int y);
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  void Write(std::string_view text);
  void WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
  }
  void SetBackground(int colour);
  void SetAttr(uint8_t attr) { attr_ = attr; }
  uint8_t Attr() const { return attr_; }
  void NormalAttribute() { attr_ = startAttr_; }
  bool KeyWaiting() { return platform_.keyboard.KeyWaiting(); }
  void ToneOn(int hertz) { platform_.speaker.ToneOn(hertz); }
  void ToneOff() { platform_.speaker.ToneOff(); }
  void Wait(int milliseconds);

  // ---- direct cells ----
  WindowState SaveWindowState() const;
  void RestoreWindowState(const WindowState& state);
  void WriteMarkup(std::string_view text, uint8_t normal, uint8_t highlight);
  void PutText(int x, int y, std::string_view text, uint8_t attr);
  void FillCells(int x, int y, int count, uint8_t ch, uint8_t attr);
  void FillActiveWindow(uint8_t ch, uint8_t attr);
  void PaintCells(int count, int row, int column, uint8_t attr);
  void PutChars(std::string_view text, int row, int column);
  // Character in the low byte, attribute in the high byte; moves the cursor there.
  uint16_t ReadCell(int column, int row);

  static std::size_t AreaBufferSize(int left, int top, int right, int bottom);
  void SaveArea(AreaBuffer& buffer, int left, int top, int right, int bottom);
  void RestoreArea(const AreaBuffer& buffer, int left, int top);

  void SaveCursorShape() { startShape_ = platform_.video.cursorShape; }
  void SetBlockCursor() { platform_.video.cursorShape = CursorShape::Block; }
  void SetNormalCursor() { platform_.video.cursorShape = startShape_; }

  // Shows the screen, waits for a key and makes its KeyCode.
  // A hang-up press (the terminal gone, SIGTERM) ends the run at once, with
  // nothing saved, wherever a key is awaited; only while a HangUpAsKey is in
  // force does it come back as Key::HangUp, for line entry to save first.
  // While a DutiesAwake lives, the wait does the timed duties that fall due
  // before the key comes.
  KeyCode ReadKeyCode();
  bool CtrlHeld() { return platform_.keyboard.CtrlHeld(); }

  // The duties of the key waits at the call prompt and in line entry.
  TimedDuties& duties() { return duties_; }
  // Waits until a key waits (true) or the given time has passed (false),
  // doing the duties that fall due meanwhile while they are awake; the
  // screen goes out first. Without a limit it waits for the key alone.
  bool WaitForKey(std::optional<int> milliseconds);

 private:
  friend class HangUpAsKey;
  friend class DutiesAwake;
  bool hangUpAsKey_ = false;
  bool dutiesAwake_ = false;
  TimedDuties duties_;
  void PlaceHardwareCursor();
  void ScrollUp();
  void CopyWindowRow(int from, int to);
  void BlankWindowRow(int row);
  Platform& platform_;
  const Palette* palette_ = &ColourPalette;
  ActiveWindow window_;
  int cursorX_ = 1, cursorY_ = 1;
  uint8_t attr_ = 0x07;
  uint8_t startAttr_ = 0x07;
  CursorShape startShape_ = CursorShape::Normal;
};

// While it lives, the console hands a hang-up press over as Key::HangUp.
class HangUpAsKey {
 public:
  explicit HangUpAsKey(Console& console) : console_(console) { console_.hangUpAsKey_ = true; }
  ~HangUpAsKey() { console_.hangUpAsKey_ = false; }
  HangUpAsKey(const HangUpAsKey&) = delete;
  HangUpAsKey& operator=(const HangUpAsKey&) = delete;

 private:
  Console& console_;
};

// While it lives, the console's key waits do the timed duties. Only the waits
// of the call prompt and of line entry wake them: an alarm due while a dialog
// or a utility has the screen comes when that closes.
class DutiesAwake {
 public:
  explicit DutiesAwake(Console& console) : console_(console), before_(console.dutiesAwake_) {
    console_.dutiesAwake_ = true;
  }
  ~DutiesAwake() { console_.dutiesAwake_ = before_; }
  DutiesAwake(const DutiesAwake&) = delete;
  DutiesAwake& operator=(const DutiesAwake&) = delete;

 private:
  Console& console_;
  bool before_;
};

}  // namespace nuv
