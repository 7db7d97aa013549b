#include "skeds/worked_list.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

// As a line limit this cuts nothing, which matters because the lines read with it may be written
// back.
constexpr std::size_t WholeLine = std::numeric_limits<std::size_t>::max();

// Expects capitals, so callers convert first; the size test comes first because it guards the four
// index reads.
bool GridSquare(std::string_view grid) {
  return grid.size() == 4 && grid[0] >= 'A' && grid[0] <= 'R' && grid[1] >= 'A' && grid[1] <= 'R' &&
         grid[2] >= '0' && grid[2] <= '9' && grid[3] >= '0' && grid[3] <= '9';
}

std::string LineOf(const WorkedCall& worked) {
  return worked.call.str() + "," + worked.grid.str() + "," + (worked.confirmed ? "Y" : "N");
}

// The line with its letter field made "Y", the rest of it kept; when the
// directory would not read that as confirmed (a field cut by its 22-character
// limit), the plain three-field line of what it reads.
std::string Raised(const std::string& line) {
  std::size_t first = line.find(',');
  std::size_t second = first == std::string::npos ? std::string::npos : line.find(',', first + 1);
  std::string raised;
  if (second != std::string::npos) {
    // Text behind the letter survives: "K1ABC,FN42,N,note" becomes "K1ABC,FN42,Y,note".
    std::size_t third = line.find(',', second + 1);
    raised = line.substr(0, second + 1) + "Y" + (third == std::string::npos ? "" : line.substr(third));
  } else if (first != std::string::npos) {
    raised = line + ",Y";
  } else {
    raised = line + ",,Y";
  }
  WorkedLine before = ParseWorkedLine(line);
  WorkedLine after = ParseWorkedLine(raised);
  // With "K1ABC,FN42 some long text,N" the second comma lies past character 22, so the new "Y"
  // would go unseen; the fallback gives "K1ABC,FN42,Y" and gives up the long text.
  if (after.Confirms() && after.call == before.call) return raised;
  return before.call.str() + "," + before.grid.str() + ",Y";
}

}  // namespace

WorkedFields SplitWorkedLine(std::string_view line) {
  const std::string_view rest = line.substr(0, std::min(line.size(), WorkedDirectoryLineLimit));
  // As NextField takes fields: up to the next comma, that comma consumed;
  // without one, the whole rest, which stays for the next fields too.
  const std::size_t first = rest.find(',');
  const std::size_t second = first == std::string_view::npos ? first : rest.find(',', first + 1);
  WorkedFields fields;
  if (first == std::string_view::npos) {
    fields.call = fields.grid = fields.letter = rest;
  } else if (second == std::string_view::npos) {
    fields.call = rest.substr(0, first);
    fields.grid = fields.letter = rest.substr(first + 1);
  } else {
    fields.call = rest.substr(0, first);
    fields.grid = rest.substr(first + 1, second - first - 1);
    // The letter ends at the next comma; only its first byte is kept.
    static_assert(decltype(WorkedLine::letter)::Width() == 1);
    fields.letter = rest.substr(second + 1);
    if (!fields.letter.empty() && fields.letter.front() == ',') fields.letter = {};
  }
  fields.call = fields.call.substr(0, decltype(WorkedLine::call)::Width());
  fields.grid = fields.grid.substr(0, decltype(WorkedLine::grid)::Width());
  fields.letter = fields.letter.substr(0, decltype(WorkedLine::letter)::Width());
  return fields;
}

WorkedLine ParseWorkedLine(std::string_view line) {
  WorkedFields fields = SplitWorkedLine(line);
  return WorkedLine{fields.call, fields.grid, fields.letter};
}

std::vector<std::string> QsoGrids(const AdifQso& qso) {
  std::vector<std::string> grids;
  auto add = [&](std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    std::string grid = UpperCase(SubText(first == std::string_view::npos ? "" : text.substr(first), 0, 4));
    if (GridSquare(grid) && std::find(grids.begin(), grids.end(), grid) == grids.end()) grids.push_back(grid);
  };
  add(qso.gridsquare);
  for (std::string_view rest = qso.vuccGrids; !rest.empty();) {
    const std::size_t comma = rest.find(',');
    add(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return grids;
}

WorkedFromLogResult WorkedFromLog(const std::vector<AdifQso>& qsos, const LogFilter& filter) {
  WorkedFromLogResult result;
  std::unordered_map<std::string, std::size_t> where;  // by call and square
  for (const AdifQso& qso : qsos) {
    if (!UsableCall(qso.call)) continue;
    if (filter.emeOnly && !ByMoon(qso)) {
      ++result.notByMoon;
      continue;
    }
    if (!filter.band.empty()) {
      const std::optional<std::string> band = AdifBand(qso);
      if (!band || !SameIgnoringCase(*band, filter.band)) {
        ++result.otherBand;
        continue;
      }
    }
    if (qso.call.size() > decltype(WorkedCall::call)::Width()) {
      result.longCalls.emplace_back(qso.call, qso.line);
      continue;
    }
    ++result.taken;
    const std::string call = UpperCase(qso.call);
    const bool confirmed = AdifConfirmed(qso);
    std::vector<std::string> grids = QsoGrids(qso);
    if (grids.empty()) grids.emplace_back();
    for (const std::string& grid : grids) {
      auto [it, added] = where.emplace(call + "," + grid, result.calls.size());
      if (added) result.calls.push_back(WorkedCall{call, grid, confirmed});
      else result.calls[it->second].confirmed = result.calls[it->second].confirmed || confirmed;
    }
  }
  // A QSO without a square adds nothing to what the call's squares say,
  // unless it confirms a call that none of them confirms.
  struct Squares {
    bool any = false;
    bool confirmed = false;
  };
  std::unordered_map<std::string, Squares> squares;
  for (const WorkedCall& worked : result.calls) {
    if (worked.grid.empty()) continue;
    Squares& of = squares[worked.call.str()];
    of.any = true;
    of.confirmed = of.confirmed || worked.confirmed;
  }
  std::erase_if(result.calls, [&](const WorkedCall& worked) {
    if (!worked.grid.empty()) return false;
    auto it = squares.find(worked.call.str());
    return it != squares.end() && (!worked.confirmed || it->second.confirmed);
  });
  return result;
}

WorkedMerge MergeWorked(const std::vector<std::string>& existing, const std::vector<WorkedCall>& log) {
  WorkedMerge merge;
  merge.lines = existing;
  // Per call: its lines in the file, as the directory reads them.
  std::unordered_map<std::string, std::vector<std::size_t>> listed;
  std::vector<WorkedLine> parsed;
  parsed.reserve(existing.size());
  auto note = [&](std::size_t i) {
    parsed.push_back(ParseWorkedLine(merge.lines[i]));
    listed[parsed[i].call.str()].push_back(i);
  };
  for (std::size_t i = 0; i < existing.size(); ++i) note(i);
  for (const WorkedCall& worked : log) {
    const std::vector<std::size_t>& lines = listed[worked.call.str()];
    std::optional<std::size_t> chosen;
    for (std::size_t i : lines)
      if (parsed[i].grid == worked.grid) {
        chosen = i;
        break;
      }
    if (!chosen && worked.grid.empty() && !lines.empty()) {
      // Worked from no known square: any line of the call lists it.
      const bool confirms = std::any_of(lines.begin(), lines.end(), [&](std::size_t i) { return parsed[i].Confirms(); });
      if (!worked.confirmed || confirms) continue;
    }
    if (!chosen) {
      merge.lines.push_back(LineOf(worked));
      ++merge.added;
      if (worked.confirmed) ++merge.confirmed;
      note(merge.lines.size() - 1);
      continue;
    }
    if (!worked.confirmed || parsed[*chosen].Confirms()) continue;
    merge.lines[*chosen] = Raised(merge.lines[*chosen]);
    parsed[*chosen] = ParseWorkedLine(merge.lines[*chosen]);
    ++merge.confirmed;
  }
  return merge;
}

bool ReadWorkedLines(const std::string& operation, std::size_t lineLimit,
                     const std::function<void(std::string& line)>& each) {
  return ForEachWorkedLine(operation, lineLimit, [&](std::string_view view) {
    std::string line(view);
    each(line);
  });
}

std::optional<std::vector<std::string>> ReadWorkedList() {
  std::vector<std::string> lines;
  // Each string belongs to this call alone, so it can be moved out; an empty file gives an empty
  // list, not nullopt.
  if (!ReadWorkedLines("ReadWorkedList", WholeLine, [&](std::string& line) { lines.push_back(std::move(line)); }))
    return std::nullopt;
  return lines;
}

// Needs whole lines, since whatever a shorter read limit cut off would be lost from the file.
void WriteWorkedList(const std::vector<std::string>& lines) {
  // The backup is a copy, byte for byte, so the list before the import can be
  // put back; the list itself is only ever replaced whole.
  MakeBackup(WorkedListFile, WorkedListBackup, "WriteWorkedList");
  TextWriter writer = CreateAnew(WorkedListFile, "WriteWorkedList");
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Close();
}

}  // namespace nuv
