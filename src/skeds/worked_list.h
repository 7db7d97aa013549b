#pragma once
// The worked list "MYQSOS.NUV": one line per station worked, call, grid square
// and confirmation letter ("R" or "Y" confirm), and its merge with a QSO log.
// The merge only adds lines and raises letters: no line the operator keeps in
// the file is dropped or reordered.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "platform/files.h"
#include "skeds/adif.h"

namespace nuv {

inline constexpr const char* WorkedListFile = "MYQSOS.NUV";
inline constexpr const char* WorkedListBackup = "MYQSOS.BAK";

// What the directory reads of a line.
inline constexpr std::size_t WorkedDirectoryLineLimit = 22;

// One line as the directory sees it: its first 22 characters split by commas.
struct WorkedLine {
  Text<11> call;
  Text<4> grid;
  Text<1> letter;
  bool Confirms() const { return letter == "R" || letter == "Y"; }
};
WorkedLine ParseWorkedLine(std::string_view line);
// The same split as views into the line, each field cut to its width.
struct WorkedFields {
  std::string_view call;
  std::string_view grid;
  std::string_view letter;
  bool Confirms() const { return letter == "R" || letter == "Y"; }
};
WorkedFields SplitWorkedLine(std::string_view line);

// One station of a log from one grid square: call and grid in capitals.
struct WorkedCall {
  Text<11> call;
  Text<4> grid;
  bool confirmed = false;
};

// Which QSOs of a log count: all, or those by the Moon, or those of one band.
struct LogFilter {
  bool emeOnly = false;
  std::string band{};  // the format's band name; empty for every band
};

// What a log gives the list, and what of it was left out and why.
struct WorkedFromLogResult {
  // One entry per call and grid square, in the order the log first names
  // them; confirmed when any QSO of that call from that square is. A call
  // worked without a grid square has an entry of its own only while no QSO
  // gives one (or it is confirmed and no entry with a square is).
  std::vector<WorkedCall> calls;
  int taken = 0;       // QSOs that count
  int notByMoon = 0;   // left out by emeOnly
  int otherBand = 0;   // left out by band (a QSO whose band is unknown included)
  // Calls the list cannot hold whole (over 11 characters): left out rather
  // than cut into one another, with the line of their record.
  std::vector<std::pair<std::string, int>> longCalls;
};

// The grid squares a QSO was made from: its GRIDSQUARE cut to 4 and each
// square of its VUCC_GRIDS, each once, in capitals; a text that is not two
// letters and two digits gives none.
std::vector<std::string> QsoGrids(const AdifQso& qso);

WorkedFromLogResult WorkedFromLog(const std::vector<AdifQso>& qsos, const LogFilter& filter = {});

struct WorkedMerge {
  std::vector<std::string> lines;
  int added = 0;      // lines appended: a call, or a call from a square, not in the list before
  int confirmed = 0;  // entries confirmed now and not before (added or raised)
  bool changed() const { return added > 0 || confirmed > 0; }
};

// Every existing line stays, in its place and as it is, except that an entry
// the log confirms gets "Y" on the line of its call and square when that line
// does not confirm yet. Entries not listed are appended; an entry without a
// square is listed by any line of its call (and confirmed by any that confirms).
WorkedMerge MergeWorked(const std::vector<std::string>& existing, const std::vector<WorkedCall>& log);

// The one reader of the file: each line in order, cut to lineLimit characters
// (the rest of a longer line skipped), handed to each as a view that is good
// only until each returns; false when there is no file. operation names the
// reader in a fatal file stop. A template, so that a load of the whole list
// copies no line and calls nothing indirectly.
template <class Each>
bool ForEachWorkedLine(const std::string& operation, std::size_t lineLimit, Each&& each) {
  std::optional<TextReader> reader = OpenForReading(WorkedListFile, operation);
  if (!reader) return false;
  while (!reader->AtEnd()) each(reader->ReadLineView(lineLimit));
  reader->Close();
  return true;
}

// The same lines, each handed over as a string of its own.
bool ReadWorkedLines(const std::string& operation, std::size_t lineLimit,
                     const std::function<void(std::string& line)>& each);

// The file's lines, whole; nullopt when there is no file.
std::optional<std::vector<std::string>> ReadWorkedList();

// A copy of the old file as the backup, then the new list by atomic replace.
void WriteWorkedList(const std::vector<std::string>& lines);

}  // namespace nuv
