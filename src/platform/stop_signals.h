#pragma once
// SIGINT and SIGTERM for a batch command that runs until it is told to end
// (`nuv track`): caught, noted, and any wait they interrupt ends early, so
// that the command can finish its work (stop the rotator) before it ends.
namespace nuv {

void CatchStopSignals();
bool StopSignalled();

}  // namespace nuv
