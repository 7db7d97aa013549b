#pragma once
// The whole program on the headless machine, started as main starts it and
// left waiting at the call prompt; a test then starts one utility as the
// utilities menu starts it, with a key script.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "control/utilities_menu.h"
#include "platform/headless/headless_platform.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace nuv::test {

class DirectProgram {
 public:
  using Utility = UtilityOutcome (*)(const UtilityContext&);

  // Write the files first (the folder is current from construction on), then
  // Start; startKeys answer the start-up's questions (an empty book's "y").
  void Start(std::string_view startKeys = "") {
    scenario_.Type(startKeys);
    if (scenario_.Run() != Scenario::StillRunning) ADD_FAILURE() << "the program ended at start-up";
    if (!machine.keys.empty()) ADD_FAILURE() << "the start-up left keys unread";
  }

  DirectProgram& Type(std::string_view script) {
    scenario_.Type(script);
    return *this;
  }

  // The outcome when the utility returned, handed on to the program as the
  // menu hands it; nothing when it waited for a key the script does not have
  // (the screen is then the one it waited on).
  std::optional<UtilityOutcome> Run(Utility utility) {
    try {
      return scenario_.program().RunUtility(utility);
    } catch (const ScriptEnded&) {
      machine.platform().video = machine.waitingScreen;
      return std::nullopt;
    }
  }

  std::string Text(int column, int row, int length) const { return scenario_.Text(column, row, length); }
  std::string Row(int row) const { return scenario_.Row(row); }
  uint8_t AttrAt(int column, int row) const { return scenario_.AttrAt(column, row); }
  // A text of the utilities box, at its own 1-based column and row.
  std::string BoxText(int x, int y, int length) const { return Text(29 + x, 3 + y, length); }
  std::string Screen() const { return scenario_.Screen(); }
  int SkedCountShown() const { return scenario_.SkedCountShown(); }

  // Waits of the given length the speaker recorded.
  int WaitsOf(int milliseconds) const {
    int count = 0;
    for (const HeadlessPlatform::Tone& tone : machine.tones)
      if (tone.hertz == 0 && tone.milliseconds == milliseconds) ++count;
    return count;
  }

 private:
  Scenario scenario_;

 public:
  HeadlessPlatform& machine = scenario_.machine;
};

}  // namespace nuv::test
