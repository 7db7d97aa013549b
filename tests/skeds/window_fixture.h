#pragma once
// The sked windows on the headless machine: a store, the main screen and the
// two windows, with a keyboard that keeps a picture of the screen every time a
// key is asked for, so that a test can read what a dialog showed.
#include <string>
#include <string_view>
#include <vector>

#include "control/settings.h"
#include "platform/headless/headless_platform.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/sked_store.h"
#include "skeds/sked_window.h"

namespace nuv::test {

inline SkedRecord Sked(std::string_view callA, std::string_view callB, int month = 0, int day = 0, int hour = 0,
                       int minute = 0, std::string_view freq = "", char passA = 0, char passB = 0) {
  SkedRecord r;
  r.callA = callA;
  r.callB = callB;
  r.month = static_cast<uint8_t>(month);
  r.day = static_cast<uint8_t>(day);
  r.hour = static_cast<uint8_t>(hour);
  r.minute = static_cast<uint8_t>(minute);
  r.freq = freq;
  r.passA = passA;
  r.passB = passB;
  return r;
}

class PictureKeyboard final : public Keyboard {
 public:
  explicit PictureKeyboard(HeadlessPlatform& machine) : machine_(machine) {}
  KeyPress ReadKey() override {
    pictures.push_back(machine_.platform().video);
    return machine_.ReadKey();
  }
  bool KeyWaiting() override { return machine_.KeyWaiting(); }
  bool WaitForKey(int milliseconds) override { return machine_.WaitForKey(milliseconds); }
  void DiscardKeys() override { machine_.DiscardKeys(); }
  bool CtrlHeld() override { return machine_.CtrlHeld(); }

  std::vector<VideoMemory> pictures;

 private:
  HeadlessPlatform& machine_;
};

inline std::string RowOf(const VideoMemory& video, int row) {
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) text += static_cast<char>(video.At(column, row).ch);
  return text;
}

// True when a row of the picture holds the text.
inline bool Shows(const VideoMemory& video, std::string_view text) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (RowOf(video, row).find(text) != std::string::npos) return true;
  return false;
}

struct WindowFixture {
  WindowFixture() {
    store.StoreAllocate();
    screen.BuildMainScreen(0, false);
  }
  void Add(const SkedRecord& record) { store.StoreAppend(record); }
  VideoMemory& video() { return machine.platform().video; }
  std::string Row(int row) { return RowOf(video(), row); }
  // The calls of the window's lines, in order.
  static std::vector<std::string> CallsB(const SkedWindow& window) {
    std::vector<std::string> calls;
    for (int i = 0; i < window.lineCount; ++i) calls.push_back(window.lines[static_cast<std::size_t>(i)].callB.str());
    return calls;
  }

  HeadlessPlatform machine;
  PictureKeyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
  Settings settings;
  SkedStore store{machine};
  MainScreen screen{console, settings};
  SkedWindows windows{store, settings, screen, console};
};

}  // namespace nuv::test
