#include "common/program_stop.h"

#include <array>

namespace nuv {

std::string ExitMessage(int code) {
  static const std::array<const char*, 4> ExitMessages = {
      "Error reading SCHED.NUV - probably a corrupted or missing file.",
      "Out of memory - please unload some TSRs and restart the program.",
      "Insufficient memory for data storage - (450 kB required).",
      "Ran out of memory during th chronolagical sort process.",
  };
  // Index is the code less 500, so 502 picks the third text; the bounds must match the table.
  if (code >= 500 && code <= 503) return ExitMessages[static_cast<std::size_t>(code - 500)];
  return "";
}

void CodedStop(int code) { throw ProgramStop{code, ExitMessage(code)}; }

void FatalIoStop(int errorNumber, const std::string& place) {
  if (errorNumber == 0) errorNumber = 5;  // EIO: a failure must never read as a normal end
  // The place is "OPERATION FILE": the file is what the operator is told of at a retry.
  const std::size_t space = place.find(' ');
  throw ProgramStop{errorNumber, "Runtime error " + std::to_string(errorNumber) + " at " + place + ".", errorNumber,
                    space == std::string::npos ? place : place.substr(space + 1)};
}

}  // namespace nuv
