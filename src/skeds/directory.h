#pragma once
// The station directory "DIR.NUV" (call, coordinate texts, name, three notes
// per line) and the worked list "MYQSOS.NUV" (call, grid square, confirmation
// letter). Lookups read the file each time unless the cache is in use; the
// cache is filled once at start-up and rebuilt from the file after every
// write, so its line numbers always equal the file's.
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text.h"

namespace nuv {

inline constexpr const char* DirFile = "DIR.NUV";
inline constexpr const char* DirBackup = "DIR.BAK";

struct DirEntry {
  int32_t line = -1;  // line in "DIR.NUV" from 1, blank lines counted; -1 when not in the file
  Text<11> call;
  Text<7> latText;
  Text<8> lonText;
  Text<6> locator;  // derived from the coordinate texts; empty when the station was not found
  Text<10> name;
  Text<12> note1;
  Text<12> note2;
  Text<12> note3;
  bool callWorked = false;
  bool callConfirmed = false;
  bool gridWorked = false;
  bool gridConfirmed = false;
  friend bool operator==(const DirEntry&, const DirEntry&) = default;
};

// The line of "DIR.NUV": call, latitude and longitude texts, name and the
// three notes, each ended by a comma. The editor, the lookups, the rewrite and
// the sort all read and write it here.
std::string DirEntryLine(const DirEntry& entry);
// Sets the line number, the texts and the locator from a line; the flags stay.
void DirEntryFromLine(DirEntry& entry, std::string_view line, int32_t number);
// The call a line is found and sorted by: the text before its first comma,
// empty for a line without one.
std::string_view DirLineCall(std::string_view line);
// A line of blanks only (or none): dropped whenever the file is rewritten.
bool DirLineIsBlank(std::string_view line);

enum class DirWriteMode : int { Save = 0, Delete = -1 };

// The longitude of a station whose line gives none (a field of fewer than
// three characters): beyond any real place, so that it can never be mistaken
// for one.
inline constexpr double NoLongitude = 1000;

// One station's call and longitude for the chronological view.
struct DirLongitude {
  Text<10> call;
  double longitude = NoLongitude;  // degrees, west positive
};
struct DirLongitudes {
  std::vector<DirLongitude> entries;  // one per line of "DIR.NUV", blank lines included
  std::tm modified{};                 // last modification of "DIR.NUV", local time
};

// Sets the flags from "MYQSOS.NUV" by call and by the locator's first four
// characters; flags are only ever set. A missing file changes nothing.
void MarkWorked(DirEntry& entry);

// The lines of "DIR.NUV", each whole; nullopt when there is no file. For a
// batch command that rewrites many stations at once.
std::optional<std::vector<std::string>> DirReadLines(const std::string& operation);
// A copy of the old file as "DIR.BAK" (when there is one), then the lines by
// atomic replace.
void DirWriteLines(const std::vector<std::string>& lines, const std::string& operation);

// Fills the table from "DIR.NUV"; false when it cannot be opened.
bool DirLoadLongitudes(DirLongitudes& table);

// The directory file with its cache.
class Directory {
 public:
  Directory();
  ~Directory();
  Directory(Directory&&) noexcept;
  Directory& operator=(Directory&&) noexcept;

  // Decides once whether the cache is used: when "DIR.NUV" opens now.
  void DirCacheInit();
  // Fills the cache from "DIR.NUV" and "MYQSOS.NUV", with its lookup
  // tables; a directory that no longer opens ends the run with the fatal file
  // stop.
  void DirCacheLoad();
  void DirCacheRelease();

  // Fills the entry (whose call is set) from the first line with that call.
  // Without the cache the entry is also marked from the worked list, found or not.
  void DirLookup(DirEntry& entry) const;

  // Rewrites "DIR.NUV" (the old one becomes "DIR.BAK"), blank lines dropped:
  // Save replaces the entry's line or appends a new station, Delete leaves its line out.
  void DirWrite(const DirEntry& entry, DirWriteMode mode);

  bool cacheInUse() const { return cacheInUse_; }

 private:
  // The worked list folded by call and by grid square, as it was when the
  // cache was filled.
  struct WorkedIndex;
  bool cacheInUse_ = false;
  // The file's lines as read (cut like any load), each ended by CR LF, in one
  // text. Line i + 1 ends at lineEnds_[i] and starts past the end of line i.
  // A line is parsed and marked only when a lookup finds it: the entry is the
  // same as one parsed at the load.
  std::string text_;
  std::vector<std::size_t> lineEnds_;
  std::string_view Line(std::size_t i) const;  // line i + 1, without its end
  // Each call (the text before a line's first comma, cut to the width of a
  // call) to the first line that has it: the line a lookup finds.
  std::unordered_map<std::string_view, std::size_t> lineOfCall_;
  std::unique_ptr<const WorkedIndex> worked_;  // null without a worked list
};

}  // namespace nuv
