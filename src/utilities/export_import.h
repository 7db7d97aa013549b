#pragma once
// The batch commands beside the interactive program: the book as a calendar
// (iCalendar) or a table (CSV) on an output stream, and a QSO log (ADIF)
// merged into the worked list. They run in the net's folder, need no terminal,
// and answer the exit status; messages go to `err`.
#include <ostream>
#include <string>

#include "platform/devices.h"
#include "skeds/worked_list.h"

namespace nuv {

struct ExportOptions {
  std::string call;  // only the skeds of this station; empty for all
  int minutes = 60;  // length of a calendar event
};

// The dated skeds as events in UTC; requests have no moment and are left out.
int ExportIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err);

// Every sked, requests included, with a header row; text as UTF-8.
int ExportCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err);

// Merges the QSOs of the log at logPath that the filter takes into
// "MYQSOS.NUV" and prints a summary of what was taken and left out; a file
// that is not a regular file or not a log is an error and leaves the list untouched.
int ImportAdif(const std::string& logPath, const LogFilter& filter, std::ostream& out, std::ostream& err);

// Allowed event lengths, in minutes.
inline constexpr int MinEventMinutes = 1;
inline constexpr int MaxEventMinutes = 24 * 60;

}  // namespace nuv
