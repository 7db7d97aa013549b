#pragma once
// The sked frequency list "FREQ.NUV": the frequency each station runs its
// skeds on, lines of "call,frequency,". Positions count from 1; the list grows
// past its nominal 500 entries rather than lose one.
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace nuv {

inline constexpr const char* FreqFileName = "FREQ.NUV";

struct FreqEntry {
  Text<11> call;
  Text<4> frequency;
  friend bool operator==(const FreqEntry&, const FreqEntry&) = default;
};

struct FreqFound {
  int position = -1;  // -1 when the call is not in the list
  Text<4> frequency;
};

struct LineFrequencies {
  Text<4> freqA;
  Text<4> freqB;
};

class FreqList {
 public:
  static constexpr int NominalCapacity = 500;
  static constexpr std::size_t LineLimit = 255;

  // True when the file opened; the list is then replaced and the loaded flag
  // follows the answer. A file that does not open leaves both as they were.
  bool FreqLoad();
  void FreqSave() const;
  // The last entry whose call equals the argument.
  FreqFound FreqFind(std::string_view call) const;
  // Position p from FreqFind: p >= 1 replaces entry p or, with deleteEntry,
  // removes it; p = -1 adds an entry (nothing with deleteEntry). The list is
  // then sorted by frequency text. The caller saves.
  void FreqStore(int position, std::string_view call, std::string_view frequency, bool deleteEntry);
  // The frequencies of the two calls of a sked line, from their last entries.
  LineFrequencies FreqOfLine(std::string_view callA, std::string_view callB) const;

  // The entry at position 1 to Count(); an empty entry outside.
  FreqEntry FreqAt(int position) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // True once a load found "FREQ.NUV" (a later load that does not find it
  // leaves it so); the frequency pane draws nothing while it is false.
  bool Loaded() const { return loaded_; }

 private:
  std::vector<FreqEntry> entries_;  // position p is entries_[p - 1]
  bool loaded_ = false;
};

}  // namespace nuv
