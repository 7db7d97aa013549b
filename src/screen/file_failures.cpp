#include "screen/file_failures.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "common/program_stop.h"
#include "screen/dialogs.h"

namespace nuv {
namespace {

// The failures that room on the disk or a second try may cure.
bool CanBeRetried(int error) { return error == ENOSPC || error == EDQUOT || error == EIO; }

// A file that is not a regular file has its own line and no error number.
std::string NotSavedLine(const ProgramStop& stop) {
  if (stop.fileError == 0) return stop.line;
  return stop.file + " could not be saved: " + std::generic_category().message(stop.fileError) + ".";
}

// True to try again. A hang-up while asking ends the run with the file's own
// stop, never as a normal end.
bool OperatorTriesAgain(Console& console, const ProgramStop& stop) {
  try {
    if (ConfirmDialog(console, NotSavedLine(stop), "Free some space, then press Enter to try again.")) return true;
    return ConfirmDialog(console, "Esc once more leaves; what was not saved is lost.", "Try the save again [Y/n] ?");
  } catch (const ProgramStop&) {
    throw stop;
  }
}

}  // namespace

void SaveUntilDone(Console& console, const std::function<void()>& save) {
  while (true) {
    try {
      save();
      return;
    } catch (const ProgramStop& stop) {
      if (!CanBeRetried(stop.fileError) || !OperatorTriesAgain(console, stop)) throw;
    }
  }
}

bool ReportIfFails(Console& console, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const ProgramStop& stop) {
    if (stop.file.empty()) throw;
    ConfirmDialog(console, NotSavedLine(stop), "Please press <Esc>.");
    return false;
  }
}

}  // namespace nuv
