#pragma once
// Line entry on the headless machine in a fresh folder: the store, the main
// screen, both windows, the directory and the frequency list, with a keyboard
// that keeps a picture of the screen at every key read and, when asked,
// throws typed-ahead keys away as the real keyboard does.
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_names.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/freq_list.h"
#include "control/line_entry.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"
#include "skeds/directory.h"
#include "support/picture_keyboard.h"
#include "support/screen_text.h"
#include "support/temp_folder.h"
#include "control/window_fixture.h"

namespace nuv::test {

class ScriptKeyboard final : public PictureKeyboard {
 public:
  using PictureKeyboard::PictureKeyboard;
  void DiscardKeys() override {
    ++discards;
    // The script's first key is typed once the stay has begun.
    if (discardTypedAhead && !pictures.empty()) machine().keys.clear();
  }

  bool discardTypedAhead = false;
  int discards = 0;
};

// A base of its own so that the fresh folder comes before everything else.
struct FreshFolder {
  TempFolder folder;
};

struct EntryDesk : FreshFolder, WindowStack<ScriptKeyboard> {
  void Type(std::string_view script) {
    for (const KeyPress& key : ParseKeyScript(script)) machine.keys.push_back(key);
  }
  // Types the script into line entry for the call; true when line entry
  // ended, false when it waits for a key the script does not hold.
  bool Enter(std::string_view call, std::string_view script) {
    Type(script);
    try {
      editor.LineEntry(call);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::vector<SkedRecord> Records() const {
    std::vector<SkedRecord> records(static_cast<std::size_t>(store.skedCount()));
    for (int i = 0; i < store.skedCount(); ++i) store.StoreGet(i, records[static_cast<std::size_t>(i)]);
    return records;
  }
  SkedLine& Line(int i) { return windows.upper.lines[static_cast<std::size_t>(i)]; }
  std::string Text(int column, int row, int length) { return ScreenText(video(), column, row, length); }
  uint8_t AttrAt(int column, int row) { return video().At(column, row).attr; }
  static std::string Book() { return TempFolder::ReadFile("VHFSCHED.NUV"); }
  const Palette& palette() const { return console.palette(); }
  // True when the screen showed the text at some key read.
  bool Showed(std::string_view text) const {
    for (const VideoMemory& picture : keyboard.pictures)
      if (Shows(picture, text)) return true;
    return false;
  }

  Directory directory;
  FreqList freqList;
  LineEntryEditor editor{console, settings, store, windows, directory, freqList, screen, machine};
};

// With the default ten upper lines: sked rows 4-13, the status row 14, the
// lower window's sked rows 17-23.
inline constexpr int UpperFirstRow = 4;
inline constexpr int EntryRow = 13;
inline constexpr int UpperStatusRow = 14;
inline constexpr int LowerFirstRow = 17;

}  // namespace nuv::test
