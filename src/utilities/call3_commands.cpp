/*
 * Moves stations between an outside list and the net's directory, in either direction. Import
 * reads the whole list first, then takes the folder's lock, merges the list into the directory
 * lines in memory and writes them back if something changed. Export takes no lock, as it just
 * reads the directory and prints it. Both run inside Guarded, so a stop or exception thrown on the
 * way becomes a message and status 1, while a normal end takes its status from Finished.
 */
#include "utilities/call3_commands.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "common/helpers.h"
#include "platform/files.h"
#include "skeds/call3.h"
#include "skeds/directory.h"
#include "utilities/batch_command.h"

namespace nuv {
namespace {

constexpr const char* DirFile = "DIR.NUV";
// A list with many bad lines names the first ones; the count says the rest.
constexpr std::size_t RefusalsShown = 20;

void ShowRefused(const std::vector<Call3Refused>& refused, std::ostream& out) {
  if (refused.empty()) return;
  out << Counted(static_cast<int>(refused.size()), "line", "lines") << " refused:\n";
  // Of 23 refused lines, 20 are named and the last line says "and 3 more".
  for (std::size_t i = 0; i < std::min(refused.size(), RefusalsShown); ++i)
    out << "  line " << refused[i].line << ": " << refused[i].reason << "\n";
  if (refused.size() > RefusalsShown) out << "  and " << refused.size() - RefusalsShown << " more\n";
}

int Import(const std::string& path, bool update, std::ostream& out, std::ostream& err) {
  std::optional<Call3List> list =
      ReadOutsideFile(path, DirFile, err, [](const ByteSource& source) { return ReadCall3(source); });
  if (!list) return 1;
  FolderLock lock;
  // The lock comes before the directory is read, not just before it is written: lines changed by
  // another program between the two would be lost when the merged lines go back. The object stays
  // in scope until the summary is out.
  if (!TakeFolderFor(lock, DirFile, err)) return 1;
  // A folder without a directory counts as an empty one, so an import can start it; Export treats
  // the same case as an error.
  const std::vector<std::string> directory = DirReadLines("ImportCall3").value_or(std::vector<std::string>{});
  Call3Merge merge = MergeCall3(directory, list->stations, update);
  if (merge.changed()) DirWriteLines(merge.lines, "ImportCall3");
  std::vector<Call3Refused> refused = list->refused;
  // Repeats are found by the merge and bad lines by the reader; sorting them together lets the
  // report follow the list's line order.
  refused.insert(refused.end(), merge.repeated.begin(), merge.repeated.end());
  std::sort(refused.begin(), refused.end(), [](const Call3Refused& a, const Call3Refused& b) { return a.line < b.line; });
  // Repeated stations are in the list's count but are reported as refused, so they come off here:
  // 10 stations with 2 repeats give "8 stations read".
  out << Counted(static_cast<int>(list->stations.size() - merge.repeated.size()), "station", "stations") << " read: "
      << merge.added << " added, " << merge.updated << " updated, " << merge.unchanged << " unchanged";
  if (merge.kept > 0) out << ", " << merge.kept << " with another locator kept (--update moves them)";
  out << "\n";
  ShowRefused(refused, out);
  return Finished(out, err);
}

int Export(bool eme, Clock& clock, std::ostream& out, std::ostream& err) {
  std::optional<std::vector<std::string>> directory = DirReadLines("ExportCall3");
  if (!directory) {
    err << "nuv: there is no station directory " << DirFile << " here\n";
    return 1;
  }
  const Date today = clock.Today();
  std::error_code error;
  // The name is empty both in the root folder and when the current path can't be had; the header
  // then shows "/".
  const std::string net = std::filesystem::current_path(error).filename().string();
  const std::vector<std::string> header = {
      "Stations of the net in " + (net.empty() ? std::string("/") : net) + " (" + DirFile + "), written " +
          IntToText(today.year) + "-" + TwoDigits(today.month) + "-" + TwoDigits(today.day),
      "CALL,GRID, one station a line; the locator of the directory's coordinates"};
  std::vector<std::string> leftOut;
  for (const std::string& line : Call3Lines(*directory, header, eme, leftOut)) out << line << "\r\n";
  if (!leftOut.empty()) {
    std::string calls;
    for (std::size_t i = 0; i < std::min(leftOut.size(), RefusalsShown); ++i) calls += (i ? ", " : "") + leftOut[i];
    // This goes to err so that the list on out stays free of messages. Stations left out don't
    // change the exit status.
    err << "nuv: " << Counted(static_cast<int>(leftOut.size()), "station", "stations")
        << " without a position or a call the list can hold left out: " << calls
        << (leftOut.size() > RefusalsShown ? ", ..." : "") << "\n";
  }
  return Finished(out, err);
}

}  // namespace

int ImportCall3(const std::string& path, bool update, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return Import(path, update, out, err); });
}

int ExportCall3(bool eme, Clock& clock, std::ostream& out, std::ostream& err) {
  return Guarded(err, [&] { return Export(eme, clock, out, err); });
}

}  // namespace nuv
