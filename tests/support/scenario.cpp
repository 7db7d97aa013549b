/*
 * Plays a key script into the whole program on the headless machine and reads the result back from
 * that machine's video memory. Files, station and keys are set up before Run, because the program
 * is built there and the readers look at what it left.
 */
#include "support/scenario.h"

#include "platform/key_names.h"
#include "support/screen_text.h"

namespace nuv::test {

void Scenario::WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  TempFolder::WriteFile(name, CrLfLines(lines));
}

Scenario& Scenario::Type(std::string_view script) {
  for (const KeyPress& key : ParseKeyScript(script)) machine.keys.push_back(key);
  return *this;
}

int Scenario::Run() {
  program_ = std::make_unique<Program>(machine.platform(), station, &machine);
  try {
    return program_->Run();
  } catch (const ScriptEnded&) {
    machine.platform().video = machine.waitingScreen;
    return StillRunning;
  }
}

std::string Scenario::Row(int row) const { return Text(1, row, ScreenColumns); }

std::string Scenario::Text(int column, int row, int length) const {
  return ScreenText(machine.video(), column, row, length);
}

uint8_t Scenario::AttrAt(int column, int row) const { return machine.video().At(column, row).attr; }

// Looks at ten cells from column 58: "0012/5000" gives 12, while a blank or other non-digit before
// the slash gives -1.
int Scenario::SkedCountShown() const {
  const std::string count = Text(58, 1, 10);
  const std::size_t slash = count.find("/5000");
  if (slash == std::string::npos || slash == 0) return -1;
  int value = 0;
  for (std::size_t i = 0; i < slash; ++i) {
    if (count[i] < '0' || count[i] > '9') return -1;
    value = value * 10 + (count[i] - '0');
  }
  return value;
}

std::string Scenario::Screen() const { return ScreenDump(machine.video()); }

}  // namespace nuv::test
