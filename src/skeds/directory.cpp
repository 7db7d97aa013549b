#include "skeds/directory.h"

#include <cerrno>
#include <limits>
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

constexpr const char* DirFile = "DIR.NUV";
constexpr const char* DirBackup = "DIR.BAK";

constexpr std::size_t LookupLineLimit = 255;
constexpr std::size_t LoadLineLimit = 80;  // cache and longitude loaders
// A rewrite copies the other stations' lines whole, so that no byte the
// operator keeps in the file is lost by saving an unrelated station.
constexpr std::size_t CopyLineLimit = std::numeric_limits<std::size_t>::max();

std::string GridOf(const DirEntry& entry) { return entry.locator.str().substr(0, 4); }

// The worked list folded by call and by grid square: whether any line of it
// confirms. The same flags as a scan of the list, without one scan per station.
struct WorkedIndex {
  std::unordered_map<std::string, bool> byCall;
  std::unordered_map<std::string, bool> byGrid;

  void Mark(DirEntry& entry) const {
    if (auto found = byCall.find(entry.call.str()); found != byCall.end()) {
      entry.callWorked = true;
      entry.callConfirmed = entry.callConfirmed || found->second;
    }
    if (auto found = byGrid.find(GridOf(entry)); found != byGrid.end()) {
      entry.gridWorked = true;
      entry.gridConfirmed = entry.gridConfirmed || found->second;
    }
  }
};

std::optional<WorkedIndex> ReadWorkedIndex() {
  WorkedIndex index;
  if (!ReadWorkedLines("DirCacheLoad", WorkedDirectoryLineLimit, [&](std::string& line) {
        WorkedLine worked = ParseWorkedLine(line);
        bool confirms = worked.Confirms();
        index.byCall[worked.call.str()] |= confirms;
        index.byGrid[worked.grid.str()] |= confirms;
      }))
    return std::nullopt;
  return index;
}

}  // namespace

void DirEntryFromLine(DirEntry& entry, std::string line, int32_t number) {
  entry.line = number;
  entry.call = NextField(line);
  entry.latText = NextField(line);
  entry.lonText = NextField(line);
  entry.locator = LocatorFromTexts(entry.latText, entry.lonText);
  entry.name = NextField(line);
  entry.note1 = NextField(line);
  entry.note2 = NextField(line);
  entry.note3 = NextField(line);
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
  std::size_t comma = line.find(',');
  return comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
}

bool DirLineIsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

void MarkWorked(DirEntry& entry) {
  const std::string grid = GridOf(entry);
  ReadWorkedLines("MarkWorked", WorkedDirectoryLineLimit, [&](std::string& line) {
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

void Directory::DirCacheInit() { cacheInUse_ = OpenForReading(DirFile, "DirCacheInit").has_value(); }

void Directory::DirCacheLoad() {
  std::optional<WorkedIndex> worked = ReadWorkedIndex();
  std::optional<TextReader> reader = OpenForReading(DirFile, "DirCacheLoad");
  if (!reader) FatalIoStop(ENOENT, std::string("DirCacheLoad ") + DirFile);
  cache_.clear();
  for (int32_t number = 1; !reader->AtEnd(); ++number) {
    std::string line = reader->ReadLine(LoadLineLimit);
    CachedLine cached{std::string(DirLineCall(line)), DirEntry{}};
    DirEntryFromLine(cached.entry, line, number);
    if (worked) worked->Mark(cached.entry);
    cache_.push_back(std::move(cached));
  }
  reader->Close();
}

void Directory::DirCacheRelease() {
  cache_.clear();
  cache_.shrink_to_fit();
}

void Directory::DirLookup(DirEntry& entry) const {
  if (cacheInUse_) {
    // Cache entries hold calls cut to the width of a call, as every call typed is.
    for (const CachedLine& cached : cache_) {
      if (SubText(cached.key, 0, decltype(entry.call)::Width()) == entry.call.str()) {
        entry = cached.entry;
        return;
      }
    }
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
