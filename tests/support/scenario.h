#pragma once
// Runs the whole program on the headless machine in a fresh folder: the test
// writes the files, types a key script ("W1ABC<Enter><Up><F2><A-x>y"), runs,
// and reads the screen, the files and the exit code.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/program.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_folder.h"

namespace nuv::test {

class Scenario {
 public:
  Scenario() = default;

  // Lines joined with CR LF, each ended.
  static void WriteLines(const std::string& name, const std::vector<std::string>& lines);
  static std::string ReadFile(const std::string& name) { return TempFolder::ReadFile(name); }

  Scenario& Type(std::string_view script);
  // Runs until the program ends (its exit code) or waits for a key the script
  // does not have (StillRunning: the screen is then the one the program
  // waited on); the program stays for inspection.
  int Run();
  static constexpr int StillRunning = -1;

  // The program of the last run: only its public face (a utility started as
  // the menu starts it) is reachable.
  Program& program() { return *program_; }
  HeadlessPlatform machine;
  // What the command line says of the own station ("--me", "--remind").
  StationChoice station;

  // Characters of a screen row (from 1), 80 bytes, or a part of it.
  std::string Row(int row) const;
  std::string Text(int column, int row, int length) const;
  uint8_t AttrAt(int column, int row) const;
  // The sked count the main screen shows on row 1 ("NNNN/5000"); -1 when the
  // row shows none (a screen over it, or the run ended).
  int SkedCountShown() const;
  // The whole screen, rows joined with newlines, for failure messages.
  std::string Screen() const;

 private:
  TempFolder folder_;
  std::unique_ptr<Program> program_;
};

}  // namespace nuv::test
