/*
 * Keeps calls and their frequencies in memory, read from and written to a text file as a whole.
 * FreqFind gives the position that FreqStore takes to replace, remove or add an entry. Each store
 * sorts the list again, so a position found earlier may then name another entry.
 */
#include "skeds/freq_list.h"

#include <utility>

#include "common/helpers.h"
#include "platform/files.h"

namespace nuv {

bool FreqList::FreqLoad() {
  auto reader = OpenForReading(FreqFileName, "FreqLoad");
  if (!reader) return false;
  // Cleared only once the file is open, so a failed open keeps the old entries.
  entries_.clear();
  while (!reader->AtEnd()) {
    std::string_view line = reader->ReadLineView(LineLimit);
    FreqEntry entry;
    entry.call = NextField(line);
    entry.frequency = NextField(line);
    entries_.push_back(entry);
  }
  reader->Close();
  loaded_ = true;
  return true;
}

void FreqList::FreqSave() const {
  TextWriter writer = CreateAnew(FreqFileName, "FreqSave");
  for (const FreqEntry& e : entries_) writer.WriteLine(e.call.str() + "," + e.frequency.str() + ",");
  writer.Close();
}

FreqFound FreqList::FreqFind(std::string_view call) const {
  FreqFound found;
  for (int p = 1; p <= Count(); ++p) {
    const FreqEntry& e = entries_[static_cast<std::size_t>(p - 1)];
    // No early exit: for a call at positions 2 and 5 the result is 5.
    if (e.call == call) found = {p, e.frequency};
  }
  return found;
}

void FreqList::FreqStore(int position, std::string_view call, std::string_view frequency, bool deleteEntry) {
  bool inList = position >= 1 && position <= Count();
  if (inList && deleteEntry) {
    entries_.erase(entries_.begin() + (position - 1));
  } else if (inList) {
    entries_[static_cast<std::size_t>(position - 1)] = {Text<11>(call), Text<4>(frequency)};
  } else if (position == -1 && !deleteEntry) {
    entries_.push_back({Text<11>(call), Text<4>(frequency)});
  }
  // Selection sort by frequency text: the first of the smallest moves up, so
  // entries of equal frequency may trade places exactly as they always have.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t smallest = i;
    for (std::size_t j = i + 1; j < entries_.size(); ++j)
      if (entries_[j].frequency < entries_[smallest].frequency) smallest = j;
    // With frequencies 7, 7, 3 the first 7 swaps with the 3 and lands behind the second 7.
    if (smallest != i) std::swap(entries_[i], entries_[smallest]);
  }
}

LineFrequencies FreqList::FreqOfLine(std::string_view callA, std::string_view callB) const {
  LineFrequencies found;
  for (const FreqEntry& e : entries_) {
    // Two separate tests, so the same call given twice fills both fields.
    if (e.call == callA) found.freqA = e.frequency;
    if (e.call == callB) found.freqB = e.frequency;
  }
  return found;
}

FreqEntry FreqList::FreqAt(int position) const {
  if (position < 1 || position > Count()) return {};
  return entries_[static_cast<std::size_t>(position - 1)];
}

}  // namespace nuv
