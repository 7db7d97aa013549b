#include "platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <string_view>

#include "common/program_stop.h"

namespace nuv {

TerminalPlatform::TerminalPlatform(int inputFd, int outputFd)
    : terminal_(video_, inputFd, outputFd),
      printer_(EnvironmentSearchPath()),
      platform_{video_, terminal_, terminal_, terminal_, clock_, memory_, printer_} {}

int RunInTerminal(const std::function<int(Platform&)>& run) {
  TerminalPlatform machine(STDIN_FILENO, STDOUT_FILENO);
  if (!machine.terminal().Start()) {
    constexpr std::string_view Message = "nuv: the full-screen program needs a terminal; 'nuv --help' tells more.\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, Message.data(), Message.size());
    return 1;
  }
  try {
    int exitCode = run(machine.platform());
    machine.terminal().Finish("");
    return exitCode;
  } catch (const ProgramStop& stop) {
    machine.terminal().Finish(stop.line);
    return stop.exitCode;
  } catch (...) {
    machine.terminal().Finish("");
    throw;
  }
}

}  // namespace nuv
