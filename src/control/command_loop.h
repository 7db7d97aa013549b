#pragma once
// The call prompt between stays in line entry: the operator types or browses
// to a station, toggles the panes, resizes the upper window, opens help or the
// utilities, or quits. One pass runs until Enter, F10 or Alt+X.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "control/call_search.h"
#include "control/line_entry.h"
#include "control/rotator_control.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"

namespace nuv {

// How a pass ended.
enum class PassEnd : uint8_t {
  LineEntry,  // Enter: the program runs line entry for the call, unless it is "--none--"
  Utilities,  // F10: the program runs the utilities menu
  Quit,       // Alt+X: the program is to ask whether to quit
};

// What the program runs after a pass.
struct PassResult {
  PassEnd end = PassEnd::Quit;
  std::string call;           // LineEntry: the station
  bool showOnly = false;      // LineEntry: a Sort Call search only shows the station it found
};

class CommandPrompt {
 public:
  CommandPrompt(SkedWindows& windows, CallSearch& search, MainScreen& screen, Settings& settings,
                SkedStore& store, Console& console,
                LineEntryEditor& stationBoxes);
  CommandPrompt(const CommandPrompt&) = delete;
  CommandPrompt& operator=(const CommandPrompt&) = delete;

  bool sortCallMode = false;  // false: Roll Call, true: Sort Call

  // Alt+T starts and stops tracking with this (without it the key does nothing).
  void TrackWith(RotatorControl& rotator) { rotator_ = &rotator; }

  // At the start of every work cycle: Roll Call mode.
  void StartWorkCycle();
  // One pass of the call prompt.
  PassResult CommandPass();

 private:
  void StationInfoForCall();
  // A step loaded the upper window, which closed the boxes: shown again when they stay shown.
  void AfterUpperLoad();
  void Resize(int change);

  SkedWindows& windows_;
  CallSearch& search_;
  MainScreen& screen_;
  Settings& settings_;
  SkedStore& store_;
  Console& console_;
  LineEntryEditor& stationBoxes_;
  RotatorControl* rotator_ = nullptr;
};

}  // namespace nuv
