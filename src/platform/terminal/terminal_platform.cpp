/*
 * Builds the program's devices around one video memory and carries a run from the terminal check
 * to the exit code. Start comes before the run, Finish after it on each path, and
 * EndByHangUpSignal last, because it may end the process.
 */
#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/program_stop.h"
#include "platform/terminal/terminal_environment.h"

namespace nuv {

// The one terminal is keyboard, display and speaker, hence passed three times; platform_ is
// declared last because it is built from the other members.
TerminalPlatform::TerminalPlatform(int inputFd, int outputFd)
    : terminal_(video_, inputFd, outputFd),
      printer_(EnvironmentSearchPath()),
      platform_{video_, terminal_, terminal_, terminal_, clock_, memory_, printer_} {}

int RunInTerminal(const std::function<int(Platform&)>& run) {
  auto tell = [](std::string_view message) {
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, message.data(), message.size());
  };
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  // Asked only when both ends are terminals; a piped run goes on to Start and ends with 1.
  if (const char* term = std::getenv("TERM"); terminal && !TermCanAddressCursor(term)) {
    tell(TermRefusal(term) + "\n");
    return 2;
  }
  TerminalPlatform machine(STDIN_FILENO, STDOUT_FILENO);
  if (!machine.terminal().Start()) {
    tell("nuv: the full-screen program needs a terminal; 'nuv --help' tells more.\n");
    return 1;
  }
  int exitCode = 0;
  try {
    exitCode = run(machine.platform());
    machine.terminal().Finish("");
  } catch (const ProgramStop& stop) {
    machine.terminal().Finish(stop.line);
    exitCode = stop.exitCode;
  } catch (...) {
    machine.terminal().Finish("");
    throw;
  }
  // After SIGHUP or SIGTERM the parent sees the signal, whatever the program answers.
  machine.terminal().EndByHangUpSignal();
  return exitCode;
}

}  // namespace nuv
