#pragma once
// The printer: each job goes to the system spooler ("lp", else "lpr"), run
// directly with fixed arguments and the job on its standard input, never
// through a shell. Where neither exists, or the spooler refuses the job, the
// job is appended to "LPT1.PRN" in the current folder, so nothing printed is
// lost. Bytes pass unchanged.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace nuv {

class PosixPrinter final : public Printer {
 public:
  // `searchPath` is a PATH-style list; only absolute folders in it are searched,
  // so a file named "lp" in the net's folder is never run.
  explicit PosixPrinter(std::string searchPath);
  uint8_t Status() override;  // 0x90 when the spooler or the file can take a job, 0xC0 otherwise
  void Write(std::string_view bytes) override { job_.append(bytes); }
  JobOutcome EndJob() override;

 private:
  struct Spooler {
    std::string path;  // "" when none was found
    bool isLp = false;
  };
  Spooler FindSpooler() const;
  std::string searchPath_;
  std::string job_;
};

// The PATH of the environment, for the real printer.
std::string EnvironmentSearchPath();

}  // namespace nuv
