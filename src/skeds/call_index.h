#pragma once
// The call index "INDEX.NUV": the calls Roll Call steps through, kept in
// ascending byte order, one per line. Positions count from 1; the list grows
// past its nominal 500 entries rather than lose one.
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace nuv {

inline constexpr const char* IndexFileName = "INDEX.NUV";

class CallIndex {
 public:
  static constexpr int NominalCapacity = 500;
  static constexpr std::size_t LineLimit = 255;

  // True when the file opened; the list is then replaced by its lines.
  bool IndexLoad();
  void IndexSave() const;
  // The last position whose entry equals the call, or 0.
  int IndexFind(std::string_view call) const;
  // Adds the call at its place in the sequence (unless present), then saves.
  void IndexInsert(std::string_view call);
  // Removes the call when present, then saves.
  void IndexDelete(std::string_view call);
  // The call at position 1 to Count(); "" outside.
  std::string IndexAt(int position) const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<Text<11>> entries_;  // position p is entries_[p - 1]
};

}  // namespace nuv
