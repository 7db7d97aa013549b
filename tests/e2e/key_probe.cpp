// A test program for the terminal backend: shows each decoded key as its
// KeyCode and key-script name ("KEY 1059 <F1>" on row 1), with a count so
// that every key changes the screen, all 256 glyphs and the 16 colours.
// "q" three times in a row ends it normally, "!" three times with a coded
// stop, "B" beeps, Ins toggles the block cursor. A hang-up press (SIGHUP,
// SIGTERM, a quit at the "too small" notice) ends it with "KEY HANGUP" on row 1.
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>

#include "common/program_stop.h"
#include "platform/key_names.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/key_codes.h"

namespace nuv {
namespace {

void Put(VideoMemory& video, int column, int row, std::string_view text, uint8_t attr = 0x07) {
  for (char c : text) {
    if (column > ScreenColumns) break;
    video.At(column++, row) = {static_cast<uint8_t>(c), attr};
  }
}

void PutLine(VideoMemory& video, int row, std::string_view text) {
  for (int column = 1; column <= ScreenColumns; ++column) video.At(column, row) = {' ', 0x07};
  Put(video, 1, row, text);
}

void DrawStatic(VideoMemory& video) {
  PutLine(video, 1, "KEY -");
  PutLine(video, 2, "COUNT 0");
  PutLine(video, 3, "CTRL 0");
  PutLine(video, 4, "PID " + std::to_string(getpid()));
  PutLine(video, 5, "Key probe: qqq ends, !!! stops, B beeps, Ins toggles the cursor.");
  for (int byte = 0; byte < 256; ++byte) {  // rows 7-10: every glyph, 64 a row
    video.At(1 + byte % 64, 7 + byte / 64) = {static_cast<uint8_t>(byte), 0x07};
  }
  for (int colour = 0; colour < 16; ++colour) {  // row 12: foregrounds on black, row 13: backgrounds
    video.At(1 + colour, 12) = {static_cast<uint8_t>("0123456789ABCDEF"[colour]), static_cast<uint8_t>(colour)};
  }
  for (int colour = 0; colour < 8; ++colour) {
    video.At(1 + colour, 13) = {static_cast<uint8_t>('0' + colour), static_cast<uint8_t>(colour << 4 | 0x0F)};
  }
  video.At(10, 13) = {'*', 0xCE};  // blinking yellow on red
}

int Probe(Platform& platform) {
  VideoMemory& video = platform.video;
  DrawStatic(video);
  video.cursorColumn = 1;
  video.cursorRow = 25;
  int count = 0;
  KeyCode previous = 0;
  int repeats = 0;
  std::array<std::string, 7> history{};
  for (;;) {
    const KeyPress press = platform.keyboard.ReadKey();
    if (press.hangUp) {
      PutLine(video, 1, "KEY HANGUP");
      return 0;
    }
    const KeyCode code = ToKeyCode(press);
    const bool ctrl = platform.keyboard.CtrlHeld();
    repeats = code == previous ? repeats + 1 : 1;
    previous = code;
    ++count;
    const std::string line = "KEY " + std::to_string(code) + " " + KeyName(code);
    PutLine(video, 1, line);
    PutLine(video, 2, "COUNT " + std::to_string(count));
    PutLine(video, 3, std::string("CTRL ") + (ctrl ? "1" : "0"));
    for (std::size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
    history[0] = line;
    for (std::size_t i = 0; i < history.size(); ++i) PutLine(video, 18 + static_cast<int>(i), history[i]);
    if (code == Key::Ins) {
      video.cursorShape = video.cursorShape == CursorShape::Block ? CursorShape::Normal : CursorShape::Block;
    }
    if (code == 'B') {
      platform.speaker.ToneOn(600);
      platform.speaker.Wait(50);
      platform.speaker.ToneOff();
    }
    if (code == 'q' && repeats == 3) {
      for (Cell& cell : video.cells) cell = {' ', 0x07};
      Put(video, 3, 2, "Probe ended.", 0x1E);
      return 0;
    }
    if (code == '!' && repeats == 3) CodedStop(503);
  }
}

}  // namespace
}  // namespace nuv

int main() { return nuv::RunInTerminal(nuv::Probe); }
