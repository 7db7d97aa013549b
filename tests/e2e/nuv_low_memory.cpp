// The program on a machine whose memory cannot hold the sked store, for the
// end-to-end check of the coded stop 502.
#include "control/program.h"
#include "platform/terminal/terminal_platform.h"

namespace {

class LowMemory final : public nuv::Memory {
 public:
  std::size_t TotalFree() override { return 60000; }
  std::size_t LargestFreeBlock() override { return 60000; }
};

}  // namespace

int main() {
  return nuv::RunInTerminal([](nuv::Platform& machine) {
    LowMemory memory;
    nuv::Platform platform{machine.video,  machine.keyboard, machine.display, machine.speaker,
                           machine.clock, memory,           machine.printer};
    nuv::Program program(platform);
    return program.Run();
  });
}
