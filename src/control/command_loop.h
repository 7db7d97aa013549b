#pragma once
// The call prompt between stays in line entry: the operator types or browses
// to a station, toggles the panes, resizes the upper window, opens help or the
// utilities, or quits. One pass runs until Enter, F10 or Alt+X.
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/settings.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "control/call_search.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"

namespace nuv {

// The parts the prompt hands over to; the program sets them.
struct PromptHooks {
  // The whole stay in line entry for the call. When skipLineEntry is set it
  // only shows the station; it clears the flag before it returns.
  std::function<void(std::string_view call, bool& skipLineEntry)> lineEntry;
  // The utilities menu (F10).
  std::function<void()> utilitiesMenu;
};

// How a pass ended.
enum class PassEnd : uint8_t {
  LineEntry,  // Enter, after line entry (if any) returned
  Utilities,  // F10, after the utilities menu returned
  Quit,       // Alt+X: the program is to ask whether to quit
};

class CommandPrompt {
 public:
  CommandPrompt(SkedWindows& windows, CallSearch& search, MainScreen& screen, Settings& settings,
                const SkedStore& store, Console& console, const PromptHooks& hooks);
  CommandPrompt(const CommandPrompt&) = delete;
  CommandPrompt& operator=(const CommandPrompt&) = delete;

  bool sortCallMode = false;   // false: Roll Call, true: Sort Call
  bool skipLineEntry = false;  // this Enter only shows the station a search found

  // At the start of every work cycle: Roll Call mode.
  void StartWorkCycle();
  // One pass of the call prompt.
  PassEnd CommandPass();

 private:
  void StationInfoForCall();
  void Resize(int change);

  SkedWindows& windows_;
  CallSearch& search_;
  MainScreen& screen_;
  Settings& settings_;
  const SkedStore& store_;
  Console& console_;
  const PromptHooks& hooks_;
};

}  // namespace nuv
