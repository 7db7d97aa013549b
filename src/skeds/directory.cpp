#include "skeds/directory.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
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

// A field of a line as NextField takes it: the text before the next comma,
// that comma consumed; without one, the whole rest, which stays.
std::string_view NextFieldOf(std::string_view& rest) {
  std::size_t comma = rest.find(',');
  if (comma == std::string_view::npos) return rest;
  std::string_view field = rest.substr(0, comma);
  rest.remove_prefix(comma + 1);
  return field;
}

// A text of at most 15 bytes packed with its length: equal keys, equal texts.
using PackedText = std::array<uint64_t, 2>;
PackedText Packed(std::string_view text) {
  std::array<char, 16> bytes{};
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), std::min<std::size_t>(text.size(), 15));
  bytes[15] = static_cast<char>(text.size());
  PackedText key;
  std::memcpy(key.data(), bytes.data(), bytes.size());
  return key;
}

// One text's marks: whether any line of the worked list confirms it. An
// open-addressed table of packed texts, so that filling it allocates only as
// it doubles.
class WorkedSet {
 public:
  void Add(std::string_view text, bool confirms) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const PackedText key = Packed(text);
    Slot& slot = slots_[Probe(key)];
    if (!slot.used) {
      slot = Slot{key, true, false};
      ++count_;
    }
    slot.confirms = slot.confirms || confirms;
  }
  // Null when the text is not in the list, else whether it is confirmed.
  const bool* Find(std::string_view text) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[Probe(Packed(text))];
    return slot.used ? &slot.confirms : nullptr;
  }

 private:
  struct Slot {
    PackedText key{};
    bool used = false;
    bool confirms = false;
  };
  static std::size_t Hash(const PackedText& key) {
    uint64_t h = (key[0] ^ (key[1] * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
  // The key's slot, or the free slot where it belongs.
  std::size_t Probe(const PackedText& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask)
      if (!slots_[i].used || slots_[i].key == key) return i;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.used) slots_[Probe(slot.key)] = slot;
  }
  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t count_ = 0;
};

}  // namespace

// The worked list folded by call and by grid square. The same flags as a scan
// of the list, without one scan per station.
struct Directory::WorkedIndex {
  WorkedSet byCall;
  WorkedSet byGrid;

  void Mark(DirEntry& entry) const {
    if (const bool* confirms = byCall.Find(entry.call)) {
      entry.callWorked = true;
      entry.callConfirmed = entry.callConfirmed || *confirms;
    }
    if (const bool* confirms = byGrid.Find(GridOf(entry))) {
      entry.gridWorked = true;
      entry.gridConfirmed = entry.gridConfirmed || *confirms;
    }
  }
};

void DirEntryFromLine(DirEntry& entry, std::string line, int32_t number) {
  std::string_view rest = line;
  entry.line = number;
  entry.call.assign(NextFieldOf(rest));
  entry.latText.assign(NextFieldOf(rest));
  entry.lonText.assign(NextFieldOf(rest));
  entry.locator = LocatorFromTexts(entry.latText, entry.lonText);
  entry.name.assign(NextFieldOf(rest));
  entry.note1.assign(NextFieldOf(rest));
  entry.note2.assign(NextFieldOf(rest));
  entry.note3.assign(NextFieldOf(rest));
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
  auto worked = std::make_shared<WorkedIndex>();
  const bool hasWorked = ReadWorkedLines("DirCacheLoad", WorkedDirectoryLineLimit, [&](std::string& line) {
    const WorkedFields fields = SplitWorkedLine(line);
    worked->byCall.Add(fields.call, fields.Confirms());
    worked->byGrid.Add(fields.grid, fields.Confirms());
  });
  std::optional<TextReader> reader = OpenForReading(DirFile, "DirCacheLoad");
  if (!reader) FatalIoStop(ENOENT, std::string("DirCacheLoad ") + DirFile);
  worked_ = hasWorked ? std::move(worked) : nullptr;
  lines_.clear();
  callLengths_.clear();
  while (!reader->AtEnd()) {
    lines_.push_back(reader->ReadLine(LoadLineLimit));
    callLengths_.push_back(static_cast<uint32_t>(DirLineCall(lines_.back()).size()));
  }
  reader->Close();
}

void Directory::DirCacheRelease() {
  lines_.clear();
  lines_.shrink_to_fit();
  callLengths_.clear();
  callLengths_.shrink_to_fit();
  worked_.reset();
}

void Directory::DirLookup(DirEntry& entry) const {
  if (cacheInUse_) {
    // Calls in the cache are compared cut to the width of a call, as every call typed is.
    const std::string_view call = entry.call;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::size_t length = std::min<std::size_t>(callLengths_[i], decltype(entry.call)::Width());
      if (length == call.size() && std::string_view(lines_[i]).substr(0, length) == call) {
        DirEntry found;
        DirEntryFromLine(found, lines_[i], static_cast<int32_t>(i + 1));
        if (worked_) worked_->Mark(found);
        entry = std::move(found);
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
