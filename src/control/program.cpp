#include "control/program.h"

#include <utility>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "screen/dialogs.h"
#include "screen/help_screens.h"
#include "skeds/config_file.h"
#include "skeds/book_file.h"
#include "control/utilities_menu.h"

namespace nuv {

Program::Program(Platform& machine)
    : platform(machine),
      console(machine),
      store(machine.memory),
      mainScreen(console, settings),
      windows(store, mainScreen, console),
      lineEntry(console, settings, store, windows, directory, freqList, mainScreen, machine.clock),
      callSearch(windows, store, callIndex, mainScreen),
      prompt(windows, callSearch, mainScreen, settings, store, console, lineEntry) {}

int Program::Run() {
  int exitCode = 0;
  std::string stopLine;
  try {
    RunProgram();
  } catch (const ProgramStop& stop) {
    exitCode = stop.exitCode;
    stopLine = stop.line;
  }
  Shutdown(exitCode, stopLine);
  return exitCode;
}

std::string Program::MemoryLine() const {
  return directory.cacheInUse() ? "Using EMS memory to enhance performance." : "    Using conventional memory only.";
}

void Program::StartUp() {
  // Before any file is read or written: one program per folder.
  if (folderLock_.Take() == FolderLock::State::HeldByAnother)
    throw ProgramStop{AlreadyRunningExitCode, "NUV is already running in this folder."};
  RemoveLeftoverTemporaries();
  directory.DirCacheInit();
  console.SaveCursorShape();
  mainScreen.BuildMainScreen(store.skedCount(), prompt.sortCallMode);
  mainScreen.ShowLoadingBanner(MemoryLine());
  platform.display.Show();
  if (directory.cacheInUse()) directory.DirCacheLoad();
  refusedBookName_ = ConfigLoad(settings);
  skedsOnlyInBackup_ = SkedFileBackup(settings.SkedFileName());
}

bool Program::LoadWorkCycle() {
  mainScreen.ShowLoadingBanner(MemoryLine());
  platform.display.Show();
  windows.upper = SkedWindow{};
  windows.currentCall = "";
  prompt.StartWorkCycle();
  callSearch.StartWorkCycle();
  quitRequested = false;
  restartRequested = false;
  ConfigLoad(settings);
  callIndex.IndexLoad();
  freqList.FreqLoad();
  if (!store.StoreAllocate()) CodedStop(502);
  SkedLoadResult loaded = SkedFileLoad(store, settings.SkedFileName(), platform.clock);
  mainScreen.BuildMainScreen(store.skedCount(), prompt.sortCallMode);
  ReportLoadedBook(loaded);
  if (store.skedCount() == 0 &&
      !ConfirmDialog(console, "No " + settings.SkedFileName() + " file or no entries are in it!",
                     "Do you want to continue anyway [Y/n] ?"))
    return false;
  mainScreen.ShowSkedCount(store.skedCount());
  return true;
}

void Program::ReportLoadedBook(SkedLoadResult loaded) {
  if (!refusedBookName_.empty()) {
    ConfirmDialog(console, std::string(ConfigFileName) + " names a book in another folder;",
                  std::string(DefaultSkedFileName) + " is used.  Please press <Esc>.");
    refusedBookName_.clear();
  }
  if (store.skedCount() == 0 && skedsOnlyInBackup_ > 0) {
    const int inBackup = std::exchange(skedsOnlyInBackup_, 0);
    const std::string backup = SkedBackupName(settings.SkedFileName());
    if (ConfirmDialog(console, backup + " holds " + IntToText(inBackup) + " skeds.", "Restore them [Y/n] ?")) {
      SkedFileRestore(settings.SkedFileName());
      loaded = SkedFileLoad(store, settings.SkedFileName(), platform.clock);
      mainScreen.BuildMainScreen(store.skedCount(), prompt.sortCallMode);
    }
  }
  if (loaded.linesBeyondCapacity > 0) {
    const int n = loaded.linesBeyondCapacity;
    ConfirmDialog(console, IntToText(n) + (n == 1 ? " sked beyond 5000 is" : " skeds beyond 5000 are") + " kept in the book",
                  "but not shown.  Please press <Esc>.");
  }
}

void Program::RunProgram() {
  StartUp();
  while (true) {
    if (!LoadWorkCycle()) return;
    while (true) {
      PassResult pass = prompt.CommandPass();
      switch (pass.end) {
        case PassEnd::LineEntry:
          if (pass.call != NoneFound) lineEntry.LineEntry(pass.call, pass.showOnly);
          break;
        case PassEnd::Utilities: UtilitiesMenu(*this); break;
        case PassEnd::Quit: quitRequested = true; break;
      }
      if (restartRequested) break;
      if (quitRequested) {
        if (ConfirmDialog(console, "Quitting the program!", "Ok [Y/n] ?")) return;
        break;
      }
    }
  }
}

void Program::Shutdown(int exitCode, const std::string& stopLine) {
  if (directory.cacheInUse()) directory.DirCacheRelease();
  console.SetWindow(1, 1, ScreenColumns, ScreenRows);
  console.NormalAttribute();
  console.ClearWindow();
  if (!stopLine.empty()) console.WriteLine(stopLine);
  if (exitCode == 0) ShowFarewell(console);
  platform.display.Show();
}

}  // namespace nuv
