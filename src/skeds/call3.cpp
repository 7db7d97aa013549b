/*
 * Moves stations between a comma-separated station list and the lines of the station directory,
 * working on bytes and strings its callers supply. Reading runs from the byte source through a
 * line splitter and a field splitter to a list of stations and refusals. Those stations can then
 * go to the merge, which edits a copy of the directory's lines and counts what became of each
 * station. Writing goes the other way, from directory lines straight to list lines. Nothing is
 * kept between calls. Calls are matched in capitals, so the merge needs its stations' calls in
 * capitals already, as reading delivers them.
 */
#include "skeds/call3.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "common/helpers.h"
#include "skeds/adif.h"
#include "skeds/directory.h"
#include "sky/locator.h"

namespace nuv {
namespace {

constexpr std::size_t ChunkSize = 65536;
// Taken from the directory's own field, so a call that passes the width test in ReadCall3 fits
// that field whole.
constexpr std::size_t CallWidth = decltype(DirEntry::call)::Width();

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The line of an older list's end, never a station.
bool IsMarker(std::string_view call) { return call.starts_with("ZZZZ"); }

bool Between(char c, char low, char high) { return c >= low && c <= high; }

// Each line of the source, cut to the limit, without its line end.
template <class Each>
void ForEachLine(const ByteSource& source, Each&& each) {
  // Kept across chunks, so a line that straddles two of them is joined here before it is handed
  // on.
  std::string line;
  bool cut = false;
  std::string chunk(ChunkSize, '\0');
  for (std::size_t got; (got = source(chunk.data(), chunk.size())) > 0;) {
    std::string_view rest(chunk.data(), got);
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view piece = rest.substr(0, end);
      if (!cut) {
        // One character more than the limit is held, so that a "\r" right after 255 characters is
        // still seen and dropped at the "\n". A longer line stops growing at 256 characters, and
        // the rest of it is skipped up to its line end, however many chunks that takes.
        line.append(piece.substr(0, Call3LineLimit + 1 - std::min(line.size(), Call3LineLimit + 1)));
        cut = line.size() > Call3LineLimit;
      }
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      each(std::string_view(line).substr(0, Call3LineLimit));
      line.clear();
      cut = false;
    }
  }
  // A last line without a line end still counts; a text that ends in "\n" leaves nothing here, so
  // no empty line is added.
  if (!line.empty()) each(std::string_view(line).substr(0, Call3LineLimit));
}

// The fields of a line, each without blanks around it.
std::vector<std::string_view> Fields(std::string_view line) {
  // Never returned empty: a line without commas gives one field, and "W1AW,FN31," gives three, the
  // last one empty. The fields are views into the line and last only as long as it does.
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(Trimmed(line.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// The directory's first line of each call, by the call in capitals.
std::unordered_map<std::string, std::size_t> FirstLines(const std::vector<std::string>& directory) {
  std::unordered_map<std::string, std::size_t> first;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const std::string_view call = DirLineCall(directory[i]);
    // emplace leaves an existing key alone, which is what makes the first line of a call win.
    if (!call.empty()) first.emplace(UpperCase(call), i);
  }
  return first;
}

// The line with its two coordinate fields replaced and every other byte kept;
// a line too short to hold them is given them at their places.
std::string Moved(const std::string& line, const CoordinateTexts& texts) {
  const std::size_t first = line.find(',');
  const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
  const std::size_t third = second == std::string::npos ? second : line.find(',', second + 1);
  // Needs three commas: in "K1JT,1,2,Joe" they are at 4, 6 and 8, so "K1JT," and ",Joe" stay and
  // only what lies between is replaced. With fewer, npos is carried through to the last search and
  // the line is rebuilt from its parsed fields.
  if (third != std::string::npos) return line.substr(0, first + 1) + texts.latText + "," + texts.lonText + line.substr(third);
  DirEntry entry;
  DirEntryFromLine(entry, line, 0);
  entry.latText = texts.latText;
  entry.lonText = texts.lonText;
  return DirEntryLine(entry);
}

}  // namespace

bool Call3Locator(std::string_view locator) {
  // The length comes first because the tests below index up to the sixth character. They look at
  // capitals, so "fn20xa" passes, while "FN20YA" fails on its "Y".
  if (locator.size() != 4 && locator.size() != 6) return false;
  const std::string upper = UpperCase(locator);
  if (!Between(upper[0], 'A', 'R') || !Between(upper[1], 'A', 'R') || !Between(upper[2], '0', '9') ||
      !Between(upper[3], '0', '9'))
    return false;
  return upper.size() == 4 || (Between(upper[4], 'A', 'X') && Between(upper[5], 'A', 'X'));
}

Call3List ReadCall3(const ByteSource& source) {
  Call3List list;
  int number = 0;
  ForEachLine(source, [&](std::string_view line) {
    // Counted before anything is skipped, so the numbers reported are those of the source's own
    // lines, comments and blank ones included.
    ++number;
    const std::string_view bare = Trimmed(line);
    if (bare.empty() || bare.starts_with("//")) return;
    const std::vector<std::string_view> fields = Fields(bare);
    const std::string call = UpperCase(fields[0]);
    if (IsMarker(call)) return;
    auto refuse = [&](std::string reason) { list.refused.push_back({number, std::move(reason)}); };
    if (call.empty()) return refuse("no call");
    if (!UsableCall(call) || call[0] == '/') return refuse("not a call: " + call);
    if (call.size() > CallWidth) return refuse("a call longer than 11 characters: " + call);
    const std::string_view locator = fields.size() > 1 ? fields[1] : std::string_view();
    if (locator.empty()) return refuse(call + ": no locator");
    if (!Call3Locator(locator)) return refuse(call + ": not a locator: " + std::string(locator));
    const bool eme = fields.size() > 2 && SameIgnoringCase(fields[2], "EME");
    list.stations.push_back({call, UpperCase(locator), eme, number});
  });
  return list;
}

Call3List ReadCall3(std::string_view bytes) { return ReadCall3(SourceOver(bytes)); }

Call3Merge MergeCall3(const std::vector<std::string>& directory, const std::vector<Call3Station>& stations,
                      bool update) {
  Call3Merge merge;
  merge.lines = directory;
  std::unordered_map<std::string, std::size_t> listed = FirstLines(directory);
  std::unordered_map<std::string, int> seen;  // the list's line of each call
  for (const Call3Station& station : stations) {
    // The first line given for a call decides; a later one is only reported, even when its locator
    // differs.
    auto [first, isNew] = seen.emplace(station.call, station.line);
    if (!isNew) {
      merge.repeated.push_back(
          {station.line, station.call + ": given before, at line " + IntToText(first->second)});
      continue;
    }
    const CoordinateTexts texts = TextsFromLocator(station.locator);
    auto it = listed.find(station.call);
    if (it == listed.end()) {
      DirEntry entry;
      entry.call = station.call;
      entry.latText = texts.latText;
      entry.lonText = texts.lonText;
      merge.lines.push_back(DirEntryLine(entry));
      listed.emplace(station.call, merge.lines.size() - 1);
      ++merge.added;
      continue;
    }
    DirEntry entry;
    // Read from the merged lines, not the directory passed in; the positions hold for both because
    // lines are only ever appended or replaced in place.
    DirEntryFromLine(entry, merge.lines[it->second], 0);
    // Compared over the station's own length: a listed "FN20XA" counts as unchanged for "FN20" but
    // not for "FN20AA".
    if (entry.locator.str().substr(0, station.locator.size()) == station.locator) {
      ++merge.unchanged;
    } else if (update) {
      merge.lines[it->second] = Moved(merge.lines[it->second], texts);
      ++merge.updated;
    } else {
      ++merge.kept;
    }
  }
  return merge;
}

std::vector<std::string> Call3Lines(const std::vector<std::string>& directory, const std::vector<std::string>& header,
                                    bool eme, std::vector<std::string>& leftOut) {
  std::vector<std::string> lines;
  for (const std::string& text : header) lines.push_back("// " + text);
  std::unordered_set<std::string> written;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    if (DirLineIsBlank(directory[i])) continue;
    DirEntry entry;
    DirEntryFromLine(entry, directory[i], 0);
    const std::string call = UpperCase(entry.call);
    // The call is noted before its position is checked, so when its first line has no usable
    // place, a later line of the same call is not written instead.
    if (!written.insert(call).second) continue;  // the directory finds a call by its first line
    // A coordinate field of fewer than three characters gives no place.
    const bool placed = entry.latText.size() >= 3 && entry.lonText.size() >= 3 && Call3Locator(entry.locator);
    // The same tests on call and locator as in reading, so that a station written here is not
    // refused or passed over when the list is read back.
    if (!placed || !UsableCall(call) || call[0] == '/' || IsMarker(call)) {
      leftOut.push_back(call.empty() ? "line " + IntToText(static_cast<int>(i + 1)) : call);
      continue;
    }
    lines.push_back(call + "," + entry.locator.str() + "," + (eme ? "EME," : ""));
  }
  return lines;
}

}  // namespace nuv
