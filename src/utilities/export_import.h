#pragma once
// The batch commands beside the interactive program: the book as a calendar
// (iCalendar) or a table (CSV) on an output stream, and a QSO log (ADIF)
// merged into the worked list. They run in the net's folder, need no terminal,
// and answer the exit status; messages go to `err`.
#include <optional>
#include <ostream>
#include <string>

#include "platform/devices.h"
#include "skeds/worked_list.h"
#include "skeds/sked_store.h"

namespace nuv {

struct ExportOptions {
  std::string call;  // only the skeds of this station; empty for all
  int minutes = 60;  // length of a calendar event
  bool raw = false;  // CSV: cells as they are, without the quote that keeps a formula from running
  int alarmMinutes = 0;  // a calendar alarm this long before each event; 0 for none
};

// The dated skeds as events in UTC; requests have no moment and are left out.
int ExportIcs(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err);

// Every sked, requests included (those past the store's capacity too), with a
// header row; text as UTF-8.
int ExportCsv(const ExportOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err);

// Merges the QSOs of the log at logPath that the filter takes into
// "MYQSOS.NUV" and prints a summary of what was taken and left out; a file
// that is not a regular file or not a log is an error and leaves the list untouched.
int ImportAdif(const std::string& logPath, const LogFilter& filter, std::ostream& out, std::ostream& err);

// The book into the store for a batch command, read once: every rewrite of it
// is an atomic replace, so one open sees one whole version. The book's name;
// nullopt, with the reason on err, when it cannot be read. The indexes are built.
std::optional<std::string> LoadBookInto(SkedStore& store, Clock& clock, std::ostream& err);

struct NextOptions {
  std::string ownCall;              // empty: the own call of STATION.CFG
  std::optional<int> withinHours;   // only the skeds this many hours ahead at most
};
inline constexpr int NoOwnStationExit = 2;
inline constexpr const char* NoOwnStationMessage =
    "nuv: no own station: name it with --me CALL, or in the setup of the full-screen program\n";

// The own station's coming skeds, one a line, soonest first: UT date, time,
// partner, frequency ("-" for none) and the minutes until it (0 or less for
// one that began in the last five minutes), fields parted by one blank.
// Exit 0 when it printed one, 1 when there is none (or the book cannot be
// read), NoOwnStationExit when no own call is named.
int NextSkeds(const NextOptions& options, Clock& clock, Memory& memory, std::ostream& out, std::ostream& err);

// Allowed event lengths, in minutes.
inline constexpr int MinEventMinutes = 1;
inline constexpr int MaxEventMinutes = 24 * 60;
inline constexpr int MaxAlarmMinutes = 7 * 24 * 60;

}  // namespace nuv
