#pragma once
// The two ways a run ends at once from anywhere: the coded stops 500-503 and the
// fatal file stop. One exception type, caught in main, so the shutdown handler
// runs exactly once.
#include <string>
#include <utility>

namespace nuv {

// The end of a run refused because another program holds the folder.
inline constexpr int AlreadyRunningExitCode = 1;
// The end of a run refused because a file of the net is a FIFO, a device or the like.
inline constexpr int NotRegularFileExitCode = 1;

struct ProgramStop {
  ProgramStop(int code, std::string text, int error = 0, std::string at = {})
      : exitCode(code), line(std::move(text)), fileError(error), file(std::move(at)) {}
  int exitCode;       // 1, 500-503, or the system's errno
  std::string line;   // printed on the cleared screen ("" for none)
  int fileError = 0;  // the errno of the fatal file stop, 0 for the other stops
  std::string file;   // the file a file stop was at ("" for the other stops)
};

// Ends the run with a coded stop; 500-503 carry their fixed message.
[[noreturn]] void CodedStop(int code);

// Ends the run with the failing operation's errno: "Runtime error N at PLACE."
[[noreturn]] void FatalIoStop(int errorNumber, const std::string& place);

// The fixed message of a coded stop, "" for other codes.
std::string ExitMessage(int code);

}  // namespace nuv
