// Any bytes as a QSO log: the reader never fails, and merging what it read
// into a worked list keeps every line's station, lists and confirms every call
// and square, and is done after one pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "skeds/adif.h"
#include "skeds/worked_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace nuv;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AdifLog log = ReadAdif(bytes);
  if ((log.badRecords > 0) != (log.firstBadLine > 0)) std::abort();
  int line = 0;
  for (const AdifQso& qso : log.qsos) {
    if (!UsableCall(qso.call) || qso.line < line) std::abort();
    line = qso.line;
  }
  if (!log.isAdif && !log.qsos.empty()) std::abort();

  // The same bytes, cut at line ends, stand in for the list already there.
  std::vector<std::string> existing;
  std::string_view rest = bytes.substr(0, 512);
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    existing.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  const std::vector<WorkedCall> calls = WorkedFromLog(log.qsos, LogFilter{.emeOnly = size % 2 == 1}).calls;
  WorkedMerge merge = MergeWorked(existing, calls);
  if (merge.lines.size() != existing.size() + static_cast<std::size_t>(merge.added)) std::abort();
  for (std::size_t i = 0; i < existing.size(); ++i)
    if (ParseWorkedLine(merge.lines[i]).call != ParseWorkedLine(existing[i]).call) std::abort();
  for (const WorkedCall& worked : calls) {
    bool listed = false;
    bool confirms = false;
    for (const std::string& l : merge.lines) {
      WorkedLine parsed = ParseWorkedLine(l);
      if (parsed.call != worked.call) continue;
      listed = true;
      // A square is confirmed on its own line; a call without one by any line.
      if (worked.grid.empty() || parsed.grid == worked.grid) confirms = confirms || parsed.Confirms();
    }
    if (!listed || (worked.confirmed && !confirms)) std::abort();
  }
  if (MergeWorked(merge.lines, calls).changed()) std::abort();
  return 0;
}
