#pragma once
// The composition root: owns every module's object for one run and drives the
// run from start-up through the work cycles to the shutdown handler.
#include <optional>
#include <string>

#include "control/command_loop.h"
#include "control/rotator_control.h"
#include "common/settings.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "screen/console.h"
#include "screen/main_screen.h"
#include "skeds/call_index.h"
#include "skeds/book_file.h"
#include "control/call_search.h"
#include "skeds/freq_list.h"
#include "control/line_entry.h"
#include "skeds/sked_store.h"
#include "control/sked_windows.h"
#include "control/sked_reminders.h"
#include "skeds/directory.h"
#include "skeds/rotator_settings.h"
#include "skeds/station_file.h"
#include "utilities/utility_context.h"

namespace nuv {

// What the command line says of the own station for this net ("--me",
// "--remind"): remembered in STATION.CFG at start-up.
struct StationChoice {
  std::optional<std::string> ownCall;
  std::optional<int> remindMinutes;
  RotatorChoice rotator;
  bool park = false;  // "--rotator-park": this run only
};

class Program {
 public:
  // `desktop` takes the alarms' desktop notices; null for none.
  explicit Program(Platform& platform, StationChoice choice = {}, Notifier* desktop = nullptr);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The whole run, the shutdown handler included; answers the exit code.
  int Run();

  // One utility of the F10 menu on the program's own objects, its outcome
  // carried to the sked windows; answers the outcome. The menu starts each
  // utility here; the utilities' tests start one here without the menu's key.
  UtilityOutcome RunUtility(UtilityOutcome (*utility)(const UtilityContext&));

 private:
  // Program-wide state, each owned here once; the controllers get references
  // to the parts they work on, and nothing outside reaches in.
  Platform& platform_;
  Console console_;
  Settings settings_;
  SkedStore store_;
  CallIndex callIndex_;
  FreqList freqList_;
  Directory directory_;
  MainScreen mainScreen_;
  SkedWindows windows_;
  LineEntryEditor lineEntry_;
  CallSearch callSearch_;
  CommandPrompt prompt_;
  RotatorControl rotator_;
  FolderLock folderLock_;
  StationChoice stationChoice_;
  StationFile station_;
  NextSkedDuty nextSked_;
  SkedAlarmDuty alarms_;
  // Skeds the backup holds while the book was missing or empty at start-up;
  // offered for restoring once, in the first work cycle.
  int skedsOnlyInBackup_ = 0;
  // The start-up's working copy as written, for the first load.
  std::optional<std::string> workingCopy_;
  std::string refusedBookName_;
  // A utility of the open menu changed the store: the windows are drawn anew when it closes.
  bool storeChangedInMenu_ = false;
  void RunProgram();
  void StartUp();
  // STATION.CFG as found, with the command line's choice written into it.
  void LoadStation();
  // False when the operator chose to end at the empty-book question.
  bool LoadWorkCycle();
  // The notices and the restore offer of a freshly loaded book.
  void ReportLoadedBook(SkedLoadResult loaded);
  void Shutdown(int exitCode, const std::string& stopLine);
  std::string MemoryLine() const;
};

}  // namespace nuv
