#pragma once
// What the operator is told when a file cannot be written. A save of the book
// or the directory that meets a full disk or a failing device keeps
// everything in memory and is tried again when the operator has made room;
// a write of lesser files is told and the run goes on. Every other stop
// passes through unchanged.
#include <functional>

#include "screen/console.h"

namespace nuv {

// Runs `save` until it succeeds. At ENOSPC, EDQUOT or EIO the operator is
// told the file and the cause and tries again with Enter; Esc, confirmed,
// leaves without saving: the run ends with the fatal file stop, every file
// as it was.
void SaveUntilDone(Console& console, const std::function<void()>& save);

// Runs `write`; a file stop in it is told ("NAME could not be saved:
// CAUSE.", or "NAME is not a regular file.") and the run goes on. False when
// it failed.
bool ReportIfFails(Console& console, const std::function<void()>& write);

}  // namespace nuv
