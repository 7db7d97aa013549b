#include "control/program.h"

#include "common/helpers.h"
#include "common/program_stop.h"
#include "screen/dialogs.h"
#include "screen/help_screens.h"
#include "skeds/book_file.h"
#include "utilities/utilities_menu.h"

namespace nuv {

Program::Program(Platform& machine)
    : platform(machine),
      console(machine),
      store(machine.memory),
      mainScreen(console, settings),
      windows(store, settings, mainScreen, console),
      lineEntry(console, settings, store, windows, directory, freqList, mainScreen, machine.clock),
      callSearch(windows, store, callIndex, mainScreen),
      prompt(windows, callSearch, mainScreen, settings, store, console, promptHooks) {
  promptHooks.lineEntry = [this](std::string_view call, bool& skipLineEntry) {
    lineEntry.LineEntry(call, skipLineEntry);
  };
  promptHooks.utilitiesMenu = [this] { UtilitiesMenu(*this); };
}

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
  directory.DirCacheInit();
  console.SaveCursorShape();
  mainScreen.BuildMainScreen(store.skedCount, prompt.sortCallMode);
  mainScreen.ShowLoadingBanner(MemoryLine());
  platform.display.Show();
  if (directory.cacheInUse()) directory.DirCacheLoad();
  ConfigLoad(settings);
  SkedFileBackup(settings.SkedFileName());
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
  mainScreen.BuildMainScreen(store.skedCount, prompt.sortCallMode);
  if (loaded.linesLeftOut > 0) {
    // The store holds 5000; the lines beyond stay in the backup made at start-up.
    ConfirmDialog(console, IntToText(loaded.linesLeftOut) + " skeds beyond 5000 were not loaded;",
                  "they stay in " + SkedBackupName(settings.SkedFileName()) + ".  Please press <Esc>.");
  }
  if (store.skedCount == 0 &&
      !ConfirmDialog(console, "No " + settings.SkedFileName() + " file or no entries are in it!",
                     "Do you want to continue anyway [Y/n] ?"))
    return false;
  mainScreen.ShowSkedCount(store.skedCount);
  return true;
}

void Program::RunProgram() {
  StartUp();
  while (true) {
    if (!LoadWorkCycle()) return;
    while (true) {
      if (prompt.CommandPass() == PassEnd::Quit) quitRequested = true;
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
