#include "platform/stop_signals.h"

#include <csignal>

namespace nuv {
namespace {

volatile std::sig_atomic_t signalled = 0;

void Note(int) { signalled = 1; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait under way ends at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignalled() { return signalled != 0; }

}  // namespace nuv
