#pragma once
// The sked windows on the headless machine: a store, the main screen and the
// two windows, with a keyboard that keeps a picture of the screen every time a
// key is asked for, so that a test can read what a dialog showed.
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "platform/headless/headless_platform.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"
#include "support/picture_keyboard.h"
#include "support/screen_text.h"
#include "support/sked_builder.h"

namespace nuv::test {

inline std::string RowOf(const VideoMemory& video, int row) { return ScreenText(video, 1, row, ScreenColumns); }

// True when a row of the picture holds the text.
inline bool Shows(const VideoMemory& video, std::string_view text) {
  for (int row = 1; row <= ScreenRows; ++row)
    if (RowOf(video, row).find(text) != std::string::npos) return true;
  return false;
}

// The stack both fixtures stand on, with the keyboard each one wants.
template <class Keyboard>
struct WindowStack {
  WindowStack() {
    store.StoreAllocate();
    screen.BuildMainScreen(0, false);
  }
  void Add(const SkedRecord& record) { store.StoreAppend(record); }
  VideoMemory& video() { return machine.platform().video; }
  std::string Row(int row) { return RowOf(video(), row); }

  HeadlessPlatform machine;
  Keyboard keyboard{machine};
  Platform platform{machine.platform().video, keyboard, machine, machine, machine, machine, machine};
  Console console{platform};
  Settings settings;
  SkedStore store{machine};
  MainScreen screen{console, settings};
  SkedWindows windows{store, screen, console};
};

struct WindowFixture : WindowStack<PictureKeyboard> {
  // The calls of the window's lines, in order.
  static std::vector<std::string> CallsB(const SkedWindow& window) {
    std::vector<std::string> calls;
    for (int i = 0; i < window.lineCount; ++i) calls.push_back(window.lines[static_cast<std::size_t>(i)].callB.str());
    return calls;
  }
};

}  // namespace nuv::test
