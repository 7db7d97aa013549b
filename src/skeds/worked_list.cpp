#include "skeds/worked_list.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {
namespace {

constexpr std::size_t WholeLine = std::numeric_limits<std::size_t>::max();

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
    std::size_t third = line.find(',', second + 1);
    raised = line.substr(0, second + 1) + "Y" + (third == std::string::npos ? "" : line.substr(third));
  } else if (first != std::string::npos) {
    raised = line + ",Y";
  } else {
    raised = line + ",,Y";
  }
  WorkedLine before = ParseWorkedLine(line);
  WorkedLine after = ParseWorkedLine(raised);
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

std::vector<WorkedCall> WorkedFromLog(const std::vector<AdifQso>& qsos) {
  std::vector<WorkedCall> calls;
  std::unordered_map<std::string, std::size_t> where;
  std::vector<bool> gridConfirmed;
  for (const AdifQso& qso : qsos) {
    if (!UsableCall(qso.call)) continue;
    Text<11> call = UpperCase(qso.call);
    std::string grid = UpperCase(SubText(qso.gridsquare, 0, 4));
    if (!GridSquare(grid)) grid.clear();
    bool confirmed = AdifConfirmed(qso);
    auto [it, added] = where.emplace(call.str(), calls.size());
    if (added) {
      calls.push_back(WorkedCall{call, grid, confirmed});
      gridConfirmed.push_back(confirmed && !grid.empty());
      continue;
    }
    WorkedCall& known = calls[it->second];
    if (!grid.empty() && (known.grid.empty() || (confirmed && !gridConfirmed[it->second]))) {
      known.grid = grid;
      if (confirmed) gridConfirmed[it->second] = true;
    }
    known.confirmed = known.confirmed || confirmed;
  }
  return calls;
}

WorkedMerge MergeWorked(const std::vector<std::string>& existing, const std::vector<WorkedCall>& log) {
  WorkedMerge merge;
  merge.lines = existing;
  // Per call: its lines in the file and whether one of them confirms.
  struct Listed {
    std::vector<std::size_t> lines;
    bool confirms = false;
  };
  std::unordered_map<std::string, Listed> listed;
  std::vector<WorkedLine> parsed;
  parsed.reserve(existing.size());
  for (std::size_t i = 0; i < existing.size(); ++i) {
    parsed.push_back(ParseWorkedLine(existing[i]));
    Listed& entry = listed[parsed[i].call.str()];
    entry.lines.push_back(i);
    entry.confirms = entry.confirms || parsed[i].Confirms();
  }
  for (const WorkedCall& worked : log) {
    auto it = listed.find(worked.call.str());
    if (it == listed.end()) {
      merge.lines.push_back(LineOf(worked));
      ++merge.added;
      if (worked.confirmed) ++merge.confirmed;
      listed[worked.call.str()] = Listed{{merge.lines.size() - 1}, worked.confirmed};
      continue;
    }
    Listed& entry = it->second;
    if (!worked.confirmed || entry.confirms) continue;
    std::size_t chosen = entry.lines.front();
    for (std::size_t i : entry.lines)
      if (i < parsed.size() && parsed[i].grid == worked.grid) {
        chosen = i;
        break;
      }
    merge.lines[chosen] = Raised(merge.lines[chosen]);
    entry.confirms = true;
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
  if (!ReadWorkedLines("ReadWorkedList", WholeLine, [&](std::string& line) { lines.push_back(std::move(line)); }))
    return std::nullopt;
  return lines;
}

void WriteWorkedList(const std::vector<std::string>& lines) {
  // The backup is a copy, byte for byte, so the list before the import can be
  // put back; the list itself is only ever replaced whole.
  MakeBackup(WorkedListFile, WorkedListBackup, "WriteWorkedList");
  TextWriter writer = CreateAnew(WorkedListFile, "WriteWorkedList");
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Close();
}

}  // namespace nuv
