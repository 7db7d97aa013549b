#pragma once
// The batch commands of the station list "CALL3.TXT": its stations into the
// directory "DIR.NUV", and the directory out as such a list. They run in the
// net's folder, need no terminal, and answer the exit status.
#include <ostream>
#include <string>

#include "platform/devices.h"

namespace nuv {

// Appends the list's stations that the directory lacks (with update, moves
// those whose locator differs) and prints a summary with each refused line.
// A file that is not a regular file is an error and leaves the directory as
// it was.
int ImportCall3(const std::string& path, bool update, std::ostream& out, std::ostream& err);

// The directory as a station list on out: a header naming the net (its
// folder) and the date, then one station a line (with eme, each flagged EME).
int ExportCall3(bool eme, Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace nuv
