// NUV: the schedule book of a moonbounce and VHF net, run in the terminal.
#include "control/program.h"
#include "platform/terminal/terminal_platform.h"

int main() {
  return nuv::RunInTerminal([](nuv::Platform& platform) {
    nuv::Program program(platform);
    return program.Run();
  });
}
