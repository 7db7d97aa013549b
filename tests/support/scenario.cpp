#include "support/scenario.h"

#include "platform/key_names.h"

namespace nuv::test {

void Scenario::WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  TempFolder::WriteFile(name, bytes);
}

Scenario& Scenario::Type(std::string_view script) {
  for (const KeyPress& key : ParseKeyScript(script)) machine.keys.push_back(key);
  return *this;
}

int Scenario::Run() {
  program_ = std::make_unique<Program>(machine.platform());
  try {
    return program_->Run();
  } catch (const ScriptEnded&) {
    machine.platform().video = machine.waitingScreen;
    return StillRunning;
  }
}

std::string Scenario::Row(int row) const { return Text(1, row, ScreenColumns); }

std::string Scenario::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= ScreenColumns; ++c)
    text.push_back(static_cast<char>(machine.video().At(c, row).ch));
  return text;
}

uint8_t Scenario::AttrAt(int column, int row) const { return machine.video().At(column, row).attr; }

std::string Scenario::Screen() const {
  std::string screen;
  for (int row = 1; row <= ScreenRows; ++row) screen += Row(row) + "\n";
  return screen;
}

}  // namespace nuv::test
