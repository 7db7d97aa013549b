#pragma once
// What a utility of the F10 menu may use, and what it tells the menu when it
// returns. The utilities stand below the program that owns these objects: they
// get references to the parts they work on and report what changed, and the
// menu acts on that report.
#include <cstdint>

#include "common/settings.h"
#include "common/text.h"
#include "platform/devices.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/call_index.h"
#include "skeds/directory.h"
#include "skeds/freq_list.h"
#include "skeds/sked_store.h"
#include "skeds/sked_window.h"
#include "skeds/station_file.h"

namespace nuv {

struct UtilityContext {
  Console& console;
  Clock& clock;
  Memory& memory;
  Printer& printer;
  Display& display;
  Settings& settings;
  SkedStore& store;
  Directory& directory;
  CallIndex& callIndex;
  FreqList& freqList;
  MainScreen& mainScreen;  // the sked count and the chronological view's window
  // The upper window as the work cycle left it, and its station: Save and Print
  // work on these and change neither.
  const SkedWindow& upper;
  const Text<11>& currentCall;
  // The own station (STATION.CFG): the setup edits it.
  StationFile& station;
};

// What changed, as flags: several can hold at once.
enum class UtilityOutcome : uint8_t {
  Stay = 0,
  StoreChanged = 1,      // the store holds other skeds: the sked windows are filled again
  DirectoryChanged = 2,  // the station panes look their stations up again
  Reload = 4,            // the whole data set is read again in a new work cycle
};

constexpr UtilityOutcome operator|(UtilityOutcome a, UtilityOutcome b) {
  return static_cast<UtilityOutcome>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr UtilityOutcome& operator|=(UtilityOutcome& a, UtilityOutcome b) { return a = a | b; }
constexpr bool Has(UtilityOutcome outcome, UtilityOutcome flag) {
  return (static_cast<uint8_t>(outcome) & static_cast<uint8_t>(flag)) != 0;
}

}  // namespace nuv
