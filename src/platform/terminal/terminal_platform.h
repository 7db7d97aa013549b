#pragma once
// The machine of the real program: video memory shown on the terminal, the
// system clock, memory, printer spooler. RunInTerminal is main's whole body.
#include <functional>

#include "platform/devices.h"
#include "platform/terminal/posix_clock.h"
#include "platform/terminal/posix_memory.h"
#include "platform/terminal/posix_printer.h"
#include "platform/terminal/terminal.h"

namespace nuv {

class TerminalPlatform {
 public:
  TerminalPlatform(int inputFd, int outputFd);
  Platform& platform() { return platform_; }
  Terminal& terminal() { return terminal_; }

 private:
  VideoMemory video_;
  Terminal terminal_;
  PosixClock clock_;
  PosixMemory memory_;
  PosixPrinter printer_;
  Platform platform_;
};

// Sets the terminal up, runs, and restores it on every way out. A ProgramStop
// that reaches here ends the run with its exit code, after its line is printed
// below the final picture (unless the picture shows it already). Answers the
// exit code for main (the shell sees its low 8 bits); 1 without a terminal,
// 2 on a terminal that cannot place the cursor (TERM=dumb or unset).
// After SIGHUP or SIGTERM (handed to the program as a hang-up press) it does
// not return: once the program has ended, the process ends by that signal.
int RunInTerminal(const std::function<int(Platform&)>& run);

}  // namespace nuv
