#include "skeds/directory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/helpers.h"
#include "common/program_stop.h"
#include "platform/files.h"
#include "skeds/worked_list.h"
#include "sky/locator.h"

namespace nuv {
namespace {

constexpr std::size_t LookupLineLimit = 255;
constexpr std::size_t LoadLineLimit = 80;  // cache and longitude loaders
static_assert(LoadLineLimit <= 255, "the cache keeps a call's length in a byte");
// A rewrite copies the other stations' lines whole, so that no byte the
// operator keeps in the file is lost by saving an unrelated station.
constexpr std::size_t CopyLineLimit = std::numeric_limits<std::size_t>::max();

std::string GridOf(const DirEntry& entry) { return entry.locator.str().substr(0, 4); }

// The texts of the worked list, each once, with whether any of its lines
// confirms it.
class WorkedSet {
 public:
  void Add(std::string_view text, bool confirms) {
    bool& confirmed = marks_.try_emplace(std::string(text), false).first->second;
    confirmed = confirmed || confirms;
  }
  // Null when the text is not in the list, else whether it is confirmed.
  std::optional<bool> Find(std::string_view text) const {
    auto it = marks_.find(std::string(text));
    if (it == marks_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, bool> marks_;
};

}  // namespace

// The worked list folded by call and by grid square. The same flags as a scan
// of the list, without one scan per station.
struct Directory::WorkedIndex {
  WorkedSet byCall;
  WorkedSet byGrid;

  void Mark(DirEntry& entry) const {
    if (const std::optional<bool> confirms = byCall.Find(entry.call)) {
      entry.callWorked = true;
      entry.callConfirmed = entry.callConfirmed || *confirms;
    }
    if (const std::optional<bool> confirms = byGrid.Find(GridOf(entry))) {
      entry.gridWorked = true;
      entry.gridConfirmed = entry.gridConfirmed || *confirms;
    }
  }
};

void DirEntryFromLine(DirEntry& entry, std::string_view line, int32_t number) {
  std::string_view rest = line;
  entry.line = number;
  entry.call.assign(NextField(rest));
  entry.latText.assign(NextField(rest));
  entry.lonText.assign(NextField(rest));
  entry.locator = LocatorFromTexts(entry.latText, entry.lonText);
  entry.name.assign(NextField(rest));
  entry.note1.assign(NextField(rest));
  entry.note2.assign(NextField(rest));
  entry.note3.assign(NextField(rest));
}

std::string DirEntryLine(const DirEntry& entry) {
  std::string line;
  for (std::string_view field : {std::string_view(entry.call), std::string_view(entry.latText),
                                 std::string_view(entry.lonText), std::string_view(entry.name),
                                 std::string_view(entry.note1), std::string_view(entry.note2),
                                 std::string_view(entry.note3)}) {
    line += field;
    line += ',';
  }
  return line;
}

std::string_view DirLineCall(std::string_view line) {
  const std::size_t comma = line.find(',');
  return comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
}

bool DirLineIsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

void MarkWorked(DirEntry& entry) {
  const std::string grid = GridOf(entry);
  ForEachWorkedLine("MarkWorked", WorkedDirectoryLineLimit, [&](std::string_view line) {
    WorkedLine worked = ParseWorkedLine(line);
    if (worked.call == entry.call) {
      entry.callWorked = true;
      if (worked.Confirms()) entry.callConfirmed = true;
    }
    if (worked.grid.str() == grid) {
      entry.gridWorked = true;
      if (worked.Confirms()) entry.gridConfirmed = true;
    }
  });
}

std::optional<std::vector<std::string>> DirReadLines(const std::string& operation) {
  std::optional<TextReader> reader = OpenForReading(DirFile, operation);
  if (!reader) return std::nullopt;
  std::vector<std::string> lines;
  while (!reader->AtEnd()) lines.push_back(reader->ReadLine(CopyLineLimit));
  reader->Close();
  return lines;
}

void DirWriteLines(const std::vector<std::string>& lines, const std::string& operation) {
  MakeBackup(DirFile, DirBackup, operation);  // nothing when there is no file yet
  TextWriter out = CreateAnew(DirFile, operation);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

bool DirLoadLongitudes(DirLongitudes& table) {
  std::optional<TextReader> reader = OpenForReading(DirFile, "DirLoadLongitudes");
  if (!reader) return false;
  table.entries.clear();
  while (!reader->AtEnd()) {
    std::string line = reader->ReadLine(LoadLineLimit);
    DirLongitude station;
    station.call = NextField(line);
    NextField(line);
    Text<10> longitude = NextField(line);
    station.longitude = longitude.size() < 3 ? NoLongitude : ParseCoordinate(longitude);
    table.entries.push_back(station);
  }
  table.modified = ModificationTime(DirFile).value_or(std::tm{});
  reader->Close();
  return true;
}

Directory::Directory() = default;
Directory::~Directory() = default;
Directory::Directory(Directory&&) noexcept = default;
Directory& Directory::operator=(Directory&&) noexcept = default;

void Directory::DirCacheInit() { cacheInUse_ = OpenForReading(DirFile, "DirCacheInit").has_value(); }

void Directory::DirCacheLoad() {
  // The worked list folded by call and by grid square; none without the file.
  auto worked = std::make_unique<WorkedIndex>();
  const bool workedListRead =
      ForEachWorkedLine("DirCacheLoad", WorkedDirectoryLineLimit, [&worked](std::string_view line) {
        const WorkedFields fields = SplitWorkedLine(line);
        worked->byCall.Add(fields.call, fields.Confirms());
        worked->byGrid.Add(fields.grid, fields.Confirms());
      });
  worked_ = workedListRead ? std::move(worked) : nullptr;
  std::optional<TextReader> reader = OpenForReading(DirFile, "DirCacheLoad");
  if (!reader) FatalIoStop(ENOENT, std::string("DirCacheLoad ") + DirFile);
  text_.clear();
  lineEnds_.clear();
  lineOfCall_.clear();
  while (!reader->AtEnd()) {
    text_ += reader->ReadLineView(LoadLineLimit);
    lineEnds_.push_back(text_.size());
    text_ += "\r\n";
  }
  reader->Close();
  // Views into the text, so taken once it has stopped growing.
  lineOfCall_.reserve(lineEnds_.size());
  for (std::size_t i = 0; i < lineEnds_.size(); ++i)
    lineOfCall_.emplace(DirLineCall(Line(i)).substr(0, decltype(DirEntry::call)::Width()), i);
}

std::string_view Directory::Line(std::size_t i) const {
  const std::size_t start = i == 0 ? 0 : lineEnds_[i - 1] + 2;
  return std::string_view(text_).substr(start, lineEnds_[i] - start);
}

void Directory::DirCacheRelease() {
  text_.clear();
  text_.shrink_to_fit();
  lineEnds_.clear();
  lineEnds_.shrink_to_fit();
  lineOfCall_ = {};
  worked_.reset();
}

void Directory::DirLookup(DirEntry& entry) const {
  if (cacheInUse_) {
    // Calls in the cache are compared cut to the width of a call, as every call typed is.
    const auto at = lineOfCall_.find(std::string_view(entry.call));
    if (at == lineOfCall_.end()) return;
    DirEntry found;
    DirEntryFromLine(found, Line(at->second), static_cast<int32_t>(at->second + 1));
    if (worked_) worked_->Mark(found);
    entry = found;
    return;
  }
  if (std::optional<TextReader> reader = OpenForReading(DirFile, "DirLookup")) {
    for (int32_t number = 1; !reader->AtEnd(); ++number) {
      std::string line = reader->ReadLine(LookupLineLimit);
      if (DirLineCall(line) == entry.call.str()) {
        DirEntryFromLine(entry, line, number);
        break;
      }
    }
    reader->Close();
  }
  MarkWorked(entry);
}

void Directory::DirWrite(const DirEntry& entry, DirWriteMode mode) {
  bool save = mode == DirWriteMode::Save;
  std::optional<TextReader> old = OpenForReading(DirFile, "DirWrite");
  if (!old) {
    // A new net's first station: there is no old file to back up, and the
    // backup of an earlier file stays as it is.
    TextWriter out = CreateAnew(DirFile, "DirWrite");
    if (save) out.WriteLine(DirEntryLine(entry));
    out.Close();
  } else {
    MakeBackup(DirFile, DirBackup, "DirWrite");
    TextWriter out = CreateAnew(DirFile, "DirWrite");
    bool placed = false;
    for (int32_t number = 1; !old->AtEnd(); ++number) {
      std::string line = old->ReadLine(CopyLineLimit);
      if (number == entry.line) {
        if (save) out.WriteLine(DirEntryLine(entry));
        placed = true;
      } else if (!DirLineIsBlank(line)) {
        out.WriteLine(line);
      }
    }
    // A new station, or one whose line the file no longer has: appended, never lost.
    if (save && !placed) out.WriteLine(DirEntryLine(entry));
    old->Close();
    out.Close();
  }
  if (cacheInUse_) DirCacheLoad();
}

}  // namespace nuv
