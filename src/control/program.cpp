#include "control/program.h"

#include <utility>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "screen/dialogs.h"
#include "screen/help_screens.h"
#include "skeds/config_file.h"
#include "skeds/book_file.h"
#include "skeds/call_index.h"
#include "skeds/directory.h"
#include "skeds/freq_list.h"
#include "skeds/worked_list.h"
#include "control/utilities_menu.h"

namespace nuv {

Program::Program(Platform& machine, StationChoice choice, Notifier* desktop)
    : platform_(machine),
      console_(machine),
      store_(machine.memory),
      mainScreen_(console_, settings_),
      windows_(store_, mainScreen_, console_),
      lineEntry_(console_, settings_, store_, windows_, directory_, freqList_, mainScreen_, machine.clock),
      callSearch_(windows_, store_, callIndex_, mainScreen_),
      prompt_(windows_, callSearch_, mainScreen_, settings_, store_, console_, lineEntry_),
      rotator_(console_, mainScreen_, store_, directory_, station_),
      stationChoice_(std::move(choice)),
      nextSked_(store_, station_, mainScreen_, machine.clock),
      alarms_(store_, station_, machine.clock, desktop) {
  console_.duties().Add(nextSked_);
  console_.duties().Add(alarms_);
  prompt_.TrackWith(rotator_);
  lineEntry_.TrackWith(rotator_);
}

int Program::Run() {
  int exitCode = 0;
  std::string stopLine;
  try {
    // A normal return leaves code 0 and no closing line. Shutdown stands after the try block, so
    // it runs both then and after a ProgramStop.
    RunProgram();
  } catch (const ProgramStop& stop) {
    exitCode = stop.exitCode;
    stopLine = stop.line;
  }
  Shutdown(exitCode, stopLine);
  return exitCode;
}

std::string Program::MemoryLine() const {
  return directory_.cacheInUse() ? "Using EMS memory to enhance performance." : "    Using conventional memory only.";
}

void Program::StartUp() {
  // Before any file is read or written: one program per folder.
  if (folderLock_.Take() == FolderLock::State::HeldByAnother)
    throw ProgramStop{AlreadyRunningExitCode, "NUV is already running in this folder."};
  RemoveLeftoverTemporaries();
  // A FIFO or a device under a name of the net would be read as no file and
  // then replaced: refused before anything is read.
  for (const char* name : {ConfigFileName, DirFile, WorkedListFile, IndexFileName, FreqFileName, StationCfgName})
    RefuseIfNotRegular(name);
  LoadStation();
  directory_.DirCacheInit();
  console_.SaveCursorShape();
  mainScreen_.BuildMainScreen(store_.skedCount(), prompt_.sortCallMode);
  mainScreen_.ShowLoadingBanner(MemoryLine());
  platform_.display.Show();
  if (directory_.cacheInUse()) directory_.DirCacheLoad();
  refusedBookName_ = ConfigLoad(settings_);
  RefuseIfNotRegular(settings_.SkedFileName());
  RefuseIfNotRegular(SkedBackupName(settings_.SkedFileName()));
  SkedBackupResult backup = SkedFileBackup(settings_.SkedFileName());
  skedsOnlyInBackup_ = backup.skedsOnlyInBackup;
  workingCopy_ = std::move(backup.workingCopy);
}

void Program::LoadStation() {
  station_ = StationFile::Load();
  const StationFile asRead = station_;
  if (stationChoice_.ownCall) station_.SetOwnCall(*stationChoice_.ownCall);
  if (stationChoice_.remindMinutes) station_.SetRemindMinutes(*stationChoice_.remindMinutes);
  KeepRotatorChoice(station_, stationChoice_.rotator);
  if (!(station_ == asRead)) station_.Save();
  RotatorSettings rotator = RotatorSettingsOf(station_);
  rotator.park = stationChoice_.park;
  rotator_.SetUp(rotator);
}

bool Program::LoadWorkCycle() {
  mainScreen_.ShowLoadingBanner(MemoryLine());
  platform_.display.Show();
  windows_.upper = SkedWindow{};
  windows_.currentCall = "";
  prompt_.StartWorkCycle();
  callSearch_.StartWorkCycle();
  // The first cycle works with the settings the start-up has just read and
  // loads the working copy it has just written, from memory; later cycles
  // read both as the utilities left them.
  std::optional<std::string> asWritten = std::exchange(workingCopy_, std::nullopt);
  if (!asWritten) ConfigLoad(settings_);
  callIndex_.IndexLoad();
  freqList_.FreqLoad();
  if (!store_.StoreAllocate()) CodedStop(502);
  SkedLoadResult loaded = SkedFileLoad(store_, settings_.SkedFileName(), platform_.clock, std::move(asWritten));
  mainScreen_.BuildMainScreen(store_.skedCount(), prompt_.sortCallMode);
  ReportLoadedBook(loaded);
  if (store_.skedCount() == 0 &&
      !ConfirmDialog(console_, "No " + settings_.SkedFileName() + " file or no entries are in it!",
                     "Do you want to continue anyway [Y/n] ?"))
    return false;
  mainScreen_.ShowSkedCount(store_.skedCount());
  return true;
}

// Taken by value, because a restore replaces it: the message about skeds beyond capacity then
// speaks of the restored book.
void Program::ReportLoadedBook(SkedLoadResult loaded) {
  if (!refusedBookName_.empty()) {
    ConfirmDialog(console_, std::string(ConfigFileName) + " names a book in another folder;",
                  std::string(DefaultSkedFileName) + " is used.  Please press <Esc>.");
    refusedBookName_.clear();
  }
  if (store_.skedCount() == 0 && skedsOnlyInBackup_ > 0) {
    // Set to zero before the question, so the offer is made once even if it is declined.
    const int inBackup = std::exchange(skedsOnlyInBackup_, 0);
    const std::string backup = SkedBackupName(settings_.SkedFileName());
    if (ConfirmDialog(console_, backup + " holds " + IntToText(inBackup) + " skeds.", "Restore them [Y/n] ?")) {
      SkedFileRestore(settings_.SkedFileName());
      loaded = SkedFileLoad(store_, settings_.SkedFileName(), platform_.clock);
      mainScreen_.BuildMainScreen(store_.skedCount(), prompt_.sortCallMode);
    }
  }
  if (loaded.linesBeyondCapacity > 0) {
    const int n = loaded.linesBeyondCapacity;
    ConfirmDialog(console_, IntToText(n) + (n == 1 ? " sked beyond 5000 is" : " skeds beyond 5000 are") + " kept in the book",
                  "but not shown.  Please press <Esc>.");
  }
}

UtilityOutcome Program::RunUtility(UtilityOutcome (*utility)(const UtilityContext&)) {
  // The upper window as the work cycle left it goes to Save and Print.
  const UtilityContext parts{
      .console = console_,
      .clock = platform_.clock,
      .memory = platform_.memory,
      .printer = platform_.printer,
      .display = platform_.display,
      .settings = settings_,
      .store = store_,
      .directory = directory_,
      .callIndex = callIndex_,
      .freqList = freqList_,
      .mainScreen = mainScreen_,
      .upper = windows_.upper,
      .currentCall = windows_.currentCall,
      .station = station_,
  };
  const UtilityOutcome outcome = utility(parts);
  // A utility that read the book anew leaves its indexes to be built before
  // anything looks into them.
  store_.IndexIfDue();
  // Save and Print, later in the same menu, read the windows: they must not
  // see skeds the store no longer holds.
  if (Has(outcome, UtilityOutcome::StoreChanged)) {
    windows_.RefillFromStore();
    mainScreen_.ShowSkedCount(store_.skedCount());
    storeChangedInMenu_ = true;
  }
  if (Has(outcome, UtilityOutcome::DirectoryChanged)) windows_.directoryChanged = true;
  return outcome;
}

void Program::RunProgram() {
  StartUp();
  while (true) {
    if (!LoadWorkCycle()) return;
    bool restart = false;
    while (!restart) {
      // Line entry, a utility or the setup may have changed the book or the own station.
      nextSked_.Stale();
      alarms_.Stale();
      mainScreen_.SetOwnCall(station_.OwnCall());
      PassResult pass = prompt_.CommandPass();
      switch (pass.end) {
        case PassEnd::LineEntry:
          if (pass.call != NoneFound) lineEntry_.LineEntry(pass.call, pass.showOnly);
          break;
        case PassEnd::Utilities:
          restart = UtilitiesMenu(console_, [this](Utility u) { return RunUtility(u); });
          // A reload draws the whole screen; otherwise the windows show the store as it now is.
          if (std::exchange(storeChangedInMenu_, false) && !restart) windows_.RedrawBoth();
          break;
        case PassEnd::Quit:
          if (ConfirmDialog(console_, "Quitting the program!", "Ok [Y/n] ?")) return;
          restart = true;
          break;
      }
    }
  }
}

void Program::Shutdown(int exitCode, const std::string& stopLine) {
  rotator_.End();
  if (directory_.cacheInUse()) directory_.DirCacheRelease();
  console_.SetWindow(1, 1, ScreenColumns, ScreenRows);
  console_.NormalAttribute();
  console_.ClearWindow();
  if (!stopLine.empty()) console_.WriteLine(stopLine);
  if (exitCode == 0) ShowFarewell(console_, station_.OwnCall());
  platform_.display.Show();
}

}  // namespace nuv
