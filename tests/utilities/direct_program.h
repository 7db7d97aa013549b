#pragma once
// A program on the headless machine, set up as the work cycle leaves it, on
// which a test calls one utility directly with a key script.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "skeds/config_file.h"
#include "control/program.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_names.h"
#include "skeds/book_file.h"
#include "support/scenario.h"
#include "support/screen_text.h"
#include "support/temp_folder.h"

namespace nuv::test {

class DirectProgram {
 public:
  // Write the files first (the folder is current from construction on), then Start.
  void Start() {
    program_ = std::make_unique<Program>(machine.platform());
    Program& p = *program_;
    p.directory.DirCacheInit();
    if (p.directory.cacheInUse()) p.directory.DirCacheLoad();
    ConfigLoad(p.settings);
    p.callIndex.IndexLoad();
    p.freqList.FreqLoad();
    p.store.StoreAllocate();
    SkedFileLoad(p.store, p.settings.SkedFileName(), machine.platform().clock);
    p.mainScreen.BuildMainScreen(p.store.skedCount(), false);
  }

  DirectProgram& Type(std::string_view script) {
    for (const KeyPress& key : ParseKeyScript(script)) machine.keys.push_back(key);
    return *this;
  }

  // True when the utility returned; false when it waited for a key the script
  // does not have (the screen is then the one it waited on).
  bool Run(const std::function<void(Program&)>& utility) {
    try {
      utility(*program_);
      return true;
    } catch (const ScriptEnded&) {
      machine.platform().video = machine.waitingScreen;
      return false;
    }
  }

  Program& program() { return *program_; }

  std::string Text(int column, int row, int length) const { return ScreenText(machine.video(), column, row, length); }
  std::string Row(int row) const { return Text(1, row, ScreenColumns); }
  uint8_t AttrAt(int column, int row) const { return machine.video().At(column, row).attr; }
  // A text of the utilities box, at its own 1-based column and row.
  std::string BoxText(int x, int y, int length) const { return Text(29 + x, 3 + y, length); }
  std::string Screen() const { return ScreenDump(machine.video()); }

  // Waits of the given length the speaker recorded.
  int WaitsOf(int milliseconds) const {
    int count = 0;
    for (const HeadlessPlatform::Tone& tone : machine.tones)
      if (tone.hertz == 0 && tone.milliseconds == milliseconds) ++count;
    return count;
  }

  TempFolder folder;
  HeadlessPlatform machine;

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace nuv::test
